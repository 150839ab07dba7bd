/*
 * Sets up the ticket query over the Ticket table in its constructor: seven conditions in four
 * rows, two chart measures per ticket type and a table with a computed amount column. The stored
 * Money is the price of one ticket, so amounts are worked out as Number times Money both in the
 * chart and in the table. Form_Load is called last.
 */
#include "frmReport8.h"

frmReport8::frmReport8(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport8"), QStringLiteral("票务信息查询"), true, parent)
{
    using Match = TextCondition::Match;
    using Kind = TableReportColumn::Kind;
    name = PickedNames(this, {"txtName", "cmdQuery"}, "姓    名", "姓名:", "Name", Match::ContainsAsTyped);
    // The four kinds are fixed here and not read from Ticket, so a further kind is offered only
    // after it is added to this list.
    type = OfferedText(this, "cmbType", "类    型", " 类型:", "Type", Match::Equals,
                       {QStringLiteral("火车票"), QStringLiteral("飞机票"), QStringLiteral("汽车票"),
                        QStringLiteral("轮船票")});
    tname = TypedText(this, "txtTname", "票    次", " 票次:", "Tname", Match::ContainsAsTyped);
    buyDate = new DateCompare(this, "cmbBs0", "DTP1", QStringLiteral("购买时间"), QStringLiteral(" 购买时间"),
                              QStringLiteral("BuyDate"));
    // Compares the price of one ticket, not the row's total: three tickets at 100 are found by
    // 100, not by 300.
    price = new NumberCondition(this, "cmbBs1", "txtMoney", QStringLiteral("单    价"), QStringLiteral(" 单价"),
                                QStringLiteral("Money"), true);
    startAddress = TypedText(this, "txtStartAddress", "起    点", " 起点:", "StartAddress", Match::ContainsAsTyped);
    lastAddress = TypedText(this, "txtLastAddress", "终    点", " 终点:", "LastAddress", Match::ContainsAsTyped);
    addConditionRow({name, type});
    addConditionRow({tname, buyDate});
    addConditionRow({price});
    addConditionRow({startAddress, lastAddress});

    // From here on type means this local string and no longer the condition, so the condition rows
    // have to be added above. The amount is multiplied per row before summing: 2 tickets at 150
    // and 3 at 100 give a count of 5 and an amount of 600.
    const QString type = QStringLiteral("Type"), count = QStringLiteral("Sum(Number)"),
                  amount = QStringLiteral("Sum(Number*Money)"), unit = QStringLiteral("张");
    setChartMeasures({CountAndAmount(QStringLiteral("类型"), QStringLiteral("类型图例"), type, Measured::Count, count, unit,
                                     amount),
                      CountAndAmount(QStringLiteral("总金额 — 类型"), QStringLiteral("总金额 — 类型图例"), type,
                                     Measured::Amount, count, unit, amount)});

    // Money*Number is an expression in place of a column name, worked out for each row: 3 tickets
    // at 120.50 show 361.50.
    setTable(QStringLiteral("Ticket"),
             {{QStringLiteral("Name"), QStringLiteral("姓名"), 3000},
              {QStringLiteral("Type"), QStringLiteral("类型"), 3000},
              {QStringLiteral("Tname"), QStringLiteral("票次"), 3000},
              {QStringLiteral("BuyDate"), QStringLiteral("购买时间"), 3000, Kind::Date},
              {QStringLiteral("Number"), QStringLiteral("数量"), 3000, Kind::Quantity},
              {QStringLiteral("Money"), QStringLiteral("单价"), 3000, Kind::Price},
              {QStringLiteral("Money*Number"), QStringLiteral("总金额"), 3500, Kind::Amount},
              {QStringLiteral("StartAddress"), QStringLiteral("起点"), 3000},
              {QStringLiteral("LastAddress"), QStringLiteral("终点"), 3000},
              {QStringLiteral("Mission"), QStringLiteral("事情"), 10000, Kind::Text, true},
              {QStringLiteral("Memo"), QStringLiteral("备注"), 10000, Kind::Text, true}},
             5, TableRows::PositiveIdsNewestFirst);
    Form_Load();
}
