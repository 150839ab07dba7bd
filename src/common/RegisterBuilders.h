// Short builders of the parts of a register description, so a description
// reads as a table of its fields:
//
//     using namespace Register::Build;
//     r.columns = {column("Name", "姓名", 1500), column("StartDate", "开始时间", 2000, Kind::DateTime)};
//     r.groupings = {group(1, "类型", "Type")};
//     r.queryFields = columnQueries(r.columns, {offers("Type", Values::Stored)});
//     r.fields = {required(named(line("Name", "姓    名", "txtName"), "cmdQuery"), "姓名不能为空"),
//                 moment("StartDate", "开始时间", "DTP1", "DTP2"), memo()};
//
// Texts are UTF-8 literals.
#pragma once
#include "Register.h"

namespace Register::Build {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// control names (the edit window's Tab order)
inline QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << u8(name);
    return out;
}

// the whole numbers from first to last as the items of a list
inline QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n);
    return out;
}

// ---- the description --------------------------------------------------------

// the rights that open the register: the read string and code, the write
// string and code
inline void rights(Description& r, const char* read, int readCode, const char* write, int writeCode)
{
    r.readRights = u8(read);
    r.readCode = readCode;
    r.writeRights = u8(write);
    r.writeCode = writeCode;
}

// a register of one table listed newest first, guarded by one code of a
// read and a write right column: its caption names both windows and the
// log rows, the delete question and the edit tab say the caption and
// "信息", the delete log names no key
inline Description newestFirst(const char* table, const char* caption, const char* read, const char* write, int code)
{
    Description r;
    r.table = u8(table);
    r.caption = u8(caption);
    r.logModule = r.caption;
    r.thing = r.caption + QStringLiteral("信息");
    r.editTab = r.thing;
    r.orderBy = {QStringLiteral("ID DESC")};
    rights(r, read, code, write, code);
    r.deleteLogKey = false;
    return r;
}

// ---- the grid ----------------------------------------------------------------

// an edit window on the office registers' frame: an inner area 10815 twips
// wide and heightTwips high, 保存 and 退出 1400 × 360
inline void designedEdit(Description& r, int heightTwips)
{
    r.editSize = QSize(10815, heightTwips);
    r.editButtons = QSize(1400, 360);
}

// a grid column
inline Column column(const char* name, const char* caption, int widthTwips, Kind kind = Kind::Text)
{
    return Column{u8(name), u8(caption), widthTwips, kind};
}

// a grid column of two table columns multiplied (数量 × 单价), not stored;
// a total names it by its column, "Number*Money"
inline Column product(const char* caption, int widthTwips, const char* factor, const char* by, Kind kind = Kind::Money)
{
    Column c{u8(factor) + QLatin1Char('*') + u8(by), u8(caption), widthTwips, kind};
    c.product = {u8(factor), u8(by)};
    return c;
}

// the grid column that the delete log leaves out
inline Column unlogged(Column c)
{
    c.deleteLogged = false;
    return c;
}

// a total of the 合计 row: the column added by its kind (an amount unless
// named otherwise)
inline Description::Total sum(const char* column, GridTotals::Kind kind = GridTotals::Money)
{
    return {u8(column), kind};
}

// a grouping kind of cmbType over a column
inline Grouping group(int kind, const char* caption, const char* column, Grouping::Order order = Grouping::Order::Value,
                      Kind columnKind = Kind::Text)
{
    Grouping g{kind, u8(caption), u8(column), order};
    g.columnKind = columnKind;
    return g;
}

// a register of one table grouped by its Type column: the types in order,
// within a type the rows as they were entered; its caption names both
// windows and the log rows, thing the delete question and the edit tab
inline Description byType(const char* table, const char* caption, const char* thing)
{
    Description r;
    r.table = u8(table);
    r.caption = u8(caption);
    r.logModule = r.caption;
    r.thing = u8(thing);
    r.editTab = r.thing;
    r.orderBy = {QStringLiteral("Type"), QStringLiteral("ID")};
    r.groupings = {group(1, "类型", "Type")};
    return r;
}

// ---- the query bar -------------------------------------------------------------

// a field of the query bar and what cmbContent offers for it
inline QueryField query(const char* caption, const char* column, Kind kind = Kind::Text, Values offer = Values::None)
{
    return QueryField{u8(caption), u8(column), kind, offer};
}

// the query field's fixed offers in cmbContent
inline QueryField offering(QueryField q, QStringList items)
{
    q.offered = std::move(items);
    return q;
}

// the query field whose typed % and _ match themselves
inline QueryField literal(QueryField q)
{
    q.literal = true;
    return q;
}

// the query field that searches a number column in its text form
inline QueryField inTextForm(QueryField q)
{
    q.textForm = true;
    return q;
}

// how columnQueries searches a column otherwise: under its header, by its
// kind, offering this in cmbContent (Values::None: nothing, not even today)
inline QueryField offers(const char* column, Values offer = Values::None)
{
    return QueryField{QString(), u8(column), Kind::Text, offer};
}
inline QueryField offers(const char* column, QStringList items) { return offering(offers(column), std::move(items)); }

// the query bar over the grid: every column under its header, searched by
// its kind (a text by what is typed, a number or an amount by its value, a
// date or a moment offering today); a column the grid computes is not
// searched. A field of own searches its column otherwise, in the column's
// place: one made by offers() keeps the column's header and kind, one with
// a caption of its own is taken as it is.
inline QList<QueryField> columnQueries(const QList<Column>& columns, const QList<QueryField>& own = {})
{
    QList<QueryField> out;
    int taken = 0;
    for (const Column& c : columns) {
        if (!c.product.isEmpty())
            continue;
        QueryField q{c.caption, c.column, c.kind, c.kind == Kind::Date || c.kind == Kind::DateTime ? Values::Now : Values::None};
        for (const QueryField& o : own) {
            if (o.column != c.column)
                continue;
            ++taken;
            const QString header = q.caption;
            q = o;
            if (q.caption.isEmpty()) {
                q.caption = header;
                q.kind = c.kind;
            }
        }
        out << q;
    }
    Q_ASSERT_X(taken == own.size(), "columnQueries", "a field of its own searches no column of the grid");
    return out;
}

// the query fields whose typed % and _ match themselves in every text field
inline QList<QueryField> literal(QList<QueryField> fields)
{
    for (QueryField& q : fields) {
        if (q.kind == Kind::Text)
            q.literal = true;
    }
    return fields;
}

// a query field over a date kept as text: the typed date in either stored form
inline QueryField dateAsText(const char* caption, const char* column)
{
    QueryField q{u8(caption), u8(column), Kind::Date, Values::Now};
    q.dateText = true;
    return q;
}

// ---- edit fields, by kind ------------------------------------------------------

// a field of a kind, holding what the kind holds
inline EditField field(const char* column, const char* label, const char* control, Kind kind, EditField::Spec spec)
{
    EditField f{u8(column), u8(label), u8(control), kind};
    f.spec = std::move(spec);
    return f;
}

// a single-line box (maxLength 0: no limit)
inline EditField line(const char* column, const char* label, const char* control, int maxLength = 50)
{
    return field(column, label, control, Kind::Text, EditField::Line{maxLength});
}

// an editable combo whose list comes from a source
inline EditField combo(const char* column, const char* label, const char* control, Values list)
{
    return field(column, label, control, Kind::Text, EditField::Combo{list});
}

// an editable combo of fixed items
inline EditField combo(const char* column, const char* label, const char* control, QStringList items)
{
    return field(column, label, control, Kind::Text, EditField::Combo{Values::None, std::move(items)});
}

// the drop-down list of these items that takes no typed text
inline EditField choice(const char* column, const char* label, const char* control, QStringList items)
{
    return field(column, label, control, Kind::Text, EditField::Combo{Values::None, std::move(items), true});
}

// a multi-line box across both columns of the layout (备注 by default)
inline EditField memo(const char* column = "Memo", const char* label = "备    注", const char* control = "txtMemo")
{
    EditField f = field(column, label, control, Kind::Text, EditField::Memo{});
    f.wide = true;
    return f;
}

// a date: the date picker, blank while it holds no date
inline EditField date(const char* column, const char* label, const char* control)
{
    return field(column, label, control, Kind::Date, EditField::Date{});
}

// a date-time: the date picker and the time picker beside it, blank while
// they hold no date
inline EditField moment(const char* column, const char* label, const char* day, const char* time)
{
    return field(column, label, day, Kind::DateTime, EditField::DateTime{u8(time)});
}

// a time of day: the time picker, stored on the day of the date field with
// the column dayFrom
inline EditField timeOfDay(const char* column, const char* label, const char* control, const char* dayFrom)
{
    return field(column, label, control, Kind::Time, EditField::Time{u8(dayFrom)});
}

// a box holding a number or an amount of this kind: its text is read as
// every typed number is, a blank stored as Null
inline EditField number(Kind kind, const char* column, const char* label, const char* control, int maxLength = 50)
{
    return field(column, label, control, kind, EditField::Number{maxLength});
}

// the line's box holding a number or amount that must be given: a blank or
// no number is refused with "请输入数字" alone
inline EditField numeric(Kind kind, EditField f)
{
    EditField::Number n{f.maxLength()};
    n.mustGive = true;
    f.kind = kind;
    f.spec = n;
    return f;
}

// the line's box as a number box of this kind (数量, 单价, 金额) that takes
// the keys of a number and must hold one, with the text it shows when a
// record is added
inline EditField numberBox(Kind kind, EditField f, const char* initial = "")
{
    f = numeric(kind, std::move(f));
    f.as<EditField::Number>()->keys = true;
    f.initial = u8(initial);
    return f;
}

// the line's box as a whole number, a blank stored as Null
inline EditField wholeNumber(EditField f)
{
    EditField::Number n{f.maxLength()};
    n.whole = true;
    f.kind = Kind::Number;
    f.spec = n;
    return f;
}

// the text box with its calendar button (this name) beside it
enum class CalendarWrites { OnPick, OnClose };
inline EditField withCalendar(EditField f, const char* name, CalendarWrites when)
{
    f.spec = EditField::Calendar{u8(name), when == CalendarWrites::OnClose, f.maxLength()};
    return f;
}

// the attachment path box with its browse button, 打开文件 and 打开目录
inline EditField attachment(const char* column, const char* label, const char* control, const char* browse)
{
    EditField f = field(column, label, control, Kind::Text, EditField::Attachment{u8(browse)});
    f.wide = true;
    return f;
}

// the amount box of two fields multiplied, shown and never stored; in the
// log text when logged
inline EditField amount(const char* label, const char* control, const char* factor, const char* by, bool logged)
{
    EditField f{QString(), u8(label), u8(control), Kind::Money};
    f.spec = EditField::Amount{{u8(factor), u8(by)}, logged};
    return f;
}

// ---- what a kind adds ------------------------------------------------------------

// the line with the employee picker button beside its box
inline EditField named(EditField f, const char* picker)
{
    f.as<EditField::Line>()->picker = u8(picker);
    return f;
}

// the name box with the employee picker whose picked names are kept whole
// (a long-text column); typing stops at its length
inline EditField namedWhole(EditField f, const char* picker)
{
    f = named(std::move(f), picker);
    f.as<EditField::Line>()->keepsPicked = true;
    return f;
}

// a register's own button beside the line's box, connected by its edit window
inline EditField commanded(EditField f, const char* name, const char* caption)
{
    EditField::Line* l = f.as<EditField::Line>();
    l->command = u8(name);
    l->commandCaption = u8(caption);
    return f;
}

// the combo refuses a typed text that is none of its fixed items, under the caption
inline EditField mustHold(EditField f, const char* caption)
{
    f.as<EditField::Combo>()->holdCaption = u8(caption);
    return f;
}

// the number box proposed as the product of the fields with these columns
inline EditField proposed(EditField f, const char* factor, const char* by)
{
    f.as<EditField::Number>()->proposed = {u8(factor), u8(by)};
    return f;
}

// ---- what every kind may have ------------------------------------------------------

// the field refused while blank, with its message
inline EditField required(EditField f, const char* message)
{
    f.requiredMessage = u8(message);
    return f;
}

// the required field whose label stays plain
inline EditField unmarked(EditField f)
{
    f.mark = EditField::Mark::Plain;
    return f;
}

// a field whose label is marked as required though no blank text is refused
// by name (a number that must be given)
inline EditField marked(EditField f)
{
    f.mark = EditField::Mark::Marked;
    return f;
}

// the field across both columns of the layout
inline EditField wide(EditField f)
{
    f.wide = true;
    return f;
}

// the field holding a number or an amount of another kind than text (a
// combo of quantities)
inline EditField holding(Kind kind, EditField f)
{
    f.kind = kind;
    return f;
}

// the text the box of a new record starts with
inline EditField starting(EditField f, const char* text)
{
    f.initial = u8(text);
    return f;
}

// the field with its text made when a record is added
inline EditField starting(EditField f, std::function<QString()> text)
{
    f.initial = std::move(text);
    return f;
}

// ---- the save's log text ------------------------------------------------------------

// a pair of the save's log text: the label, and the fields by name whose
// texts, joined by blanks, give its value
inline Description::Logged logs(const char* label, std::initializer_list<const char*> fields)
{
    return {u8(label), names(fields)};
}

// a picture of the edit window in its tab or row, shown in its box
inline PictureField picture(const char* column, const char* caption, const char* box)
{
    return PictureField{u8(column), u8(caption), u8(box)};
}

} // namespace Register::Build
