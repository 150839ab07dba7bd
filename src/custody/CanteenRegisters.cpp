/*
 * Describes the canteen purchase register as data: its grid columns, totals, groupings, query
 * fields and edit window. The parts refer to one another by column and control names given as
 * plain strings, which the compiler does not check, so a renamed column has to be changed in each
 * of them.
 */
#include "CanteenRegisters.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Grouping;
using Register::Kind;
using Register::Values;

namespace {

constexpr Values kSorted = Values::Sorted;

} // namespace

const Register::Description& RefectoryRegister()
{
    // Built on the first call and shared from then on; callers receive a reference to the same
    // constant object.
    static const Register::Description d = [] {
        // Both right names are spelled as in RightStringGlobals, which pairs them with the strings
        // of the logged-in user.
        Register::Description r = newestFirst("Refectory", "食堂管理", "OfficePopedomRead", "OfficePopedom", 14);
        r.thing = QStringLiteral("食堂采购信息");
        r.editTab = QStringLiteral("食堂信息");
        r.columns = {
            column("Name", "采购物品", 1500),
            column("Type", "类型", 1500),
            column("BuyDate", "采购时间", 1200, Kind::Date),
            column("Number", "数量", 1000, Kind::Number),
            column("Price", "单价", 1000, Kind::Money),
            column("Money", "金额", 1000, Kind::Money),
            column("Unit", "计量单位", 1000),
            column("PurveyUnit", "供货单位", 2000),
            column("BuyMan", "采购人", 1500),
            column("CheckMan", "验收人", 1500),
            column("Memo", "备注", 4000),
        };
        // the quantity as its cells add up, the amount in "0.00"
        r.totals = {{QStringLiteral("Number"), GridTotals::Whole}, {QStringLiteral("Money"), GridTotals::Money}};
        // YearMonth is not among the columns above; yearMonthFrom below names BuyDate as the date
        // behind it.
        r.groupings = {group(1, "类型", "Type", Grouping::Order::Stored),
                       group(2, "采购时间", "BuyDate", Grouping::Order::Value, Kind::Date),
                       group(3, "年月", "YearMonth", Grouping::Order::Bytes)};
        // Made from r.columns, so the columns must be filled first. Each offer uses the same value
        // order as the combo box of that column in the edit window: Unit as stored, the others
        // sorted.
        r.queryFields = literal(columnQueries(r.columns, {offers("Type", kSorted), offers("Unit", Values::Stored), offers("PurveyUnit", kSorted),
                                                          offers("BuyMan", kSorted), offers("CheckMan", kSorted)}));
        // in the order of the log text; laid out below
        r.fields = {
            required(line("Name", "采购物品", "txtName"), "采购物品不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            date("BuyDate", "采购时间", "DTP1"),
            numberBox(Kind::Number, line("Number", "数    量", "txtNumber", 12), "0"),
            numberBox(Kind::Money, line("Price", "单    价", "txtPrice"), "0"),
            proposed(numberBox(Kind::Money, line("Money", "总 金 额", "txtMoney"), "0"), "Number", "Price"),
            combo("Unit", "计量单位", "cmbUnit", Values::Stored),
            combo("PurveyUnit", "供货单位", "cmbPurveyUnit", Values::Sorted),
            combo("BuyMan", "采 购 人", "cmbBuyMan", Values::Sorted),
            combo("CheckMan", "验 收 人", "cmbCheckMan", Values::Sorted),
            memo(),
        };
        // 采购物品 类型; 数量 采购时间; 单价 供货单位; 总金额 采购人; 计量单位 验收人; 备注
        r.layout = names({"Name", "Type", "Number", "BuyDate", "Price", "PurveyUnit", "Money", "BuyMan", "Unit", "CheckMan",
                          "Memo"});
        // Tab walks the amounts of the left column, then the date and the people
        r.tabOrder = names({"txtName", "cmbType", "txtNumber", "txtPrice", "txtMoney", "cmbUnit", "DTP1",
                            "cmbPurveyUnit", "cmbBuyMan", "cmbCheckMan", "txtMemo"});
        // Has to name a date column of this register, as the grouping 年月 depends on it.
        r.yearMonthFrom = QStringLiteral("BuyDate");
        // 保存 and 退出 above the page
        r.buttonsAbove = true;
        return r;
    }();
    return d;
}
