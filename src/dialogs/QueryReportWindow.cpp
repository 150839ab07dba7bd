#include "QueryReportWindow.h"

#include "ReportSheetActions.h"
#include "ReportSheetProgress.h"
#include "ReportSheetView.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// the bar and the progress dialog move once per so many records
constexpr qint64 kProgressStep = 200;
}

QueryReportWindow::QueryReportWindow(const QString& name, const QString& caption, bool withChart, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(TwipsToPixels(14000), TwipsToPixels(7800));

    auto* outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1, 1);
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setVisible(false);
    outer->addWidget(PB);

    SSTab1_0 = new QWidget(SSTab1);
    SSTab1_0->setObjectName(QStringLiteral("SSTab1_0"));
    auto* page0 = new QHBoxLayout(SSTab1_0);
    m_column = new QVBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("查询条件"), SSTab1_0);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    m_frameRows = new QVBoxLayout(Frame2);
    m_column->addWidget(Frame2);
    page0->addLayout(m_column, 1);
    auto* buttons = new QVBoxLayout;
    cmdShowReport = CommandButton(QStringLiteral("显示报表"), QStringLiteral("cmdShowReport"), SSTab1_0);
    cmdPrintReport = CommandButton(QStringLiteral("打印报表"), QStringLiteral("cmdPrintReport"), SSTab1_0);
    cmdExcel = CommandButton(QStringLiteral("导出Excel"), QStringLiteral("cmdExcel"), SSTab1_0);
    cmdExit = CommandButton(QStringLiteral("离开"), QStringLiteral("cmdExit"), SSTab1_0);
    cmdClearQuery = CommandButton(QStringLiteral("清空查询"), QStringLiteral("cmdClearQuery"), SSTab1_0);
    for (QPushButton* b : {cmdShowReport, cmdPrintReport, cmdExcel, cmdExit, cmdClearQuery})
        buttons->addWidget(b);
    buttons->addStretch(1);
    page0->addLayout(buttons);
    SSTab1->addTab(SSTab1_0, QStringLiteral("条件查询"));

    SSTab1_1 = new QWidget(SSTab1);
    SSTab1_1->setObjectName(QStringLiteral("SSTab1_1"));
    auto* page1 = new QVBoxLayout(SSTab1_1);
    F1Book1 = new ReportSheetView(SSTab1_1);
    F1Book1->setObjectName(QStringLiteral("F1Book1"));
    page1->addWidget(F1Book1);
    SSTab1->addTab(SSTab1_1, QStringLiteral("报表显示"));

    if (withChart) {
        SSTab1_2 = new QWidget(SSTab1);
        SSTab1_2->setObjectName(QStringLiteral("SSTab1_2"));
        auto* page2 = new QVBoxLayout(SSTab1_2);
        MMM = new QChartView(SSTab1_2);
        MMM->setObjectName(QStringLiteral("MMM"));
        MMM->setRenderHint(QPainter::Antialiasing);
        page2->addWidget(MMM, 1);
        const ChartTypeFrame types = MakeChartTypeFrame(QStringLiteral("Frame3"), Qt::Horizontal, SSTab1_2);
        Frame3 = types.frame;
        Opt1_0 = types.pie;
        Opt1_1 = types.bars;
        page2->addWidget(Frame3);
        SSTab1->addTab(SSTab1_2, QStringLiteral("图例显示"));
        connect(Opt1_0, &QRadioButton::clicked, this, &QueryReportWindow::Opt1_Click);
        connect(Opt1_1, &QRadioButton::clicked, this, &QueryReportWindow::Opt1_Click);
    }

    connect(cmdShowReport, &QPushButton::clicked, this, &QueryReportWindow::cmdShowReport_Click);
    connect(cmdPrintReport, &QPushButton::clicked, this, &QueryReportWindow::cmdPrintReport_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &QueryReportWindow::cmdExcel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QueryReportWindow::cmdExit_Click);
    connect(cmdClearQuery, &QPushButton::clicked, this, &QueryReportWindow::cmdClearQuery_Click);
    connect(qApp, &QApplication::focusChanged, this, &QueryReportWindow::numberBoxLeft);
}

QueryReportWindow::~QueryReportWindow()
{
    // the focus leaves the controls as they go: no check then
    disconnect(qApp, &QApplication::focusChanged, this, &QueryReportWindow::numberBoxLeft);
}

QWidget* QueryReportWindow::addConditionRow(const QList<QueryCondition*>& row)
{
    auto* holder = new QWidget(Frame2);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    for (QueryCondition* c : row) {
        c->place(line);
        m_conditions.append(c);
    }
    m_frameRows->addWidget(holder);
    return holder;
}

void QueryReportWindow::setGatherOrder(const QList<QueryCondition*>& order)
{
    Q_ASSERT(order.size() == m_conditions.size());
    m_conditions = order;
}

void QueryReportWindow::Form_Load()
{
    m_frameRows->addStretch(1);
    setReportPages(false);
    try {
        for (QueryCondition* c : m_conditions)
            c->load();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e, this);
    }
    cmdClearQuery_Click();
}

void QueryReportWindow::setReportPages(bool on)
{
    SSTab1->setTabEnabled(1, on);
    if (SSTab1_2)
        SSTab1->setTabEnabled(2, on);
    cmdPrintReport->setEnabled(on);
    cmdExcel->setEnabled(on);
    if (!on)
        SSTab1->setCurrentIndex(0);
}

QueryGather QueryReportWindow::Gather() const
{
    QueryGather g;
    g.condition = m_statement.base;
    for (const QueryCondition* c : m_conditions)
        if (c->applies())
            c->gather(g);
    return g;
}

QString QueryReportWindow::ReportSql(const QueryGather& g) const
{
    QString sql = QStringLiteral("Select ") + m_statement.select + QStringLiteral(" From ") + m_statement.from;
    QVariantList unused;
    g.condition.appendTo(sql, unused);
    return sql + m_statement.order;
}

QString QueryReportWindow::CountSql(const QueryGather& g) const
{
    QString sql = QStringLiteral("Select Count(*) From ") + m_statement.from;
    QVariantList unused;
    g.condition.appendTo(sql, unused);
    return sql;
}

QueryReportWindow::Build QueryReportWindow::BuildReport(const Report::Progress& progress)
{
    const QueryGather g = Gather();
    CondStr = g.condStr;
    const qint64 total = Db::scalar(CountSql(g), g.condition.values()).toLongLong();
    if (total == 0)
        return Build::Empty;
    beforeRecords(g);
    QueryReportWriter writer(F1Book1->sheet(), m_layout);
    writer.begin();
    bool cancelled = false;
    if (!Report::goOn(progress, 0, total))
        return Build::Cancelled;
    Db::forEachRow(ReportSql(g), g.condition.values(), [&](const QSqlQuery& row) {
        QList<Money> totals;
        const QStringList cells = record(row, totals);
        writer.addRecord(cells, totals);
        if (writer.count() % kProgressStep == 0 && !Report::goOn(progress, writer.count(), total)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    if (cancelled)
        return Build::Cancelled;
    writer.finish(g.condStr, Today());
    Report::goOn(progress, total, total);
    if (MMM) {
        m_chart = buildChart(g);
        drawChart();
    }
    return Build::Rows;
}

void QueryReportWindow::cmdShowReport_Click()
{
    for (QueryCondition* c : std::as_const(m_conditions)) {
        if (QWidget* bad = c->applies() ? c->invalidInput() : nullptr) {
            Ui::msg(QStringLiteral("请输入数字"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
            bad->setFocus();
            return;
        }
    }
    try {
        Report::ProgressDialog dialog(this, QStringLiteral("正在生成报表..."));
        const Report::Progress dialogProgress = dialog.progress();
        PB->setValue(0);
        PB->setVisible(true);
        const Build result = BuildReport([&](qint64 done, qint64 total) {
            PB->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            PB->setValue(int(std::min<qint64>(done, INT_MAX)));
            return dialogProgress(done, total);
        });
        PB->setVisible(false);
        switch (result) {
        case Build::Empty:
            setReportPages(false);
            Ui::msg(QStringLiteral("没有检索到符合条件的数据"), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                    QStringLiteral("提示"), this);
            break;
        case Build::Cancelled:
            setReportPages(false);
            break;
        case Build::Rows:
            setReportPages(true);
            SSTab1->setCurrentIndex(1);
            break;
        }
    } catch (const std::exception& e) {
        // a sheet half written is never offered for printing
        setReportPages(false);
        Ui::errorMsg(QStringLiteral("cmdShowReport_Click"), e, this);
    }
}

void QueryReportWindow::cmdPrintReport_Click()
{
    Report::MorePages chartPage;
    if (MMM && SSTab1->isTabEnabled(2) && !m_chart.points.isEmpty()) {
        chartPage = [this](QPainter& painter, QPrinter& printer) {
            // drawn at a size of its own, whatever size the page on screen has
            printer.newPage();
            QGraphicsScene scene;
            QChart* chart = MakeReportChart(m_chart, pieChart());
            scene.addItem(chart);
            const QSizeF drawn(1000, 700);
            chart->resize(drawn);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QSizeF size = drawn.scaled(QSizeF(painter.viewport().size()), Qt::KeepAspectRatio);
            scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), drawn));
        };
    }
    Report::printWithQuestion(F1Book1->sheet(), this, QStringLiteral("cmdPrintReport_Click"), chartPage);
}

void QueryReportWindow::cmdExcel_Click()
{
    Report::exportToExcel(F1Book1->sheet(), this, QStringLiteral("cmdExcel_Click"), m_caption);
}

void QueryReportWindow::cmdExit_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void QueryReportWindow::cmdClearQuery_Click()
{
    for (QueryCondition* c : std::as_const(m_conditions))
        c->clear();
}

bool QueryReportWindow::pieChart() const { return !Opt1_1 || !Opt1_1->isChecked(); }

void QueryReportWindow::Opt1_Click() { drawChart(); }

ChartTypeFrame MakeChartTypeFrame(const QString& name, Qt::Orientation orientation, QWidget* parent)
{
    ChartTypeFrame t;
    t.frame = new QGroupBox(QStringLiteral("图例方式"), parent);
    t.frame->setObjectName(name);
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  t.frame);
    t.pie = new QRadioButton(QStringLiteral("饼图形"), t.frame);
    t.pie->setObjectName(QStringLiteral("Opt1_0"));
    t.bars = new QRadioButton(QStringLiteral("组合形"), t.frame);
    t.bars->setObjectName(QStringLiteral("Opt1_1"));
    t.pie->setChecked(true);
    layout->addWidget(t.pie);
    layout->addWidget(t.bars);
    layout->addStretch(1);
    return t;
}

QChart* MakeReportChart(const ReportChart& data, bool pie)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);
    if (pie) {
        auto* series = new QPieSeries(chart);
        for (const ReportChartPoint& p : data.points)
            series->append(p.label, p.value);
        chart->addSeries(series);
    } else {
        auto* bars = new QBarSeries(chart);
        for (const ReportChartPoint& p : data.points) {
            auto* set = new QBarSet(p.label, bars);
            set->append(p.value);
            bars->append(set);
        }
        chart->addSeries(bars);
        chart->createDefaultAxes();
    }
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

void ShowReportChart(QChartView* view, const ReportChart& chart, bool pie)
{
    QChart* old = view->chart();
    view->setChart(MakeReportChart(chart, pie));
    delete old;
}

void QueryReportWindow::drawChart()
{
    if (MMM)
        ShowReportChart(MMM, m_chart, pieChart());
}

void QueryReportWindow::numberBoxLeft(QWidget* old, QWidget* now)
{
    // checked when the focus moves to another control of this window; 清空查询
    // and 离开 are never held up, and the message never starts another check
    if (m_checkingBox || !old || !now || !isAncestorOf(old) || !isAncestorOf(now))
        return;
    if (now == cmdClearQuery || now == cmdExit)
        return;
    for (QueryCondition* c : std::as_const(m_conditions)) {
        auto* number = qobject_cast<NumberCondition*>(c);
        if (!number || number->box != old || IsNumeric(number->box->text()))
            continue;
        m_checkingBox = true;
        Ui::msg(QStringLiteral("请输入数字"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        number->box->setFocus();
        m_checkingBox = false;
        return;
    }
}
