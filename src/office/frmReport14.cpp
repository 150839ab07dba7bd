#include "frmReport14.h"

frmReport14::frmReport14(QWidget* parent)
    : OfficeReport(QStringLiteral("frmReport14"), QStringLiteral("通讯录查询"), false, parent)
{
    name = ContainsText(this, "txtName", "姓    名", " 姓名:", "Name");
    type = EqualsCombo(this, "cmbType", "类    型", " 类型:", "Type",
                       "Select Distinct Type From LinkMan Order By Type", "Type");
    inc = ContainsText(this, "txtInc", "公    司", " 公司:", "Inc");
    sex = EqualsCombo(this, "cmbSex", "性    别", " 性别:", "Sex", {QStringLiteral("男"), QStringLiteral("女")});
    tel = ContainsText(this, "txtTel", "电    话", " 电话:", "Tel");
    handset = ContainsText(this, "txtHandset", "手    机", " 手机:", "Handset");
    email = ContainsText(this, "txtEmail", "电子邮件", " 电子邮件:", "Email");
    fax = new TextCondition(this, "txtFax", QStringLiteral("传    真"), QStringLiteral(" 传真:"), QStringLiteral("Fax"),
                            TextCondition::Match::Equals);
    qq = ContainsText(this, "txtQQ", "腾讯  QQ", " QQ:", "QQ");
    msn = ContainsText(this, "txtMSN", "微软 MSN", " Msn:", "Msn");
    post = ContainsText(this, "txtPost", "邮    编", " 邮编:", "Post");
    duty = ContainsCombo(this, "cmbDuty", "职    务", " 职务:", "Duty", "Select Duty From LinkMan Group By Duty", "Duty");
    addConditionRow({name, type});
    addConditionRow({inc, sex});
    addConditionRow({tel, handset});
    addConditionRow({email, fax});
    addConditionRow({qq, msn});
    addConditionRow({post, duty});
    setGatherOrder({name, type, sex, inc, tel, handset, email, fax, qq, msn, post, duty});

    setStatement({QStringLiteral("Name,Type,Sex,Inc,Duty,Tel,Fax,Handset,Email,QQ,Msn,Post,Address"),
                  QStringLiteral("LinkMan"), {}, QStringLiteral(" Order By ID")});
    setSheet({QStringLiteral("通讯录查询"),
              {{QStringLiteral("姓名"), 3000},
               {QStringLiteral("类型"), 3000},
               {QStringLiteral("性别"), 1500},
               {QStringLiteral("公司"), 5000},
               {QStringLiteral("职务"), 3000},
               {QStringLiteral("电话"), 4000},
               {QStringLiteral("传真"), 4000},
               {QStringLiteral("手机"), 4000},
               {QStringLiteral("Email"), 4000},
               {QStringLiteral("QQ"), 4000},
               {QStringLiteral("Msn"), 4000},
               {QStringLiteral("邮编"), 3000},
               {QStringLiteral("地址"), 5000}},
              14,
              0,
              {}},
             QList<Cell>(13, Cell::Text));
    Form_Load();
}
