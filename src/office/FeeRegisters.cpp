/*
 * Builds the descriptions of three money registers as plain data: the columns of the list, its
 * totals, groupings and query conditions, and the boxes of the edit window. Each function fills
 * one Description at its first call and returns a reference to that same object from then on. The
 * parts are tied together by column names given as text, so a name changed in the columns must
 * also change in the groupings, query offers, fields, layout and yearMonthFrom that use it.
 */
#include "FeeRegisters.h"

#include "common/RegisterBuilders.h"
#include "common/RegisterStore.h"
#include "common/UiSeam.h"
#include "dialogs/QueryConditions.h"

#include <algorithm>

using namespace Register::Build;
using Register::EditField;
using Register::Grouping;
using Register::Kind;
using Register::Values;

namespace {

// The text columns of this file group in this order. Dates and numbers use Order::Value instead,
// and the year-month text Order::Bytes.
constexpr Grouping::Order kAsStored = Grouping::Order::Stored;

// what the three registers share: the office rights of one code, newest
// first, a delete log of the grid's cells
Register::Description office(const char* table, const char* caption, int code)
{
    // The two rights names are the same for the three registers, so only the code (18, 19 or 20)
    // tells their rights apart.
    return newestFirst(table, caption, "OfficePopedomRead", "OfficePopedom", code);
}

// an amount box: at most 12 characters, a number that must be given, "0.00"
// in a new record
EditField amountBox(const char* column, const char* label)
{
    // The calls work from the inside out: the text box first, then its number kind, then its
    // starting value. The box name is fixed, so a register can use this helper for one amount
    // only.
    return starting(numeric(Kind::Money, line(column, label, "txtMoney", 12)), [] { return QStringLiteral("0.00"); });
}

} // namespace

// The amount is derived from Number and Money in three places: the list column, the total and the
// edit window's txtMcount. Three tickets at 120.50 give 361.50 in each, and a change to the
// formula has to reach all three.
const Register::Description& OfficeTicketRegister()
{
    // The lambda runs once, when d is initialised, which lets a const object be filled step by
    // step. The reference returned stays valid until the program ends.
    static const Register::Description d = [] {
        Register::Description r = office("Ticket", "票务管理", 18);
        r.thing = QStringLiteral("票务信息");
        r.editTab = r.thing;
        // One list feeds both the query condition and the edit combo, so the two offer the same
        // kinds.
        const QStringList types = {QStringLiteral("火车票"), QStringLiteral("飞机票"), QStringLiteral("汽车票"),
                                   QStringLiteral("轮船票")};
        r.columns = {
            column("Name", "姓名", 1500),
            column("Type", "类型", 1500),
            column("Tname", "票次", 1500),
            column("BuyDate", "购买时间", 1200, Kind::Date),
            column("Number", "数量", 1000, Kind::Number),
            column("Money", "单价", 1000, Kind::Money),
            product("总金额", 1000, "Number", "Money"),
            column("StartAddress", "始点", 1500),
            column("LastAddress", "终点", 1500),
            column("Mission", "事情", 2000),
            column("Memo", "备注", 4000),
        };
        // the quantities as whole numbers, the amounts as money; unit prices
        // are not added up
        r.totals = {sum("Number", GridTotals::Whole), sum("Number*Money")};
        // YearMonth is not among the columns above; it belongs to the date named in yearMonthFrom
        // below.
        r.groupings = {
            group(1, "类型", "Type", kAsStored),
            group(2, "票次", "Tname", kAsStored),
            group(3, "购买时间", "BuyDate", Grouping::Order::Value, Kind::Date),
            group(4, "年月", "YearMonth", Grouping::Order::Bytes),
        };
        // This reads r.columns, so it has to come after the columns are filled.
        r.queryFields = literal(columnQueries(r.columns, {offers("Type", types)}));
        // in the log's order; laid out two a row in this order but for
        // 起点 beside 数量 and 终点 beside 总金额
        r.fields = {
            required(named(line("Name", "姓    名", "txtName"), "cmdQuery"), "姓名不能为空"),
            required(combo("Type", "类    型", "cmbType", types), "类型不能为空"),
            line("Tname", "票    次", "txtTname"),
            date("BuyDate", "购买时间", "DTP1"),
            numberBox(Kind::Money, line("Money", "单    价", "txtMoney", 12), "0.00"),
            line("Mission", "事    情", "txtMission"),
            holding(Kind::Number, choice("Number", "数    量", "cmbNumber", numbers(1, 100))),
            amount("总 金 额", "txtMcount", "Number", "Money", true),
            line("StartAddress", "起    点", "txtStartAddress"),
            line("LastAddress", "终    点", "txtLastAddress"),
            memo(),
        };
        // Boxes go by their column name, but the computed amount has no column and goes by its box
        // name, txtMcount. In pairs this gives Name and Type, Tname and BuyDate, Money and
        // Mission, Number and StartAddress, txtMcount and LastAddress, then Memo.
        r.layout = names({"Name", "Type", "Tname", "BuyDate", "Money", "Mission", "Number", "StartAddress", "txtMcount",
                          "LastAddress", "Memo"});
        // the frame's window: its five rows leave the remark box less room
        designedEdit(r, 5895);
        r.yearMonthFrom = QStringLiteral("BuyDate");
        // the rows' order, the picker button after 保存 and 退出
        r.tabOrder = names({"txtName", "cmbType", "txtTname", "DTP1", "txtMoney", "txtMission", "cmbNumber",
                            "txtStartAddress", "txtMcount", "txtLastAddress", "txtMemo", "cmdSave", "cmdCancel",
                            "cmdQuery"});
        return r;
    }();
    return d;
}

// Column Name holds the telephone number here; the person is in Users. The period is two numbers
// and not a date, so there is no year-month grouping, and grouping by month 5 puts May of
// different years together.
const Register::Description& OfficeTelRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("Tel", "电话费用", 19);
        r.columns = {
            column("Name", "电话号码", 1500),
            column("Type", "类型", 1500),
            column("Branch", "部门", 1500),
            column("Users", "使用人", 1500),
            column("UseYear", "年份", 1000, Kind::Number),
            column("UseMonth", "月份", 1000, Kind::Number),
            column("Money", "缴费金额", 1000, Kind::Money),
            column("Memo", "备注", 4000),
        };
        r.totals = {sum("Money")};
        // Compared as numbers, month 2 comes before month 10; as text it would come after.
        r.groupings = {
            group(1, "电话号码", "Name", kAsStored),
            group(2, "类型", "Type", kAsStored),
            group(3, "部门", "Branch", kAsStored),
            group(4, "年份", "UseYear", Grouping::Order::Value, Kind::Number),
            group(5, "月份", "UseMonth", Grouping::Order::Value, Kind::Number),
        };
        // Money is asked for under the caption 总金额, while the list and the edit window call it
        // 缴费金额.
        r.queryFields = literal(columnQueries(
            r.columns, {offers("Type", Values::Stored), offers("Branch", Values::Departments), query("总金额", "Money", Kind::Money)}));
        // the years that the telephone-fee report lists: 2006 to the year
        // after the present one
        const QStringList years = numbers(int(FirstListedYear()), int(LastListedYear()));
        // The list of years is fixed when the description is first built, but the two lambdas ask
        // for today's date whenever they run. As the list reaches one year ahead, a year that
        // begins while the program is running is still in it.
        r.fields = {
            required(line("Name", "电话号码", "txtName"), "电话号码不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Stored), "类型不能为空"),
            combo("Branch", "部    门", "cmbBranch", Values::Departments),
            named(line("Users", "使 用 人", "txtUsers"), "cmdQuery"),
            starting(holding(Kind::Number, choice("UseYear", "年    份", "cmbUseYear", years)),
                     [] { return QString::number(Today().year()); }),
            starting(holding(Kind::Number, choice("UseMonth", "月    份", "cmbUseMonth", numbers(1, 12))),
                     [] { return QString::number(Today().month()); }),
            amountBox("Money", "缴费金额"),
            memo(),
        };
        // five rows: one row taller than the frame's window
        designedEdit(r, 6255);
        // the picker button after 保存 and 退出
        r.tabOrder = names({"txtName", "cmbType", "cmbBranch", "txtUsers", "cmbUseYear", "cmbUseMonth", "txtMoney",
                            "txtMemo", "cmdSave", "cmdCancel", "cmdQuery"});
        return r;
    }();
    return d;
}

const Register::Description& OfficeCashRegister()
{
    static const Register::Description d = [] {
        Register::Description r = office("Cash", "报销费用", 20);
        r.columns = {
            column("Name", "费用名称", 2000),
            column("Type", "类型", 1500),
            column("CashDate", "报销时间", 1200, Kind::Date),
            column("Money", "报销金额", 1000, Kind::Money),
            column("Unit", "收费单位", 2000),
            column("Branch", "报销部门", 1500),
            column("Executer", "报销人", 1500),
            column("Assessor", "审核人", 1500),
            column("Memo", "备注", 4000),
        };
        r.totals = {sum("Money")};
        r.groupings = {
            group(1, "类型", "Type", kAsStored),
            group(2, "报销部门", "Branch", kAsStored),
            group(3, "报销时间", "CashDate", Grouping::Order::Value, Kind::Date),
            group(4, "年月", "YearMonth", Grouping::Order::Bytes),
        };
        // Type and Branch draw on the same sources as their combos in the edit window below.
        r.queryFields = literal(columnQueries(r.columns, {offers("Type", Values::Sorted), offers("Branch", Values::Departments)}));
        // Two boxes have a name picker, so each needs a button name of its own: cmdQuery and
        // cmdQuery1.
        r.fields = {
            required(line("Name", "费用名称", "txtName"), "费用名称不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            date("CashDate", "报销时间", "DTP1"),
            marked(amountBox("Money", "报销金额")),
            line("Unit", "收费单位", "txtUnit"),
            combo("Branch", "报销部门", "cmbBranch", Values::Departments),
            named(line("Executer", "报 销 人", "txtExecuter"), "cmdQuery"),
            named(line("Assessor", "审 核 人", "txtAssessor"), "cmdQuery1"),
            memo(),
        };
        r.yearMonthFrom = QStringLiteral("CashDate");
        designedEdit(r, 5895);
        return r;
    }();
    return d;
}
