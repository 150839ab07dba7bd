// The description of a register of the list/edit window family: its table
// and key, the columns of its grid, how its grouping list groups, its query
// bar, the totals of its 合计 row, the rights that open it, its log module and
// the fields of its edit window. Plain data, no widgets: the list and edit
// windows are laid out from it and RegisterStore.h loads, stores and logs with
// it. Every column and table name here is a fixed text of the program; values
// are always bound.
#pragma once
#include "GridModel.h"
#include "SqlCondition.h"

#include <QList>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <variant>

namespace Register {

// ---- values ----------------------------------------------------------------

// what a grid column, a query field or an edit field holds: how its text is
// shown, checked and stored. A date-time shows as "yyyy-MM-dd hh:mm:ss", a
// time of day as "hh:mm:ss" (stored as a date-time on the day of a date field).
enum class Kind { Text, Number, Money, Date, DateTime, Time };

// where a list of values comes from: what an edit combo lists before its
// fixed items, and what the query bar's cmbContent offers before its own
enum class Values {
    None,          // nothing
    Stored,        // the column's stored values, each once, as the database returns them
    Sorted,        // the column's stored values, each once, sorted
    Departments,   // the department names of Branch, in table order
    Keys,          // the values of a key-list register's key list (the plates of Car)
    Now            // a date field of the query bar: today's date; a date-time: the present time
};

// two columns multiplied (数量 × 单价): a grid column that the statement
// computes (Null when a factor is Null), the amount box that shows it and the
// box whose amount it proposes, both from the fields' typed texts
struct Product {
    QString factor;
    QString by;

    bool isEmpty() const { return factor.isEmpty(); }
    QStringList columns() const { return {factor, by}; }
    // the product as a statement selects it
    QString sql() const { return factor + QStringLiteral(" * ") + by; }
    bool operator==(const Product&) const = default;
};

// ---- the grid and its list ------------------------------------------------------

// a data column of the grid M (the running number before it and the hidden
// key after it are the grid's own)
struct Column {
    QString column;        // the table column
    QString caption;       // header, and the label of its cell in the delete log
    int widthTwips = 1000;
    Kind kind = Kind::Text;
    bool deleteLogged = true;   // false: the delete log leaves the column out
    // a column the grid computes and no row stores, shown by its kind
    Product product = {};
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

// a field that the query bar offers: a text field matches the rows whose
// column contains the typed text (typed % and _ keep their wildcard meaning),
// a number equals it, a date or date-time equals the typed date (and time)
struct QueryField {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    Values offer = Values::None;   // what cmbContent offers when the field is chosen
    QStringList offered = {};      // fixed items that cmbContent lists after those, none chosen
    bool literal = false;          // a text field: typed % and _ match themselves
    // a date kept as text in a text column (归还时间): the typed date must
    // read as a date and takes the rows whose text is that day written
    // 'yyyy-MM-dd' or 'yyyy/M/d'
    bool dateText = false;
    // a number column searched in its text form: "1" finds 1, 10 and 21
    bool textForm = false;
};

// ---- the edit window ---------------------------------------------------------------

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

// the kinds of the edit fields, each with what is its own (EditField names
// them EditField::Line, EditField::Combo, …)
namespace FieldKinds {

// a single-line text box
struct Line {
    int maxLength = 50;       // 0: no limit
    // the employee picker button beside the box ("cmdQuery"); with
    // keepsPicked, typing stops at maxLength while picked names are kept
    // whole (a long-text column)
    QString picker = {};
    bool keepsPicked = false;
    // a register's own button beside the box (获取最新编号), connected
    // by the register's edit window: its object name and caption
    QString command = {};
    QString commandCaption = {};
};
// an editable combo, or a drop-down list that allows a choice only
struct Combo {
    Values list = Values::None;   // where its list comes from
    QStringList items = {};       // its fixed items, after those
    // a drop-down list: it opens on its first item, and a stored value
    // missing from its items joins them
    bool choiceOnly = false;
    // an editable combo that must hold one of its fixed items: the
    // caption of its refusal (caption + "不存在,请重新选择输入"); empty: any
    // typed text is stored
    QString holdCaption = {};
};
// a multi-line box
struct Memo {};
// a date: the date picker, blank while it holds no date
struct Date {};
// a date and time: the date picker and the time picker, blank while they
// hold no date
struct DateTime {
    QString time;   // the time picker's name ("DTP2")
};
// a time of day: the time picker alone, blank while it holds no time;
// stored as a date-time on the day of a date field
struct Time {
    QString dayFrom;   // that field's column ("StarDate")
};
// a box holding a number or an amount, read as every typed number is
struct Number {
    int maxLength = 50;
    bool keys = false;       // a number box: it takes the keys of a signed number only
    // a number that must be given: a blank or a text that is no number
    // shows kNumberNeeded alone (critical icon); else a blank is Null
    bool mustGive = false;
    bool whole = false;      // "2.5" is refused like a text that is no number
    // proposed as the product of these fields, in plain number text,
    // whenever one of them changes; typed over, it keeps the typed text
    // until the next change
    Product proposed = {};
};
// a text box with a calendar button beside it: a day taken from it
// replaces the box's text as 'yyyy-MM-dd'; the calendar starts at today.
// It writes when a day is picked, or, onClose, whenever its drop-down
// closes (today when none was picked)
struct Calendar {
    QString button;   // the calendar button's name ("DTP2")
    bool onClose = false;
    int maxLength = 50;
};
// an attachment: the path box with its browse button, 打开文件 (cmdFile)
// and 打开目录 (cmdDir) beside it
struct Attachment {
    QString browse;   // the browse button's name ("cmdQuery1")
};
// a box shown, not stored: the amount of two fields multiplied, as money,
// refreshed as either changes; no column, in the log text when logged
struct Amount {
    Product of;
    bool logged = false;
};

} // namespace FieldKinds

// a field of the edit window, in the order of its layout and its log text:
// its column, caption and control, what it stores, and its kind, which makes
// its controls and holds what is the kind's own
struct EditField {
    using Line = FieldKinds::Line;
    using Combo = FieldKinds::Combo;
    using Memo = FieldKinds::Memo;
    using Date = FieldKinds::Date;
    using DateTime = FieldKinds::DateTime;
    using Time = FieldKinds::Time;
    using Number = FieldKinds::Number;
    using Calendar = FieldKinds::Calendar;
    using Attachment = FieldKinds::Attachment;
    using Amount = FieldKinds::Amount;
    // the kinds, in the order of Spec
    enum class Form { Line, Combo, Memo, Date, DateTime, Time, Number, Calendar, Attachment, Amount };
    using Spec = std::variant<Line, Combo, Memo, Date, DateTime, Time, Number, Calendar, Attachment, Amount>;

    QString column;            // the table column
    QString label;             // the caption on the window ("公    司")
    QString control;           // the box's object name ("txtInc")
    Kind kind = Kind::Text;    // what it stores
    Spec spec = Line{};
    QString requiredMessage = {};   // empty: optional; else shown when left blank
    // the label of a required field is marked (blue, with a red "*"); a
    // field may be marked though checked otherwise (a number that must be
    // given), or left plain though required
    enum class Mark { AsRequired, Marked, Plain };
    Mark mark = Mark::AsRequired;
    bool wide = false;         // spans both columns of the layout
    // the text the box of a new record starts with ("0", "0.00", "收",
    // "保管", the current year); empty: none
    FirstText initial = {};

    Form form() const { return Form(spec.index()); }
    template <typename T>
    const T* as() const { return std::get_if<T>(&spec); }
    template <typename T>
    T* as() { return std::get_if<T>(&spec); }
    bool isComputed() const { return form() == Form::Amount; }
    bool markedRequired() const
    {
        return mark == Mark::Marked || (mark == Mark::AsRequired && !requiredMessage.isEmpty());
    }
    // the fixed items of a combo; none for another kind
    QStringList items() const
    {
        const Combo* c = as<Combo>();
        return c ? c->items : QStringList();
    }
    // the typing limit of a single-line box; 0: none (and for other kinds)
    int maxLength() const
    {
        if (const Line* l = as<Line>())
            return l->maxLength;
        if (const Number* n = as<Number>())
            return n->maxLength;
        if (const Calendar* c = as<Calendar>())
            return c->maxLength;
        return 0;
    }
};

// told when a number that must be given is blank or no number
inline const QString kNumberNeeded = QStringLiteral("请输入数字");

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

// ---- writes beyond one row -----------------------------------------------
// What a save hands its hooks in the save's transaction: whether it adds, the
// key (0 for a new row before it is inserted), the typed texts (in the
// fields' order), the open connection of the transaction and the values of
// the key list that the edit window offered, read when it opened (none for a
// save of no edit window).
struct SavedRow {
    bool adding = false;
    qint64 id = 0;
    QStringList values;
    QSqlDatabase db;
    QStringList offeredKeys = {};
};
// What a delete hands its hooks, in the delete's transaction: the key and
// the open connection.
struct DeletedRow {
    qint64 id = 0;
    QSqlDatabase db;
};
// A hook locks, checks or writes more rows in the same transaction; false or
// an exception rolls everything back (the row and its log row) and the clerk
// is told: kHookRefused for false, the text of the exception (a DbError's
// own, "该车辆已经不存在") for an exception.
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
// what one save adds to the description's own: extra bound columns, a
// hook of the edit window (a counter it proposed) and the key-list values
// its key field offered, handed to every hook (SavedRow::offeredKeys)
struct SaveExtras {
    QList<BoundColumn> columns = {};
    SaveHook hook = {};
    QStringList offeredKeys = {};
};

// ---- the description ---------------------------------------------------------

struct Description {
    // the table, its key (the database gives a new row's), and what the
    // windows and the log call the register
    QString table;
    QString key = QStringLiteral("ID");
    QString caption;                // window caption of both windows
    QString logModule;              // module name of the log rows
    QString thing;                  // the delete question: "是否删除这个" + thing
    // an edit window captioned apart from its list: its caption and the
    // module of its save log rows (deletes log under logModule); empty: the
    // list's caption and logModule
    QString editCaption = {};
    // the text between a procedure's name and a failure's description in
    // the register's error messages; empty: "的错误为:"
    QString errorJoin = {};

    // the rights that open the register: the opener's level is 2 with the
    // write code in the write string, 1 with the read code in the read string;
    // a register that names none (a small tool) is open to every user
    QString readRights;             // a right column of Users ("AssetsPopedom")
    int readCode = 0;
    QString writeRights;
    int writeCode = 0;

    // ---- the list window
    // its form. A short or key-list window refills its grid after every
    // close of the edit window (saved or not) and every delete; a short
    // window shows the whole table again, a key-list window the chosen key
    // without the query.
    ListForm form = ListForm::Grouped;
    KeyList keyList = {};
    QList<Column> columns;          // grid columns 1..k
    int runningNumberWidth = GridModel::kRunningNumberWidth;   // grid column 0, in twips
    // the grid's hidden key column placed after the data column of this
    // table column, the rest following it (the contract list's 提醒时间);
    // empty: the last column
    QString keyAfter = {};
    QStringList orderBy;            // the grid's ORDER BY columns
    QList<Grouping> groupings;
    QList<QueryField> queryFields;  // empty: no query bar
    // the columns that the 合计 row adds, each by its kind (none: no 合计 row)
    struct Total {
        QString column;
        GridTotals::Kind kind = GridTotals::Money;
    };
    QList<Total> totals = {};

    // the list opens maximised inside the main window; false: it takes the
    // main window's room as an ordinary child window
    bool listMaximised = false;

    // ---- the edit window
    QString editTab;                // the caption of its one tab of fields
    bool framed = false;            // its fields stand in the frame Frame1 on the tab
    QList<EditField> fields;
    // the size of its inner area in twips where the window gives it (the
    // tab control takes the room above the button bar, each box at its own
    // width); empty: as large as its rows need, at least the frame's width
    QSize editSize = {};
    // its boxes each at its own width (as in a window of a given size)
    // where the window gives the widths but not its size
    bool boxWidths = false;
    // the size of 保存 and 退出 in twips where the window gives it; empty:
    // as the style draws them
    QSize editButtons = {};
    // its rows when they differ from the log order: the fields as laid out,
    // each by its name (FieldIndex); empty: the order of fields
    QStringList layout = {};
    // the object names of the fields' captions where the window names them
    // ("Label1"), in the order of fields; empty: unnamed
    QStringList labels = {};
    // the object names of the red "*" marks where the window names them, in
    // the order of the marked fields ("Label22", or a control array's
    // "Label22_0", "Label22_1"); empty: unnamed
    QStringList stars = {};
    // its Tab order where it is not the rows' (a left column before the
    // right one, picker buttons last): the object names of the controls Tab
    // visits first, in this order. A field's box brings the controls beside
    // it along (time picker, calendar, its own button, its picker button
    // unless that is named too); the controls not named follow in the rows'
    // order. A read-only box named here is a Tab stop too (the
    // amount shown); one not named stays out. Empty: the rows' order
    QStringList tabOrder = {};
    // a picker closed without a name leaves the focus on its button; false:
    // the focus goes to the picker's box either way
    bool pickerCancelKeepsFocus = false;
    // 保存 and 退出 above its tab page; false: below it
    bool buttonsAbove = false;
    // a fixed border with no minimise or maximise box, opening centred on
    // the screen; false: it may be resized and opens over the list
    bool fixedEditWindow = false;
    QList<PictureField> pictures = {};
    // its page of the pictures ("图片信息"), a tab of SSTab2 each; empty: the
    // pictures lie on the fields' page, a row each below the fields
    QString picturesTab = {};
    // the pictures' buttons in their order: once, under SSTab2 or beside the
    // picture, acting on the picture shown
    QList<PictureButton> pictureButtons = {};

    // ---- the save and the delete
    // a register with a YearMonth column: the date-time field whose date
    // gives it on every save ("2024年3月"); empty: none
    QString yearMonthFrom = {};
    // the pairs of the save's log text where they are not every field's own
    // (fields left out or joined): each label with the fields, by name, whose
    // typed texts joined by blanks give its value; empty: every field in order
    struct Logged {
        QString label;
        QStringList fields;
    };
    QList<Logged> logged = {};
    bool deleteLogKey = true;       // the delete log ends with " :" and the key
    // hooks in the save's and the delete's one transaction
    // before the row is inserted or updated: the lock on a row that the
    // record names, which a competing delete of that row takes too, and the
    // check that it is still there
    SaveHook beforeSave = {};
    SaveHook afterSave = {};        // after the row is inserted or updated
    DeleteHooks deleteHooks = {};   // around the row's delete

    const Grouping* grouping(int kind) const
    {
        for (const Grouping& g : groupings)
            if (g.kind == kind)
                return &g;
        return nullptr;
    }
};

} // namespace Register
