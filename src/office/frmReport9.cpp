/*
 * Sets up the telephone fee query over the Tel table in its constructor. Seven conditions, one to
 * a row, narrow the fees; four chart measures sum the same Money column by number, type, year or
 * month; the table then lists eight columns. Form_Load is called last, when all of these are set.
 */
#include "frmReport9.h"

#include "common/UiSeam.h"

frmReport9::frmReport9(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport9"), QStringLiteral("电话费用查询"), true, parent)
{
    using Match = TextCondition::Match;
    using Kind = TableReportColumn::Kind;
    const QString table = QStringLiteral("Tel");
    // The telephone number is stored in the column Name, which the chart and the table below use
    // for it as well.
    number = StoredText(this, "cmbName", "电话号码", "电话号码:", "Name", Match::ContainsAsTyped, table);
    type = StoredText(this, "cmbType", "类    型", " 类型:", "Type", Match::Equals, table);
    // The choices come from the Branch table, not from the fees, so a department without fees is
    // offered too, while one that stands only in old fees is not.
    branch = ListedText(this, "cmbBranch", "部    门", " 部门:", "Branch", Match::Equals, "Select Name From Branch",
                        "Name");
    users = PickedNames(this, {"txtUsers", "cmdQuery"}, "使 用 人", " 使用人:", "Users", Match::ContainsAsTyped);
    // the year and the month show the current ones and keep what the user
    // chose through 清空查询
    useYear = new NumberListCondition(this, "cmbBs0", "cmbUseYear", QStringLiteral("年    份"), QStringLiteral(" 年份"),
                                      QStringLiteral("UseYear"), FirstListedYear(), LastListedYear(),
                                      [] { return qint64(Today().year()); }, NumberListCondition::OnClear::Keep);
    // The months run from 1 to 12. The current month is passed as a function, as the year is
    // above, so the date is read when the function is called and not fixed here.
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
        // The legend's caption is built from the chart's: 类型 gives 缴费金额 — 类型 and 缴费金额 — 类型图例.
        // Captions may be Chinese and are read as UTF-8; the column name is plain ASCII.
        const QString caption = QStringLiteral("缴费金额 — ") + QString::fromUtf8(by);
        return ChartMeasure{caption, caption + QStringLiteral("图例"), QString::fromLatin1(group),
                            {MoneyFigure(QStringLiteral("Sum(Money)"), QStringLiteral("元"))},
                            QString::fromUtf8(afterGroup)};
    };
    // The month measure groups by UseMonth alone, so March of two years falls into one group
    // unless the year condition narrows the rows.
    setChartMeasures({paid("电话号码", "Name", " "), paid("类型", "Type", " "), paid("年份", "UseYear", "年 "),
                      paid("月份", "UseMonth", "月 ")});

    setTable(table,
             {{QStringLiteral("Name"), QStringLiteral("电话号码"), 4000, Kind::Text, true},
              {QStringLiteral("Type"), QStringLiteral("类型"), 3000},
              {QStringLiteral("Branch"), QStringLiteral("部门"), 5000, Kind::Text, true},
              {QStringLiteral("Users"), QStringLiteral("使用人"), 3000},
              {QStringLiteral("UseYear"), QStringLiteral("年份"), 3000},
              {QStringLiteral("UseMonth"), QStringLiteral("月份"), 3000},
              {QStringLiteral("Money"), QStringLiteral("缴费金额"), 3500, Kind::Amount},
              {QStringLiteral("Memo"), QStringLiteral("备注"), 10000, Kind::Text, true}},
             7, TableRows::PositiveIdsNewestFirst);
    Form_Load();
}
