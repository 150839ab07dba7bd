// The key counters of the master-data editor in LastID ("Assets0", "Assets1",
// "Assets2", "Branch" and "Employee"): ReadLastID takes a counter's next
// number inside the save's transaction. Any failure of it (the counter row
// missing, a counter that holds no number) throws CounterFailed, which the
// editor reports under the name ReadLastID; the save rolls back whole.
#pragma once
#include "common/mdlDbConn.h"

#include <QString>

class CounterFailed : public DbError {
public:
    using DbError::DbError;
};

qint64 ReadLastID(const QString& counter);
