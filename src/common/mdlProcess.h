// Shared procedures over the account set: the operation log, list filling and
// lookups, stock sums, the department subtree and the company data.
#pragma once
#include "SqlCondition.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>

// one row into Log; a failure is shown ("WriteLog的错误为:") and never
// disturbs the caller's own transaction
void WriteLog(const QString& moduleName, const QString& memo);
// the Type column of a memo: its characters 2 and 3
QString LogType(const QString& memo);

// the first column of the first row as text; "" when none; failures are shown
QString GetFieldValue(const QString& sql, const QVariantList& params = {});

// the quantity of an asset item out on loan or issue, and scrapped; nullopt
// after a failed query (shown to the user), which callers must refuse on
std::optional<qint64> GetBorrowNumber(const QString& assetNumber);
std::optional<qint64> GetBadNumber(const QString& assetNumber);

// the department and every department below it, however the rows are
// ordered; empty when the department no longer exists; throws DbError
QList<qint64> GetBranchKeys(qint64 department);
// "column IN (?, …)" over those keys, bound, or "1=0" when the department no
// longer exists; column is one of the callers' fixed names ("Branch", "D.ID");
// throws DbError
SqlCondition GetBranchCondition(qint64 department, const QString& column);

// company data from UnitInfo into the globals
void ReadUnitInfo();
