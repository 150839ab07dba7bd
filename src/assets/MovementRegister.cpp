/*
 * Registers movements of asset items in four tables and, for a purchase or a correction, adjusts
 * the item's own Dictionary row as well. The four descriptions built here steer one set of
 * functions, so the kinds differ only in their data. Check and CheckItem judge the typed texts
 * before the clerk is asked; Save converts the texts itself, then locks the item, tests the stock,
 * inserts the row, changes the item and writes the log in one transaction. History reads the rows
 * back and works the money out from quantity and price, because the insert stores no amount.
 */
#include "MovementRegister.h"

#include "AssetRules.h"
#include "CatalogueStore.h"
#include "EditorLogText.h"

#include "common/Money.h"
#include "common/TypedAmount.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"


namespace Movement {

namespace {

Description describe(const char* window, const char* caption, const char* table, const char* verb,
                     const char* tabVerb, const char* dateCaption, const char* dateHeader)
{
    Description d;
    d.window = QString::fromUtf8(window);
    d.caption = QString::fromUtf8(caption);
    d.table = QString::fromUtf8(table);
    d.verb = QString::fromUtf8(verb);
    d.tabVerb = QString::fromUtf8(tabVerb);
    d.dateCaption = QString::fromUtf8(dateCaption);
    d.dateHeader = QString::fromUtf8(dateHeader);
    return d;
}

// the value of a number the check has let through ("5." is 5, ".5" is 0.5)
double numberValue(const QString& text) { return NumericValue(text).value_or(0); }

// the quantity as the column takes it: a whole number above 0
qint64 quantityOf(const Description& d, const QString& text)
{
    // A text that is no plain number counts as 0 and so meets the same refusal as a zero quantity.
    const double v = IsPlainNumber(text) ? numberValue(text) : 0;
    // The round trip through qint64 finds fractions: 2.5 comes back as 2 and is refused, while
    // "3." is 3 both ways and passes.
    if (v <= 0 || v != double(qint64(v)))
        throw DbError(d.numberCaption() + QStringLiteral("必须是大于0的整数"));
    return qint64(v);
}

// an amount as it is written: one beyond what the program writes is refused
Money moneyOf(const QString& caption, const QString& text)
{
    const auto m = IsPlainNumber(text) ? NumericMoney(text) : std::nullopt;
    if (!m)
        throw DbError(caption + QStringLiteral("不是数字"));
    if (!m->storable())
        throw DbError(BeyondText(caption));
    return *m;
}

// Begins with a space because it is appended to a select list. Grade=4 keeps a Dictionary row of
// another grade from being taken for an item, even when its ID matches.
const QString kItem = QStringLiteral(" From Dictionary Where ID=? And Grade=4");

// Works the stock out from the BuyNumber stored now, not from the figure the window showed, so
// movements saved in the meantime count. With a stock of 3, a quantity of 3 passes and 4 throws
// StockShort(3).
void checkStock(const QString& aid, qint64 quantity)
{
    const qint64 bought = Db::scalar(QStringLiteral("Select BuyNumber") + kItem, {aid}).toLongLong();
    const qint64 stock = Catalogue::ItemStock(aid, bought).stock;
    if (quantity > stock)
        throw StockShort(stock);
}

// the amount box shows the quantity times the price, and the program
// writes it
bool showsProduct(const Entry& e)
{
    // The comparison is between texts, so the same amount written in another form does not match.
    const TypedProduct product = ItemAmount(e.number, e.price);
    return product.amount && product.shown == e.money;
}

// where a refused amount is told: at the price the clerk types, or at the
// quantity where the price is the item's own
Field amountField(const Description& d) { return d.price == PriceBox::Given ? Field::Number : Field::Price; }

// No amount becomes an invalid QVariant, which is bound as Null.
QVariant moneyValue(const std::optional<Money>& m) { return m ? QVariant(m->toDecimalText()) : QVariant(); }

const QString kItemMoney = QStringLiteral("购买金额");

// the item's stored amount with the movement's added; none beyond what the
// program writes
std::optional<Money> amountAfter(const QVariant& stored, Money change)
{
    const std::optional<Money> was = Money::fromVariant(stored);
    const std::optional<Money> now = was ? was->plus(change) : std::nullopt;
    return now && now->storable() ? now : std::nullopt;
}

// the same, where one beyond refuses the movement: it is never written as
// another number
Money movedAmount(const QVariant& stored, Money change)
{
    const std::optional<Money> now = amountAfter(stored, change);
    if (!now)
        throw DbError(BeyondText(kItemMoney));
    return *now;
}

// Runs inside Save's transaction, after the movement's row is inserted. An item with 10 pieces for
// 1000 that gets 5 more for 800 ends with 15 pieces, 1800 and a price of 120. A correction of 2
// pieces for 200 on the same item leaves 8 pieces and 800, with BuyPrice untouched.
void changeItem(const Description& d, const QString& aid, qint64 quantity, Money money)
{
    const auto rows = Db::rows(QStringLiteral("Select BuyNumber, BuyMoney, BuyPrice, Type, Borrow") + kItem, {aid});
    if (rows.empty())
        throw DbError(QStringLiteral("该资产已经不存在"));
    const QSqlRecord& r = rows.front();
    const QVariant storedNumber = r.value(0), storedMoney = r.value(1);
    if (d.effect == Effect::Correction) {
        // a Null stays Null
        Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=?, BuyMoney=? Where ID=? And Grade=4"),
                 {storedNumber.isNull() ? QVariant() : QVariant(storedNumber.toLongLong() - quantity),
                  storedMoney.isNull() ? QVariant() : moneyValue(movedAmount(storedMoney, Money() - money)), aid});
        // A correction ends here, so it changes neither the average price nor Borrow.
        return;
    }
    const qint64 number = storedNumber.toLongLong() + quantity;
    const Money total = movedAmount(storedMoney, money);
    // The old price stays when the new number is 0, as there is nothing to divide by. Since the
    // quantity is above 0, that takes a negative stored number, such as -5 plus 5.
    const QVariant price = number != 0 ? moneyValue(total.dividedBy(number)) : r.value(2);
    const qint64 type = r.value(3).toLongLong();
    // A Null Borrow reads as 0, matches neither case below and is written back as Null.
    qint64 state = r.value(4).toLongLong();
    if (type == 0 && state == 2)
        state = 1;
    else if (type == 1 && state == 5)
        state = 4;
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=?, BuyMoney=?, BuyPrice=?, Borrow=? Where ID=? And Grade=4"),
             {number, total.toDecimalText(), price, r.value(4).isNull() ? QVariant() : QVariant(state),
              aid});
}

} // namespace

// The only kind without a stock limit and the only one whose price Check tests by itself. The
// object is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Description& Purchase()
{
    static const Description d = [] {
        Description p = describe("frmProcure", "资产采购登记", "Procure", "购买", "采购", "购买时间", "购买时间");
        p.price = PriceBox::Proposed;
        p.priceChecked = true;
        p.stockLimit = false;
        p.effect = Effect::Purchase;
        return p;
    }();
    return d;
}

// Keeps every default: the price is fixed, the stock is the limit, and the item's Dictionary row
// is not changed.
const Description& Scrapping()
{
    static const Description d = describe("frmBad", "资产报废登记", "Bad", "报废", "报废", "报废时间", "报废时间");
    return d;
}

// The price is typed but priceChecked stays false, so a price that is no number is refused by
// moneyOf in Save at the latest.
const Description& Repair()
{
    static const Description d = [] {
        Description r = describe("frmMaintain", "资产维修登记", "Maintain", "维修", "维修", "维修时间", "维修时间");
        r.price = PriceBox::Zero;
        return r;
    }();
    return d;
}

// The quantity is typed as a positive number; changeItem does the subtracting.
const Description& Correction()
{
    static const Description d = [] {
        Description c = describe("frmError", "资产冲正登记", "Error", "冲正", "冲正", "冲正日期", "冲正时间");
        c.effect = Effect::Correction;
        return c;
    }();
    return d;
}

// The first failing test decides the message and the box to return to. The number test comes first
// because the later ones calculate with the quantity. A fraction has no test of its own here;
// quantityOf refuses it in Save.
std::optional<Refusal> Check(const Description& d, const Entry& e, const QString& stock)
{
    if (!IsPlainNumber(e.number))
        return Refusal{d.notNumberMessage(), Field::Number};
    const double n = numberValue(e.number);
    if (n == 0)
        return Refusal{d.zeroMessage(), Field::Number};
    if (d.stockLimit && n > Val(stock))
        return Refusal{d.aboveStockMessage() + stock, Field::Number};
    if (d.priceChecked && !IsPlainNumber(e.price))
        return Refusal{d.priceMessage(), Field::Price};
    if (!showsProduct(e))
        return Refusal{d.beyondMessage(), amountField(d)};
    return std::nullopt;
}

std::optional<Refusal> CheckItem(const Description& d, const Entry& e)
{
    // A money text that does not parse gives no refusal here. Check has to run first, as it ties
    // that text to the product.
    const std::optional<Money> money = Money::parse(e.money.trimmed());
    if (d.effect == Effect::None || !money)
        return std::nullopt;
    const auto rows = Db::rows(QStringLiteral("Select BuyMoney") + kItem, {e.aid});
    // a gone item is the save's to tell; a correction leaves a Null as it is
    if (rows.empty() || (d.effect == Effect::Correction && rows.front().value(0).isNull()))
        return std::nullopt;
    // Negating the money lets a correction use the same addition as a purchase: 1000 stored and
    // 200 corrected tests 800.
    if (!amountAfter(rows.front().value(0), d.effect == Effect::Correction ? Money() - *money : *money))
        return Refusal{BeyondText(kItemMoney), amountField(d)};
    return std::nullopt;
}

QString LogText(const Description& d, const Entry& e)
{
    // The texts are handed over as typed, not as the converted numbers that go into the table.
    return EditorLogText(true, {{QStringLiteral("资产编号"), e.aid},
                                {QStringLiteral("资产名称"), e.name},
                                {QStringLiteral("资产配置"), e.config},
                                {RemoveSpaces(d.dateCaption), DateText(e.date)},
                                {d.numberCaption(), e.number},
                                {d.priceCaption(), e.price},
                                {d.moneyCaption(), e.money},
                                {QStringLiteral("备注"), e.memo}});
}

QString StockShortMessage(const Description& d, qint64 stock) { return d.aboveStockMessage() + QString::number(stock); }

void Save(const Description& d, const Entry& e)
{
    const qint64 quantity = quantityOf(d, e.number);
    const Money price = moneyOf(d.priceCaption(), e.price);
    // the amount stored and logged is the product, never an older figure
    if (!showsProduct(e))
        throw DbError(d.beyondMessage());
    const Money money = moneyOf(d.moneyCaption(), e.money);
    if (!e.date.isValid())
        throw DbError(d.dateCaption + QStringLiteral("不是有效的日期"));
    // All conversions are done by now, so a bad text never opens a transaction or takes the lock.
    Db::Transaction tx;
    // The lock comes before the stock is read, so a second save of the same item works out its
    // stock after the first has finished. checkStock in turn runs before the insert, so this
    // movement is not yet part of the stock it is compared with.
    Catalogue::LockItem(e.aid);
    if (d.stockLimit)
        checkStock(e.aid, quantity);
    // the table name comes from the four descriptions only
    Db::exec(QStringLiteral("Insert Into %1 (DID, BuyNumber, BuyPrice, BuyDate, Memo) Values (?, ?, ?, ?, ?)").arg(d.table),
             {e.aid, quantity, price.toDecimalText(), Db::dateValue(e.date), Db::notNull(e.memo)});
    if (d.effect != Effect::None)
        changeItem(d, e.aid, quantity, money);
    // Written before the commit, so the movement and its log row are stored together or not at
    // all.
    WriteLog(d.caption, LogText(d, e));
    tx.commit();
}

// The order must match the cells that History appends.
QList<GridModel::Column> HistoryColumns(const Description& d)
{
    using K = GridModel::Kind;
    return {{QStringLiteral("资产编号"), 1500},  {QStringLiteral("资产名称"), 2000}, {d.dateHeader, 1000},
            {d.numberCaption(), 1000, K::Number}, {d.priceCaption(), 1000, K::Money}, {d.moneyCaption(), 1000, K::Money},
            {QStringLiteral("备注"), 3000}};
}

// The inner join leaves out movements whose item is no longer in Dictionary.
QList<GridModel::Row> History(const Description& d, const QString& aid)
{
    // the table name comes from the four descriptions only
    const QString sql = QStringLiteral("Select P.DID, D.Name, P.BuyDate, P.BuyNumber, P.BuyPrice, P.Memo From %1 P "
                                       "Inner Join Dictionary D On P.DID=D.ID Where P.DID=? Order By P.ID")
                            .arg(d.table);
    QList<GridModel::Row> rows;
    Db::forEachRow(sql, {aid}, [&](const QSqlQuery& q) {
        const QVariant number = q.value(3), price = q.value(4);
        const QString money = PricedAmountText(number, price);
        // A Null price gives an empty cell, not an amount of zero.
        rows.append({{NullToEmpty(q.value(0)).toString(), NullToEmpty(q.value(1)).toString(),
                      DateText(Db::toDate(q.value(2))), NullToEmpty(number).toString(),
                      price.isNull() ? QString() : MoneyText(Money::fromVariant(price)), money, NullToEmpty(q.value(5)).toString()},
                     {}});
    });
    return rows;
}

} // namespace Movement
