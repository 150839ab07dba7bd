// The log rows that the personnel tests read back.
#pragma once
#include "common/mdlDbConn.h"

#include <QString>

namespace LogRows {

// module, type and memo of the newest log row, joined by "|"; "" when none
inline QString last()
{
    const auto rows = Db::rows(QStringLiteral("Select ModuleName, Type, Memo From Log Order By ID Desc"));
    if (rows.empty())
        return {};
    return Db::text(rows.front(), QStringLiteral("ModuleName")) + QLatin1Char('|') +
           Db::text(rows.front(), QStringLiteral("Type")) + QLatin1Char('|') +
           Db::text(rows.front(), QStringLiteral("Memo"));
}

inline qint64 count()
{
    return Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong();
}

} // namespace LogRows
