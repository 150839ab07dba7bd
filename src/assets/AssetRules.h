// Rules of the asset page that need no account set: the circulation buttons
// a type and its quantities allow, the quantity label, the state of a new
// item, the amount of quantity times price, and the texts of the lists.
#pragma once
#include "common/TypedAmount.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// 借出, 归还, 领用
struct UseButtons {
    bool lend = false;
    bool giveBack = false;
    bool issue = false;
    bool operator==(const UseButtons&) const = default;
};

// type 0 fixed asset, 1 consumable; bought, scrapped and stock as shown
UseButtons TypeRules(int type, double bought, double scrapped, double stock);
// "借出数量" for a fixed asset, "领用数量" for a consumable
QString OutLabel(int type);
// 未借出 (0) for a new fixed asset, 未领用 (3) for a new consumable
int NewItemState(int type);
// "固定资产", "消耗品"
const QStringList& AssetTypeTexts();
// 未借出, 部份借出, 借出完毕, 未领用, 部份领用, 领用完毕 (codes 0 to 5)
const QStringList& AssetStateTexts();
// the word of a state code; "" outside 0 to 5
QString AssetStateText(qint64 state);
// the picture the asset page gives the item's node after a movement, from
// the state it shows: 2 (未借出, 未领用), 10 (部份借出, 部份领用), 11 (借出完毕),
// 13 (领用完毕); 0 (the node keeps its picture) when no state is shown
int AssetPageNodeImage(int state);
// 购买金额: the quantity's leading number, whole, times the price
// (MultiplyTyped): the box shows its `shown` text ("0.00") whatever its
// size; it has no `amount` beyond what the program writes, which the save
// refuses
TypedProduct ItemAmount(const QString& quantity, const QString& price);
// a stored date as the lists show it, yyyy-MM-dd; the stored text when it
// is no date; "" for Null
QString DateCellText(const QVariant& stored);
