/*
 * Runs the shared queries on the account set: log entries, single values, asset quantities, the
 * department tree and the company data. Database errors are caught and shown here, except in the
 * two branch functions, which let DbError pass to the caller. After a failure GetFieldValue
 * returns an empty text, the quantity functions return nullopt, and ReadUnitInfo leaves its
 * globals alone when it gets no record.
 */
#include "mdlProcess.h"

#include "UiSeam.h"
#include "mdlDbConn.h"
#include "mdlFunction.h"
#include "mdlSetPwd.h"
#include "mdlVariable.h"

#include <QSet>
#include <QHash>
#include <cmath>

// A memo shorter than three characters gives a shorter or empty type, never an error: "[ab] c"
// gives "ab".
QString LogType(const QString& memo) { return memo.mid(1, 2); }

void WriteLog(const QString& moduleName, const QString& memo)
{
    try {
        // inside a caller's transaction the insert runs in a savepoint, so a
        // failure here never aborts the caller's work
        Db::Transaction tx;
        const QString user = UserName.left(50);
        if (Db::isServer()) {
            // The server's own clock stamps the row, cut to whole seconds, so workstations with
            // differing clocks still log on one time line. The other branch has to bind the time
            // itself.
            Db::exec(QStringLiteral("INSERT INTO Log (Users, LTime, ComputerName, ModuleName, Type, Memo) "
                                    "VALUES (?, date_trunc('second', LOCALTIMESTAMP), ?, ?, ?, ?)"),
                     {Db::notNull(user), Db::notNull(ComputerName), Db::notNull(moduleName), Db::notNull(LogType(memo)),
                      Db::notNull(memo)});
        } else {
            Db::exec(QStringLiteral("INSERT INTO Log (Users, LTime, ComputerName, ModuleName, Type, Memo) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {Db::notNull(user), Db::dateTimeValue(Now()), Db::notNull(ComputerName), Db::notNull(moduleName),
                      Db::notNull(LogType(memo)), Db::notNull(memo)});
        }
        tx.commit();
    } catch (const DbError& e) {
        // shown once the caller's transaction has ended
        const QString text = e.text;
        // The text is captured by value, since the exception is gone by the time the message may
        // be shown.
        Db::afterTransaction([text] { Ui::errorMsg(QStringLiteral("WriteLog"), text); });
    }
}

// An empty result can mean no row, a Null or a failed query; a caller that must tell them apart
// cannot use this function.
QString GetFieldValue(const QString& sql, const QVariantList& params)
{
    try {
        const QVariant v = Db::scalar(sql, params);
        return NullToEmpty(v).toString();
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("GetFieldValue"), e.text);
        return QString();
    }
}

namespace {
std::optional<qint64> sumQuantity(const QString& procedure, const QString& sql, const QString& key)
{
    try {
        const QVariant v = Db::scalar(sql, {key});
        const QString s = NullToEmpty(v).toString();
        // SUM over no rows is Null, which arrives as empty text and counts as 0. A failed query
        // gives nullopt instead, so that it is not mistaken for no stock being out.
        return s.isEmpty() ? 0 : RoundHalfEven(Val(s));
    } catch (const DbError& e) {
        Ui::errorMsg(procedure, e.text);
        return std::nullopt;
    }
}
}

std::optional<qint64> GetBorrowNumber(const QString& assetNumber)
{
    return sumQuantity(QStringLiteral("GetBorrowNumber"),
                       QStringLiteral("SELECT SUM(BorrowNumber) FROM Borrow WHERE AID = ? AND BorrowStatus IN (1, 2)"),
                       assetNumber);
}

std::optional<qint64> GetBadNumber(const QString& assetNumber)
{
    return sumQuantity(QStringLiteral("GetBadNumber"), QStringLiteral("SELECT SUM(BuyNumber) FROM Bad WHERE DID = ?"),
                       assetNumber);
}

// Walks the tree breadth first. With 2 and 4 under 1, and 3 under 2, department 1 gives 1, 2, 4,
// 3.
QList<qint64> GetBranchKeys(qint64 department)
{
    // parent -> children over the whole table, then a walk from the department,
    // so the order of the rows does not matter
    QHash<qint64, QList<qint64>> children;
    QSet<qint64> exists;
    Db::forEachRow(QStringLiteral("SELECT ID, Father FROM Branch ORDER BY ID"), {}, [&](const QSqlQuery& q) {
        const qint64 id = q.value(0).toLongLong();
        exists.insert(id);
        bool ok = false;
        const qint64 father = NullToEmpty(q.value(1)).toString().trimmed().toLongLong(&ok);
        // A Null or non-numeric parent leaves the row without a parent, and a department naming
        // itself is not made its own child.
        if (ok && father != id)
            children[father].append(id);
    });
    // a department deleted meanwhile has no subtree, whatever still names it
    if (!exists.contains(department))
        return {};
    QList<qint64> out{department};
    QSet<qint64> seen{department};
    QList<qint64> todo{department};
    while (!todo.isEmpty()) {
        const qint64 d = todo.takeFirst();
        for (qint64 c : children.value(d)) {
            // Without this test, departments that name each other as parent would keep the walk
            // running forever.
            if (seen.contains(c))
                continue;
            seen.insert(c);
            out << c;
            todo << c;
        }
    }
    return out;
}

SqlCondition GetBranchCondition(qint64 department, const QString& column)
{
    QVariantList keys;
    for (qint64 k : GetBranchKeys(department))
        keys << k;
    // An empty key list must match no row rather than drop the condition, or a deleted department
    // would select everything.
    return SqlCondition::in(column, keys);
}

void ReadUnitInfo()
{
    try {
        const auto r = Db::rows(QStringLiteral("SELECT Unit, Address, Tel, Post, Email FROM UnitInfo"));
        // Thrown into the handler below, so an empty table is reported in the same way as a failed
        // query, and the globals keep their former values.
        if (r.empty())
            throw DbError(QStringLiteral("UnitInfo 中没有记录"));
        // Of the five columns only the name is stored scrambled. Mode "R" shifts it back by an
        // amount that depends on its length: six characters give 3 + 1 + 7, so each moves down 11
        // code points.
        UnitName = SetPwd1(Db::text(r[0], QStringLiteral("Unit")), QStringLiteral("R"));
        UnitAddress = Db::text(r[0], QStringLiteral("Address"));
        UnitTel = Db::text(r[0], QStringLiteral("Tel"));
        UnitPost = Db::text(r[0], QStringLiteral("Post"));
        UnitEmail = Db::text(r[0], QStringLiteral("Email"));
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("ReadUnitInfo"), e.text);
    }
}
