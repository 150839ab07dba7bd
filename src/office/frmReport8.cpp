#include "frmReport8.h"

frmReport8::frmReport8(QWidget* parent)
    : OfficeReport(QStringLiteral("frmReport8"), QStringLiteral("票务信息查询"), true, parent)
{
    name = NamesText(this, {"txtName", "cmdQuery"}, "姓    名", "姓名:", "Name");
    type = EqualsCombo(this, "cmbType", "类    型", " 类型:", "Type",
                       {QStringLiteral("火车票"), QStringLiteral("飞机票"), QStringLiteral("汽车票"),
                        QStringLiteral("轮船票")});
    tname = ContainsText(this, "txtTname", "票    次", " 票次:", "Tname");
    buyDate = new DateCompare(this, "cmbBs0", "DTP1", QStringLiteral("购买时间"), QStringLiteral(" 购买时间"),
                              QStringLiteral("BuyDate"));
    price = new NumberCondition(this, "cmbBs1", "txtMoney", QStringLiteral("单    价"), QStringLiteral(" 单价"),
                                QStringLiteral("Money"), true);
    startAddress = ContainsText(this, "txtStartAddress", "起    点", " 起点:", "StartAddress");
    lastAddress = ContainsText(this, "txtLastAddress", "终    点", " 终点:", "LastAddress");
    addConditionRow({name, type});
    addConditionRow({tname, buyDate});
    addConditionRow({price});
    addConditionRow({startAddress, lastAddress});

    const QString type = QStringLiteral("Type"), count = QStringLiteral("Sum(Number)"),
                  amount = QStringLiteral("Sum(Number*Money)"), unit = QStringLiteral("张");
    setChartMeasures({CountAndAmount(QStringLiteral("类型"), QStringLiteral("类型图例"), type, Measured::Count, count, unit,
                                     amount),
                      CountAndAmount(QStringLiteral("总金额 — 类型"), QStringLiteral("总金额 — 类型图例"), type,
                                     Measured::Amount, count, unit, amount)});

    setStatement({QStringLiteral("Name,Type,Tname,BuyDate,Number,Money,Money*Number,StartAddress,LastAddress,Mission,"
                                 "Memo"),
                  QStringLiteral("Ticket"), {}, QStringLiteral(" Order By ID DESC")});
    setSheet({QStringLiteral("票务信息查询"),
              {{QStringLiteral("姓名"), 3000},
               {QStringLiteral("类型"), 3000},
               {QStringLiteral("票次"), 3000},
               {QStringLiteral("购买时间"), 3000},
               {QStringLiteral("数量"), 3000, false, true},
               {QStringLiteral("单价"), 3000, true},
               {QStringLiteral("总金额"), 3500, true},
               {QStringLiteral("起点"), 3000},
               {QStringLiteral("终点"), 3000},
               {QStringLiteral("事情"), 10000, false, false, true},
               {QStringLiteral("备注"), 10000, false, false, true}},
              12,
              5,
              {{6, false}, {8, true, true}}},
             {Cell::Text, Cell::Text, Cell::Text, Cell::Date, Cell::Quantity, Cell::Price, Cell::Amount, Cell::Text,
              Cell::Text, Cell::Text, Cell::Text});
    Form_Load();
}
