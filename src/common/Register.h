// The description of a register of the list/edit window family: its table
// and key, the columns of its grid, how its grouping list groups, its query
// bar, the totals of its 合计 row, the rights that open it, its log module and the fields of its edit
// window. Plain data, no widgets: the list and edit windows are laid out from
// it and RegisterStore.h loads, stores and logs with it. Every column and
// table name here is a fixed text of the program; values are always bound.
#pragma once
#include "GridModel.h"
#include "SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace Register {

// what a grid column or an edit field holds: how its text is shown, checked
// and stored. A date-time shows as "yyyy-MM-dd hh:mm:ss"; its edit field is a
// date picker followed by a time picker. A time of day shows as "hh:mm:ss";
// its edit field is a time picker, stored as a date-time on the day of the
// field it names (EditField::dayFrom).
enum class Kind { Text, Number, Money, Date, DateTime, Time };

// where the key of a new row comes from
enum class KeyOrigin {
    Database,   // the database gives it (db key column)
    LastID      // the program takes it from a LastID counter inside the save
};

// a data column of the grid M (the running number before it and the hidden
// key after it are the grid's own)
struct Column {
    QString column;        // the table column
    QString caption;       // header
    int widthTwips = 1000;
    Kind kind = Kind::Text;
    QString logLabel = {}; // label in the delete log; empty: the caption without blanks
    bool deleteLogged = true;   // false: the delete log leaves the column out
    // a column the grid computes and no row stores: the product of these
    // table columns (数量 × 单价), shown by its kind; Null when one is Null
    QStringList product = {};
};

// a grouping kind of cmbType: the grouping list L shows every value of the
// column once, and a chosen value restricts the grid to its rows
struct Grouping {
    // how L orders the values: by the column's collation, by the bytes of
    // the text (the same on both backends), or as the database returns them
    enum class Order { Value, Bytes, Stored };

    int kind = 1;          // the item data of cmbType
    QString caption;       // the item's text and the header of L's value column
    QString column;        // the grouped column
    Order order = Order::Value;
    // what the column holds: L shows a number or a date in its text form
    // ("12", "2024-03-05") and orders it by value
    Kind columnKind = Kind::Text;
    // a register's own grouping (a year, a department subtree, …): the values
    // of L and the grid condition of one of them; empty: plain column values
    std::function<QStringList()> values = {};
    std::function<SqlCondition(const QString& value)> condition = {};
};

// a field that the query bar offers: a text field matches the rows whose
// column contains the typed text (typed % and _ keep their wildcard meaning),
// a number equals it, a date or date-time equals the typed date (and time)
struct QueryField {
    // what cmbContent offers when the field is chosen: nothing, the column's
    // stored values, the department names, the present date and time
    // (a date field: today's date), the values of a key-list register's key
    // list (the plates of Car)
    // Sorted: the column's stored values, each once, sorted
    enum class Offer { None, Stored, Departments, Now, Keys, Sorted };

    QString caption;
    QString column;
    Kind kind = Kind::Text;
    Offer offer = Offer::None;

    // fixed offers and literal matching
    QStringList offered = {};   // fixed items that cmbContent lists, none chosen
    bool literal = false;       // a text field: typed % and _ match themselves

    // a date kept as text in a text column (归还时间): the typed date must
    // read as a date and takes the rows whose text is that day written
    // 'yyyy-MM-dd' or 'yyyy/M/d'
    bool dateText = false;
    // a number column searched in its text form: "1" finds 1, 10 and 21
    bool textForm = false;
};

// a text a box starts with when a record is added: a fixed text or one made
// at that moment (the current year)
class FirstText {
public:
    FirstText() = default;
    FirstText(QString text) : m_text(std::move(text)) {}
    FirstText(std::function<QString()> make) : m_make(std::move(make)) {}
    bool isEmpty() const { return !m_make && m_text.isEmpty(); }
    QString operator()() const { return m_make ? m_make() : m_text; }

private:
    QString m_text;
    std::function<QString()> m_make;
};

// a field of the edit window, in the order of its layout and its log text
struct EditField {
    enum class Control { Line, Combo, Memo };
    // where an editable combo takes its list from: nothing, its fixed items,
    // the column's stored values grouped (database order) or distinct and
    // sorted, the department names of Branch, the key values of a key-list
    // register (its key field)
    enum class List { None, Fixed, Grouped, Sorted, Departments, Keys };

    QString column;            // the table column
    QString label;             // the caption on the window ("公    司")
    QString control;           // the control's object name ("txtInc")
    Control type = Control::Line;
    Kind kind = Kind::Text;
    QString requiredMessage = {};   // empty: optional; else shown when left blank
    List list = List::None;
    QStringList items = {};         // the fixed items
    bool wide = false;              // spans both columns of the layout
    int maxLength = 50;             // single-line boxes; 0 = no limit
    QString timeControl = {};       // a date-time: the time picker's name ("DTP2")
    QString dayFrom = {};           // a time of day: the date field whose day it is stored on ("StarDate")
    QString picker = {};            // the employee picker button beside the box ("cmdQuery")

    // attachment, choice-only combo and computed box
    // an attachment: the path box with its browse button (this name),
    // 打开文件 (cmdFile) and 打开目录 (cmdDir) beside it; empty: none
    QString browse = {};
    // a combo that must hold one of its items: the caption of its refusal
    // (caption + "不存在,请重新选择输入"); empty: any typed text is stored
    QString holdCaption = {};
    // a box shown, not stored: the amount of the two fields with these
    // columns multiplied (数量 × 单价), refreshed as either changes; it has
    // no column and enters the log text only when logged
    QStringList product = {};
    bool logged = false;
    bool isComputed() const { return !product.isEmpty(); }

    // a register's own button beside the box (获取最新编号): its object name
    // and caption; the register's edit window connects it
    QString command = {};
    QString commandCaption = {};
    // a number that must be given: a blank or a text that is no number shows
    // this message alone (critical icon); empty: a blank is stored as Null
    QString numberMessage = {};

    // number boxes, initial texts, proposed amounts, plain required labels
    // a number box: it takes the keys of a signed number (the number-key
    // rule of every number box); its text is read as every typed number is
    bool numberBox = false;
    // the text the box of a new record starts with ("0", "0.00", "收",
    // "保管", the current year); empty: none
    FirstText initial = {};
    // a stored box proposed as the product of the fields with these columns
    // (数量 × 单价), in plain number text, whenever one of them changes; it
    // may be typed over until the next change
    QStringList proposedFrom = {};
    // a required field whose label stays plain, without the red "*"
    bool unmarked = false;
    // a field checked otherwise (a number that must be given) whose label
    // is marked as required all the same
    bool marked = false;
    bool markedRequired() const { return (marked || !requiredMessage.isEmpty()) && !unmarked; }
    // calendar button
    // a text box with a calendar button beside it (this name): a day taken
    // from it replaces the box's text as 'yyyy-MM-dd'; the calendar starts
    // at today in both modes. It writes when a day is picked, or, with
    // calendarOnClose, whenever its drop-down closes (today when none was
    // picked)
    QString calendar = {};
    bool calendarOnClose = false;
    // choice-only lists, first texts, picked names, whole numbers
    // a drop-down list that allows a choice only: it opens on its first
    // item, and a stored value missing from its items joins them
    bool choiceOnly = false;
    // a name box of a long-text column: typing stops at maxLength, names
    // from the picker are kept whole
    bool keptWhole = false;
    // a number without a fraction: "2.5" is refused like a text that is no
    // number
    bool whole = false;
};

// ---- writes beyond one row ----------------------------------------------
// What a save hands its hooks once the row is inserted or updated, still in
// the save's transaction: the key, the typed texts (in the fields' order)
// and the open connection of the transaction.
struct SavedRow {
    bool adding = false;
    qint64 id = 0;
    QStringList values;
    QSqlDatabase db;
};
// What a delete hands its hooks, in the delete's transaction: the key and
// the open connection.
struct DeletedRow {
    qint64 id = 0;
    QSqlDatabase db;
};
// A hook writes more rows in the same transaction; false or an exception
// rolls everything back (the row and its log row) and the clerk is told.
using SaveHook = std::function<bool(const SavedRow&)>;
using DeleteHook = std::function<bool(const DeletedRow&)>;
// the hooks of one delete: before the row goes (records that name it), after
// it went
struct DeleteHooks {
    DeleteHook before = {};
    DeleteHook after = {};
};
// a column bound into the same INSERT or UPDATE beside the fields (the
// bytes of a picture)
struct BoundColumn {
    QString column;
    QVariant value;
};
// what one save adds to the description's own: extra bound columns and a
// hook of the edit window (a counter it proposed)
struct SaveExtras {
    QList<BoundColumn> columns = {};
    SaveHook hook = {};
};
// a picture of the edit window, stored as the bytes of its file in a column,
// shown in its box; 上传图片 takes a file of any size without a warning
struct PictureField {
    QString column;       // "Pic0"
    QString caption;      // its tab ("图片1"), or its label on the fields' page ("图片信息")
    QString box;          // "Pic_0"
};
// a button of the pictures, acting on the picture shown: 上传图片, 图片另存,
// 原始显示 or 扫描图片 (the scanner window, which hands nothing back)
struct PictureButton {
    enum Act { Select, Save, See, Scan };
    Act act;
    QString name;
};

// the form of a register's list window
enum class ListForm {
    Grouped,    // the grouping list L with its kinds (cmbType) and 刷新列表
    Short,      // the grid alone: no L, no cmbType, no 刷新列表
    KeyList     // L holds 全部 and the values of a column of another table
};

// the key list of a KeyList register: L shows "全部" and every value of
// table.column once, as the database returns them; a chosen value restricts
// the grid to the rows whose field equals it, narrows the query bar's search
// and is preset in the field of the edit window on 增加
struct KeyList {
    QString caption;   // the header of L's value column ("车牌")
    QString table;     // the table whose values L lists ("Car")
    QString column;    // its column ("Number")
    QString field;     // this register's column and edit field that holds the key ("Number")
};

struct Description {
    QString table;
    QString key = QStringLiteral("ID");
    KeyOrigin keyOrigin = KeyOrigin::Database;
    QString lastIdCounter = {};     // the LastID column when keyOrigin is LastID

    QString caption;                // window caption of both windows
    QString logModule;              // module name of the log rows
    QString thing;                  // the delete question: "是否删除这个" + thing
    QString editTab;                // the caption of the edit window's one tab
    QString savedMessage = {};      // shown after a committed save; empty: none
    bool deleteLogKey = true;       // the delete log ends with " :" and the key

    QList<Column> columns;          // grid columns 1..k
    int runningNumberWidth = GridModel::kRunningNumberWidth;   // grid column 0, in twips
    QStringList orderBy;            // the grid's ORDER BY columns
    QList<Grouping> groupings;
    QList<QueryField> queryFields;  // empty: no query bar
    // the columns that the 合计 row adds, each by its kind (none: no 合计 row)
    struct Total {
        QString column;
        GridTotals::Kind kind = GridTotals::Money;
    };
    QList<Total> totals = {};

    // the rights that open the register: the opener's level is 2 with the
    // write code in the write string, 1 with the read code in the read string;
    // a register that names none (a small tool) is open to every user
    QString readRights;             // a right column of Users ("AssetsPopedom")
    int readCode = 0;
    QString writeRights;
    int writeCode = 0;

    QList<EditField> fields;
    // the edit window's rows when they differ from the log order: the field
    // indexes as laid out; empty: the order of fields
    QList<int> layout = {};
    // a register with a YearMonth column: the date-time field whose date
    // gives it on every save ("2024年3月"); empty: none
    QString yearMonthFrom = {};

    // ---- writes beyond one row: hooks in the save's and the delete's one
    // transaction, and the pictures of the edit window
    SaveHook afterSave = {};        // after the row is inserted or updated
    DeleteHooks deleteHooks = {};   // around the row's delete
    QList<PictureField> pictures = {};
    // the edit window's page of the pictures ("图片信息"), a tab of SSTab2
    // each; empty: the pictures lie on the fields' page, a row each below
    // the fields
    QString picturesTab = {};
    // the pictures' buttons in their order: once, under SSTab2 or beside the
    // picture, acting on the picture shown
    QList<PictureButton> pictureButtons = {};
    // the form of the list window. A short or key-list window refills its
    // grid after every close of the edit window (saved or not) and every
    // delete; a short window shows the whole table again, or keeps the query
    // in force when refillKeepsQuery; a key-list window shows the chosen key
    // without the query.
    ListForm form = ListForm::Grouped;
    // the label and value pairs of the save's log text where they are not
    // every field's own (fields left out or joined), from the typed texts;
    // empty: every field in order
    std::function<QList<std::pair<QString, QString>>(const QStringList& values)> logPairs = {};
    bool refillKeepsQuery = false;
    KeyList keyList = {};

    // an edit window captioned apart from its list: its caption and the
    // module of its save log rows (deletes log under logModule); empty: the
    // list's caption and logModule
    QString editCaption = {};
    // the text between a procedure's name and a failure's description in
    // the register's error messages; empty: "的错误为:"
    QString errorJoin = {};
    // the grid's hidden key column placed after this many data columns, the
    // rest following it (the contract list's 提醒时间); -1: the last column
    int keyAfter = -1;

    // the edit window's Tab order where it is not the rows' (a left column
    // before the right one, picker buttons last): the object names of the
    // controls Tab visits first, in this order. A field's box brings the
    // controls beside it along (date check box, time picker, calendar, its
    // own button, its picker button unless that is named too); the controls
    // not named follow in the rows' order. Empty: the rows' order
    QStringList tabOrder = {};
    // a picker closed without a name leaves the focus on its button; false:
    // the focus goes to the picker's box either way
    bool pickerCancelKeepsFocus = false;
    // the edit window's 保存 and 退出 above its tab page; false: below it
    bool buttonsAbove = false;

    const Grouping* grouping(int kind) const
    {
        for (const Grouping& g : groupings)
            if (g.kind == kind)
                return &g;
        return nullptr;
    }
};

} // namespace Register
