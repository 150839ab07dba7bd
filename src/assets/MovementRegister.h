// The movement registrations of an asset item: purchase (Procure), scrapping
// (Bad), repair (Maintain) and correction (Error). One description per kind
// gives its captions, messages, price box, stock limit and effect on the
// item; the input check, the save with its log row and the history list are
// plain functions over a description, callable without the window.
#pragma once
#include "common/GridModel.h"
#include "common/TypedAmount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace Movement {

// what the price box holds when the window opens and whether the clerk types it
enum class PriceBox {
    Proposed,  // editable, the unit price of the asset page
    Given,     // read-only, the unit price of the asset page
    Zero,      // editable, "0"
};

// what a save does to the item's row in Dictionary
enum class Effect {
    None,
    Purchase,    // BuyNumber and BuyMoney raised, BuyPrice the new average, state 2→1, 5→4
    Correction,  // BuyNumber and BuyMoney lowered
};

struct Description {
    QString window;       // frmProcure
    QString caption;      // the window's caption, also the log's module
    QString table;        // Procure, Bad, Maintain, Error
    QString verb;         // of the entry captions, headers and messages: 购买
    QString tabVerb;      // of the tabs and the question: 采购
    QString dateCaption;  // the date's caption on the entry page
    QString dateHeader;   // the date's header in the history
    PriceBox price = PriceBox::Given;
    bool priceChecked = false;  // the price must be a number (purchase)
    bool stockLimit = true;     // the quantity may not exceed the stock
    Effect effect = Effect::None;

    QString numberCaption() const { return verb + QStringLiteral("数量"); }
    QString priceCaption() const { return verb + QStringLiteral("单价"); }
    QString moneyCaption() const { return verb + QStringLiteral("金额"); }
    QString entryTab() const { return QStringLiteral("资产") + tabVerb + QStringLiteral("信息"); }
    QString historyTab() const { return tabVerb + QStringLiteral("历史列表"); }
    QString question() const { return QStringLiteral("是否") + tabVerb + QStringLiteral("该资产"); }
    QString notNumberMessage() const { return numberCaption() + QStringLiteral("请输入数字"); }
    QString zeroMessage() const { return numberCaption() + QStringLiteral("不能为0"); }
    // followed by the stock
    QString aboveStockMessage() const { return numberCaption() + QStringLiteral("不能大于库存数量"); }
    QString priceMessage() const { return priceCaption() + QStringLiteral("请输入数字"); }
    // the quantity times the price is beyond what the program writes
    QString beyondMessage() const { return BeyondText(moneyCaption()); }
};

const Description& Purchase();
const Description& Scrapping();
const Description& Repair();
const Description& Correction();

// the entry page as the clerk left it
struct Entry {
    QString aid, name, config;
    QDate date;
    QString number, price, money, memo;
};

enum class Field { Number, Price };
struct Refusal {
    QString text;
    Field field;
};
// the input check in its order; `stock` is the stock as the asset page showed
// it (its numeric value is the limit, its text ends the message). Last, the
// amount must be the quantity times the price (ItemAmount): a product beyond
// what an amount holds is refused before the question.
std::optional<Refusal> Check(const Description& d, const Entry& e, const QString& stock);
// then, for a purchase or a correction, the item's own 购买金额 as the
// movement would leave it: beyond what the program writes it is refused
// ("购买金额超出范围") before the question, as the save refuses it again
// under the item's lock. Throws DbError.
std::optional<Refusal> CheckItem(const Description& d, const Entry& e);

// the memo of the log row: "【增加】" and the eight captions with their texts
QString LogText(const Description& d, const Entry& e);

// the stock worked out inside the save is below the quantity
class StockShort : public std::runtime_error {
public:
    explicit StockShort(qint64 stock) : std::runtime_error("stock short"), stock(stock) {}
    qint64 stock;
};
// the refusal's text: the message followed by the stock
QString StockShortMessage(const Description& d, qint64 stock);

// the new row, the item's change and the log row in one transaction; the
// texts are converted first, and an amount that is not the product refused.
// Throws StockShort (re-checked inside the transaction when the kind has a
// stock limit) or DbError; nothing is stored then.
void Save(const Description& d, const Entry& e);

// the history grid: 资产编号, 资产名称, date, quantity, price, money, 备注
QList<GridModel::Column> HistoryColumns(const Description& d);
// the item's rows of the kind's table, oldest first; throws DbError
QList<GridModel::Row> History(const Description& d, const QString& aid);

} // namespace Movement
