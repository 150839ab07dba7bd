// The query-report windows: the conditions page (条件查询) with the window's
// conditions and the buttons 显示报表, 打印报表, 导出Excel, 离开 and 清空查询,
// the sheet page (报表显示) and, on a window with a chart, the chart page
// (图例显示) with 饼图形 / 组合形; the progress bar PB along the bottom.
//
// A window of the family describes itself: its conditions in their order
// (QueryConditions.h), placed row by row into the frame 查询条件; its
// statement (select list, tables, base condition, order); its sheet layout
// (QueryReportSheet.h); how one row of the result becomes the cells and the
// totals of a record; and, if it has one, its chart. It calls Form_Load()
// at the end of its constructor.
//
// The pages with the report are off until a build finds rows and off again
// after a build that finds none; 打印报表 and 导出Excel follow them. The
// window only reads the account set.
#pragma once
#include "QueryConditions.h"
#include "QueryReportSheet.h"
#include "ReportSheet.h"

#include <QList>
#include <QSqlQuery>
#include <QWidget>

class QChart;
class QChartView;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class ReportSheetView;

// the frame 图例方式 with 饼图形 (Opt1_0, chosen at the start) and 组合形 (Opt1_1)
struct ChartTypeFrame {
    QGroupBox* frame;
    QRadioButton* pie;
    QRadioButton* bars;
};
ChartTypeFrame MakeChartTypeFrame(const QString& name, Qt::Orientation orientation, QWidget* parent);
// a chart of a report drawn anew: a pie, or one bar per point
QChart* MakeReportChart(const ReportChart& chart, bool pie);
// shows a chart in a view, in place of what it showed before
void ShowReportChart(QChartView* view, const ReportChart& chart, bool pie);

struct QueryReportStatement {
    QString select;        // the select list
    QString from;          // the tables with their aliases, joined by the base condition
    SqlCondition base;     // the member's base condition (items only, the joins)
    QString order;         // " Order By …"
};

class QueryReportWindow : public QWidget {
    Q_OBJECT
public:
    enum class Build { Rows, Empty, Cancelled };
    ~QueryReportWindow() override;

    QTabWidget* SSTab1;
    QWidget* SSTab1_0;
    QWidget* SSTab1_1;
    QWidget* SSTab1_2 = nullptr;
    QGroupBox* Frame2;
    QPushButton* cmdShowReport;
    QPushButton* cmdPrintReport;
    QPushButton* cmdExcel;
    QPushButton* cmdExit;
    QPushButton* cmdClearQuery;
    ReportSheetView* F1Book1;
    QProgressBar* PB;
    // the chart page (windows with a chart)
    QChartView* MMM = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Opt1_0 = nullptr;
    QRadioButton* Opt1_1 = nullptr;

    const QList<QueryCondition*>& conditions() const { return m_conditions; }
    // the conditions as 显示报表 gathers them, from the base condition on
    QueryGather Gather() const;
    // the statement of the report over a gathered condition, and its count
    QString ReportSql(const QueryGather& g) const;
    QString CountSql(const QueryGather& g) const;
    // gathers and writes the report into F1Book1 (and the chart); Empty
    // leaves the sheet as it was; throws on a failed query
    Build BuildReport(const Report::Progress& progress = {});
    const ReportChart& chart() const { return m_chart; }
    bool pieChart() const;

public slots:
    void cmdShowReport_Click();
    void cmdPrintReport_Click();
    void cmdExcel_Click();
    void cmdExit_Click();
    void cmdClearQuery_Click();
    void Opt1_Click();

protected:
    QueryReportWindow(const QString& name, const QString& caption, bool withChart, QWidget* parent);

    // a row of the frame 查询条件, its conditions left to right; the order of
    // the calls is the order in which 显示报表 gathers them unless
    // setGatherOrder() gives another. Returns the row, which the window may hide.
    QWidget* addConditionRow(const QList<QueryCondition*>& row);
    // the order in which 显示报表 gathers the conditions of the rows
    void setGatherOrder(const QList<QueryCondition*>& order);
    // the conditions page's column below the frame (the chart options)
    QVBoxLayout* conditionsColumn() const { return m_column; }
    void setStatement(const QueryReportStatement& statement) { m_statement = statement; }
    void setReportLayout(const QueryReportLayout& layout) { m_layout = layout; }
    const QueryReportLayout& reportLayout() const { return m_layout; }
    // fills the lists and sets the start values; members call it last in
    // their constructor
    void Form_Load();

    // before the rows are read (look-ups the records need, read in bulk; a
    // layout that follows the conditions)
    virtual void beforeRecords(const QueryGather&) {}
    // one row of the result: the cells of columns 2 .. C and the totals' values
    virtual QStringList record(const QSqlQuery& row, QList<Money>& totals) = 0;
    // after the sheet: the chart's title and points (windows with a chart)
    virtual ReportChart buildChart(const QueryGather&) { return {}; }

private:
    void setReportPages(bool on);
    void drawChart();
    void numberBoxLeft(QWidget* old, QWidget* now);

    QString m_caption;
    QList<QueryCondition*> m_conditions;
    QVBoxLayout* m_frameRows;
    QVBoxLayout* m_column;
    QueryReportStatement m_statement;
    QueryReportLayout m_layout;
    ReportChart m_chart;
    bool m_checkingBox = false;
};
