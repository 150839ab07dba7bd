/*
 * Sets up the query report on letters and parcels: eight conditions, four chart measures and the
 * columns of the sheet, all over table Email. The constructor does everything, and its order
 * matters: the conditions exist before they are placed and ordered, and loading comes last.
 */
#include "frmReport10.h"

frmReport10::frmReport10(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport10"), QStringLiteral("来往信函查询"), true, parent)
{
    using Match = TextCondition::Match;
    using Kind = TableReportColumn::Kind;
    title = TypedText(this, "txtName", "标    题", " 标题:", "Name", Match::ContainsAsTyped);
    // This text alone has no leading blank, because eType comes first in the gather order below;
    // the others begin with a blank that parts them from the text before.
    eType = ListedText(this, "cmbeType", "邮件类型", "邮件类型:", "eType", Match::Equals,
                       "Select Distinct eType From Email Order By eType", "eType");
    type = OfferedText(this, "cmbType", "收发类型", " 收发类型:", "Type", Match::Equals,
                       {QStringLiteral("收"), QStringLiteral("发")});
    emailDate = new DateCompare(this, "cmbBs0", "DTP1", QStringLiteral("收发时间"), QStringLiteral(" 收发时间"),
                                QStringLiteral("EmailDate"));
    // The range 1 to 100 is the one offered by the quantity combo of the letters' edit window.
    number = new NumberListCondition(this, "cmbBs1", "cmbNumber", QStringLiteral("数    量"), QStringLiteral(" 数量"),
                                     QStringLiteral("Number"), 1, 100, {}, NumberListCondition::OnClear::Reset);
    price = new NumberCondition(this, "cmbBs2", "txtMoney", QStringLiteral("单    价"), QStringLiteral(" 单价"),
                                QStringLiteral("Money"), true);
    sender = PickedNames(this, {"txtSender", "cmdQuery"}, "发 信 人", " 发信人:", "Sender", Match::ContainsAsTyped);
    accepter = PickedNames(this, {"txtAccepter", "cmdQuery1"}, "收 信 人", " 收信人:", "Accepter",
                           Match::ContainsAsTyped);
    // The list type is spelled out because the pointers are of different classes, and a bare
    // braced list could not settle on one type. Each condition gets a row of its own.
    for (QueryCondition* c : std::initializer_list<QueryCondition*>{title, eType, type, emailDate, number, price,
                                                                     sender, accepter})
        addConditionRow({c});
    // This order differs from the rows on the window: the two kinds come before the title, and the
    // names before the date and numbers.
    setGatherOrder({eType, type, title, sender, accepter, emailDate, number, price});

    // the chart's title is the chosen option's caption
    auto measure = [](const char* caption, const char* group, Measured value) {
        const QString c = QString::fromUtf8(caption);
        return CountAndAmount(c, c, QString::fromLatin1(group), value, QStringLiteral("Sum(Number)"),
                              QStringLiteral("个"), QStringLiteral("Sum(Number*Money)"));
    };
    // The count adds quantities, not records. Two letters of one kind, 3 at 12.00 and 2 at 5.00,
    // give 5个 and 46.00元; the last two measures use the amount as the point's value.
    setChartMeasures({measure("邮件类型", "eType", Measured::Count), measure("收发类型", "Type", Measured::Count),
                      measure("总金额 — 邮件类型", "eType", Measured::Amount),
                      measure("总金额 — 收发类型", "Type", Measured::Amount)});

    // The amount is an expression worked out for each row, the same one the chart sums, so sheet
    // and chart agree.
    setTable(QStringLiteral("Email"),
             {{QStringLiteral("Name"), QStringLiteral("标题"), 10000, Kind::Text, true},
              {QStringLiteral("eType"), QStringLiteral("邮件类型"), 3000},
              {QStringLiteral("Type"), QStringLiteral("收发类型"), 3000},
              {QStringLiteral("EmailDate"), QStringLiteral("收发时间"), 3000, Kind::Date},
              {QStringLiteral("Number"), QStringLiteral("数量"), 3000, Kind::Quantity},
              {QStringLiteral("Money"), QStringLiteral("单价"), 3200, Kind::Price},
              {QStringLiteral("Number*Money"), QStringLiteral("金额"), 3500, Kind::Amount},
              {QStringLiteral("Sender"), QStringLiteral("发信人"), 3000},
              {QStringLiteral("Accepter"), QStringLiteral("收信人"), 3000},
              {QStringLiteral("Memo"), QStringLiteral("备注"), 10000, Kind::Text, true}},
             5, TableRows::PositiveIdsNewestFirst);
    // Called last, when the conditions, measures and table are all in place.
    Form_Load();
}
