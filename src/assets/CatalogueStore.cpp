/*
 * Reads and writes the three levels of the catalogue, which share the table Dictionary and are
 * told apart by Grade. Keys are nested: a minor class's key starts with its major class's key, and
 * an item's key with that of its minor class. Adding takes a new number from LastID, while
 * changing and listing go by the keys. Writes that depend on a row staying as it is lock it first
 * and then read it, and this order must be kept. Failures leave as DbError, except a duplicate
 * asset number, which AddItem returns as a result.
 */
#include "CatalogueStore.h"

#include "AssetRules.h"
#include "EditorCounters.h"

#include "common/RegisterStore.h"
#include "common/TypedAmount.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"

#include <cmath>

namespace Catalogue {

namespace {

QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

// An update that touched no row means that the row was deleted since the caller read its key;
// without this test the change would be lost silently.
void changedOne(qint64 rows, const QString& gone)
{
    if (rows == 0)
        throw DbError(gone);
}

// a picture column's value: the bytes, or Null
QVariant pictureValue(const std::optional<QByteArray>& picture) { return picture ? QVariant(*picture) : QVariant(); }

// an amount as its column takes it; one beyond what the program writes is
// refused, never written as another number
QString storedAmount(const std::optional<Money>& m, const QString& caption)
{
    // Covers both cases: no amount at all, and an amount that exists but is too large for the
    // column. The caption names the field in the message.
    if (!m || !m->storable())
        throw DbError(BeyondText(caption));
    return m->toDecimalText();
}
QString storedPrice(const Item& item) { return storedAmount(item.BuyPrice, QStringLiteral("购买单价")); }
QString storedMoney(const Item& item) { return storedAmount(item.BuyMoney, QStringLiteral("购买金额")); }

// the figures and the holding of an item's row
Figures figuresOf(const QSqlRecord& r)
{
    // ReadItem and ChangeItem both read through figuresOf and holdingOf, so the values loaded by
    // the page and those found at the save are converted alike and can be compared with !=.
    return {Db::integer(r, QStringLiteral("BuyNumber")), Money::fromVariant(Db::field(r, QStringLiteral("BuyPrice"))),
            Money::fromVariant(Db::field(r, QStringLiteral("BuyMoney")))};
}
Holding holdingOf(const QSqlRecord& r)
{
    return {Db::text(r, QStringLiteral("Man")), int(Db::integer(r, QStringLiteral("Borrow")))};
}

} // namespace

QString AddMajorClass(const QString& name)
{
    // With 12 as the next number the key is "12A".
    const QString id1 = QString::number(ReadLastID(QStringLiteral("Assets0"))) + QLatin1Char('A');
    Db::exec(QStringLiteral("Insert Into Dictionary (ID1, Grade, Name) Values (?, 1, ?)"), {id1, Db::notNull(name)});
    return id1;
}

QString AddMinorClass(const QString& id1, const QString& name, const QString& prefix)
{
    // the class's delete takes the same lock before it looks for children
    if (Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID1=? And Grade=1"), {id1}) == 0)
        throw DbError(QStringLiteral("该资产大类已经不存在"));
    // Under the class "12A" and with 7 as the next number the key is "12A7B". The number is drawn
    // only after the lock has shown that the major class still exists.
    const QString id2 = id1 + QString::number(ReadLastID(QStringLiteral("Assets1"))) + QLatin1Char('B');
    Db::exec(QStringLiteral("Insert Into Dictionary (ID1, ID2, Grade, Name, AutoID, LastID) Values (?, ?, 2, ?, ?, 0)"),
             {id1, id2, Db::notNull(name), Db::notNull(prefix)});
    return id2;
}

void RenameMajorClass(const QString& id1, const QString& name)
{
    changedOne(Db::execCount(QStringLiteral("Update Dictionary Set Name=? Where ID1=? And Grade=1"),
                             {Db::notNull(name), id1}),
               QStringLiteral("该资产大类已经不存在"));
}

// The serial in LastID is left alone, and so are the numbers of existing items. After a change of
// prefix from PC to NB with LastID 42, the next proposal is NB-000043.
void ChangeMinorClass(const QString& id2, const QString& name, const QString& prefix)
{
    changedOne(Db::execCount(QStringLiteral("Update Dictionary Set Name=?, AutoID=? Where ID2=? And Grade=2"),
                             {Db::notNull(name), Db::notNull(prefix), id2}),
               QStringLiteral("该资产小类已经不存在"));
}

std::optional<MinorClass> ReadMinorClass(const QString& id2)
{
    const auto found = Db::rows(QStringLiteral("Select ID1, Name, AutoID, LastID From Dictionary Where ID2=? And Grade=2"),
                                {id2});
    if (found.empty())
        return std::nullopt;
    const QSqlRecord& r = found.front();
    return MinorClass{Db::text(r, QStringLiteral("ID1")), Db::text(r, QStringLiteral("Name")),
                      Db::text(r, QStringLiteral("AutoID")), Db::integer(r, QStringLiteral("LastID"))};
}

QString AssetNumber(const QString& prefix, qint64 serial)
{
    // Six is a minimum width, not a limit: PC with 42 gives PC-000042, and PC with 1234567 gives
    // PC-1234567.
    return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

// Only reads; the serial is not reserved, so two clerks can be offered the same number and AddItem
// settles it. With LastID 41 the first proposal (count 1) has serial 42 and the second 43.
Proposal ProposeAssetNumber(const QString& minorClass, qint64 count)
{
    const auto c = ReadMinorClass(minorClass);
    if (!c)
        throw DbError(QStringLiteral("该资产小类已经不存在"));
    const qint64 serial = c->lastId + count;
    return {serial, AssetNumber(c->prefix, serial)};
}

std::optional<Duplicate> FindAssetNumber(const QString& number)
{
    // The ID is read back from the row and not taken from the argument, so the message shows the
    // number as it is stored, which may differ in case from what was typed.
    const auto found = Db::rows(QStringLiteral("Select ID, Name From Dictionary Where Lower(ID)=Lower(?)"), {number});
    if (found.empty())
        return std::nullopt;
    return Duplicate{Db::text(found.front(), QStringLiteral("ID")), Db::text(found.front(), QStringLiteral("Name"))};
}

QString DuplicateMessage(const Duplicate& d)
{
    const QString br = QStringLiteral("     \r\n");
    return QStringLiteral("资产编号重复") + br + QStringLiteral("资产编号:") + d.id + br + QStringLiteral("资产名称:") + d.name;
}

// The one reader of a whole item, picture included. An amount that Money cannot hold comes back as
// nullopt and does not make the read fail.
std::optional<Item> ReadItem(const QString& id3)
{
    const auto found = Db::rows(QStringLiteral("Select * From Dictionary Where ID3=? And Grade=4"), {id3});
    if (found.empty())
        return std::nullopt;
    const QSqlRecord& r = found.front();
    auto t = [&](const char* c) { return Db::text(r, QString::fromLatin1(c)); };
    Item i;
    i.ID = t("ID");
    i.Name = t("Name");
    i.Config = t("Config");
    i.Purpose = t("Purpose");
    i.SerialNumber = t("SerialNumber");
    i.BuyMan = t("BuyMan");
    i.Room = t("Room");
    i.Unit = t("Unit");
    i.Man = t("Man");
    i.Memo = t("Memo");
    i.Type = int(Db::integer(r, QStringLiteral("Type")));
    i.Borrow = holdingOf(r).Borrow;
    i.BuyDate = Db::toDate(Db::field(r, QStringLiteral("BuyDate")));
    const Figures f = figuresOf(r);
    i.BuyNumber = f.BuyNumber;
    i.BuyPrice = f.BuyPrice;
    i.BuyMoney = f.BuyMoney;
    i.ID1 = t("ID1");
    i.ID2 = t("ID2");
    i.ID3 = t("ID3");
    i.Pic = Db::field(r, QStringLiteral("Pic")).toByteArray();
    return i;
}

Figures FiguresOf(const Item& item) { return {item.BuyNumber, item.BuyPrice, item.BuyMoney}; }
Holding HoldingOf(const Item& item) { return {item.Man, item.Borrow}; }

Added AddItem(const Item& item, const std::optional<QByteArray>& picture, const std::optional<Proposal>& saved)
{
    // the class must stay while the item is added under it (its delete takes
    // the same lock), and the LastID row, which every add of an item takes
    // first, makes the look-up of the number and the insert one step: a
    // second clerk adding the same number waits and then finds it
    if (Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID2=? And Grade=2"), {item.ID2}) == 0)
        throw DbError(QStringLiteral("该资产小类已经不存在"));
    // The class row is locked before LastID; code that needs both locks should take them in this
    // order, since the opposite order could leave two transactions waiting for each other.
    Db::LockRows(QStringLiteral("LastID"), QString());
    // Returns before a key is drawn, so a duplicate uses up no number.
    if (auto d = FindAssetNumber(item.ID))
        return {{}, d};
    // the major class comes from the minor class's own row
    const auto c = ReadMinorClass(item.ID2);
    // The caller's ID1 is not used: an item whose ID1 did not match its minor class would be
    // missing from the list of the major class.
    if (!c)
        throw DbError(QStringLiteral("该资产小类已经不存在"));
    // Under "12A7B" and with 31 as the next number the key is "12A7B31C".
    const QString id3 = item.ID2 + QString::number(ReadLastID(QStringLiteral("Assets2"))) + QLatin1Char('C');
    const QVariant date = Db::dateValue(item.BuyDate);
    // The values are bound by position, so a column added here needs its placeholder and its value
    // at the same place. storedPrice and storedMoney throw while the list is being built, which is
    // before the insert runs.
    Db::exec(QStringLiteral("Insert Into Dictionary (ID, ID1, ID2, ID3, Grade, Name, Config, Type, Purpose, SerialNumber, "
                            "BuyMan, Room, Unit, BuyDate, BuyNumber, BuyPrice, BuyMoney, Borrow, Man, Memo, Pic) "
                            "Values (?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {item.ID, c->id1, item.ID2, id3, Db::notNull(item.Name), Db::notNull(item.Config), item.Type,
              Db::notNull(item.Purpose), Db::notNull(item.SerialNumber), Db::notNull(item.BuyMan),
              Db::notNull(item.Room), Db::notNull(item.Unit), date, item.BuyNumber, storedPrice(item),
              storedMoney(item), item.Borrow, Db::notNull(item.Man), Db::notNull(item.Memo),
              pictureValue(picture)});
    // the first purchase
    Db::exec(QStringLiteral("Insert Into Procure (DID, BuyNumber, BuyPrice, BuyDate, Memo) Values (?, ?, ?, ?, ?)"),
             {item.ID, item.BuyNumber, storedPrice(item), date, Db::notNull(item.Memo)});
    // The comparison is exact, so a number the clerk typed instead of the proposal, even one
    // differing only in case, leaves the serial alone. With LastID 41 and proposal 43 saved it
    // becomes 43; if it already stands at 50, the Where clause matches no row and it stays 50.
    if (saved && saved->number == item.ID)
        Db::exec(QStringLiteral("Update Dictionary Set LastID=? Where ID2=? And Grade=2 And (LastID Is Null Or LastID<?)"),
                 {saved->serial, item.ID2, saved->serial});
    return {id3, std::nullopt};
}

Held ChangeItem(const QString& id3, const Item& item, const ItemChange& edited,
                const std::optional<QByteArray>& picture)
{
    const QString gone = QStringLiteral("该资产已经不存在");
    if (Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID3=? And Grade=4"), {id3}) == 0)
        throw DbError(gone);
    // Read after the lock, so no other movement of the item can come between this read and the
    // update below.
    const auto found =
        Db::rows(QStringLiteral("Select ID, BuyNumber, BuyPrice, BuyMoney, Man, Borrow From Dictionary Where ID3=? And Grade=4"),
                 {id3});
    if (found.empty())
        throw DbError(gone);
    const Figures figures = figuresOf(found.front());
    const Holding holding = holdingOf(found.front());
    // what the clerk edited stands beside what the item held when the page
    // loaded: written over another clerk's movement it would state a fact
    // that never was (a money of the old quantity beside the new one)
    if ((edited.figures && figures != edited.loadedFigures) || (edited.holders && holding != edited.loadedHolding))
        throw DbError(Register::kRecordGone);
    // Taken before the update, so the caller gets the state the change replaced, not the new one.
    // A stock that cannot be computed throws here and nothing is written.
    const Held held{figures, holding, ItemStock(Db::text(found.front(), QStringLiteral("ID")), figures.BuyNumber)};
    // The statement grows with what was edited. Each optional part must add its column and its
    // value together, because the placeholders are matched by position; the key comes last, with
    // the Where clause.
    QString sql = QStringLiteral("Update Dictionary Set Name=?, Config=?, SerialNumber=?, BuyMan=?, Memo=?, "
                                 "Room=?, Unit=?, Purpose=?");
    QVariantList params{Db::notNull(item.Name), Db::notNull(item.Config), Db::notNull(item.SerialNumber),
                        Db::notNull(item.BuyMan), Db::notNull(item.Memo), Db::notNull(item.Room),
                        Db::notNull(item.Unit), Db::notNull(item.Purpose)};
    if (edited.buyDate) {
        sql += QStringLiteral(", BuyDate=?");
        params << Db::dateValue(item.BuyDate);
    }
    // The quantity takes part in the comparison above but is not written: the money depends on it,
    // yet only movements change it.
    if (edited.figures) {
        sql += QStringLiteral(", BuyPrice=?, BuyMoney=?");
        params << storedPrice(item) << storedMoney(item);
    }
    if (edited.holders) {
        sql += QStringLiteral(", Man=?");
        params << Db::notNull(item.Man);
    }
    // Without a picture argument the column is not named, so the stored picture stays.
    if (picture) {
        sql += QStringLiteral(", Pic=?");
        params << *picture;
    }
    sql += QStringLiteral(" Where ID3=? And Grade=4");
    params << id3;
    changedOne(Db::execCount(sql, params), gone);
    return held;
}

void LockItem(const QString& assetNumber)
{
    // Anything but exactly one row is refused, so code that runs after this call can count on a
    // single item with that number.
    if (Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID=? And Grade=4"), {assetNumber}) != 1)
        throw DbError(QStringLiteral("该资产已经不存在"));
}

// Stock is what was bought less what is out and scrapped: 10 bought, 3 out and 2 scrapped leave 5.
// The caller supplies the quantity bought, which should be read under the same lock as the sums
// for the result to hold.
Stock ItemStock(const QString& assetNumber, qint64 bought)
{
    const auto out = GetBorrowNumber(assetNumber);
    // The second sum is not asked for when the first has failed, since the result is lost anyway.
    const auto scrapped = out ? GetBadNumber(assetNumber) : std::nullopt;
    if (!out || !scrapped)
        throw DbError(QStringLiteral("库存数量无法计算"));
    return {*out, *scrapped, bought - *out - *scrapped};
}

// The order here must match the select list of ClassItemsSql and the cells built in ClassItems;
// the totals also go by these positions.
QList<GridModel::Column> ClassListColumns()
{
    using K = GridModel::Kind;
    return {{QStringLiteral("资产编号"), 1500}, {QStringLiteral("资产名称"), 1500}, {QStringLiteral("序列号"), 1000},
            {QStringLiteral("配置"), 1500},     {QStringLiteral("供应商"), 1500},   {QStringLiteral("购买时间"), 1000},
            {QStringLiteral("购买数量"), 1000, K::Number}, {QStringLiteral("购买单价"), 1000, K::Money},
            {QStringLiteral("购买金额"), 1000, K::Money},  {QStringLiteral("借用状态"), 1000},
            {QStringLiteral("资产类型"), 1000}, {QStringLiteral("资产用途"), 1000}, {QStringLiteral("存放位置"), 1000},
            {QStringLiteral("借用人"), 1000},   {QStringLiteral("备注"), 1000}};
}

QString ClassItemsSql(bool minor)
{
    // A column name cannot be a bound parameter, so it is put into the text, chosen from two
    // constants; the key itself stays bound.
    return QStringLiteral("Select ID, Name, SerialNumber, Config, BuyMan, BuyDate, BuyNumber, BuyPrice, BuyMoney, "
                          "Borrow, Type, Purpose, Room, Man, Memo From Dictionary Where %1=? And Grade=4 Order By XID")
        .arg(minor ? QStringLiteral("ID2") : QStringLiteral("ID1"));
}

void ClassItems(const QString& key, bool minor, ClassList& list)
{
    // the totals add the cells as shown: 购买数量 and 购买金额
    GridTotals sums({{6, GridTotals::Whole}, {8, GridTotals::Money}}, 15);
    Db::forEachRow(ClassItemsSql(minor), {key}, [&](const QSqlQuery& q) {
        const QString number = text(q.value(6));
        const QVariant state = q.value(9);
        // A Null state gives an empty cell, while a Null type reads as 0 and shows as a fixed
        // asset. Any type other than 0 shows as a consumable.
        list.rows.append({{text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4)),
                           DateCellText(q.value(5)), number,
                           FormatMoney(NullToEmpty(q.value(7))), FormatMoney(NullToEmpty(q.value(8))),
                           state.isNull() ? QString() : AssetStateText(state.toLongLong()),
                           q.value(10).toLongLong() == 0 ? AssetTypeTexts().at(0) : AssetTypeTexts().at(1),
                           text(q.value(11)), text(q.value(12)), text(q.value(13)), text(q.value(14))},
                          {}});
        // data column k is the query's column k
        sums.add(list.rows.last().cells, [&q](int k) { return !q.value(k).isNull(); });
    });
    // Set only after the last row, so a read that fails midway leaves the totals as they were.
    list.totals = sums.texts();
}

} // namespace Catalogue
