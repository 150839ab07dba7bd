// An employee's master data as the employee page edits it: the 33 columns
// with their labels and boxes, the check of dates and figures, loading,
// adding and changing the row, the log memo and the seniority update. Plain
// functions over texts, callable without the page.
#pragma once
#include "EditorLogText.h"

#include "common/RegisterStore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

// how a column's text is stored (the column types of the account set)
enum class EmployeeKind { Text, Date, Money, Integer };

struct EmployeeColumn {
    QString column;    // Employee column
    QString caption;   // the label's caption on the page
    QString label;     // the label's object name
    QString control;   // the box's object name (Branch: txtBid; the memo shows txtBname)
    EmployeeKind kind;
};

// the 33 columns the page edits, in the order of the log memo
const QList<EmployeeColumn>& EmployeeColumns();
const EmployeeColumn& EmployeeColumnOf(const QString& column);

// the boxes' texts by column name; Branch holds the department's key
using EmployeeTexts = QHash<QString, QString>;

// a date or figure box whose text the column cannot store
struct EmployeeFault {
    QString column;
    QString description;   // the label without blanks, ":" and the text
};
// the first such box in page order, or nullopt; empty boxes are fine (Null)
std::optional<EmployeeFault> CheckEmployeeTexts(const EmployeeTexts& texts);

// a stored value as the page shows it: dates yyyy-MM-dd, money "0.00",
// Null as ""
QString EmployeeValueText(const QVariant& v, EmployeeKind kind);

struct EmployeeRecord {
    EmployeeTexts texts;
    qint64 status = 1;
    QString dimissionDate, dimissionType, dimissionWhys;
    QByteArray pic;
};
// the stored employee, nullopt when there is no such row; throws DbError
std::optional<EmployeeRecord> LoadEmployee(qint64 id);

// inside the caller's transaction: a new row with the next key of the
// "Employee" counter, Status 1 and the nine section defaults; returns the key.
// Texts must have passed CheckEmployeeTexts. Throws DbError.
qint64 AddEmployee(const EmployeeTexts& texts, const std::optional<QByteArray>& picture);
// inside the caller's transaction: the 33 columns (and Pic when a picture
// is given) of the row; throws DbError when the row is gone
void ChangeEmployee(qint64 id, const EmployeeTexts& texts, const std::optional<QByteArray>& picture);

// the memo pairs: every column's caption and text, 部门 with the name shown
LogPairs EmployeeLogPairs(const EmployeeTexts& texts, const QString& branchName);

// whole calendar years from the start of probation to the year; nullopt
// when the text is no date
std::optional<qint64> WorkyearOf(const QString& tempWorktime, int currentYear);
// inside the caller's transaction: Workyear of every row, departed ones
// included, whose TempWorktime is a date; the others keep theirs. Returns the
// rows written. Throws DbError.
qint64 UpdateWorkyears(int currentYear);
// the statements that update runs, each with its bound values (the years,
// then the keys of the rows that get them); throws DbError
QList<Register::Statement> WorkyearStatements(int currentYear);

// the department's name, "" when there is none; throws DbError
QString DepartmentName(qint64 id);
