#include "frmReport11.h"

#include <QLineEdit>

frmReport11::frmReport11(QWidget* parent)
    : OfficeReport(QStringLiteral("frmReport11"), QStringLiteral("报销费用查询"), true, parent)
{
    name = ContainsText(this, "txtName", "费用名称", "费用名称:", "Name");
    type = EqualsCombo(this, "cmbType", "类    型", " 类型:", "Type",
                       "Select Distinct Type From Cash Order By Type", "Type");
    cashDate = new DateCompare(this, "cmbBs0", "DTP1", QStringLiteral("报销时间"), QStringLiteral(" 报销时间"),
                               QStringLiteral("CashDate"));
    money = new NumberCondition(this, "cmbBs1", "txtMoney", QStringLiteral("报销金额"), QStringLiteral(" 报销金额"),
                                QStringLiteral("Money"), true);
    unit = ContainsText(this, "txtUnit", "收费单位", " 收费单位:", "Unit");
    // a department's name found in longer ones too (销售 in 销售一部)
    branch = ContainsCombo(this, "cmbBranch", "报销部门", " 报销部门:", "Branch", "Select Name From Branch", "Name");
    executer = NamesText(this, {"txtExecuter", "cmdQuery"}, "报 销 人", " 报销人:", "Executer");
    for (QueryCondition* c : std::initializer_list<QueryCondition*>{name, type, cashDate, money, unit, branch, executer})
        addConditionRow({c});
    for (QLineEdit* box : {name->box, unit->box, executer->box})
        box->setMaxLength(50);
    money->box->setMaxLength(12);

    const QString kind = QStringLiteral("Type"), count = QStringLiteral("Count(Type)"),
                  amount = QStringLiteral("Sum(Money)"), unitText = QStringLiteral("笔");
    setChartMeasures({CountAndAmount(QStringLiteral("类型"), QStringLiteral("类型图例"), kind, Measured::Count, count,
                                     unitText, amount),
                      CountAndAmount(QStringLiteral("总金额 — 类型"), QStringLiteral("总金额 — 类型图例"), kind,
                                     Measured::Amount, count, unitText, amount)});

    setStatement({QStringLiteral("Name,Type,CashDate,Money,Unit,Branch,Executer,Assessor,Memo"), QStringLiteral("Cash"),
                  {}, QStringLiteral(" Order By ID DESC")});
    setSheet({QStringLiteral("报销费用查询"),
              {{QStringLiteral("费用名称"), 6000, false, false, true},
               {QStringLiteral("类型"), 3000},
               {QStringLiteral("报销时间"), 3000},
               {QStringLiteral("报销金额"), 3500, true},
               {QStringLiteral("收费单位"), 6000, false, false, true},
               {QStringLiteral("报销部门"), 6000, false, false, true},
               {QStringLiteral("报销人"), 3000},
               {QStringLiteral("审核人"), 3000},
               {QStringLiteral("备注"), 10000}},
              10,
              4,
              {{5, true, true}}},
             {Cell::Text, Cell::Text, Cell::Date, Cell::Amount, Cell::Text, Cell::Text, Cell::Text, Cell::Text,
              Cell::Text});
    Form_Load();
}
