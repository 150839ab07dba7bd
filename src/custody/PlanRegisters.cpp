/*
 * Describes the register over Thing: its grid, groupings, queries and edit fields, built on the
 * first call and kept. One list of states serves both the query and the edit box. ThingDate is
 * shown as a column, grouped by day and also named as the source of the year and month.
 */
#include "PlanRegisters.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Grouping;
using Register::Kind;
using Register::Values;

namespace {

QStringList states()
{
    return {QStringLiteral("计划中"), QStringLiteral("正在实施"), QStringLiteral("终止"), QStringLiteral("已完成")};
}

} // namespace

const Register::Description& ThingRegister()
{
    static const Register::Description d = [] {
        Register::Description r = newestFirst("Thing", "工作计划", "OfficePopedomRead", "OfficePopedom", 23);
        r.columns = {
            column("Name", "工作计划", 3000),
            column("Status", "状态", 1500),
            column("ThingDate", "执行时间", 1200, Kind::Date),
            column("Executor", "负责人", 2500),
            column("Address", "地点", 2500),
            column("Memo", "备注", 4000),
        };
        // YearMonth is not among the columns above; yearMonthFrom below ties it to ThingDate.
        r.groupings = {group(1, "年月", "YearMonth", Grouping::Order::Bytes),
                       group(2, "执行时间", "ThingDate", Grouping::Order::Value, Kind::Date),
                       group(3, "状态", "Status", Grouping::Order::Stored)};
        r.queryFields = literal(columnQueries(r.columns, {offers("Status", states())}));
        // the status is required, its label plain
        r.fields = {
            required(line("Name", "工作计划", "txtName"), "工作计划不能为空"),
            unmarked(required(combo("Status", "状    态", "cmbStatus", states()), "状态不能为空")),
            date("ThingDate", "执行时间", "DTP1"),
            line("Address", "地    点", "txtAddress"),
            wide(named(line("Executor", "负 责 人", "txtExecutor"), "cmdQuery")),
            memo(),
        };
        // One name per field, by position in r.fields: the second, Label6, goes to the caption of
        // Status. A field put in between needs its name at the same place here.
        r.labels = names({"Label1", "Label6", "Label2", "Label3", "Label4", "Label5"});
        // the picker button last
        r.tabOrder = names({"txtName", "cmbStatus", "DTP1", "txtAddress", "txtExecutor", "txtMemo", "cmdSave",
                            "cmdCancel", "cmdQuery"});
        r.yearMonthFrom = QStringLiteral("ThingDate");
        designedEdit(r, 5895);
        return r;
    }();
    return d;
}
