// The counters of LastID from which the saves of the master-data editor take
// the numbers of their keys: "Assets0", "Assets1" and "Assets2" (major class,
// minor class, item), "Branch" and "Employee". The keys carry 16-bit numbers,
// so a counter that stands at 32767 gives no further key.
#pragma once
#include "common/mdlDbConn.h"

#include <QString>

// a counter that gives no number; the editor shows "ReadLastID的错误为:" and
// the description, and its save ends
class CounterError : public DbError {
public:
    using DbError::DbError;
};

// the largest number a key can carry
constexpr qint64 kMostKeyNumber = 32767;

// the counter's next number, taken inside the caller's transaction (stored
// at once, rolled back with it); throws CounterError when the counter is
// missing or stands at 32767 ("溢出")
qint64 ReadLastID(const QString& counter);
