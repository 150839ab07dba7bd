/*
 * Describes two registers as data, leave and overtime, for the shared register code to work from.
 * Each function starts from common(), then fills in the grid columns, the groupings, the query
 * fields, the edit fields and their labels. The description is built on the first call and the
 * same object is returned from then on. The columns have to be filled before the query fields,
 * which are derived from them.
 */
#include "LeaveRegisters.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Grouping;
using Register::Kind;
using Register::Values;

namespace {

// what both registers share: the key, newest first, the office rights of
// one code, YearMonth from the start, a delete log of the grid's cells, the
// fields in a frame
Register::Description common(const char* table, const char* caption, int code)
{
    Register::Description r = newestFirst(table, caption, "OfficePopedomRead", "OfficePopedom", code);
    r.framed = true;
    // The month is taken from the start alone: a leave from 30 January to 2 February belongs to
    // January.
    r.yearMonthFrom = QStringLiteral("StartDate");
    return r;
}

// Shared by both registers as grouping 1, so the numbers of their own groupings begin at 2.
Grouping byMonth() { return group(1, "年月", "YearMonth", Grouping::Order::Bytes); }

} // namespace

const Register::Description& AttendanceRegister()
{
    // A function's static is initialised once, even with several threads calling, and lives to the
    // end of the program, so callers may keep the reference.
    static const Register::Description d = [] {
        Register::Description r = common("Attendance", "请假记录", 11);
        r.columns = {
            column("Name", "姓名", 1500),
            column("Type", "类型", 1500),
            column("Branch", "部门", 1500),
            column("StartDate", "开始时间", 2000, Kind::DateTime),
            column("EndDate", "结束时间", 2000, Kind::DateTime),
            column("Hours", "时间总数", 1500),
            column("Sender1", "审核", 1500),
            column("Sender2", "批准", 1500),
            column("Memo", "备注", 4000),
        };
        // The names here are table columns and have to match those used in the columns above.
        r.groupings = {byMonth(), group(2, "类型", "Type", Grouping::Order::Stored),
                       group(3, "姓名", "Name", Grouping::Order::Stored)};
        // the grid heads the reviewers 审核 and 批准, the query bar 审核人 and 批准人
        r.queryFields = columnQueries(r.columns, {offers("Type", Values::Stored), offers("Branch", Values::Departments),
                                                  query("审核人", "Sender1"), query("批准人", "Sender2")});
        // The helpers nest: line or combo makes the field, named adds a button, and required adds
        // the message for an empty value. Each moment covers one column with two controls.
        r.fields = {
            required(named(line("Name", "姓    名", "txtName"), "cmdQuery"), "姓名不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Stored), "类型不能为空"),
            combo("Branch", "部    门", "cmbBranch", Values::Departments),
            moment("StartDate", "开始时间", "DTP1", "DTP2"),
            moment("EndDate", "结束时间", "DTP3", "DTP4"),
            line("Hours", "时间总数", "txtHours", 0),
            named(line("Sender1", "审    核", "txtSender1", 255), "cmdQuery1"),
            named(line("Sender2", "批    准", "txtSender2", 255), "cmdQuery2"),
            memo(),
        };
        // Nine names for the nine fields, Label4 being left out; a field added above needs its
        // label here.
        r.labels = names({"Label1", "Label2", "Label3", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"});
        // 姓名 类型; 部门 时间总数; 开始时间 结束时间; 审核 批准; 备注
        r.layout = names({"Name", "Type", "Branch", "Hours", "StartDate", "EndDate", "Sender1", "Sender2", "Memo"});
        return r;
    }();
    return d;
}

const Register::Description& AddClassRegister()
{
    static const Register::Description d = [] {
        Register::Description r = common("AddClass", "加班记录", 12);
        r.columns = {
            column("Name", "姓名", 1500),
            column("Thing", "加班原因", 2000),
            column("Branch", "部门", 1500),
            column("Type", "加班时段类型", 1500),
            column("StartDate", "开始时间", 2000, Kind::DateTime),
            column("EndDate", "结束时间", 2000, Kind::DateTime),
            column("Hours", "时间总数", 1000),
            column("Sender1", "审核人", 1500),
            column("Sender2", "批准人", 1500),
            column("Memo", "备注", 4000),
        };
        r.groupings = {byMonth(), group(2, "姓名", "Name", Grouping::Order::Stored)};
        // Passes the finished r.columns; placed above their assignment, this call would get an
        // empty list.
        r.queryFields = columnQueries(
            r.columns, {offers("Branch", Values::Departments), offers("Type", Values::Stored), offers("EndDate")});
        // No layout is set for this register, unlike the leave register. Only the name and the
        // reason are required here; the type may stay empty.
        r.fields = {
            required(named(line("Name", "姓    名", "txtName"), "cmdQuery"), "姓名不能为空"),
            required(line("Thing", "加班原因", "txtThing"), "加班原因不能为空"),
            combo("Branch", "部    门", "cmbBranch", Values::Departments),
            combo("Type", "加班时段类型", "cmbType", Values::Stored),
            moment("StartDate", "开始时间", "DTP1", "DTP2"),
            moment("EndDate", "结束时间", "DTP3", "DTP4"),
            wide(line("Hours", "时间总数", "txtHours", 0)),   // a row of its own
            named(line("Sender1", "审 核 人", "txtSender1", 255), "cmdQuery1"),
            named(line("Sender2", "批 准 人", "txtSender2", 255), "cmdQuery2"),
            memo(),
        };
        // Ten names for ten fields, the overtime reason being the one more than in the leave
        // register.
        r.labels = names({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
                          "Label10"});
        return r;
    }();
    return d;
}
