/*
 * Sets up the reimbursement query over the Cash table in its constructor. Seven conditions, each
 * tied to one column, are created and placed one to a row; two chart measures per expense type
 * follow, then the table with its columns. Form_Load is called last, when all of that is in place.
 */
#include "frmReport11.h"

#include <QLineEdit>

frmReport11::frmReport11(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport11"), QStringLiteral("报销费用查询"), true, parent)
{
    using Match = TextCondition::Match;
    using Kind = TableReportColumn::Kind;
    name = TypedText(this, "txtName", "费用名称", "费用名称:", "Name", Match::ContainsAsTyped, 50);
    // The choices are the types already used in Cash, and a chosen one must equal the whole stored
    // value: 差旅 would not find 差旅费.
    type = ListedText(this, "cmbType", "类    型", " 类型:", "Type", Match::Equals,
                      "Select Distinct Type From Cash Order By Type", "Type");
    cashDate = new DateCompare(this, "cmbBs0", "DTP1", QStringLiteral("报销时间"), QStringLiteral(" 报销时间"),
                               QStringLiteral("CashDate"));
    money = new NumberCondition(this, "cmbBs1", "txtMoney", QStringLiteral("报销金额"), QStringLiteral(" 报销金额"),
                                QStringLiteral("Money"), true);
    // At most 12 characters, a decimal point included. This call on the box is why QLineEdit is
    // included above.
    money->box->setMaxLength(12);
    unit = TypedText(this, "txtUnit", "收费单位", " 收费单位:", "Unit", Match::ContainsAsTyped, 50);
    // a department's name found in longer ones too (销售 in 销售一部)
    branch = ListedText(this, "cmbBranch", "报销部门", " 报销部门:", "Branch", Match::ContainsAsTyped,
                        "Select Name From Branch", "Name");
    executer = PickedNames(this, {"txtExecuter", "cmdQuery"}, "报 销 人", " 报销人:", "Executer",
                           Match::ContainsAsTyped, 50);
    // The conditions are pointers to different classes, so the list has to name their common base;
    // a bare braced list would give the loop no single type to deduce.
    for (QueryCondition* c : std::initializer_list<QueryCondition*>{name, type, cashDate, money, unit, branch, executer})
        addConditionRow({c});

    // Count(Type) passes over rows whose Type is null, while Sum(Money) still adds their amounts.
    const QString kind = QStringLiteral("Type"), count = QStringLiteral("Count(Type)"),
                  amount = QStringLiteral("Sum(Money)"), unitText = QStringLiteral("笔");
    // Both measures group by Type and carry both figures; only the captions and the Measured value
    // tell them apart.
    setChartMeasures({CountAndAmount(QStringLiteral("类型"), QStringLiteral("类型图例"), kind, Measured::Count, count,
                                     unitText, amount),
                      CountAndAmount(QStringLiteral("总金额 — 类型"), QStringLiteral("总金额 — 类型图例"), kind,
                                     Measured::Amount, count, unitText, amount)});

    setTable(QStringLiteral("Cash"),
             {{QStringLiteral("Name"), QStringLiteral("费用名称"), 6000, Kind::Text, true},
              {QStringLiteral("Type"), QStringLiteral("类型"), 3000},
              {QStringLiteral("CashDate"), QStringLiteral("报销时间"), 3000, Kind::Date},
              {QStringLiteral("Money"), QStringLiteral("报销金额"), 3500, Kind::Amount},
              {QStringLiteral("Unit"), QStringLiteral("收费单位"), 6000, Kind::Text, true},
              {QStringLiteral("Branch"), QStringLiteral("报销部门"), 6000, Kind::Text, true},
              {QStringLiteral("Executer"), QStringLiteral("报销人"), 3000},
              {QStringLiteral("Assessor"), QStringLiteral("审核人"), 3000},
              {QStringLiteral("Memo"), QStringLiteral("备注"), 10000}},
             // "总计:" and the total wrapped, as the records are
             4, TableRows::PositiveIdsNewestFirst, {.totalsWrapped = true});
    Form_Load();
}
