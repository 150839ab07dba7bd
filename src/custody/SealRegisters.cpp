/*
 * Describes two registers, over Seal and Safety, each built on its own first call and returned by
 * reference from then on. Both start from ShortRegister; the seal adds the shared handed-out
 * queries and fields to its own, while the inspection register lists its fields itself and derives
 * its queries from its columns. The order of the fields, their layout on the page and the tab
 * order are set apart from each other.
 */
#include "SealRegisters.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Kind;
using Register::Values;

const Register::Description& SealRegister()
{
    static const Register::Description d = [] {
        Register::Description r = Custody::ShortRegister("Seal", "印章管理", "印章信息", 24);
        r.columns = {
            column("Name", "印章名称", 2000),
            column("BorrowMan", "保管员", 1500),
            column("Man1", "监印人", 1500),
            column("Man2", "批准人", 1500),
            column("GoWay", "去向", 1500),
            column("BorrowDate", "领取时间", 1200, Kind::Date),
            column("UnReturn", "状态", 1500),
            column("ReturnDate", "归还时间", 1200),
            column("Memo", "备注", 4000),
        };
        // With the shared three and the remark appended below, the queries run in the order of the
        // grid's columns.
        r.queryFields = {
            literal(query("印章名称", "Name")),
            literal(query("保管员", "BorrowMan")),
            literal(query("监印人", "Man1")),
            literal(query("批准人", "Man2")),
            literal(query("去向", "GoWay")),
        };
        r.queryFields << Custody::HandedOutQueries() << literal(query("备注", "Memo"));
        // in the order of the save's log text
        r.fields = {required(line("Name", "印章名称", "txtName"), "印章名称不能为空")};
        // With OnClose the calendar's day is written even when none was picked: opened and closed
        // untouched, it puts today into the return date.
        r.fields << Custody::HandedOutFields(CalendarWrites::OnClose);
        // The shared fields already use cmdQuery1 for the keeper's picker, so the two pickers here
        // go on from cmdQuery2.
        r.fields << QList<Register::EditField>{
            named(line("Man1", "监 印 人", "txtMan1"), "cmdQuery2"),
            named(line("Man2", "批 准 人", "txtMan2"), "cmdQuery3"),
            line("GoWay", "去    向", "txtGoWay"),
            memo(),
        };
        // Star names go by rank among the marked fields, not by field index: Name is the first,
        // and UnReturn, though fourth in the list, is the second and takes Label22_1.
        r.stars = names({"Label22_0", "Label22_1"});
        // 印章名称 状态; 领取时间 保管员; 归还时间 监印人; 去向 批准人; 备注
        r.layout = names({"Name", "UnReturn", "BorrowDate", "BorrowMan", "ReturnDate", "Man1", "GoWay", "Man2", "Memo"});
        r.fixedEditWindow = true;
        r.framed = true;
        // the picker buttons after 保存 and 退出
        r.tabOrder = names({"txtName", "cmbReturn", "DTP1", "txtBorrowMan", "txtReturnDate", "DTP2", "txtMan1",
                            "txtGoWay", "txtMan2", "txtMemo", "cmdSave", "cmdCancel", "cmdQuery1", "cmdQuery2",
                            "cmdQuery3"});
        return r;
    }();
    return d;
}

const Register::Description& SafetyRegister()
{
    static const Register::Description d = [] {
        Register::Description r = Custody::ShortRegister("Safety", "检查记录", "检查记录信息", 16);
        r.columns = {
            column("Name", "检查项目", 2000),
            column("SafetyDate", "检查时间", 1200, Kind::Date),
            column("InspectMan", "检查人", 1500),
            column("BurdenMan", "责任人", 1500),
            column("CheckResult", "检查结果", 2000),
            column("TransactResult", "处理结果", 2000),
            column("Memo", "备注", 4000),
        };
        // Made from r.columns, which must therefore be filled before this line.
        r.queryFields = literal(columnQueries(r.columns));
        r.fields = {
            required(line("Name", "检查项目", "txtName"), "检查项目不能为空"),
            date("SafetyDate", "检查时间", "DTP1"),
            named(line("InspectMan", "检 查 人", "txtInspectMan", 255), "cmdQuery_1"),
            named(line("BurdenMan", "责 任 人", "txtBurdenMan", 255), "cmdQuery_2"),
            line("CheckResult", "检查结果", "txtCheckResult"),
            line("TransactResult", "处理结果", "txtTransactResult"),
            memo(),
        };
        // the person boxes after 保存, 退出 and their picker buttons; a
        // picker closed without a name leaves the focus on its button
        r.tabOrder = names({"txtName", "DTP1", "txtCheckResult", "txtTransactResult", "txtMemo", "cmdSave", "cmdCancel",
                            "cmdQuery_1", "cmdQuery_2", "txtBurdenMan", "txtInspectMan"});
        // Name is the one required field here, so one star name is enough.
        r.stars = names({"Label22"});
        r.pickerCancelKeepsFocus = true;
        r.fixedEditWindow = true;
        r.framed = true;
        r.yearMonthFrom = QStringLiteral("SafetyDate");
        return r;
    }();
    return d;
}
