#include "WebRegister.h"

using Register::EditField;

const Register::Description& WebRegister()
{
    static const Register::Description d = [] {
        Register::Description r;
        r.table = QStringLiteral("Web");
        r.caption = QStringLiteral("常用网址");
        r.logModule = QStringLiteral("常用网址");
        r.thing = QStringLiteral("常用网址信息");
        r.editTab = QStringLiteral("常用网址信息");
        r.deleteLogKey = false;
        r.columns = {
            {QStringLiteral("Name"), QStringLiteral("网址"), 3000},
            {QStringLiteral("Type"), QStringLiteral("类型"), 1500},
            {QStringLiteral("Memo"), QStringLiteral("说明"), 4000},
        };
        r.orderBy = {QStringLiteral("Type"), QStringLiteral("ID")};
        r.groupings = {{1, QStringLiteral("类型"), QStringLiteral("Type")}};
        EditField name{QStringLiteral("Name"), QStringLiteral("网    址"), QStringLiteral("txtName")};
        name.requiredMessage = QStringLiteral("网址不能为空");
        name.wide = true;
        EditField type{QStringLiteral("Type"), QStringLiteral("类    型"), QStringLiteral("cmbType"),
                       EditField::Control::Combo};
        type.requiredMessage = QStringLiteral("类型不能为空");
        type.list = EditField::List::Sorted;
        type.wide = true;
        EditField memo{QStringLiteral("Memo"), QStringLiteral("说    明"), QStringLiteral("txtMemo"),
                       EditField::Control::Memo};
        memo.wide = true;
        memo.maxLength = 0;
        r.fields = {name, type, memo};
        return r;
    }();
    return d;
}
