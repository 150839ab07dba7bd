// 资产借用查询: the lendings, issues and returns with the borrower, the
// department, the item at its present price and the totals of quantity and
// amount, newest first.
#pragma once
#include "dialogs/QueryReportWindow.h"

class frmReport6 : public QueryReportWindow {
    Q_OBJECT
public:
    explicit frmReport6(QWidget* parent = nullptr);

    CodedChoice* employee;
    CodedChoice* department;
    CodedChoice* asset;
    CodedChoice* majorClass;
    CodedChoice* minorClass;
    FixedList* status;
    DateRange* borrowDate;
    DateRange* returnDate;

protected:
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override;
};
