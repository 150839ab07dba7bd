// The departure register's data: every employee with status and departure
// data in one read, the save of a status (离职 with date, kind and reason,
// 在职 alone) and the delete of an employee who never borrowed, each in one
// transaction with its log row and with the loan check inside it.
#pragma once
#include "common/GridModel.h"

#include <QDate>
#include <QList>
#include <QString>

namespace Departure {

inline const QString kModuleName = QStringLiteral("员工离职管理");
inline const QString kStatusDeparted = QStringLiteral("离职");
inline const QString kStatusEmployed = QStringLiteral("在职");

// the grid's data columns after the running number: 编号 (the ID, width 0),
// 工号, 姓名, 状态, 离职时间, 离职类型, 离职原因
QList<GridModel::Column> GridColumns();
enum GridColumn { ColId = 1, ColGid, ColName, ColStatus, ColDate, ColType, ColWhys };
// every employee, employed ones first, each group by ID; throws DbError
QList<GridModel::Row> GridRows();

// what the edit fields show
struct Shown {
    qint64 id = 0;
    QString gid;
    QString name;
    bool departed = false;
    QDate date;
    QString type;
    QString whys;
};
// the memo of the log row: "【修改】" or "【删除】" and the six fields
QString LogText(bool deleting, const Shown& s);

enum class Outcome {
    Done,
    OnLoan     // 离职 refused: a lent asset is still out / delete refused: loan rows
};
// writes Status (and with 离职 the three departure columns) and the log row
// in one transaction; throws DbError after the rollback, also when the
// employee is no longer in the account set
Outcome Save(const Shown& s);
// whether the employee appears as borrower in any Borrow row
bool HasLoanRows(qint64 id);
// deletes the employee with the log row in one transaction, refused when a
// loan row names the employee as borrower; throws DbError after the rollback
Outcome Delete(const Shown& s);

} // namespace Departure
