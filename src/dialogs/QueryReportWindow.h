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
// A window with a chart may offer its measures as option buttons (the frame
// 图例选项): each a count or a sum per group with its unit; the option chosen
// when 显示报表 is pressed decides the chart of that build.
//
// The pages with the report are off until a build finds rows and off again
// after a build that finds none; 打印报表 and 导出Excel follow them. The
// window only reads the account set. A close that comes while the window
// builds, prints or exports (the menus close every child window) stops the
// build at its next progress step and closes the window after it.
#pragma once
#include "QueryConditions.h"
#include "QueryReportSheet.h"
#include "ReportSheet.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QCloseEvent;
class QResizeEvent;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class ReportSheetView;

// a row of the frame 查询条件: the labels and controls its conditions placed,
// shown or hidden together (the departure's fields only while 离职 is chosen)
class ConditionRow {
public:
    explicit ConditionRow(ConditionCells cells) : m_cells(std::move(cells)) {}
    const ConditionCells& cells() const { return m_cells; }
    void setVisible(bool visible);
    bool isVisibleTo(const QWidget* ancestor) const;

private:
    ConditionCells m_cells;
};

// the frame 图例方式 with 饼图形 (Opt1_0, chosen at the start) and 组合形 (Opt1_1)
struct ChartTypeFrame {
    QGroupBox* frame;
    QRadioButton* pie;
    QRadioButton* bars;
};
ChartTypeFrame MakeChartTypeFrame(const QString& name, Qt::Orientation orientation, QWidget* parent);
// the view of a report's chart: it only shows, so Tab passes it by and a
// click leaves the focus where it was
QChartView* MakeReportChartView(const QString& name, QWidget* parent);
// the colours of a chart's groups, distinct from each other and clear on
// white; more groups than colours take them again from the first
const QList<QColor>& ChartPalette();
// a chart of a report drawn anew: a pie, or one bar per point, the groups in
// the palette's colours; where every value is whole (a count) the bars' axis
// is marked in whole numbers
QChart* MakeReportChart(const ReportChart& chart, bool pie);
// shows a chart in a view, in place of what it showed before
void ShowReportChart(QChartView* view, const ReportChart& chart, bool pie);

// a figure in the label of a chart point: an aggregate over the report's
// rows, written as read (a count, a sum in its plain digits) or as money
// ("0.00"), and its unit
struct ChartFigure {
    enum class Form { Plain, Money };
    QString aggregate;   // a fixed text: "Count(Number)", "Sum(BuyMoney)"
    QString unit;        // "辆 ", "元 ", "个"
    Form form = Form::Plain;
};

// a measure option of the chart: the option's caption, the chart's title,
// the grouped column and the figures of a point's label, the first of which
// is the point's value. A label is the group, afterGroup, then every figure
// with its unit ("货车 3辆 ", "火车票 12张 3450.00元").
struct ChartMeasure {
    QString caption;
    QString title;
    QString group;                    // a fixed column of the report's tables
    QList<ChartFigure> figures;       // one or more
    QString afterGroup = QStringLiteral(" ");
    // the names of the groups, a statement of key and name read once per
    // build; a group without a name shows its key. Empty: the group itself.
    QString groupNames = {};
    bool orderedByGroup = false;      // the groups in their order, or as the database returns them
};

// where the frame 查询条件 of a window drawn to measure places its rows (in
// twips from the frame's corner): the first row's top and the step to the
// next, the x of the labels and of the first controls of the left and the
// right pair of a row. A pair's controls follow each other at their own
// widths, except that the control after one named in nextAt stands that far
// from its x (an operator list's date 720 on, over its last pixel); a label
// whose text is named in labelAt stands at that x instead.
struct ConditionPlaces {
    int firstRowTop = 0;
    int rowStep = 0;
    std::array<int, 2> labels{};
    std::array<int, 2> controls{};
    QHash<QString, int> labelAt = {};
    QHash<const QWidget*, int> nextAt = {};
};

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

    QTabWidget* SSTab1 = nullptr;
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
    QProgressBar* PB = nullptr;
    // the chart page (windows with a chart)
    QChartView* MMM = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Opt1_0 = nullptr;
    QRadioButton* Opt1_1 = nullptr;
    // the measure options (windows with measures): the frame 图例选项 below
    // the conditions and its buttons Opt_0 …, the first chosen at opening
    QGroupBox* Frame1 = nullptr;
    QList<QRadioButton*> Opt;

    const QList<QueryCondition*>& conditions() const { return m_conditions; }
    // the conditions as 显示报表 gathers them, from the base condition on
    QueryGather Gather() const;
    // the statement of the report over a gathered condition, and its count
    QString ReportSql(const QueryGather& g) const;
    QString CountSql(const QueryGather& g) const;
    // the chart's statement of the chosen measure over a gathered condition
    QString ChartSql(const QueryGather& g) const;
    const QList<ChartMeasure>& chartMeasures() const { return m_measures; }
    // the measure chosen now (0 without measures)
    int chosenMeasure() const;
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
    // setGatherOrder() gives another. The labels of the rows and the fields
    // beside them line up in columns, the last field of a shorter row
    // reaching to the right edge. Returns the row, which the window may hide.
    ConditionRow* addConditionRow(const QList<QueryCondition*>& row);
    // the order in which 显示报表 gathers the conditions of the rows
    void setGatherOrder(const QList<QueryCondition*>& order);
    // the conditions whose lists the opening fills, in the order it fills
    // them, after the lists of the others (in the gather order)
    void setLoadOrder(const QList<QueryCondition*>& order) { m_loadOrder = order; }
    // the conditions page's column below the frame (the chart options)
    // the chart's measures as option buttons, one under the other or side by side
    void setChartMeasures(const QList<ChartMeasure>& measures, Qt::Orientation orientation = Qt::Vertical);
    // what a number box that holds no number says ("请输入数字" unless set)
    void setBadNumberMessage(const QString& text) { m_badNumber = text; }
    // what a failed build says before the error's description
    // ("cmdShowReport_Click的错误为:" unless set)
    void setBuildErrorText(const QString& text) { m_buildError = text; }
    // 清空查询 stands apart from the four buttons above it
    void setGapBeforeClearQuery();
    // the frames of the conditions and of the chart options keep the sizes
    // they are designed at (in twips), the buttons beside them, whatever the
    // window's size (an invalid size for the options: as wide as the
    // conditions, as high as its options need)
    void setFrameSizes(QSize conditions, QSize options);
    // the gap between the frame of the conditions and the chart options
    // below it (twips)
    void setGapBelowConditions(int twips);
    // the conditions at their designed places (a window of designed frame
    // sizes), not lined up in columns
    void setConditionPlaces(const ConditionPlaces& places) { m_places = places; }
    // the chart options one under the other, the first at top and each next
    // step lower (twips from the frame's top)
    void setOptionPlaces(int top, int step);
    void setStatement(const QueryReportStatement& statement) { m_statement = statement; }
    void setReportLayout(const QueryReportLayout& layout) { m_layout = layout; }
    // fills the lists and sets the start values; members call it last in
    // their constructor
    void Form_Load();

    // before the rows are read (look-ups the records need, read in bulk; a
    // layout that follows the conditions)
    virtual void beforeRecords(const QueryGather&) {}
    // one row of the result: the cells of columns 2 .. C and the totals' values
    virtual QStringList record(const QSqlQuery& row, ReportTotals& totals) = 0;
    // after the sheet: the chart's title and points (windows with a chart);
    // by default the chart of the measure chosen when the build began
    virtual ReportChart buildChart(const QueryGather& g);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // the size at which the tab control gets the room its conditions need
    QSize minimumSizeHint() const override;

private:
    void setReportPages(bool on);
    // the tab control the window's outer size less 600 twips wide and 720
    // high, the progress bar below it
    void Form_Resize();
    // the sheet, or the chart and its frame 图例方式, on their page as the
    // tab control's size gives them
    void placeOnPage(QWidget* page);
    void layOutConditions();
    void placeConditions();
    void drawChart();
    void numberBoxLeft(QWidget* old, QWidget* now);
    // a number box that holds no number: told so, and the focus kept in it
    bool refusedNumber(NumberCondition* number);
    QString chartSql(const QueryGather& g, int measure) const;

    QList<QueryCondition*> m_conditions;
    QList<QueryCondition*> m_loadOrder;
    std::vector<std::unique_ptr<ConditionRow>> m_rows;
    QVBoxLayout* m_column;
    QVBoxLayout* m_buttons;
    QueryReportStatement m_statement;
    QueryReportLayout m_layout;
    std::optional<ConditionPlaces> m_places;
    ReportChart m_chart;
    QList<ChartMeasure> m_measures;
    int m_buildMeasure = 0;
    bool m_sheetTouched = false;   // this build has begun to write the sheet
    QString m_badNumber = QStringLiteral("请输入数字");
    QString m_buildError;
    bool m_checkingBox = false;
    QWidget* m_pressedButton = nullptr;   // the button a mouse press focused last
};
