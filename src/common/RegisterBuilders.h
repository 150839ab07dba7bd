// Short builders of the parts of a register description, so a description
// reads as a table of its fields:
//
//     using namespace Register::Build;
//     r.columns = {column("Name", "姓名", 1500), column("StartDate", "开始时间", 2000, Kind::DateTime)};
//     r.groupings = {group(1, "类型", "Type")};
//     r.queryFields = {query("类型", "Type", Kind::Text, QueryField::Offer::Stored)};
//     r.fields = {required(named(line("Name", "姓    名", "txtName"), "cmdQuery"), "姓名不能为空"),
//                 moment("StartDate", "开始时间", "DTP1", "DTP2"), memo()};
//
// Texts are UTF-8 literals.
#pragma once
#include "Register.h"

namespace Register::Build {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// a grid column
inline Column column(const char* name, const char* caption, int widthTwips, Kind kind = Kind::Text)
{
    return Column{u8(name), u8(caption), widthTwips, kind};
}

// a grouping kind of cmbType over a column
inline Grouping group(int kind, const char* caption, const char* column, Grouping::Order order = Grouping::Order::Value,
                      Kind columnKind = Kind::Text)
{
    Grouping g{kind, u8(caption), u8(column), order};
    g.columnKind = columnKind;
    return g;
}

// a field of the query bar
inline QueryField query(const char* caption, const char* column, Kind kind = Kind::Text,
                        QueryField::Offer offer = QueryField::Offer::None)
{
    return QueryField{u8(caption), u8(column), kind, offer};
}

// a single-line box (maxLength 0: no limit)
inline EditField line(const char* column, const char* label, const char* control, int maxLength = 50)
{
    EditField f{u8(column), u8(label), u8(control)};
    f.maxLength = maxLength;
    return f;
}

// an editable combo and where its list comes from (the items of a Fixed list)
inline EditField combo(const char* column, const char* label, const char* control, EditField::List list,
                       QStringList items = {})
{
    EditField f{u8(column), u8(label), u8(control), EditField::Control::Combo};
    f.list = list;
    f.items = std::move(items);
    return f;
}

// a date: the date picker, empty when the record holds none
inline EditField date(const char* column, const char* label, const char* control)
{
    EditField f{u8(column), u8(label), u8(control)};
    f.kind = Kind::Date;
    return f;
}

// a date-time: the date picker and the time picker beside it
inline EditField moment(const char* column, const char* label, const char* day, const char* time)
{
    EditField f{u8(column), u8(label), u8(day)};
    f.kind = Kind::DateTime;
    f.timeControl = u8(time);
    return f;
}

// a time of day: the time picker, stored on the day of the date field with
// the column dayFrom
inline EditField timeOfDay(const char* column, const char* label, const char* control, const char* dayFrom)
{
    EditField f{u8(column), u8(label), u8(control)};
    f.kind = Kind::Time;
    f.dayFrom = u8(dayFrom);
    return f;
}

// a multi-line box across both columns of the layout (备注 by default)
inline EditField memo(const char* column = "Memo", const char* label = "备    注", const char* control = "txtMemo")
{
    EditField f{u8(column), u8(label), u8(control), EditField::Control::Memo};
    f.wide = true;
    f.maxLength = 0;
    return f;
}

// the field refused while blank, with its message
inline EditField required(EditField f, const char* message)
{
    f.requiredMessage = u8(message);
    return f;
}

// the field with the employee picker button beside its box
inline EditField named(EditField f, const char* picker)
{
    f.picker = u8(picker);
    return f;
}

// the field across both columns of the layout
inline EditField wide(EditField f)
{
    f.wide = true;
    return f;
}

// a picture of the edit window in its tab or row, shown in its box
inline PictureField picture(const char* column, const char* caption, const char* box)
{
    return PictureField{u8(column), u8(caption), u8(box)};
}

// the field holding a number, an amount or a date of another kind than text
inline EditField holding(Kind kind, EditField f)
{
    f.kind = kind;
    return f;
}

// the rights that open the register: the read string and code, the write
// string and code
inline void rights(Description& r, const char* read, int readCode, const char* write, int writeCode)
{
    r.readRights = u8(read);
    r.readCode = readCode;
    r.writeRights = u8(write);
    r.writeCode = writeCode;
}

// attachment, choice-only combo, computed box, query offers

// the attachment path box with its browse button, 打开文件 and 打开目录
inline EditField attachment(const char* column, const char* label, const char* control, const char* browse)
{
    EditField f = line(column, label, control, 0);
    f.browse = u8(browse);
    f.wide = true;
    return f;
}

// the combo refuses a typed text that is none of its items, under the caption
inline EditField mustHold(EditField f, const char* caption)
{
    f.holdCaption = u8(caption);
    return f;
}

// the amount box of two fields multiplied, shown and never stored; in the
// log text when logged
inline EditField amount(const char* label, const char* control, const char* factor, const char* by, bool logged)
{
    EditField f{QString(), u8(label), u8(control)};
    f.kind = Kind::Money;
    f.product = {u8(factor), u8(by)};
    f.logged = logged;
    return f;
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

// a register's own button beside the box, connected by its edit window
inline EditField commanded(EditField f, const char* name, const char* caption)
{
    f.command = u8(name);
    f.commandCaption = u8(caption);
    return f;
}

// the field that must hold a number: a blank or no number is refused with
// "请输入数字" alone
inline EditField numeric(Kind kind, EditField f)
{
    f.kind = kind;
    f.numberMessage = QStringLiteral("请输入数字");
    return f;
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

// choice-only lists, first texts, picked names, whole numbers, a computed
// grid column

// the combo as a drop-down list that allows a choice of its items only
inline EditField choiceOnly(EditField f)
{
    f.choiceOnly = true;
    return f;
}

// the drop-down list of these items that takes no typed text
inline EditField choice(const char* column, const char* label, const char* control, QStringList items)
{
    return choiceOnly(combo(column, label, control, EditField::List::Fixed, std::move(items)));
}

// the whole numbers from first to last as the items of a list
inline QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n);
    return out;
}

// the text the box of a new record starts with
inline EditField starting(EditField f, const char* text)
{
    f.initial = u8(text);
    return f;
}

// the name box with the employee picker whose picked names are kept whole
// (a long-text column); typing stops at its length
inline EditField namedWhole(EditField f, const char* picker)
{
    f.picker = u8(picker);
    f.keptWhole = true;
    return f;
}

// a whole number, a blank stored as Null
inline EditField wholeNumber(EditField f)
{
    f.kind = Kind::Number;
    f.whole = true;
    return f;
}

// the query field that searches a number column in its text form
inline QueryField inTextForm(QueryField q)
{
    q.textForm = true;
    return q;
}

// number boxes, proposed amounts, plain required labels

// a number box of this kind (数量, 单价, 金额) that takes the keys of a
// number and must hold one, with the text it shows when a record is added
inline EditField numberBox(Kind kind, EditField f, const char* initial = "")
{
    f = numeric(kind, std::move(f));
    f.numberBox = true;
    f.initial = u8(initial);
    return f;
}

// the stored box proposed as the product of the fields with these columns
inline EditField proposed(EditField f, const char* factor, const char* by)
{
    f.proposedFrom = {u8(factor), u8(by)};
    return f;
}

// the required field whose label stays plain, without the red "*"
inline EditField unmarked(EditField f)
{
    f.unmarked = true;
    return f;
}

// a field whose label is marked as required though no blank text is refused
// by name (a number that must be given)
inline EditField marked(EditField f)
{
    f.marked = true;
    return f;
}

// calendar button

// the text box with its calendar button (this name) beside it
enum class CalendarWrites { OnPick, OnClose };
inline EditField withCalendar(EditField f, const char* name, CalendarWrites when)
{
    f.calendar = u8(name);
    f.calendarOnClose = when == CalendarWrites::OnClose;
    return f;
}

// a query field over a date kept as text: the typed date in either stored form
inline QueryField dateAsText(const char* caption, const char* column)
{
    QueryField q{u8(caption), u8(column), Kind::Date, QueryField::Offer::Now};
    q.dateText = true;
    return q;
}

// the field with its text made when a record is added
inline EditField starting(EditField f, std::function<QString()> text)
{
    f.initial = std::move(text);
    return f;
}

// a grid column of two table columns multiplied (数量 × 单价), not stored;
// a total names it by its column, "Number*Money"
inline Column product(const char* caption, int widthTwips, const char* factor, const char* by, Kind kind = Kind::Money)
{
    Column c{u8(factor) + QLatin1Char('*') + u8(by), u8(caption), widthTwips, kind};
    c.product = {u8(factor), u8(by)};
    return c;
}

// a total of the 合计 row: the column added by its kind (an amount unless
// named otherwise)
inline Description::Total sum(const char* column, GridTotals::Kind kind = GridTotals::Money)
{
    return {u8(column), kind};
}

// control names (the edit window's Tab order)
inline QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << u8(name);
    return out;
}

} // namespace Register::Build
