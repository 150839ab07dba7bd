/*
 * Describes the supplier register as data: the grid columns, the rights and the entry fields of
 * table Purvey. The description is built on the first call and the same object is returned from
 * then on.
 */
#include "PurveyRegister.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::Values;

const Register::Description& PurveyRegister()
{
    // A function-local static is initialised once, even with several threads, and lives until the
    // program ends, so callers may keep the reference.
    static const Register::Description d = [] {
        Register::Description r = byType("Purvey", "供应商管理", "供应商信息");
        r.columns = {
            column("Inc", "公司", 2500),       column("Type", "类型", 1500),   column("Name", "姓名", 1500),
            column("Sex", "性别", 600),        column("Duty", "职务", 1500),   column("Tel", "电话", 1500),
            column("Fax", "传真", 1500),       column("Handset", "手机", 1500), column("Email", "邮件", 1500),
            column("QQ", "腾讯QQ", 1500),      column("Msn", "微软MSN", 1500), column("Post", "邮编", 1000),
            column("Address", "地址", 3000),   column("Memo", "备注", 3000),
        };
        rights(r, "AssetsPopedom", 20, "AssetsPopedom", 12);
        // The fields follow the order of the grid columns and use the same database names; a new
        // column needs an entry in both lists. Company and type must be filled in, each with its
        // own message.
        r.fields = {
            required(line("Inc", "公    司", "txtInc"), "公司不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            line("Name", "姓    名", "txtName"),
            combo("Sex", "性    别", "cmbSex", {QStringLiteral("男"), QStringLiteral("女")}),
            combo("Duty", "职    务", "cmbDuty", Values::Stored),
            line("Tel", "电    话", "txtTel"),
            line("Fax", "传    真", "txtFax"),
            line("Handset", "手    机", "txtHandset"),
            line("Email", "电子邮件", "txtEmail"),
            line("QQ", "腾讯  QQ", "txtQQ"),
            line("Msn", "微软 MSN", "txtMSN"),
            line("Post", "邮    编", "txtPost"),
            wide(line("Address", "地    址", "txtAddress")),
            memo(),
        };
        return r;
    }();
    return d;
}
