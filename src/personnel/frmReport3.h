// 员工档案图例: the head count of the employees broken down by one attribute
// at a time (sex, nationality, native place, employment status, department,
// post, professional level, marital status, education, seniority, and
// employed against departed), drawn as a pie or as bars.
#pragma once
#include "dialogs/QueryReportSheet.h"

#include <QList>
#include <QWidget>

class QChartView;
class QGroupBox;
class QRadioButton;

// the breakdowns by their option index: caption, chart title, statement
struct HeadCountBreakdown {
    QString caption;
    QString title;
    QString sql;   // the group value, then its head count
};
const QList<HeadCountBreakdown>& HeadCountBreakdowns();
// the label of a group: "男 12人  ", "3年 5人  ", "离职 4人  "; "" for a
// status other than 0 and 1
QString HeadCountLabel(int breakdown, const QString& value, qint64 count);
// the chart of a breakdown, read from the account set; the groups ordered
// by their value (the blank group first, numbers before texts); throws DbError
ReportChart HeadCountChart(int breakdown);

class frmReport3 : public QWidget {
    Q_OBJECT
public:
    explicit frmReport3(QWidget* parent = nullptr);

    QChartView* M;
    QGroupBox* Frame1;
    QList<QRadioButton*> Opt;     // Opt_0 .. Opt_10, by breakdown
    QGroupBox* Frame2;
    QRadioButton* Opt1_0;         // 饼图形
    QRadioButton* Opt1_1;         // 组合形

    const ReportChart& chart() const { return m_chart; }

public slots:
    void Opt_Click(int index);
    void Opt1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ReportChart m_chart;
};
