#include "AssetRules.h"

#include "common/Money.h"
#include "common/mdlFunction.h"

UseButtons TypeRules(int type, double bought, double scrapped, double stock)
{
    const bool fixed = type == 0;
    UseButtons b = fixed ? UseButtons{true, false, false} : UseButtons{false, false, true};
    const double left = bought - scrapped;
    if (left > stock)   // some of it is out
        b = fixed ? UseButtons{true, true, false} : UseButtons{false, false, true};
    if (stock == 0)
        b = fixed ? UseButtons{false, true, false} : UseButtons{};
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
    return state >= 0 && state < AssetStateTexts().size() ? AssetStateTexts().at(int(state)) : QString();
}

QString AmountText(const QString& quantity, const QString& price)
{
    // the price in fixed point, so 3 × 0.335 is 1.01 and not a double's 1.00
    return (Money::fromDouble(Val(price)) * RoundHalfEven(Val(quantity))).toString();
}
