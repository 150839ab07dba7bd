#include "QueryReportWindow.h"

#include "ReportSheetActions.h"
#include "ReportSheetProgress.h"
#include "ReportSheetView.h"
#include "WindowWork.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// a figure as read: its plain digits without trailing zeros ("13", "1200.5")
QString plainFigure(const QVariant& v)
{
    const std::optional<Money> m = Money::fromVariant(v);
    return m ? m->toPlainText() : QString();
}
} // namespace

QueryReportWindow::QueryReportWindow(const QString& name, const QString& caption, bool withChart, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // its size on its own; in the main window it opens to the whole room
    // the window area gives it, so a wide sheet shows without scrolling
    // sideways where the room allows
    resize(TwipsToPixels(14000), TwipsToPixels(7800));
    FillRoomWhenShown(this);

    // the tab control and the progress bar below it follow the window's
    // size (resizeEvent)
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    // a bar without text: the window's edge may cut it
    PB->setTextVisible(false);
    PB->setVisible(false);

    SSTab1_0 = new QWidget(SSTab1);
    SSTab1_0->setObjectName(QStringLiteral("SSTab1_0"));
    auto* page0 = new QHBoxLayout(SSTab1_0);
    m_column = new QVBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("查询条件"), SSTab1_0);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    m_column->addWidget(Frame2);
    page0->addLayout(m_column, 1);
    auto* buttons = m_buttons = new QVBoxLayout;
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

    // the sheet and the chart follow the tab control's size as their pages
    // take it (eventFilter)
    SSTab1_1 = new QWidget(SSTab1);
    SSTab1_1->setObjectName(QStringLiteral("SSTab1_1"));
    F1Book1 = new ReportSheetView(SSTab1_1);
    F1Book1->setObjectName(QStringLiteral("F1Book1"));
    SSTab1->addTab(SSTab1_1, QStringLiteral("报表显示"));
    SSTab1_1->installEventFilter(this);

    if (withChart) {
        SSTab1_2 = new QWidget(SSTab1);
        SSTab1_2->setObjectName(QStringLiteral("SSTab1_2"));
        MMM = MakeReportChartView(QStringLiteral("MMM"), SSTab1_2);
        const ChartTypeFrame types = MakeChartTypeFrame(QStringLiteral("Frame3"), Qt::Horizontal, SSTab1_2);
        Frame3 = types.frame;
        Opt1_0 = types.pie;
        Opt1_1 = types.bars;
        SSTab1->addTab(SSTab1_2, QStringLiteral("图例显示"));
        SSTab1_2->installEventFilter(this);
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

void ConditionRow::setVisible(bool visible)
{
    for (const ConditionCells::Pair& pair : m_cells.pairs()) {
        pair.label->setVisible(visible);
        for (const auto& [control, stretch] : pair.controls)
            control->setVisible(visible);
    }
}

bool ConditionRow::isVisibleTo(const QWidget* ancestor) const
{
    return !m_cells.pairs().isEmpty() && m_cells.pairs().first().label->isVisibleTo(ancestor);
}

ConditionRow* QueryReportWindow::addConditionRow(const QList<QueryCondition*>& row)
{
    // the rows are laid out together once all are there (Form_Load)
    Q_ASSERT(!Frame2->layout());
    ConditionCells cells(Frame2);
    for (QueryCondition* c : row) {
        c->place(cells);
        m_conditions.append(c);
    }
    m_rows.push_back(std::make_unique<ConditionRow>(std::move(cells)));
    return m_rows.back().get();
}

void QueryReportWindow::layOutConditions()
{
    if (m_places) {
        placeConditions();
        return;
    }
    // label, field, label, field …: as many pairs of columns as the longest
    // row has; every field column takes an equal share of the width
    qsizetype pairs = 1;
    for (const auto& row : m_rows)
        pairs = std::max(pairs, row->cells().pairs().size());
    auto* grid = new QGridLayout(Frame2);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const QList<ConditionCells::Pair>& cells = m_rows[r]->cells().pairs();
        for (int k = 0; k < int(cells.size()); ++k) {
            // a gap before the next pair, so that its label stands apart
            // from the field before it
            if (k > 0)
                cells[k].label->setContentsMargins(TwipsToPixels(180), 0, 0, 0);
            grid->addWidget(cells[k].label, r, 2 * k);
            auto* field = new QHBoxLayout;
            field->setContentsMargins(0, 0, 0, 0);
            for (const auto& [control, stretch] : cells[k].controls)
                field->addWidget(control, stretch);
            const int span = k + 1 < cells.size() ? 1 : 2 * int(pairs - k) - 1;
            grid->addLayout(field, r, 2 * k + 1, 1, span);
        }
    }
    for (int k = 0; k < int(pairs); ++k)
        grid->setColumnStretch(2 * k + 1, 1);
    // a frame of its designed size has its rows a box's height apart
    if (Frame2->minimumHeight() == Frame2->maximumHeight())
        grid->setVerticalSpacing(TwipsToPixels(30));
    // the rows at the top of the frame
    grid->setRowStretch(int(m_rows.size()), 1);
}

void QueryReportWindow::placeConditions()
{
    const ConditionPlaces& at = *m_places;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const int top = TwipsToPixels(at.firstRowTop + r * at.rowStep);
        const QList<ConditionCells::Pair>& cells = m_rows[r]->cells().pairs();
        for (int k = 0; k < int(std::min<qsizetype>(cells.size(), 2)); ++k) {
            int x = TwipsToPixels(at.controls[k]);
            int height = 0;
            for (const auto& [control, stretch] : cells[k].controls) {
                control->setParent(Frame2);
                const QSize size(control->minimumWidth() == control->maximumWidth() ? control->maximumWidth()
                                                                                    : control->sizeHint().width(),
                                 control->sizeHint().height());
                control->setGeometry(QRect(QPoint(x, top), size));
                const auto next = at.nextAt.constFind(control);
                x += next != at.nextAt.cend() ? TwipsToPixels(*next) : size.width();
                height = std::max(height, size.height());
            }
            QWidget* label = cells[k].label;
            label->setParent(Frame2);
            const auto* text = qobject_cast<QLabel*>(label);
            const int labelX = TwipsToPixels(text ? at.labelAt.value(text->text(), at.labels[k]) : at.labels[k]);
            label->setGeometry(labelX, top, TwipsToPixels(at.controls[k]) - labelX, height);
        }
    }
}

void QueryReportWindow::setOptionPlaces(int top, int step)
{
    Q_ASSERT(Frame1);
    // each option at its place, as far in from the frame's edge as before
    delete Frame1->layout();
    for (int i = 0; i < Opt.size(); ++i)
        Opt[i]->setGeometry(
            QRect(QPoint(TwipsToPixels(180), TwipsToPixels(top + i * step)), Opt[i]->sizeHint()));
}

void QueryReportWindow::setGatherOrder(const QList<QueryCondition*>& order)
{
    Q_ASSERT(order.size() == m_conditions.size());
    m_conditions = order;
}

void QueryReportWindow::Form_Load()
{
    layOutConditions();
    for (QueryCondition* c : std::as_const(m_conditions))
        if (auto* number = qobject_cast<NumberCondition*>(c); number && number->checkedOnLeave())
            number->box->installEventFilter(this);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        b->installEventFilter(this);
    setReportPages(false);
    try {
        for (QueryCondition* c : m_conditions)
            if (!m_loadOrder.contains(c))
                c->load();
        for (QueryCondition* c : std::as_const(m_loadOrder))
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

QString QueryReportWindow::ChartSql(const QueryGather& g) const { return chartSql(g, chosenMeasure()); }

QString QueryReportWindow::chartSql(const QueryGather& g, int measure) const
{
    if (measure < 0 || measure >= m_measures.size())
        return {};
    const ChartMeasure& m = m_measures[measure];
    QStringList figures;
    for (const ChartFigure& f : m.figures)
        figures << f.aggregate;
    QString sql = QStringLiteral("Select ") + m.group + QLatin1Char(',') + figures.join(QLatin1Char(',')) +
                  QStringLiteral(" From ") + m_statement.from;
    QVariantList unused;
    g.condition.appendTo(sql, unused);
    sql += QStringLiteral(" Group By ") + m.group;
    if (m.orderedByGroup)
        sql += QStringLiteral(" Order By ") + m.group;
    return sql;
}

int QueryReportWindow::chosenMeasure() const
{
    for (int i = 0; i < Opt.size(); ++i)
        if (Opt[i]->isChecked())
            return i;
    return 0;
}

void QueryReportWindow::setChartMeasures(const QList<ChartMeasure>& measures, Qt::Orientation orientation)
{
    Q_ASSERT(!Frame1 && !measures.isEmpty());
    m_measures = measures;
    Frame1 = new QGroupBox(QStringLiteral("图例选项"), SSTab1_0);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                   Frame1);
    for (int i = 0; i < measures.size(); ++i) {
        auto* o = new QRadioButton(measures[i].caption, Frame1);
        o->setObjectName(QStringLiteral("Opt_%1").arg(i));
        options->addWidget(o);
        Opt.append(o);
    }
    Opt.first()->setChecked(true);
    options->addStretch(1);
    m_column->addWidget(Frame1);
}

ReportChart QueryReportWindow::buildChart(const QueryGather& g)
{
    ReportChart chart;
    if (m_buildMeasure >= m_measures.size())
        return chart;
    const ChartMeasure& m = m_measures[m_buildMeasure];
    chart.title = m.title;
    QHash<QString, QString> names;
    if (!m.groupNames.isEmpty())
        Db::forEachRow(m.groupNames, {},
                       [&](const QSqlQuery& q) { names.insert(q.value(0).toString(), TextCell(q.value(1))); });
    Db::forEachRow(chartSql(g, m_buildMeasure), g.condition.values(), [&](const QSqlQuery& q) {
        const QString group = TextCell(q.value(0));
        QString label = names.value(group, group) + m.afterGroup;
        for (int i = 0; i < m.figures.size(); ++i) {
            const QVariant v = q.value(i + 1);
            label += (m.figures[i].form == ChartFigure::Form::Money ? MoneyText(Money::fromVariant(v)) : plainFigure(v)) +
                     m.figures[i].unit;
        }
        // a figure beyond what an amount holds is drawn at its size all the same
        const std::optional<Money> first = Money::fromVariant(q.value(1));
        chart.points.append({label, first ? first->toDouble() : q.value(1).toDouble()});
    });
    return chart;
}

QueryReportWindow::Build QueryReportWindow::BuildReport(const Report::Progress& progress)
{
    const WindowWork work(this);
    const Report::Progress goOn = work.progress(progress);
    // the measure chosen now decides this build's chart
    m_buildMeasure = chosenMeasure();
    m_sheetTouched = false;
    const QueryGather g = Gather();
    const qint64 total = Db::scalar(CountSql(g), g.condition.values()).toLongLong();
    if (total == 0)
        return Build::Empty;
    beforeRecords(g);
    // on one bar: the records written (their columns widened as they come)
    // and the sheet's rows measured, two steps a record, then the chart's
    // statement, a step of its own
    const Report::Stages bar(goOn, {2 * total, MMM ? 1 : 0});
    if (!Report::goOn(bar.part(0), 0, 1))
        return Build::Cancelled;
    QueryReportWriter writer(F1Book1->sheet(), m_layout);
    m_sheetTouched = true;
    writer.begin(total, bar.part(0));
    bool cancelled = false;
    ReportTotals totals;
    Db::forEachRow(ReportSql(g), g.condition.values(), [&](const QSqlQuery& row) {
        totals.resize(0);
        const QStringList cells = record(row, totals);
        cancelled = !writer.addRecord(cells, totals);
        return !cancelled;
    });
    if (cancelled || !writer.finish(g.condStr, Today()))
        return Build::Cancelled;
    if (MMM) {
        m_chart = buildChart(g);
        drawChart();
        Report::goOn(bar.part(1), 1, 1);
    }
    return Build::Rows;
}

void QueryReportWindow::cmdShowReport_Click()
{
    for (QueryCondition* c : std::as_const(m_conditions)) {
        if (QWidget* bad = c->applies() ? c->invalidInput() : nullptr) {
            Ui::msg(m_badNumber, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
            bad->setFocus();
            return;
        }
    }
    const WindowWork work(this);
    try {
        Build result = Build::Cancelled;
        {
            Report::ProgressDialog dialog(this, QStringLiteral("正在生成报表..."));
            const Report::Progress dialogProgress = dialog.progress();
            PB->setValue(0);
            PB->setVisible(true);
            result = BuildReport([&](qint64 done, qint64 total) {
                PB->setMaximum(int(std::min<qint64>(total, INT_MAX)));
                PB->setValue(int(std::min<qint64>(done, INT_MAX)));
                return dialogProgress(done, total);
            });
        }
        // the progress dialog is gone before anything is said: it would
        // otherwise show itself over the message while the message waits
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
        // a sheet half written is never offered for printing; a build that
        // failed before it wrote to the sheet leaves the last report as it was
        if (m_sheetTouched)
            setReportPages(false);
        if (m_buildError.isEmpty())
            Ui::errorMsg(QStringLiteral("cmdShowReport_Click"), e, this);
        else
            Ui::msg(m_buildError + Ui::errorDescription(e), Ui::Icon::Critical, Ui::Buttons::Ok,
                    QStringLiteral("提示"), this);
    }
}

void QueryReportWindow::cmdPrintReport_Click()
{
    // the sheet alone: the chart stays on its page
    const WindowWork work(this);
    Report::printWithQuestion(F1Book1->sheet(), this, QStringLiteral("cmdPrintReport_Click"));
}

void QueryReportWindow::cmdExcel_Click()
{
    const WindowWork work(this);
    Report::exportToExcel(F1Book1->sheet(), this, QStringLiteral("cmdExcel_Click"));
}

void QueryReportWindow::cmdExit_Click() { CloseChildWindow(this); }

void QueryReportWindow::setGapBeforeClearQuery()
{
    m_buttons->insertSpacing(m_buttons->indexOf(cmdClearQuery), TwipsToPixels(360));
}

void QueryReportWindow::setFrameSizes(QSize conditions, QSize options)
{
    Frame2->setFixedSize(TwipsToPixels(conditions.width()), TwipsToPixels(conditions.height()));
    if (Frame1 && options.isValid())
        Frame1->setFixedSize(TwipsToPixels(options.width()), TwipsToPixels(options.height()));
    else if (Frame1)
        Frame1->setFixedWidth(TwipsToPixels(conditions.width()));
    m_column->addStretch(1);
    auto* page = static_cast<QBoxLayout*>(SSTab1_0->layout());
    page->setStretchFactor(m_column, 0);
    page->addStretch(1);
}

void QueryReportWindow::setGapBelowConditions(int twips) { m_column->setSpacing(TwipsToPixels(twips)); }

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

QChartView* MakeReportChartView(const QString& name, QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

const QList<QColor>& ChartPalette()
{
    // each colour as far from the others as the rest allow (in CIELAB), and
    // every one with at least three times white's contrast, so that no bar,
    // slice or legend square fades into the page
    static const QList<QColor> palette = {
        QColor(0x22, 0x66, 0xBB), QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xAA, 0x00), QColor(0x00, 0x00, 0xFF),
        QColor(0xFF, 0x00, 0xAA), QColor(0x44, 0x33, 0x00), QColor(0x00, 0x99, 0x88), QColor(0xCC, 0x77, 0x88),
        QColor(0xCC, 0x77, 0x00), QColor(0x11, 0x00, 0x22), QColor(0x77, 0x11, 0xAA), QColor(0x88, 0x00, 0x00),
        QColor(0x88, 0x99, 0x44), QColor(0xFF, 0x00, 0xFF), QColor(0x77, 0x00, 0x55), QColor(0xFF, 0x33, 0x66),
        QColor(0x55, 0x66, 0x77), QColor(0x00, 0x66, 0xFF), QColor(0xBB, 0x77, 0xCC), QColor(0x00, 0x00, 0x55)};
    return palette;
}

namespace {
// a value axis of whole numbers from 0, at most ten steps of 1, 2 or 5 times
// a power of ten, so that a small count never shows 0.5 people
void markWholeNumbers(QValueAxis* axis, double max)
{
    const double top = std::max(1.0, std::ceil(max));
    const double steps[] = {1, 2, 5};
    double magnitude = 1;
    int k = 0;
    while (top / (steps[k] * magnitude) > 10) {
        if (++k == 3) {
            k = 0;
            magnitude *= 10;
        }
    }
    const double step = steps[k] * magnitude;
    axis->setRange(0, std::ceil(top / step) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(QStringLiteral("%d"));
}
} // namespace

QChart* MakeReportChart(const ReportChart& data, bool pie)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);
    const QList<QColor>& palette = ChartPalette();
    if (pie) {
        auto* series = new QPieSeries(chart);
        for (qsizetype i = 0; i < data.points.size(); ++i) {
            QPieSlice* slice = series->append(data.points[i].label, data.points[i].value);
            slice->setColor(palette[i % palette.size()]);
            slice->setBorderColor(Qt::white);
        }
        chart->addSeries(series);
    } else {
        auto* bars = new QBarSeries(chart);
        bool whole = true;
        double max = 0;
        for (qsizetype i = 0; i < data.points.size(); ++i) {
            const ReportChartPoint& p = data.points[i];
            auto* set = new QBarSet(p.label, bars);
            set->append(p.value);
            set->setColor(palette[i % palette.size()]);
            set->setBorderColor(palette[i % palette.size()]);
            bars->append(set);
            whole = whole && p.value == std::floor(p.value) && p.value >= 0;
            max = std::max(max, p.value);
        }
        chart->addSeries(bars);
        chart->createDefaultAxes();
        // the bars stand in one row of the chart, and the row's label is empty
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
            if (auto* rows = qobject_cast<QBarCategoryAxis*>(axis))
                rows->setCategories({QStringLiteral("")});
        const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
        if (auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first()); axis && whole)
            markWholeNumbers(axis, max);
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

bool QueryReportWindow::refusedNumber(NumberCondition* number)
{
    if (m_checkingBox || IsConditionNumber(number->box->text()))
        return false;
    // the message never starts another check
    m_checkingBox = true;
    Ui::msg(m_badNumber, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    number->box->setFocus();
    m_checkingBox = false;
    return true;
}

namespace {
// the tab control's corner in the window, and the corner of the sheet and the
// chart in the tab control (twips)
constexpr int kTabLeft = 120;
constexpr int kTabTop = 120;
constexpr int kSheetLeft = 240;
constexpr int kSheetTop = 480;
} // namespace

void QueryReportWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void QueryReportWindow::Form_Resize()
{
    // a size that cannot be set is passed over
    if (!SSTab1 || !PB)
        return;
    const QSize outer = OuterSize(this);
    const QSize tab = LessTwips(outer, 600, 720);
    if (!tab.isEmpty())
        SSTab1->setGeometry(QRect(QPoint(TwipsToPixels(kTabLeft), TwipsToPixels(kTabTop)), tab));
    const QSize bar = LessTwips(outer, 45, 600);
    if (!bar.isEmpty())
        PB->setGeometry(0, bar.height(), bar.width(), PB->sizeHint().height());
}

QSize QueryReportWindow::minimumSizeHint() const
{
    if (!SSTab1)
        return QWidget::minimumSizeHint();
    const QSize frame = OuterSize(this) - size();
    return SSTab1->minimumSizeHint() + QSize(TwipsToPixels(600), TwipsToPixels(720)) - frame;
}

void QueryReportWindow::placeOnPage(QWidget* page)
{
    // the tab control's corner in the page's coordinates
    const QPoint corner = -page->mapTo(SSTab1, QPoint());
    const QPoint at = corner + QPoint(TwipsToPixels(kSheetLeft), TwipsToPixels(kSheetTop));
    if (page == SSTab1_1) {
        const QSize sheet = LessTwips(SSTab1->size(), 480, 1120);
        if (!sheet.isEmpty())
            F1Book1->setGeometry(QRect(at, sheet));
        return;
    }
    const QSize chart = LessTwips(SSTab1->size(), 480, 2120);
    if (chart.isEmpty())
        return;
    MMM->setGeometry(QRect(at, chart));
    const int frameTop = TwipsToPixels(PixelsToTwips(chart.height()) + 1020);
    Frame3->setGeometry(at.x(), corner.y() + frameTop, chart.width(), Frame3->sizeHint().height());
}

bool QueryReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == SSTab1_1 || (SSTab1_2 && watched == SSTab1_2)))
        placeOnPage(static_cast<QWidget*>(watched));
    // Tab and Shift+Tab out of a number box are checked before the focus
    // moves, so the focus stays in the box whatever the message box's
    // closing does to the window's activation
    // the button that a mouse press gives the focus (it comes in before the
    // focus change is told)
    if (event->type() == QEvent::FocusIn && qobject_cast<QAbstractButton*>(watched))
        m_pressedButton = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                              ? static_cast<QWidget*>(watched)
                              : nullptr;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            for (QueryCondition* c : std::as_const(m_conditions))
                if (auto* number = qobject_cast<NumberCondition*>(c);
                    number && number->box == watched && number->checkedOnLeave())
                    return refusedNumber(number);
    }
    return QWidget::eventFilter(watched, event);
}

namespace {
// eats the mouse press that moved the focus out of a refused number box onto
// a button: the button never goes down, so no click follows the refusal
class RefusedPress : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        return true;
    }
};
} // namespace

void QueryReportWindow::numberBoxLeft(QWidget* old, QWidget* now)
{
    // checked when the focus moves to another control of this window (a
    // click); 清空查询 and 离开 are never held up
    if (!old || !now || !isAncestorOf(old) || !isAncestorOf(now))
        return;
    if (now == cmdClearQuery || now == cmdExit)
        return;
    for (QueryCondition* c : std::as_const(m_conditions)) {
        auto* number = qobject_cast<NumberCondition*>(c);
        if (!number || number->box != old || !number->checkedOnLeave())
            continue;
        // a button pressed with the mouse does not run its command then
        if (refusedNumber(number) && now == m_pressedButton)
            now->installEventFilter(new RefusedPress(now));
        return;
    }
}
