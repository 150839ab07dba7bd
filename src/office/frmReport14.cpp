/*
 * Sets up the contacts query over the LinkMan table in its constructor: twelve text conditions in
 * six rows of two, then a table of thirteen columns. It calls no setChartMeasures and passes false
 * to the base class where the reports with a chart pass true. The order in which the conditions
 * are gathered is set apart from their order on screen.
 */
#include "frmReport14.h"

frmReport14::frmReport14(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport14"), QStringLiteral("通讯录查询"), false, parent)
{
    using Match = TextCondition::Match;
    const QString table = QStringLiteral("LinkMan");
    // Shared by the nine conditions that also find the typed text inside a longer value; type, sex
    // and fax compare the whole value instead.
    const Match typed = Match::ContainsAsTyped;
    name = TypedText(this, "txtName", "姓    名", " 姓名:", "Name", typed);
    type = ListedText(this, "cmbType", "类    型", " 类型:", "Type", Match::Equals,
                      "Select Distinct Type From LinkMan Order By Type", "Type");
    inc = TypedText(this, "txtInc", "公    司", " 公司:", "Inc", typed);
    sex = OfferedText(this, "cmbSex", "性    别", " 性别:", "Sex", Match::Equals,
                      {QStringLiteral("男"), QStringLiteral("女")});
    tel = TypedText(this, "txtTel", "电    话", " 电话:", "Tel", typed);
    handset = TypedText(this, "txtHandset", "手    机", " 手机:", "Handset", typed);
    email = TypedText(this, "txtEmail", "电子邮件", " 电子邮件:", "Email", typed);
    // Unlike the telephone and the mobile number, the fax has to be entered in full: 8812 finds a
    // telephone 88123456 but not a fax 88123456.
    fax = TypedText(this, "txtFax", "传    真", " 传真:", "Fax", Match::Equals);
    qq = TypedText(this, "txtQQ", "腾讯  QQ", " QQ:", "QQ", typed);
    msn = TypedText(this, "txtMSN", "微软 MSN", " Msn:", "Msn", typed);
    post = TypedText(this, "txtPost", "邮    编", " 邮编:", "Post", typed);
    duty = StoredText(this, "cmbDuty", "职    务", " 职务:", "Duty", typed, table);
    addConditionRow({name, type});
    addConditionRow({inc, sex});
    addConditionRow({tel, handset});
    addConditionRow({email, fax});
    addConditionRow({qq, msn});
    addConditionRow({post, duty});
    // Differs from the rows above in one place: sex is gathered before the company, as in the
    // table's columns, although it stands after it on screen.
    setGatherOrder({name, type, sex, inc, tel, handset, email, fax, qq, msn, post, duty});

    // Address is shown but has no condition of its own.
    setTable(table,
             {{QStringLiteral("Name"), QStringLiteral("姓名"), 3000},
              {QStringLiteral("Type"), QStringLiteral("类型"), 3000},
              {QStringLiteral("Sex"), QStringLiteral("性别"), 1500},
              {QStringLiteral("Inc"), QStringLiteral("公司"), 5000},
              {QStringLiteral("Duty"), QStringLiteral("职务"), 3000},
              {QStringLiteral("Tel"), QStringLiteral("电话"), 4000},
              {QStringLiteral("Fax"), QStringLiteral("传真"), 4000},
              {QStringLiteral("Handset"), QStringLiteral("手机"), 4000},
              {QStringLiteral("Email"), QStringLiteral("Email"), 4000},
              {QStringLiteral("QQ"), QStringLiteral("QQ"), 4000},
              {QStringLiteral("Msn"), QStringLiteral("Msn"), 4000},
              {QStringLiteral("Post"), QStringLiteral("邮编"), 3000},
              {QStringLiteral("Address"), QStringLiteral("地址"), 5000}},
             0, TableRows::PositiveIds);
    Form_Load();
}
