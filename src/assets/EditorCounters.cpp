#include "EditorCounters.h"

qint64 ReadLastID(const QString& counter)
{
    qint64 number = 0;
    try {
        number = Db::NextLastID(counter);
    } catch (const DbError& e) {
        throw CounterError(e.text);
    }
    // the transaction that took it rolls the counter back
    if (number > kMostKeyNumber)
        throw CounterError(QStringLiteral("溢出"));
    return number;
}
