#include "frmReport3.h"

#include "dialogs/QueryReportWindow.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "widgets/WindowSize.h"
#include "common/mdlDbConn.h"

#include <QChartView>
#include <QGroupBox>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// the options from top to bottom, by breakdown index
const int kScreenOrder[] = {0, 7, 2, 1, 8, 4, 5, 3, 6, 10, 9};

// a statement of one column's groups among the employed employees; every
// row counts, the blank group too
QString grouped(const char* column)
{
    return QStringLiteral("Select %1,Count(*) As A From Employee Where Status=1 Group By %1")
        .arg(QString::fromLatin1(column));
}

struct Group {
    QString value;
    qint64 count;
};

// the blank group first, then numbers in their order, then texts
bool groupBefore(const Group& a, const Group& b)
{
    auto rank = [](const Group& g, double& number) {
        if (g.value.isEmpty())
            return 0;
        bool ok = false;
        number = g.value.toDouble(&ok);
        return ok ? 1 : 2;
    };
    double x = 0, y = 0;
    const int ra = rank(a, x), rb = rank(b, y);
    if (ra != rb)
        return ra < rb;
    if (ra == 1)
        return x < y;
    return a.value < b.value;
}

} // namespace

const QList<HeadCountBreakdown>& HeadCountBreakdowns()
{
    static const QList<HeadCountBreakdown> t = {
        {QStringLiteral("性别"), QStringLiteral("性别图例"), grouped("Sex")},
        {QStringLiteral("民族"), QStringLiteral("民族图例"), grouped("Folk")},
        {QStringLiteral("籍贯"), QStringLiteral("籍贯图例"), grouped("Native")},
        {QStringLiteral("职业状态"), QStringLiteral("职业状态图例"), grouped("Worktype")},
        // by the department's name: departments of one name count together,
        // an employee whose department is gone not at all
        {QStringLiteral("部门"), QStringLiteral("部门图例"),
         QStringLiteral("Select B.Name,Count(*) From Employee E,Branch B Where E.Branch=B.ID And E.Status=1 "
                        "Group By B.Name")},
        {QStringLiteral("职务"), QStringLiteral("职务图例"), grouped("Duty")},
        {QStringLiteral("职业等级"), QStringLiteral("职业等级图例"), grouped("Duty1")},
        {QStringLiteral("婚否"), QStringLiteral("婚否图例"), grouped("Marriage")},
        {QStringLiteral("文化程度"), QStringLiteral("文化程度图例"), grouped("Kultur")},
        {QStringLiteral("员工流动"), QStringLiteral("员工流动图例"),
         QStringLiteral("Select Status,Count(*) As A From Employee Group By Status")},
        {QStringLiteral("工龄"), QStringLiteral("本公司工龄图例"), grouped("Workyear")},
    };
    return t;
}

QString HeadCountLabel(int breakdown, const QString& value, qint64 count)
{
    const QString people = QString::number(count) + QStringLiteral("人  ");
    if (breakdown == 9) {
        if (value == QLatin1String("0"))
            return QStringLiteral("离职 ") + people;
        if (value == QLatin1String("1"))
            return QStringLiteral("在职 ") + people;
        return {};
    }
    if (breakdown == 10)
        return value + QStringLiteral("年 ") + people;
    return value + QLatin1Char(' ') + people;
}

ReportChart HeadCountChart(int breakdown)
{
    const HeadCountBreakdown& b = HeadCountBreakdowns().at(breakdown);
    QList<Group> groups;
    Db::forEachRow(b.sql, {}, [&](const QSqlQuery& q) {
        groups.append({TextCell(q.value(0)), q.value(1).toLongLong()});
    });
    std::stable_sort(groups.begin(), groups.end(), groupBefore);
    ReportChart chart;
    chart.title = b.title;
    for (const Group& g : std::as_const(groups))
        chart.points.append({HeadCountLabel(breakdown, g.value, g.count), double(g.count)});
    return chart;
}

frmReport3::frmReport3(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReport3"));
    setWindowTitle(QStringLiteral("员工档案图例"));
    M = MakeReportChartView(QStringLiteral("M"), this);

    Frame1 = new QGroupBox(QStringLiteral("图例选项"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1);
    const auto& breakdowns = HeadCountBreakdowns();
    for (int i = 0; i < breakdowns.size(); ++i) {
        auto* o = new QRadioButton(breakdowns[i].caption, Frame1);
        o->setObjectName(QStringLiteral("Opt_%1").arg(i));
        Opt.append(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    for (int i : kScreenOrder)
        options->addWidget(Opt[i]);

    const ChartTypeFrame chartTypes = MakeChartTypeFrame(QStringLiteral("Frame2"), Qt::Vertical, this);
    Frame2 = chartTypes.frame;
    Opt1_0 = chartTypes.pie;
    Opt1_1 = chartTypes.bars;
    // the chart and the frames beside it follow the window's size (resizeEvent)
    resize(TwipsToPixels(11000), TwipsToPixels(7000));

    // the tab order follows the screen, 性别 first: the window opens on it
    for (int k = 1; k < int(std::size(kScreenOrder)); ++k)
        setTabOrder(Opt[kScreenOrder[k - 1]], Opt[kScreenOrder[k]]);
    Opt[0]->setFocus();
    connect(Opt1_0, &QRadioButton::clicked, this, &frmReport3::Opt1_Click);
    connect(Opt1_1, &QRadioButton::clicked, this, &frmReport3::Opt1_Click);
    ShowReportChart(M, m_chart, true);
}

void frmReport3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // the chart the window less 2500 × 400 twips; both frames' left edges at
    // the chart's width + 250, the frames as wide as the room beside the
    // chart leaves them, less 120 at the window's edge. A size that cannot be
    // set is passed over.
    const QSize chart = LessTwips(OuterSize(this), 2500, 400);
    if (chart.isEmpty())
        return;
    M->setGeometry(QRect(QPoint(), chart));
    const int left = TwipsToPixels(PixelsToTwips(chart.width()) + 250);
    const int frameWidth = TwipsToPixels(2010);
    Frame1->setGeometry(left, 0, frameWidth, Frame1->sizeHint().height());
    Frame2->setGeometry(left, Frame1->geometry().bottom() + 1 + TwipsToPixels(90), frameWidth, Frame2->sizeHint().height());
}

void frmReport3::Opt_Click(int index)
{
    try {
        m_chart = HeadCountChart(index);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("Opt_Click"), e, this);
        return;
    }
    ShowReportChart(M, m_chart, Opt1_0->isChecked());
}

void frmReport3::Opt1_Click() { ShowReportChart(M, m_chart, Opt1_0->isChecked()); }
