/*
 * Describes the register over Keys, built on the first call and returned by reference from then
 * on. It starts from ShortRegister and sets the shared handed-out fields between its own name and
 * the remark, in the queries as in the edit fields.
 */
#include "KeyRegisters.h"

#include "common/RegisterBuilders.h"
#include "common/RegisterStore.h"

using namespace Register::Build;
using Register::Kind;

const Register::Description& KeyRegister()
{
    static const Register::Description d = [] {
        Register::Description r = Custody::ShortRegister("Keys", "钥匙管理", "钥匙信息", 15);
        r.columns = {
            column("Name", "钥匙号", 2000),
            column("BorrowMan", "保管员", 1500),
            column("BorrowDate", "领取时间", 1500, Kind::Date),
            column("UnReturn", "状态", 1500),
            column("ReturnDate", "归还时间", 1200),
            column("Memo", "备注", 4000),
        };
        r.queryFields = {literal(query("钥匙号", "Name")), literal(query("保管员", "BorrowMan"))};
        r.queryFields << Custody::HandedOutQueries() << literal(query("备注", "Memo"));
        r.fields = {required(line("Name", "钥 匙 号", "txtName"), "钥匙号不能为空")};
        // With OnPick a day picked in the calendar is written; closing it without a pick leaves
        // the text alone.
        r.fields << Custody::HandedOutFields(CalendarWrites::OnPick) << memo();
        // 钥匙号 状态; 领取时间 保管员; 归还时间; 备注
        r.layout = names({"Name", "UnReturn", "BorrowDate", "BorrowMan", "ReturnDate", "Memo"});
        designedEdit(r, 5895);
        return r;
    }();
    return d;
}
