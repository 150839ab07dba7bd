/*
 * Describes four office registers as data for the shared list and edit windows. Each description
 * starts from office(), which sets the table, captions and rights, and then adds columns,
 * groupings, query conditions and edit boxes. It is built once, at the first call, and shared by
 * later callers. Visitors, passes and letters are dated and can be grouped by day and by
 * year-month; the contact book has no date and groups by kind only.
 */
#include "OfficeRegisters.h"

#include "common/RegisterBuilders.h"
#include "common/RegisterStore.h"

using namespace Register::Build;
using Register::Grouping;
using Register::Kind;
using Register::Values;

namespace {

// what the office registers share: one caption for both windows and the
// log, the office rights of their code, a delete log of the grid's cells
Register::Description office(const char* table, const char* caption, const char* thing, const char* tab, int code)
{
    // This call makes the whole description, so it has to come before the two texts set on it
    // below.
    Register::Description r = newestFirst(table, caption, "OfficePopedomRead", "OfficePopedom", code);
    // u8 is a function called on a pointer here, not the prefix of a string literal.
    r.thing = u8(thing);
    // The tab has its own parameter because the letters use two different texts, 收发邮件信息 for the
    // thing and 来往信函信息 for the tab. The other registers pass the same text twice.
    r.editTab = u8(tab);
    return r;
}

// the year-month texts in the order of their bytes (2006年10月 before
// 2006年9月), and a date column's days in date order
Grouping yearMonths(int kind) { return group(kind, "年月", "YearMonth", Grouping::Order::Bytes); }
// The parameter kind is the grouping's number within its register, not a Register::Kind. The
// numbers follow the place in the list, so days is 2 for visitors and 3 for letters.
Grouping days(int kind, const char* caption, const char* column)
{
    return group(kind, caption, column, Grouping::Order::Value, Kind::Date);
}

} // namespace

// The simplest of the dated registers: no totals and no fixed lists to choose from, so the query
// conditions come from the columns alone.
const Register::Description& VisitRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("Visit", "来访登记", "来访登记信息", "来访登记信息", 17);
        r.columns = {
            column("Name", "来访事宜", 2000),
            column("Visitor", "来访人", 1500),
            column("Inc", "来访单位", 2000),
            column("Tel", "联系电话", 1500),
            column("VisitDate", "来访时间", 1200, Kind::Date),
            column("Interviewee", "接待人", 1500),
            column("Memo", "备注", 4000),
        };
        r.groupings = {yearMonths(1), days(2, "来访时间", "VisitDate")};
        r.queryFields = literal(columnQueries(r.columns));
        // This order differs from that of the columns: the date and the visitor come early here,
        // the unit and telephone late.
        r.fields = {
            required(line("Name", "来访事宜", "txtName"), "来访事宜不能为空"),
            date("VisitDate", "来访时间", "DTP1"),
            required(line("Visitor", "来 访 人", "txtVisitor"), "来访人不能为空"),
            namedWhole(line("Interviewee", "接 待 人", "txtInterviewee"), "cmdQuery"),
            line("Inc", "来访单位", "txtInc"),
            line("Tel", "联系电话", "txtTel"),
            memo(),
        };
        // Seven names for the seven fields above, memo() included; a field added there needs a
        // name here as well.
        r.labels = names({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"});
        // The year-month grouping above needs this date, since the register has no YearMonth
        // column or box of its own.
        r.yearMonthFrom = QStringLiteral("VisitDate");
        designedEdit(r, 5895);
        return r;
    }();
    return d;
}

// Two people are easily confused here: Passer (放行人) is the one let out, whose unit and telephone
// are Inc and Tel, and Passer1 (签放人) is the one who signs.
const Register::Description& PassRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("Pass", "放行条登记", "放行条登记信息", "放行条登记信息", 25);
        r.columns = {
            column("Name", "放行条名称", 2000),
            column("Thing", "物品名称", 1500),
            column("Config", "规格", 1500),
            column("Unit", "计量单位", 1000),
            column("Number", "数量", 1000, Kind::Number),
            column("Passer", "放行人", 1500),
            column("Inc", "放行人单位", 1500),
            column("Tel", "联系电话", 1500),
            column("PassDate", "放行时间", 1200, Kind::Date),
            column("Passer1", "签放人", 1500),
            column("Memo", "备注", 4000),
        };
        r.groupings = {yearMonths(1), days(2, "放行时间", "PassDate")};
        // Number is a numeric column in the grid, but its query condition is put in text form, and
        // no values are listed for it.
        r.queryFields = literal(columnQueries(r.columns, {inTextForm(offers("Number"))}));
        // The order of these fields is not the order on the screen: layout places the boxes and
        // tabOrder leads the cursor, so a new field has to be added to both lists as well.
        r.fields = {
            required(line("Name", "放行条名称", "txtName"), "放行条名称不能为空"),
            date("PassDate", "放行时间", "DTP1"),
            required(line("Passer", "放 行 人", "txtPasser"), "放行人不能为空"),
            namedWhole(line("Passer1", "签 放 人", "txtPasser1"), "cmdQuery"),
            line("Inc", "放行人单位", "txtInc"),
            line("Tel", "联系电话", "txtTel"),
            line("Thing", "物品名称", "txtThing"),
            line("Config", "规    格", "txtConfig"),
            combo("Unit", "计量单位", "cmbUnit", Values::Stored),
            wholeNumber(line("Number", "数    量", "txtNumber")),
            memo(),
        };
        // Eleven names for eleven fields. Taken by position, the numbers run evenly up to Tel,
        // then Thing has Label10, Config Label9, Unit Label8, Number Label11 and the remark
        // Label7.
        r.labels = names({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label10", "Label9", "Label8",
                          "Label11", "Label7"});
        // the left column the pass and its taker, the right one the goods
        r.layout = names({"Name", "PassDate", "Passer", "Thing", "Inc", "Config", "Tel", "Unit", "Passer1", "Number", "Memo"});
        // Tab walks the left column down, then the right one
        r.tabOrder = names({"txtName", "DTP1", "txtPasser", "txtInc", "txtTel", "txtPasser1", "txtThing", "txtConfig",
                            "cmbUnit", "txtNumber", "txtMemo"});
        r.yearMonthFrom = QStringLiteral("PassDate");
        // Ten boxes, two a row, make five rows above the remark, against three rows at 5895 for
        // visitors. Two more rows at 360 twips each give 5895 + 720 = 6615.
        designedEdit(r, 6615);
        return r;
    }();
    return d;
}

// Type is the direction here, 收 or 发, and the kind of mail is in eType; in the contact book and
// the money registers Type is the kind.
const Register::Description& EmailRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("Email", "来往信函", "收发邮件信息", "来往信函信息", 21);
        // There is no amount column, unlike in the ticket list. A row of 3 pieces at 12.00 shows 3
        // and 12.00 in the grid, and its 36.00 appears only in the edit window.
        r.columns = {
            column("Name", "标题", 2000),
            column("Purvey", "快递公司", 1500),
            column("eType", "邮件类型", 1500),
            column("Type", "收发类型", 1000),
            column("EmailDate", "收发时间", 1200, Kind::Date),
            column("Sender", "发信人", 1500),
            column("Accepter", "收信人", 1500),
            column("Number", "数量", 1000, Kind::Number),
            column("Money", "单价", 1000, Kind::Money),
            column("Memo", "备注", 4000),
        };
        // the 单价 total adds the unit prices of the listed rows
        r.totals = {{QStringLiteral("Number"), GridTotals::Whole}, {QStringLiteral("Money"), GridTotals::Money}};
        r.groupings = {
            group(1, "邮件类型", "eType", Grouping::Order::Stored),
            group(2, "收发类型", "Type", Grouping::Order::Stored),
            days(3, "收发时间", "EmailDate"),
            yearMonths(4),
        };
        // Both the query condition and the edit combo use this list, so a third direction would be
        // added here only.
        const QStringList directions = {QStringLiteral("收"), QStringLiteral("发")};
        r.queryFields = literal(columnQueries(
            r.columns, {offers("Purvey", Values::Sorted), offers("eType", Values::Sorted), offers("Type", directions)}));
        // For 收发类型 the wrappers build up from the inside: the combo, the check against the list,
        // the check for an empty box, then the starting value. As 收 is in the list, a new record
        // passes both checks untouched.
        r.fields = {
            required(line("Name", "标    题", "txtName"), "标题不能为空"),
            required(combo("eType", "邮件类型", "cmbeType", Values::Sorted), "邮件类型不能为空"),
            combo("Purvey", "快递公司", "cmbPurvey", Values::Sorted),
            starting(required(mustHold(combo("Type", "收发类型", "cmbType", directions), "收发类型"),
                              "收发类型不能为空"),
                     "收"),
            holding(Kind::Number, choice("Number", "数    量", "cmbNumber", numbers(1, 100))),
            date("EmailDate", "收发时间", "DTP1"),
            numberBox(Kind::Money, line("Money", "单    价", "txtMoney", 12), "0.00"),
            namedWhole(line("Sender", "发 信 人", "txtSender"), "cmdQuery"),
            amount("总 金 额", "txtMcount", "Number", "Money", true),
            namedWhole(line("Accepter", "收 信 人", "txtAccepter"), "cmdQuery1"),
            memo(),
        };
        // the date before the quantity, the picker buttons after 保存 and 退出
        r.tabOrder = names({"txtName", "cmbeType", "cmbPurvey", "cmbType", "DTP1", "cmbNumber", "txtMoney", "txtMcount",
                            "txtSender", "txtAccepter", "txtMemo", "cmdSave", "cmdCancel", "cmdQuery", "cmdQuery1"});
        r.yearMonthFrom = QStringLiteral("EmailDate");
        // two rows more than the frame's window, 720 twips taller
        designedEdit(r, 6615);
        return r;
    }();
    return d;
}

// With no date and no amounts, this register sets neither yearMonthFrom nor totals, and it leaves
// the layout, the tab order and the window's height as the builders give them.
const Register::Description& LinkmanRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("LinkMan", "通讯录", "联系人信息", "联系人信息", 22);
        r.columns = {
            column("Name", "姓名", 1500),     column("Type", "类型", 1500),   column("Sex", "性别", 600),
            column("Inc", "公司", 2000),      column("Duty", "职务", 1500),   column("Tel", "电话", 1500),
            column("Fax", "传真", 1500),      column("Handset", "手机", 1500), column("Email", "邮件", 1500),
            column("QQ", "QQ", 1500),         column("Msn", "Msn", 1500),     column("Post", "邮编", 1000),
            column("Address", "地址", 3000),  column("Memo", "备注", 3000),
        };
        // the kinds as the database returns them
        r.groupings = {group(1, "类型", "Type", Grouping::Order::Stored)};
        const QStringList sexes = {QStringLiteral("男"), QStringLiteral("女")};
        // The sources match the edit combos below: Type sorted, Sex from the fixed pair, Duty as
        // stored.
        r.queryFields = literal(
            columnQueries(r.columns, {offers("Type", Values::Sorted), offers("Sex", sexes), offers("Duty", Values::Stored)}));
        // Twelve boxes come before the address, six full pairs, so the wide box begins a row
        // without leaving a gap. One more box before it would break that.
        r.fields = {
            required(line("Name", "姓    名", "txtName"), "姓名不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            line("Inc", "公    司", "txtInc"),
            combo("Sex", "性    别", "cmbSex", sexes),
            line("Tel", "电    话", "txtTel"),
            line("Handset", "手    机", "txtHandset"),
            line("Email", "电子邮件", "txtEmail"),
            line("Fax", "传    真", "txtFax"),
            line("QQ", "腾讯  QQ", "txtQQ"),
            line("Msn", "微软 MSN", "txtMSN"),
            line("Post", "邮    编", "txtPost"),
            combo("Duty", "职    务", "cmbDuty", Values::Stored),
            wide(line("Address", "地    址", "txtAddress")),
            memo(),
        };
        return r;
    }();
    return d;
}
