#include "frmReport9.h"

#include "common/UiSeam.h"

frmReport9::frmReport9(QWidget* parent)
    : OfficeReport(QStringLiteral("frmReport9"), QStringLiteral("电话费用查询"), true, parent)
{
    number = ContainsCombo(this, "cmbName", "电话号码", "电话号码:", "Name", "Select Name From Tel Group By Name",
                           "Name");
    type = EqualsCombo(this, "cmbType", "类    型", " 类型:", "Type",
                       "Select Type From Tel Group By Type", "Type");
    branch = EqualsCombo(this, "cmbBranch", "部    门", " 部门:", "Branch",
                         "Select Name From Branch", "Name");
    users = NamesText(this, {"txtUsers", "cmdQuery"}, "使 用 人", " 使用人:", "Users");
    // the year and the month show the current ones and keep what the user
    // chose through 清空查询
    useYear = new NumberListCondition(this, "cmbBs0", "cmbUseYear", QStringLiteral("年    份"), QStringLiteral(" 年份"),
                                      QStringLiteral("UseYear"), FirstListedYear(), LastListedYear(),
                                      [] { return qint64(Today().year()); }, NumberListCondition::OnClear::Keep);
    useMonth = new NumberListCondition(this, "cmbBs1", "cmbUseMonth", QStringLiteral("月    份"),
                                       QStringLiteral(" 月份"), QStringLiteral("UseMonth"), 1, 12,
                                       [] { return qint64(Today().month()); }, NumberListCondition::OnClear::Keep);
    money = new NumberCondition(this, "cmbBs2", "txtMoney", QStringLiteral("缴费金额"), QStringLiteral(" 缴费金额"),
                                QStringLiteral("Money"), true);
    addConditionRow({number});
    addConditionRow({type});
    addConditionRow({branch});
    addConditionRow({users});
    addConditionRow({useYear});
    addConditionRow({useMonth});
    addConditionRow({money});

    // the amount paid per group
    auto paid = [](const char* by, const char* group, const char* afterGroup) {
        const QString caption = QStringLiteral("缴费金额 — ") + QString::fromUtf8(by);
        return ChartMeasure{caption, caption + QStringLiteral("图例"), QString::fromLatin1(group),
                            {MoneyFigure(QStringLiteral("Sum(Money)"), QStringLiteral("元"))},
                            QString::fromUtf8(afterGroup)};
    };
    setChartMeasures({paid("电话号码", "Name", " "), paid("类型", "Type", " "), paid("年份", "UseYear", "年 "),
                      paid("月份", "UseMonth", "月 ")});

    setStatement({QStringLiteral("Name,Type,Branch,Users,UseYear,UseMonth,Money,Memo"), QStringLiteral("Tel"), {},
                  QStringLiteral(" Order By ID DESC")});
    setSheet({QStringLiteral("电话费用查询"),
              {{QStringLiteral("电话号码"), 4000, false, false, true},
               {QStringLiteral("类型"), 3000},
               {QStringLiteral("部门"), 5000, false, false, true},
               {QStringLiteral("使用人"), 3000},
               {QStringLiteral("年份"), 3000},
               {QStringLiteral("月份"), 3000},
               {QStringLiteral("缴费金额"), 3500, true},
               {QStringLiteral("备注"), 10000, false, false, true}},
              9,
              7,
              {{8, true, true}}},
             {Cell::Text, Cell::Text, Cell::Text, Cell::Text, Cell::Text, Cell::Text, Cell::Amount, Cell::Text});
    Form_Load();
}
