/*
 * Formats document numbers, reads the LastID counter for a proposal and raises it for a save.
 */
#include "DocumentNumber.h"

#include "common/mdlDbConn.h"

QString DocumentNumberText(const QString& prefix, const QDate& day, qint64 serial)
{
    // Three is the least width: 7 gives "007", 1234 stays whole.
    return prefix + day.toString(QStringLiteral("yyyyMM")) + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

qint64 ProposedSerial(const DocumentNumber& n, qint64 clicks)
{
    const auto found = Db::rows(QStringLiteral("SELECT %1 FROM LastID").arg(n.counter));
    if (found.empty())
        throw DbError(QStringLiteral("LastID无记录"));
    return found.front().value(0).toLongLong() + clicks;
}

void TakeSerial(const DocumentNumber& n, qint64 serial, bool proposalKept)
{
    // Locking before the read keeps two saves from both passing on the same old counter.
    Db::LockRows(QStringLiteral("LastID"), QString());
    if (proposalKept && Db::scalar(QStringLiteral("SELECT %1 FROM LastID").arg(n.counter)).toLongLong() >= serial)
        throw DbError(kNumberTaken);
    // With 9 stored, serial 8 changes nothing.
    Db::exec(QStringLiteral("UPDATE LastID SET %1 = ? WHERE %1 < ?").arg(n.counter), {serial, serial});
}
