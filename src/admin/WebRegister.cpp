/*
 * Describes the Web table to the register code as data: its captions, list columns and edit
 * fields, of which address and type must be filled in.
 */
#include "WebRegister.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Values;

const Register::Description& WebRegister()
{
    // The lambda runs at the first call only; later callers share the finished description by
    // reference.
    static const Register::Description d = [] {
        Register::Description r = byType("Web", "常用网址", "常用网址信息");
        r.deleteLogKey = false;
        r.listMaximised = true;
        r.fixedEditWindow = true;
        r.columns = {column("Name", "网址", 3000), column("Type", "类型", 1500), column("Memo", "说明", 4000)};
        r.fields = {
            wide(required(line("Name", "网    址", "txtName"), "网址不能为空")),
            wide(required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空")),
            memo("Memo", "说    明", "txtMemo"),
        };
        return r;
    }();
    return d;
}
