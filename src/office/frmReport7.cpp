/*
 * Sets up the visits query over the Visit table in its constructor: three conditions, one to a
 * row, and five columns. There are no chart measures, and Form_Load is called last, after the
 * conditions and the table are set.
 */
#include "frmReport7.h"

frmReport7::frmReport7(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport7"), QStringLiteral("来访登记查询"), false, parent)
{
    using Match = TextCondition::Match;
    using Kind = TableReportColumn::Kind;
    visitor = TypedText(this, "txtVisitor", "访 问 人", "访问人:", "Visitor", Match::ContainsAsTyped);
    interviewee = PickedNames(this, {"txtInterviewee", "cmdQuery1"}, "接 待 人", " 接待人:", "Interviewee",
                              Match::ContainsAsTyped);
    visitDate = new DateCompare(this, "cmbBs", "DTP1", QStringLiteral("来访时间"), QStringLiteral(" 来访时间"),
                                QStringLiteral("VisitDate"));
    addConditionRow({visitor});
    addConditionRow({interviewee});
    addConditionRow({visitDate});

    // The column Name holds the matter of the visit, not a person; the people are in Visitor and
    // Interviewee. The matter and the memo are shown but cannot be searched by.
    setTable(QStringLiteral("Visit"),
             {{QStringLiteral("Name"), QStringLiteral("来访事宜"), 10000, Kind::Text, true},
              {QStringLiteral("Visitor"), QStringLiteral("访问人"), 3500},
              {QStringLiteral("Interviewee"), QStringLiteral("接待人"), 3500},
              {QStringLiteral("VisitDate"), QStringLiteral("来访时间"), 3500, Kind::Date},
              {QStringLiteral("Memo"), QStringLiteral("备注"), 10000, Kind::Text, true}},
             0, TableRows::PositiveIdsNewestFirst);
    Form_Load();
}
