// The asset catalogue in Dictionary: major classes (Grade 1), minor classes
// (Grade 2) and asset items (Grade 4), their keys from LastID, the proposal
// of asset numbers from a minor class's prefix and serial, the stock of an
// item, and the item list of a class. The writes run inside the caller's
// Db::Transaction; every failure throws DbError.
#pragma once
#include "common/GridModel.h"
#include "common/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace Catalogue {

// a new major class: ID1 = the next Assets0 and "A"; returns ID1
QString AddMajorClass(const QString& name);
// a new minor class of the major class id1 (locked, so it cannot be deleted
// meanwhile): ID2 = id1, the next Assets1 and "B", serial 0; returns ID2
QString AddMinorClass(const QString& id1, const QString& name, const QString& prefix);
// a class's new name (and prefix); throws when the class has gone
void RenameMajorClass(const QString& id1, const QString& name);
void ChangeMinorClass(const QString& id2, const QString& name, const QString& prefix);

struct MinorClass {
    QString id1;       // its major class
    QString name;
    QString prefix;    // AutoID
    qint64 lastId = 0; // serial of the last proposal saved
};
// nullopt when the class is not in the account set
std::optional<MinorClass> ReadMinorClass(const QString& id2);

// an asset number: prefix, "-" and the serial with at least six digits
QString AssetNumber(const QString& prefix, qint64 serial);
struct Proposal {
    qint64 serial = 0;
    QString number;
};
// the count-th proposal since the page was prepared: the class's serial +
// count; throws when the class has gone
Proposal ProposeAssetNumber(const QString& minorClass, qint64 count);

// an item that already carries an asset number (compared ignoring case)
struct Duplicate {
    QString id;
    QString name;
};
std::optional<Duplicate> FindAssetNumber(const QString& number);
// "资产编号重复", and the number and name of the item that has it
QString DuplicateMessage(const Duplicate& d);

// an item as the page shows and stores it
struct Item {
    QString ID;            // asset number
    QString Name, Config, Purpose, SerialNumber, BuyMan, Room, Unit, Man, Memo;
    int Type = 0;          // 0 fixed asset, 1 consumable
    int Borrow = 0;        // circulation state 0 to 5
    QDate BuyDate;
    qint64 BuyNumber = 0;
    // none: a stored amount beyond what one holds (shown empty; refused on
    // a write)
    std::optional<Money> BuyPrice, BuyMoney;
    QString ID1, ID2, ID3; // keys (read back; ID2 given when adding)
    QByteArray Pic;        // read back only
};
std::optional<Item> ReadItem(const QString& id3);

// an item's quantity bought, unit price and money: one fact, which a
// purchase or a correction changes as a whole
struct Figures {
    qint64 BuyNumber = 0;
    std::optional<Money> BuyPrice, BuyMoney;
    bool operator==(const Figures&) const = default;
};
Figures FiguresOf(const Item& item);
// an item's holders with the state of its circulation, which a lending or a
// return changes together
struct Holding {
    QString Man;
    int Borrow = 0;
    bool operator==(const Holding&) const = default;
};
Holding HoldingOf(const Item& item);

// a new item of the minor class item.ID2 with its first purchase row; its
// major class is read from the minor class's row. When the asset number is
// the proposal saved, the class's serial moves up to the proposal's (never
// down). The minor class's row and the LastID row are locked before the
// number is looked up, so of two clerks adding one number the second finds
// the first one's item. Returns ID3, or the item that carries the number
// already (nothing is written then).
struct Added {
    QString id3;
    std::optional<Duplicate> duplicate;
};
Added AddItem(const Item& item, const std::optional<QByteArray>& picture, const std::optional<Proposal>& saved);

// what a change of an item writes besides the descriptive fields: the
// purchase figures and the holders only when the clerk edited them, so a
// movement committed meanwhile is not undone; the purchase date when the
// item had one or the clerk set it, so an empty date is not filled with the
// day the page showed in its place; never the quantity, state or type
struct ItemChange {
    bool figures = false;  // any of the three: BuyPrice and BuyMoney written
    bool holders = false;  // Man
    bool buyDate = false;  // BuyDate
    // what the page loaded of the item
    Figures loadedFigures = {};
    Holding loadedHolding = {};
};
// the quantities of the asset page
struct Stock {
    qint64 out = 0;        // on loan or issued
    qint64 scrapped = 0;
    qint64 stock = 0;      // bought less out less scrapped
};
// what an item held under the lock of a change
struct Held {
    Figures figures;
    Holding holding;
    Stock stock;
};
// reads the item's figures, holding and stock under the lock that every
// movement of the item takes first. Edited figures or holders that the item
// no longer holds as loaded (another clerk's movement meanwhile) throw
// DbError(Register::kRecordGone), a gone item DbError("该资产已经不存在"):
// nothing is written. Returns what the item held under the lock.
Held ChangeItem(const QString& id3, const Item& item, const ItemChange& edited,
                const std::optional<QByteArray>& picture);
// throws when a sum cannot be read (already shown to the user)
Stock ItemStock(const QString& assetNumber, qint64 bought);
// locks the item's row for the rest of the caller's transaction, so two
// clerks' movements of one item, and a movement and the item's delete, run
// one after the other; throws DbError
// "该资产已经不存在" when the item has gone
void LockItem(const QString& assetNumber);

// the item list of a class page: 15 data columns after the running number
QList<GridModel::Column> ClassListColumns();
struct ClassList {
    QList<GridModel::Row> rows;
    QStringList totals;    // the 合计 row: quantity and amount
};
// the items of a major class (minor false, by ID1) or a minor class (by ID2)
// in the order they were added, read into list; a failure throws and leaves
// in list the rows read before it
void ClassItems(const QString& key, bool minor, ClassList& list);
// the statement those items are read with; its one bound value is the key
QString ClassItemsSql(bool minor);

} // namespace Catalogue
