// The reports of the movement registers of the asset items: purchases
// (资产采购查询), scrappings (资产报废查询) and repairs (资产维修查询). The three
// are one window over their own table, with their verb in every label.
#pragma once
#include "dialogs/QueryReportWindow.h"

class MovementReport : public QueryReportWindow {
    Q_OBJECT
public:
    CodedChoice* asset;
    CodedChoice* majorClass;
    CodedChoice* minorClass;
    NumberCondition* buyNumber;
    NumberCondition* buyPrice;
    NumberCondition* buyMoney;
    DateRange* buyDate;

protected:
    // table: Procure, Bad or Maintain (a fixed name); verb: 购买, 报废 or 维修
    MovementReport(const QString& name, const QString& caption, const QString& table, const QString& verb,
                   QWidget* parent);
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override;
};

class frmReport13 : public MovementReport {
    Q_OBJECT
public:
    explicit frmReport13(QWidget* parent = nullptr);
};

class frmReport15 : public MovementReport {
    Q_OBJECT
public:
    explicit frmReport15(QWidget* parent = nullptr);
};

class frmReport16 : public MovementReport {
    Q_OBJECT
public:
    explicit frmReport16(QWidget* parent = nullptr);
};
