/*
 * Appends the pairs to the tag in list order, stripping blanks from labels only.
 */
#include "LogMemo.h"

#include "mdlFunction.h"

QString LogMemo(const QString& tag, const LogPairs& pairs)
{
    QString memo = tag;
    for (const auto& [label, text] : pairs)
        memo += QLatin1Char(' ') + RemoveSpaces(label) + QLatin1Char(':') + text;
    return memo;
}
