/*
 * Builds a query window over one movement table joined with the items in Dictionary. The
 * constructor creates the conditions, places them in rows, sets the statement and the layout and
 * then loads the form; record turns each fetched row into cells. The field order of the statement,
 * the column order of the layout and the indexes in record depend on each other and must be
 * changed together.
 */
#include "MovementReport.h"

MovementReport::MovementReport(const QString& name, const QString& caption, const QString& table, const QString& verb,
                               QWidget* parent)
    : QueryReportWindow(name, caption, false, parent)
{
    // The conditions name their columns through P, the movement table, and D, Dictionary. These
    // aliases are defined in setStatement below.
    asset = AssetChoice(this, {"txtAid", "txtAname", "cmdQuery"}, QStringLiteral(" 资产名称:"), QStringLiteral("P.DID"));
    majorClass =
        MajorClassChoice(this, {"txtAid1", "txtAname1", "cmdQuery1"}, QStringLiteral(" 资产大类:"), QStringLiteral("D.ID1"));
    // Takes majorClass as an argument, so that choice must be created first.
    minorClass = MinorClassChoice(this, {"txtTid", "txtTname", "cmdQuery2"}, QStringLiteral(" 资产小类:"),
                                  QStringLiteral("D.ID2"), majorClass);
    buyNumber = new NumberCondition(this, "cmbBs0", "txtBuyNumber", verb + QStringLiteral("数量"),
                                    QLatin1Char(' ') + verb + QStringLiteral("数量"), QStringLiteral("P.BuyNumber"), false);
    buyPrice = new NumberCondition(this, "cmbBs1", "txtBuyRice", verb + QStringLiteral("单价"),
                                   QLatin1Char(' ') + verb + QStringLiteral("单价"), QStringLiteral("P.BuyPrice"), true);
    // the money of a row is its quantity times its unit price, as column 8 shows it
    buyMoney = new NumberCondition(this, "cmbBs2", "txtBuyMoney", verb + QStringLiteral("金额"),
                                   QLatin1Char(' ') + verb + QStringLiteral("金额"),
                                   QStringLiteral("P.BuyNumber*P.BuyPrice"), true);
    buyDate = new DateRange(this, {"C1", "C2", "DTP1", "DTP2"}, verb + QStringLiteral("开始时间"),
                            verb + QStringLiteral("结束时间"), QLatin1Char(' ') + verb + QStringLiteral("时间:"),
                            QStringLiteral("P.BuyDate"));

    addConditionRow({asset});
    addConditionRow({majorClass, minorClass});
    addConditionRow({buyNumber, buyPrice});
    addConditionRow({buyMoney});
    addConditionRow({buyDate});

    // only rows whose DID names an asset item
    setStatement({QStringLiteral("P.DID,D.Name,D.Config,P.BuyDate,P.BuyNumber,P.BuyPrice,P.Memo"),
                  QStringLiteral("Dictionary D,") + table + QStringLiteral(" P"),
                  SqlCondition(QStringLiteral("P.DID=D.ID And D.Grade=4")), QStringLiteral(" Order By P.ID DESC")});
    // Eight columns stand over seven selected fields, as the money is calculated. The column
    // numbers 6 and 8 at the end run one ahead of this list, where the quantity is fifth and the
    // money seventh; a column inserted before them shifts both.
    setReportLayout({caption,
                     {{QStringLiteral("资产编号"), 4000},
                      {QStringLiteral("资产名称"), 5000},
                      {QStringLiteral("配置"), 8000},
                      {verb + QStringLiteral("时间"), 3000},
                      {verb + QStringLiteral("数量"), 3000, false, true},
                      {verb + QStringLiteral("单价"), 3200, true},
                      {verb + QStringLiteral("金额"), 3500, true},
                      {QStringLiteral("备注"), 10000}},
                     9,
                     5,
                     {{6, false}, {8, true, true}}});
    // Comes last because conditions, statement and layout must be in place. During this
    // constructor a virtual call reaches the overrides of MovementReport, not those of a derived
    // report.
    Form_Load();
}

// Fields 4 and 5 yield the quantity, price and money cells, which makes 4 + 3 + 1 = 8 cells for
// the eight columns. The running totals are kept in the caller's object.
QStringList MovementReport::record(const QSqlQuery& row, ReportTotals& totals)
{
    return QStringList{TextCell(row.value(0)), TextCell(row.value(1)), TextCell(row.value(2)), DateCell(row.value(3))} +
           PricedQuantityCells(row.value(4), row.value(5), totals) + QStringList{TextCell(row.value(6))};
}
