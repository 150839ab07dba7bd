/*
 * Reads the employees for the departure grid and saves or deletes one of them. Save and Delete
 * follow the same path: open a transaction, lock the employee's row, check the loans, write, add
 * the log row, commit. The lock has to come before the loan check, otherwise a loan could be
 * booked between the check and the write. A refusal for loans is returned as an Outcome, a missing
 * employee is thrown as DbError.
 */
#include "Departure.h"

#include "common/LogMemo.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"

namespace Departure {

namespace {

const QString kGone = QStringLiteral("该员工已经不存在");

// Expects a query that counts; a null result converts to 0 and so reads as none.
bool any(const QString& sql, const QVariantList& params)
{
    return Db::scalar(sql, params).toLongLong() > 0;
}

// a lending to the employee takes the same lock before it writes its loan,
// so the loan check after it sees every loan; throws when the employee has gone
void lockEmployee(qint64 id)
{
    // Both callers open their transaction first, since a row lock lasts only as long as the
    // transaction that took it.
    if (Db::LockRows(QStringLiteral("Employee"), QStringLiteral("ID=?"), {id}) == 0)
        throw DbError(kGone);
}

// Counts only loans with status 1. After a loan has left that status the employee may depart, but
// HasLoanRows still finds the row and blocks the delete.
bool onLoan(qint64 id)
{
    return any(QStringLiteral("Select Count(*) From Borrow Where EID=? And BorrowStatus=1"), {id});
}

} // namespace

QList<GridModel::Column> GridColumns()
{
    return {{QStringLiteral("编号"), 0},      {QStringLiteral("工号"), 1500},     {QStringLiteral("姓名"), 1500},
            {QStringLiteral("状态"), 1500},   {QStringLiteral("离职时间"), 1500}, {QStringLiteral("离职类型"), 1500},
            {QStringLiteral("离职原因"), 1500}};
}

QList<GridModel::Row> GridRows()
{
    QList<GridModel::Row> rows;
    Db::forEachRow(QStringLiteral("Select ID,GID,Name,Status,DimissionDate,DimissionType,DimissionWhys From Employee "
                                  "Order By Status Desc,ID"),
                   {}, [&](const QSqlQuery& q) {
                       const QString id = q.value(0).toString();
                       const QVariant status = q.value(3);
                       // A null status counts as employed. Without the null test it would convert
                       // to 0 and show the employee as departed.
                       const bool departed = !status.isNull() && status.toLongLong() == 0;
                       // The cells follow the order of GridColumns. The ID goes in twice, as the
                       // cell of the zero-width column and as the row's own key.
                       rows.append({{id, NullToEmpty(q.value(1)).toString(), NullToEmpty(q.value(2)).toString(),
                                     departed ? kStatusDeparted : kStatusEmployed, DateText(Db::toDate(q.value(4))),
                                     NullToEmpty(q.value(5)).toString(), NullToEmpty(q.value(6)).toString()},
                                    id});
                   });
    return rows;
}

QString LogText(bool deleting, const Shown& s)
{
    const QString pairs[][2] = {{QStringLiteral("工号"), s.gid},
                                {QStringLiteral("姓名"), s.name},
                                {QStringLiteral("状态"), s.departed ? kStatusDeparted : kStatusEmployed},
                                {QStringLiteral("离职日期"), DateText(s.date)},
                                {QStringLiteral("离职类型"), s.type},
                                {QStringLiteral("离职原因"), s.whys}};
    LogPairs memo;
    for (const auto& p : pairs)
        memo.append({p[0], p[1]});
    return LogMemo(deleting ? kLogDelete : kLogChange, memo);
}

Outcome Save(const Shown& s)
{
    Db::Transaction tx;
    // the loan check runs where the write runs, so a lending booked meanwhile
    // by another clerk still stops the departure
    lockEmployee(s.id);
    // Setting an employee back to 在职 skips the loan check; a refusal returns before anything is
    // written.
    if (s.departed && onLoan(s.id))
        return Outcome::OnLoan;
    // The 在职 branch changes Status alone, so an earlier departure's date, kind and reason stay in
    // the row and GridRows goes on showing them.
    const qint64 touched =
        s.departed ? Db::execCount(QStringLiteral("Update Employee Set Status=0,DimissionDate=?,DimissionType=?,"
                                                  "DimissionWhys=? Where ID=?"),
                                   {Db::dateValue(s.date), Db::notNull(s.type), Db::notNull(s.whys), s.id})
                   : Db::execCount(QStringLiteral("Update Employee Set Status=1 Where ID=?"), {s.id});
    if (touched == 0)
        throw DbError(kGone);
    // Logged before the commit, so the change and its log row are kept or dropped together.
    WriteLog(kModuleName, LogText(false, s));
    tx.commit();
    return Outcome::Done;
}

bool HasLoanRows(qint64 id)
{
    return any(QStringLiteral("Select Count(*) From Borrow Where EID=?"), {id});
}

Outcome Delete(const Shown& s)
{
    Db::Transaction tx;
    lockEmployee(s.id);
    // Stricter than the check in Save: a loan of whatever status refuses the delete, because its
    // row still names the employee.
    if (HasLoanRows(s.id))
        return Outcome::OnLoan;
    if (Db::execCount(QStringLiteral("Delete From Employee Where ID=?"), {s.id}) == 0)
        throw DbError(kGone);
    WriteLog(kModuleName, LogText(true, s));
    tx.commit();
    return Outcome::Done;
}

} // namespace Departure
