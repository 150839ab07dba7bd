// 资产资料查询: the asset items of the catalogue with their stock, state and
// holders, the totals of quantity, stock and money, and a chart of quantity
// or money per major class.
#pragma once
#include "dialogs/QueryReportWindow.h"

#include <QHash>

class frmReport5 : public QueryReportWindow {
    Q_OBJECT
public:
    explicit frmReport5(QWidget* parent = nullptr);

    CodedChoice* asset;
    CodedChoice* majorClass;
    CodedChoice* minorClass;
    FixedList* type;
    FixedList* borrow;
    TextCondition* room;
    TextCondition* purvey;
    TextCondition* purpose;
    NumberCondition* buyNumber;
    NumberCondition* buyPrice;
    NumberCondition* buyMoney;
    DateRange* buyDate;

    // the look-ups of a build, each read whole once: the quantities out on
    // loan or issue per item, the scrapped quantities per item, the names of
    // the major classes
    static const QStringList& LookUpSql();

protected:
    void beforeRecords(const QueryGather& g) override;
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override;

private:
    // what each item has out on loan or issue, and scrapped
    QHash<QString, qint64> m_out, m_scrapped;
};
