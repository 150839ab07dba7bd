/*
 * Passes on a counter's next number and renames its database failure.
 */
#include "EditorCounters.h"

qint64 ReadLastID(const QString& counter)
{
    try {
        return Db::NextLastID(counter);
    } catch (const DbError& e) {
        throw CounterFailed(e.text);
    }
}
