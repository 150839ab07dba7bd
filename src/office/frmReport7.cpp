#include "frmReport7.h"

frmReport7::frmReport7(QWidget* parent)
    : OfficeReport(QStringLiteral("frmReport7"), QStringLiteral("来访登记查询"), false, parent)
{
    visitor = ContainsText(this, "txtVisitor", "访 问 人", "访问人:", "Visitor");
    interviewee = NamesText(this, {"txtInterviewee", "cmdQuery1"}, "接 待 人", " 接待人:", "Interviewee");
    visitDate = new DateCompare(this, "cmbBs", "DTP1", QStringLiteral("来访时间"), QStringLiteral(" 来访时间"),
                                QStringLiteral("VisitDate"));
    addConditionRow({visitor});
    addConditionRow({interviewee});
    addConditionRow({visitDate});

    setStatement({QStringLiteral("Name,Visitor,Interviewee,VisitDate,Memo"), QStringLiteral("Visit"), {},
                  QStringLiteral(" Order By ID DESC")});
    setSheet({QStringLiteral("来访登记查询"),
              {{QStringLiteral("来访事宜"), 10000, false, false, true},
               {QStringLiteral("访问人"), 3500},
               {QStringLiteral("接待人"), 3500},
               {QStringLiteral("来访时间"), 3500},
               {QStringLiteral("备注"), 10000, false, false, true}},
              6,
              0,
              {}},
             {Cell::Text, Cell::Text, Cell::Text, Cell::Date, Cell::Text});
    Form_Load();
}
