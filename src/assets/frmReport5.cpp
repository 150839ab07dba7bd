/*
 * Queries the assets in Dictionary by many conditions and shows them as a report with totals and
 * charts. The constructor hands the conditions, the chart measures, the statement and the layout
 * to QueryReportWindow, then calls Form_Load. For the rows, beforeRecords first reads the
 * quantities lent and scrapped into m_out and m_scrapped, and record then turns each row into a
 * report line, working out the stock from these two sums. The statement, the layout and record
 * depend on one another by column position and must be changed together.
 */
#include "frmReport5.h"

#include "common/mdlDbConn.h"

namespace {

// The order counts: the same list feeds the condition's choices and the CodeText call in record,
// so a moved or inserted text affects both.
const QStringList kBorrowTexts = {QStringLiteral("未借出"), QStringLiteral("部份借出"), QStringLiteral("借出完毕"),
                                  QStringLiteral("未领用"), QStringLiteral("部份领用"), QStringLiteral("领用完毕")};
const QStringList kTypeTexts = {QStringLiteral("固定资产"), QStringLiteral("消耗品")};

// a sum per asset number, read in one grouped query
QHash<QString, qint64> sumsByItem(const QString& sql)
{
    QHash<QString, qint64> sums;
    // insert() would replace an earlier sum of the same number, so the query has to be grouped to
    // give one row per asset. A sum that is null is read as 0.
    Db::forEachRow(sql, {}, [&](const QSqlQuery& q) { sums.insert(q.value(0).toString(), q.value(1).toLongLong()); });
    return sums;
}

} // namespace

frmReport5::frmReport5(QWidget* parent)
    : QueryReportWindow(QStringLiteral("frmReport5"), QStringLiteral("资产资料查询"), true, parent)
{
    asset = AssetChoice(this, {"txtAid", "txtAname", "cmdQuery"}, QStringLiteral(" 资产名称:"), QStringLiteral("ID"));
    majorClass =
        MajorClassChoice(this, {"txtAid1", "txtAname1", "cmdQuery1"}, QStringLiteral(" 资产大类:"), QStringLiteral("ID1"));
    // Takes majorClass as an argument, so the major class condition has to be made first.
    minorClass = MinorClassChoice(this, {"txtTid", "txtTname", "cmdQuery2"}, QStringLiteral(" 资产小类:"),
                                  QStringLiteral("ID2"), majorClass);
    type = new FixedList(this, "cmbType", QStringLiteral("资产类型"), QStringLiteral(" 资产类型:"), QStringLiteral("Type"),
                         kTypeTexts);
    borrow = new FixedList(this, "cmbBorrow", QStringLiteral("借用状态"), QStringLiteral(" 借用状态:"),
                           QStringLiteral("Borrow"), kBorrowTexts);
    // the stored texts are found as typed, quotes and % too
    const auto typed = TextCondition::Match::ContainsAsTyped;
    const QString items = QStringLiteral("Dictionary");
    room = StoredText(this, "cmbRoom", "存放位置", " 存放位置:", "Room", typed, items);
    // The choices come from Inc in Purvey, but the condition is set on BuyMan, the text stored
    // with the asset.
    purvey = ListedText(this, "cmbPurvey", "供 应 商", " 供应商:", "BuyMan", typed, "Select Inc From Purvey", "Inc");
    purpose = StoredText(this, "cmbPurpose", "资产用途", " 资产用途:", "Purpose", typed, items);
    buyNumber = new NumberCondition(this, "cmbBs0", "txtBuyNumber", QStringLiteral("购买数量"),
                                    QStringLiteral(" 购买数量"), QStringLiteral("BuyNumber"), false);
    buyPrice = new NumberCondition(this, "cmbBs1", "txtBuyPrice", QStringLiteral("购买单价"),
                                   QStringLiteral(" 购买单价"), QStringLiteral("BuyPrice"), true);
    buyMoney = new NumberCondition(this, "cmbBs2", "txtBuyMoney", QStringLiteral("购买金额"),
                                   QStringLiteral(" 购买金额"), QStringLiteral("BuyMoney"), true);
    buyDate = new DateRange(this, {"C1", "C2", "DTP1", "DTP2"}, QStringLiteral("购买开始时间"),
                            QStringLiteral("购买结束时间"), QStringLiteral(" 购买时间:"), QStringLiteral("BuyDate"));

    addConditionRow({asset});
    addConditionRow({majorClass, minorClass});
    addConditionRow({type, borrow});
    addConditionRow({room, purvey, purpose});
    addConditionRow({buyNumber, buyPrice, buyMoney});
    addConditionRow({buyDate});

    // a point per major class, labelled with the class's name, its quantity
    // and its money
    const QString quantity = QStringLiteral("Sum(BuyNumber)"), money = QStringLiteral("Sum(BuyMoney)");
    const auto asMoney = ChartFigure::Form::Money, plain = ChartFigure::Form::Plain;
    // The third look-up pairs a major class number with its name, so that the points grouped by
    // ID1 can be labelled.
    const QString names = LookUpSql()[2];
    // Both charts group by ID1 and carry the same two figures; the first puts the quantity in
    // front, the second the money.
    setChartMeasures({{QStringLiteral("购买数量 — 类型"), QStringLiteral("购买数量 — 类型图例"), QStringLiteral("ID1"),
                       {{quantity, QStringLiteral("个 "), plain}, {money, QStringLiteral("元"), asMoney}},
                       QStringLiteral(" "), names, true},
                      {QStringLiteral("总金额 — 类型"), QStringLiteral("总金额 — 类型图例"), QStringLiteral("ID1"),
                       {{money, QStringLiteral("元 "), asMoney}, {quantity, QStringLiteral("个"), plain}},
                       QStringLiteral(" "), names, true}},
                     Qt::Horizontal);

    // record() reads these columns by position, for instance 6 for BuyNumber and 8 for BuyMoney,
    // so a new column belongs at the end or record() must follow. Dictionary holds the major
    // classes too, as Grade 1, hence the condition on Grade 4.
    setStatement({QStringLiteral("ID,Name,SerialNumber,Config,BuyMan,BuyDate,BuyNumber,BuyPrice,BuyMoney,Borrow,"
                                 "Type,Purpose,Room,Man,Memo"),
                  QStringLiteral("Dictionary"), SqlCondition(QStringLiteral("Grade=4")), QStringLiteral(" Order By XID")});
    // Sixteen columns for the fifteen of the statement: 库存数量 is worked out in record() and stands
    // eighth. The three entries at the end belong to the three totals record() fills, in the order
    // quantity, stock, money.
    setReportLayout({QStringLiteral("资产资料查询"),
                     {{QStringLiteral("资产编号"), 4000},
                      {QStringLiteral("资产名称"), 5000},
                      {QStringLiteral("序列号"), 4000},
                      {QStringLiteral("配置"), 8000},
                      {QStringLiteral("供应商"), 5000},
                      {QStringLiteral("购买时间"), 3000},
                      {QStringLiteral("购买数量"), 3000, false, true},
                      {QStringLiteral("库存数量"), 3000, false, true},
                      {QStringLiteral("购买单价"), 3200, true},
                      {QStringLiteral("购买金额"), 3500, true},
                      {QStringLiteral("借用状态"), 3000},
                      {QStringLiteral("资产类型"), 3000},
                      {QStringLiteral("资产用途"), 3000},
                      {QStringLiteral("存放位置"), 4000},
                      {QStringLiteral("借用人"), 4000},
                      {QStringLiteral("备注"), 7000}},
                     14,
                     7,
                     {{8, false}, {9, false}, {11, true}}});
    // Comes last, when the conditions, the statement and the layout are all in place.
    Form_Load();
}

const QStringList& frmReport5::LookUpSql()
{
    // Callers pick a query by its position: 0 for the quantities lent, 1 for those scrapped, 2 for
    // the class names. Borrow rows with a status other than 1 or 2 do not reduce the stock.
    static const QStringList sql = {
        QStringLiteral("Select AID,Sum(BorrowNumber) From Borrow Where BorrowStatus In (1,2) Group By AID"),
        QStringLiteral("Select DID,Sum(BuyNumber) From Bad Group By DID"),
        QStringLiteral("Select ID1,Name From Dictionary Where Grade=1")};
    return sql;
}

void frmReport5::beforeRecords(const QueryGather&)
{
    // Two grouped queries for the whole report spare record() a query for each asset. Both sums
    // are replaced here, so nothing is carried over from an earlier run.
    m_out = sumsByItem(LookUpSql()[0]);
    m_scrapped = sumsByItem(LookUpSql()[1]);
}

QStringList frmReport5::record(const QSqlQuery& row, ReportTotals& totals)
{
    const QString id = TextCell(row.value(0));
    const qint64 bought = row.value(6).toLongLong();
    // An asset without lendings or scrappings is missing from the hashes, and value() then gives
    // 0. With 10 bought, 3 out and 2 scrapped the stock is 5.
    const qint64 stock = bought - m_out.value(id) - m_scrapped.value(id);
    // the total adds the amounts shown; one beyond what an amount holds
    // leaves it empty
    totals = {Money::fromWhole(bought), Money::fromWhole(stock),
              Money::fromVariant(row.value(8))};
    // The cells follow the order of the report layout. After the inserted stock the column numbers
    // lag one behind: the ninth cell, the price, reads column 7.
    return {id,
            TextCell(row.value(1)),
            TextCell(row.value(2)),
            TextCell(row.value(3)),
            TextCell(row.value(4)),
            DateCell(row.value(5)),
            TextCell(row.value(6)),
            QString::number(stock),
            MoneyCell(row.value(7)),
            MoneyCell(row.value(8)),
            CodeText(row.value(9), kBorrowTexts),
            CodeText(row.value(10), kTypeTexts),
            TextCell(row.value(11)),
            TextCell(row.value(12)),
            TextCell(row.value(13)),
            TextCell(row.value(14))};
}
