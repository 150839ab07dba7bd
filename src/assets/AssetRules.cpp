/*
 * Turns a type, its quantities and stored codes into what the asset page and the lists show: the
 * circulation buttons allowed, labels, node pictures, an amount and date texts. The functions keep
 * no state and take all they need as arguments. The two text lists are built once on first use,
 * and a word's position in them is its code, so their order must not change.
 */
#include "AssetRules.h"

#include "common/Money.h"
#include "common/TypedAmount.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

UseButtons TypeRules(int type, double bought, double scrapped, double stock)
{
    const bool fixed = type == 0;
    // Each later match overwrites b, so the order of the tests decides. A fixed asset with 10
    // bought, 2 scrapped and 5 in stock has 8 left, more than 5, and gets lend and return.
    UseButtons b = fixed ? UseButtons{true, false, false} : UseButtons{false, false, true};
    const double left = bought - scrapped;
    if (left > stock)   // some of it is out
        b = fixed ? UseButtons{true, true, false} : UseButtons{false, false, true};
    if (stock == 0)
        b = fixed ? UseButtons{false, true, false} : UseButtons{};
    // Must stay last: with 10 bought and 10 scrapped the stock is 0 too, and the test above would
    // still offer a return.
    if (left == 0)
        b = {};
    return b;
}

QString OutLabel(int type) { return type == 0 ? QStringLiteral("借出数量") : QStringLiteral("领用数量"); }

int NewItemState(int type) { return type == 0 ? 0 : 3; }

const QStringList& AssetTypeTexts()
{
    static const QStringList t{QStringLiteral("固定资产"), QStringLiteral("消耗品")};
    return t;
}

const QStringList& AssetStateTexts()
{
    static const QStringList t{QStringLiteral("未借出"), QStringLiteral("部份借出"), QStringLiteral("借出完毕"),
                               QStringLiteral("未领用"), QStringLiteral("部份领用"), QStringLiteral("领用完毕")};
    return t;
}

QString AssetStateText(qint64 state)
{
    // The range is tested on the qint64, before the narrowing to int.
    return state >= 0 && state < AssetStateTexts().size() ? AssetStateTexts().at(int(state)) : QString();
}

int AssetPageNodeImage(int state)
{
    switch (state) {
    case 0:
    case 3: return 2;
    case 1:
    case 4: return 10;
    case 2: return 11;
    case 5: return 13;
    default: return 0;
    }
}

TypedProduct ItemAmount(const QString& quantity, const QString& price)
{
    // the price read exactly, so 3 × 0.335 is 1.01 and not a double's 1.00,
    // and 100 × 999999999999 is 99999999999900.00; the quantity whole, as
    // it is stored
    return MultiplyTyped({QString::number(RoundHalfEven(Val(quantity))), price});
}

namespace {

// a text already in the shown form ("2020-01-05", a day that exists), which
// lists of thousands of rows then need not parse and format again
bool isShownDate(const QString& s)
{
    if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-'))
        return false;
    int parts[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
    for (int p = 0; p < 3; ++p)
        for (int i = from[p]; i < to[p]; ++i) {
            if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
                return false;
            parts[p] = parts[p] * 10 + (s[i].unicode() - '0');
        }
    // Digits in the right places may still name no day: 2020-02-30 is refused here.
    return QDate(parts[0], parts[1], parts[2]).isValid();
}

} // namespace

QString DateCellText(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    if (stored.metaType().id() == QMetaType::QString && isShownDate(stored.toString()))
        return stored.toString();
    const QDate d = Db::toDate(stored);
    return d.isValid() ? DateText(d) : stored.toString();
}
