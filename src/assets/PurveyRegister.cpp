#include "PurveyRegister.h"

using Register::EditField;
using Register::Kind;

const Register::Description& PurveyRegister()
{
    static const Register::Description d = [] {
        Register::Description r;
        r.table = QStringLiteral("Purvey");
        r.key = QStringLiteral("ID");
        r.keyOrigin = Register::KeyOrigin::Database;
        r.caption = QStringLiteral("供应商管理");
        r.logModule = QStringLiteral("供应商管理");
        r.thing = QStringLiteral("供应商信息");
        r.editTab = QStringLiteral("供应商信息");
        r.columns = {
            {QStringLiteral("Inc"), QStringLiteral("公司"), 2500},
            {QStringLiteral("Type"), QStringLiteral("类型"), 1500},
            {QStringLiteral("Name"), QStringLiteral("姓名"), 1500},
            {QStringLiteral("Sex"), QStringLiteral("性别"), 600},
            {QStringLiteral("Duty"), QStringLiteral("职务"), 1500},
            {QStringLiteral("Tel"), QStringLiteral("电话"), 1500},
            {QStringLiteral("Fax"), QStringLiteral("传真"), 1500},
            {QStringLiteral("Handset"), QStringLiteral("手机"), 1500},
            {QStringLiteral("Email"), QStringLiteral("邮件"), 1500},
            {QStringLiteral("QQ"), QStringLiteral("腾讯QQ"), 1500},
            {QStringLiteral("Msn"), QStringLiteral("微软MSN"), 1500},
            {QStringLiteral("Post"), QStringLiteral("邮编"), 1000},
            {QStringLiteral("Address"), QStringLiteral("地址"), 3000},
            {QStringLiteral("Memo"), QStringLiteral("备注"), 3000},
        };
        // by type; within a type in the order the suppliers were entered
        r.orderBy = {QStringLiteral("Type"), QStringLiteral("ID")};
        r.groupings = {{1, QStringLiteral("类型"), QStringLiteral("Type")}};
        r.readRights = QStringLiteral("AssetsPopedom");
        r.readCode = 20;
        r.writeRights = QStringLiteral("AssetsPopedom");
        r.writeCode = 12;
        const auto line = [](const char* column, const char* label, const char* control) {
            return EditField{QString::fromLatin1(column), QString::fromUtf8(label), QString::fromLatin1(control)};
        };
        const auto combo = [](const char* column, const char* label, const char* control, EditField::List list) {
            EditField f{QString::fromLatin1(column), QString::fromUtf8(label), QString::fromLatin1(control),
                        EditField::Control::Combo};
            f.list = list;
            return f;
        };
        EditField inc = line("Inc", "公    司", "txtInc");
        inc.requiredMessage = QStringLiteral("公司不能为空");
        EditField type = combo("Type", "类    型", "cmbType", EditField::List::Sorted);
        type.requiredMessage = QStringLiteral("类型不能为空");
        EditField sex = combo("Sex", "性    别", "cmbSex", EditField::List::Fixed);
        sex.items = {QStringLiteral("男"), QStringLiteral("女")};
        EditField address = line("Address", "地    址", "txtAddress");
        address.wide = true;
        EditField memo{QStringLiteral("Memo"), QStringLiteral("备    注"), QStringLiteral("txtMemo"),
                       EditField::Control::Memo};
        memo.wide = true;
        memo.maxLength = 0;
        r.fields = {inc,
                    type,
                    line("Name", "姓    名", "txtName"),
                    sex,
                    combo("Duty", "职    务", "cmbDuty", EditField::List::Grouped),
                    line("Tel", "电    话", "txtTel"),
                    line("Fax", "传    真", "txtFax"),
                    line("Handset", "手    机", "txtHandset"),
                    line("Email", "电子邮件", "txtEmail"),
                    line("QQ", "腾讯  QQ", "txtQQ"),
                    line("Msn", "微软 MSN", "txtMSN"),
                    line("Post", "邮    编", "txtPost"),
                    address,
                    memo};
        return r;
    }();
    return d;
}
