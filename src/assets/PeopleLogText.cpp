/*
 * Appends each pair to the tag in list order; captions lose blanks, values stay as passed.
 */
#include "PeopleLogText.h"

#include "common/mdlFunction.h"

QString PeopleLogText(bool add, const LogPairs& pairs)
{
    QString text = add ? QStringLiteral("【增加】") : QStringLiteral("【修改】");
    for (const auto& [caption, value] : pairs)
        text += QLatin1Char(' ') + RemoveSpaces(caption) + QLatin1Char(':') + value;
    return text;
}
