// The query-report window family: its condition kinds, the gathering into one
// bound condition and its readable text, the sheet writer, the page states, 清空查询,
// the number boxes, the chart's measures, palette and axis, a close during a
// build, 打印报表 and 导出Excel; over a small report of its own on the asset
// items.
#include "EditorRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "TextRecorder.h"

#include "assets/frmReport6.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/QueryReportWindow.h"
#include "dialogs/ReportSheetPrinter.h"
#include "dialogs/ReportSheetProgress.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/frmQuery2.h"
#include "dialogs/frmReport2.h"
#include "dialogs/mdlPrint.h"
#include "personnel/frmReport4.h"
#include "vehicles/VehicleReports.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPieSeries>
#include <QPainter>
#include <QPieSlice>
#include <QProgressDialog>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QValueAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <optional>

using Fixture::RecordingUi;
namespace Rows = Fixture::Rows;

namespace {

// three measures: a count per type, money and count per major class (named),
// a plain sum per room written right after the room
QList<ChartMeasure> itemMeasures()
{
    // Only the figure given Money is written as an amount. chartMeasures() tells the two forms
    // apart: the sum per major class reads "1900.50元", while the plain sum per room reads "700元".
    const auto money = ChartFigure::Form::Money;
    // Each measure gives the option's caption, the chart's title, the grouping column, its figures
    // with the text after each, and the text between group and figures. The second also gives a
    // query of ID1 and Name, whose names replace the keys in its labels. The first has no such
    // query, so its label shows the stored key, as in "0 2件 ".
    return {{QStringLiteral("类型"), QStringLiteral("类型图例"), QStringLiteral("Type"),
             {{QStringLiteral("Count(ID)"), QStringLiteral("件 ")}}, QStringLiteral(" "), {}, true},
            {QStringLiteral("金额 — 大类"), QStringLiteral("金额 — 大类图例"), QStringLiteral("ID1"),
             {{QStringLiteral("Sum(BuyMoney)"), QStringLiteral("元 "), money}, {QStringLiteral("Count(ID)"), QStringLiteral("件")}},
             QStringLiteral(" "), QStringLiteral("Select ID1,Name From Dictionary Where Grade=1"), true},
            {QStringLiteral("金额 — 存放位置"), QStringLiteral("金额 — 存放位置"), QStringLiteral("Room"),
             {{QStringLiteral("Sum(BuyMoney)"), QStringLiteral("元")}}, QStringLiteral("："), {}, true}};
}

// a report of the asset items with one condition of each kind; with a chart,
// it offers the three measures above
class ItemReport : public QueryReportWindow {
public:
    explicit ItemReport(bool withChart = false)
        : QueryReportWindow(QStringLiteral("frmTestReport"), QStringLiteral("测试查询"), withChart, nullptr)
    {
        // The tests reach the code box, the name box and lookUp() through this condition. The name
        // goes into the readable text and the code into the condition on ID1: the class 车辆 reads "
        // 资产大类:车辆" and finds A3.
        major = MajorClassChoice(this, {"txtAid1", "txtAname1", "cmdQuery1"}, QStringLiteral(" 资产大类:"),
                                 QStringLiteral("ID1"));
        // ContainsAsTyped takes a typed wildcard as a plain character: "0%" finds the room "100%区"
        // and not "1000区". Its list offers the rooms already stored, three of them after init().
        room = StoredText(this, "cmbRoom", QStringLiteral("存放位置"), QStringLiteral(" 存放位置:"),
                          QStringLiteral("Room"), TextCondition::Match::ContainsAsTyped, QStringLiteral("Dictionary"));
        // An entry's place in the list is the value stored in Type: 消耗品 at index 1 finds A3, which
        // threeItems() stores with Type 1. The list ends in a blank entry at index 2, where it
        // stands when no type is asked for.
        type = new FixedList(this, "cmbType", QStringLiteral("资产类型"), QStringLiteral(" 资产类型:"),
                             QStringLiteral("Type"), {QStringLiteral("固定资产"), QStringLiteral("消耗品")});
        // The last argument says whether the box takes decimals. With false the point is not taken
        // from the keyboard, with true the first point is; numberKeys() types into both.
        number = new NumberCondition(this, "cmbBs0", "txtBuyNumber", QStringLiteral("购买数量"),
                                     QStringLiteral(" 购买数量"), QStringLiteral("BuyNumber"), false);
        price = new NumberCondition(this, "cmbBs1", "txtBuyPrice", QStringLiteral("购买单价"),
                                    QStringLiteral(" 购买单价"), QStringLiteral("BuyPrice"), true);
        // C1 and C2 are the check boxes of the two ends, DTP1 and DTP2 the date boxes. A click on
        // one check box switches both, and the range counts only when both are checked.
        date = new DateRange(this, {"C1", "C2", "DTP1", "DTP2"}, QStringLiteral("购买开始时间"),
                             QStringLiteral("购买结束时间"), QStringLiteral(" 购买时间:"), QStringLiteral("BuyDate"));
        // The rows keep the order in which the conditions were made, and the readable text has its
        // parts in that order too: the type stands before the price in " 资产类型:固定资产 购买单价<=100.0".
        addConditionRow({major, room, type});
        addConditionRow({number, price});
        addConditionRow({date});
        holder = new NameCondition(this, {"txtMan", "cmdQuery"}, QStringLiteral("借 用 人"), QStringLiteral(" 借用人:"),
                                   QStringLiteral("Man"), TextCondition::Match::Contains, NameCondition::Picker::Names);
        addConditionRow({holder});
        // record() reads the columns by position, so their order here and the indexes 0 to 3 there
        // must change together. Grade=4 picks the items out of Dictionary, which also holds the
        // major classes as Grade=1.
        setStatement({QStringLiteral("ID,Name,BuyNumber,BuyMoney"), QStringLiteral("Dictionary"),
                      SqlCondition(QStringLiteral("Grade=4")), QStringLiteral(" Order By XID")});
        // Column 1 of the sheet is 序号, so the first column given here is sheet column 2. The
        // numbers after the list are sheet columns: the report's time stands in 4, the label 总计:
        // in 3, and the totals in 4 as a count and in 5 as money. sheetLayout() checks these
        // places.
        setReportLayout({QStringLiteral("测试查询"),
                         {{QStringLiteral("资产编号"), 4000},
                          {QStringLiteral("资产名称"), 5000},
                          {QStringLiteral("购买数量"), 3000, false, true},
                          {QStringLiteral("购买金额"), 3500, true}},
                         4,
                         3,
                         {{4, false}, {5, true, true}}});
        if (withChart)
            setChartMeasures(itemMeasures());
        // Form_Load() comes last, when the conditions, the statement, the layout and the measures
        // are in place. The start values are there once the constructor is done:
        // startValuesAndClearing() reads them from a window it never shows.
        Form_Load();
    }
    // Replaces the default 请输入数字, both for a box that is left with a bad number and for 显示报表.
    void badNumberSays(const QString& text) { setBadNumberMessage(text); }
    void buildErrorSays(const QString& text) { setBuildErrorText(text); }
    int failAtRecord = 0;   // the record whose reading fails (0: none)
    // Counts records only while failAtRecord is set and is not put back between builds. After a
    // build that failed at record 2 it stays at 2, so a later failure in the same window would
    // need a higher number.
    int m_records = 0;
    // Gives the texts of one record, one for each column of the layout and without the running
    // number. The totals are this record's own share, in the order of the layout's totals; the sum
    // over the records is made by the base.
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override
    {
        // With failAtRecord = 2 the first record is returned and the second throws, so the build
        // breaks off when part of the sheet is already written. The order of the two tests
        // matters: while failAtRecord is 0 nothing is counted.
        if (failAtRecord > 0 && ++m_records == failAtRecord)
            throw std::runtime_error("记录读取失败");
        // The quantity is taken as a whole number, and a null one reads as 0. A null amount adds a
        // zero Money to the total, while its cell comes from MoneyCell(), which shows the bare ￥
        // for null.
        totals = {*Money::fromWhole(row.value(2).toLongLong()), Money::fromVariant(row.value(3)).value_or(Money())};
        return {TextCell(row.value(0)), TextCell(row.value(1)), TextCell(row.value(2)), MoneyCell(row.value(3))};
    }
    // the asset numbers the gathered condition finds, in order
    QStringList found() const
    {
        // One gathering supplies both the statement and its bound values, so the placeholders and
        // the values fit each other. No sheet is built, which lets a test check what a condition
        // finds apart from how it is shown.
        const QueryGather g = Gather();
        QStringList ids;
        for (const QSqlRecord& r : Db::rows(ReportSql(g), g.condition.values()))
            ids << Db::text(r, QStringLiteral("ID"));
        return ids;
    }
    CodedChoice* major;
    TextCondition* room;
    FixedList* type;
    NumberCondition* number;
    NumberCondition* price;
    DateRange* date;
    NameCondition* holder;
};

// a report with a list of quantities and the three ways of matching a typed
// room: contains literally, contains with wildcards, equals
class ListReport : public QueryReportWindow {
public:
    explicit ListReport(NumberListCondition::OnClear onClear = NumberListCondition::OnClear::Reset)
        : QueryReportWindow(QStringLiteral("frmListReport"), QStringLiteral("列表查询"), false, nullptr)
    {
        // The list runs from 1 to 20 and starts at the 7 the function returns, which is also A1's
        // quantity. onClear decides whether 清空查询 goes back to that 7 or leaves the chosen number.
        quantity = new NumberListCondition(this, "cmbBs0", "cmbNumber", QStringLiteral("购买数量"),
                                           QStringLiteral(" 购买数量"), QStringLiteral("BuyNumber"), 1, 20,
                                           [] { return qint64(7); }, onClear);
        // The three boxes share their caption, their label and the column Room and differ only in
        // name and way of matching, so a different result for the same typed text comes from the
        // matching alone.
        auto room = [this](const char* box, TextCondition::Match match) {
            return new TextCondition(this, box, QStringLiteral("存放位置"), QStringLiteral(" 存放位置:"),
                                     QStringLiteral("Room"), match);
        };
        literal = room("txtRoom", TextCondition::Match::ContainsAsTyped);
        wildcards = room("txtRoom1", TextCondition::Match::Contains);
        exact = room("txtRoom2", TextCondition::Match::Equals);
        addConditionRow({quantity});
        addConditionRow({literal, wildcards, exact});
        setStatement({QStringLiteral("ID"), QStringLiteral("Dictionary"), SqlCondition(QStringLiteral("Grade=4")),
                      QStringLiteral(" Order By XID")});
        // A single column at sheet column 2, where the report's time stands too. The 0 with an
        // empty list means a sheet without a totals row, and record() accordingly leaves its
        // totals untouched.
        setReportLayout({QStringLiteral("列表查询"), {{QStringLiteral("资产编号"), 4000}}, 2, 0, {}});
        Form_Load();
    }
    QStringList record(const QSqlQuery& row, ReportTotals&) override { return {TextCell(row.value(0))}; }
    QStringList found() const
    {
        const QueryGather g = Gather();
        QStringList ids;
        for (const QSqlRecord& r : Db::rows(ReportSql(g), g.condition.values()))
            ids << Db::text(r, QStringLiteral("ID"));
        return ids;
    }
    NumberListCondition* quantity;
    TextCondition* literal;
    TextCondition* wildcards;
    TextCondition* exact;
};

// three items: A1 7 at 2024-01-10 in "仓库'1", A2 12 at 2024-03-07 in
// "100%区", A3 (consumable) 3 at 2024-05-01 in "1000区"
void threeItems()
{
    // The classes are made from the top down, since a minor class takes the code of its major
    // class and an item that of its minor class. A1 and A2 come under 办公设备 and A3 under 车辆, so a
    // condition on the major class can tell them apart.
    const QString office = Rows::majorClass({.name = QStringLiteral("办公设备")});
    const QString cars = Rows::majorClass({.name = QStringLiteral("车辆")});
    const QString pcs = Rows::minorClass({.id1 = office, .name = QStringLiteral("电脑类")});
    const QString vans = Rows::minorClass({.id1 = cars, .name = QStringLiteral("货车")});
    // The amounts are passed as text, so that 1200.5 is stored as written and not by way of a
    // double. The rooms hold Chinese and are read as UTF-8, unlike the plain ids. Every item has
    // the price 100, which numberTexts() relies on to choose its operator.
    auto item = [](const QString& id2, const char* id, int type, int number, const char* money, QDate date,
                   const char* room) {
        Rows::item({.id2 = id2, .id = QString::fromLatin1(id), .name = QStringLiteral("物品") + QString::fromLatin1(id),
                    .type = type,
                    .more = {{QStringLiteral("BuyNumber"), number}, {QStringLiteral("BuyMoney"), QString::fromLatin1(money)},
                             {QStringLiteral("BuyPrice"), 100}, {QStringLiteral("BuyDate"), date},
                             {QStringLiteral("Room"), QString::fromUtf8(room)}}});
    };
    // The values are picked to separate the cases. The quote in A1's room shows that a typed text
    // is bound and does not break the statement; "100%区" and "1000区" tell a literal percent sign
    // from a wildcard; A2's date is the day the test clock shows, so a range up to today must
    // include its last day.
    item(pcs, "A1", 0, 7, "700", QDate(2024, 1, 10), "仓库'1");
    item(pcs, "A2", 0, 12, "1200.5", QDate(2024, 3, 7), "100%区");
    item(vans, "A3", 1, 3, "300", QDate(2024, 5, 1), "1000区");
}

// the items doubled until there are at least n
void manyItems(int n)
{
    // Each round copies every item, so three become 6, 12, 24 and so on: asked for 500 it stops at
    // 768, for 2000 at 3072. The round's number is added to ID and ID3 so that copies stay
    // distinct, as with A1, A1-0, A1-1 and A1-0-1. Types, rooms and dates are not copied.
    Db::Transaction t;
    for (int round = 0; Db::scalar(QStringLiteral("Select Count(*) From Dictionary Where Grade=4")).toInt() < n; ++round)
        Db::exec(QStringLiteral("Insert Into Dictionary (Grade,ID1,ID2,ID3,ID,Name,BuyNumber,BuyMoney) "
                                "Select Grade,ID1,ID2,ID3 || ?,ID || ?,Name,BuyNumber,BuyMoney From Dictionary "
                                "Where Grade=4"),
                 {QStringLiteral("-%1").arg(round), QStringLiteral("-%1").arg(round)});
    t.commit();
}

// a cell's font as a clerk names it: "宋体 12 bold", "Arial 10"
QString fontText(const QString& name, double size, bool bold)
{
    // arg() writes a double without trailing zeros, so a size of 12.0 becomes "12" and can be
    // compared with the names in sheetFonts_data().
    return QStringLiteral("%1 %2%3").arg(name).arg(size).arg(bold ? QStringLiteral(" bold") : QString());
}

// beside the sample company, a record for every query report: a purchase,
// a scrapping and a repair of A001, a vehicle with a cost, a trip, a policy
// and a repair, and one row of each office register
void oneRecordOfEachReport()
{
    // sheetFonts() opens each of its windows without any condition and expects record number 1 in
    // row 4. A window whose table is empty would only say that nothing was found and stay on its
    // first page, so a new query report needs its record here.
    Rows::sampleCompany();
    for (const char* table : {"Procure", "Bad", "Maintain"})
        Rows::movement({.table = QString::fromLatin1(table), .asset = QStringLiteral("A001"), .price = 250});
    Rows::vehicle({.brand = QStringLiteral("丰田"), .type = QStringLiteral("小轿车"), .buyPrice = 238000});
    for (const char* table : {"CarFee", "CarUse", "CarInsurance", "CarMaintain"})
        Rows::vehicleRecord({.table = QString::fromLatin1(table), .type = QStringLiteral("其他"), .money = 300});
    Rows::ticket({});
    Rows::visit({});
    Rows::telFee({});
    Rows::mail({});
    Rows::reimbursement({});
    Rows::contact({});
}

// the contrast of a colour against white and its distance from another in CIELAB
double linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double contrastOnWhite(const QColor& c)
{
    // linear() undoes the sRGB curve, and the weighted sum is the relative luminance, 0 for black
    // and 1 for white. White gives the 1.05 above the line. The contrast runs from 1 for white to
    // 21 for black, and the 3 that chartPalette() asks for means a luminance of 0.30 at most.
    const double luminance = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    return 1.05 / (luminance + 0.05);
}
std::array<double, 3> lab(const QColor& c)
{
    // The colour goes from linear RGB to XYZ, with x and z divided by those of the D65 white
    // point, and from there to L, a and b. White comes out at L = 100 with a and b near 0.
    const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Near black the cube root gives way to a straight line that meets it at 0.008856, where both
    // are about 0.207. For black it gives 16/116, so that L = 116 * 16/116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double labDistance(const QColor& a, const QColor& b)
{
    // The straight distance in L, a and b. chartPalette() demands 30 between any two colours of
    // the palette.
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// the values each progress bar shows while this lives, as (value, maximum):
// the bar of every progress dialog from its first showing, and bars given
class BarValues : public QObject {
public:
    using Values = QList<std::pair<int, int>>;
    // A filter on the application sees the events of all its widgets, so dialogs are found without
    // being handed over. The object has to be made before the work starts, since a dialog is
    // noticed by its Show event.
    BarValues() { qApp->installEventFilter(this); }
    ~BarValues() override { qApp->removeEventFilter(this); }
    void watch(QProgressBar* bar)
    {
        // A dialog may be shown more than once and a null bar may come from a dialog without one.
        // Neither adds a list, and a bar watched already keeps the one it has.
        if (!bar || m_bars.contains(bar))
            return;
        // The lambda holds the place in the list and not a reference to the entry, because values
        // can move its entries when another bar is added. The first pair is what the bar shows at
        // this moment; each later pair takes the maximum as it is when the value changes.
        const qsizetype index = m_bars.size();
        m_bars.append(bar);
        values.append(Values{{bar->value(), bar->maximum()}});
        connect(bar, &QProgressBar::valueChanged, this, [this, bar, index](int value) {
            values[index].append({value, bar->maximum()});
        });
    }
    QList<Values> values;   // of each bar watched

    // what is wrong with a bar's values: one lower than the one before (as a
    // share of its maximum), or a last one short of the maximum
    static QString fault(const Values& v)
    {
        // Two shares are compared by multiplying crosswise, which needs no division and allows for
        // a maximum that changes between them. From 50/100 to 60/200 the value grows, yet 60 * 100
        // is less than 50 * 200, so it counts as a step back. Equal shares pass. qint64 keeps the
        // products from overflowing an int.
        for (qsizetype i = 1; i < v.size(); ++i)
            if (qint64(v[i].first) * v[i - 1].second < qint64(v[i - 1].first) * v[i].second)
                return QStringLiteral("back from %1/%2 to %3/%4").arg(v[i - 1].first).arg(v[i - 1].second).arg(v[i].first).arg(v[i].second);
        // A bar must end exactly at its maximum. An empty list is a fault as well and is told as
        // "ends at -1/-1".
        if (v.isEmpty() || v.back().first != v.back().second)
            return QStringLiteral("ends at %1/%2").arg(v.isEmpty() ? -1 : v.back().first).arg(v.isEmpty() ? -1 : v.back().second);
        return {};
    }

protected:
    // Only looks on: false lets each event go on to its widget. The bar is searched for when the
    // dialog is shown, as a child of the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* d = qobject_cast<QProgressDialog*>(watched))
                watch(d->findChild<QProgressBar*>());
        return false;
    }

private:
    // In the same order as values: the bar at place i has its pairs in values[i].
    QList<QProgressBar*> m_bars;
};

} // namespace

// Each test works on an account set of its own, opened and filled by init() and closed by
// cleanup(), so it may drop tables or rename columns freely. Messages go to the recording ui,
// where a test reads them and queues its answers and file names.
class TestQueryReport : public Fixture::AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // The fixed clock is what the expected dates rest on: the range from 2024-01-01 to
        // 2024-03-07, the report's time and the last listed year 2025. The set must be open before
        // threeItems() writes into it, and UnitName is the first part of each sheet's title.
        openSet(QDateTime(QDate(2024, 3, 7), QTime(9, 30)), Login::Later);
        UnitName = QStringLiteral("测试公司");
        threeItems();
    }
    void cleanup()
    {
        // Also runs after the tests that closed the set themselves to start an EditorRun, so a
        // second call must be harmless.
        closeSet();
    }

    void numberTest_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("condition");
        QTest::addColumn<double>("bound");
        // "007" is bound as the number 7 although the readable text keeps it as typed. A blank
        // operator gives no condition whatever the box holds, while the start value 0 does count
        // once an operator is chosen.
        QTest::newRow("leading zeros") << ">=" << "007" << true << 7.0;
        QTest::newRow("blank operator") << "" << "5" << false << 0.0;
        QTest::newRow("start value") << ">" << "0" << true << 0.0;
        QTest::newRow("decimal") << "<" << "12.50" << true << 12.5;
    }
    void numberTest()
    {
        QFETCH(QString, op);
        QFETCH(QString, typed);
        QFETCH(bool, condition);
        QFETCH(double, bound);
        // An empty optional means that the box asks for nothing. That differs from a bad number or
        // operator, which throws.
        const auto test = NumberTest(QStringLiteral("BuyNumber"), op, typed);
        QCOMPARE(test.has_value(), condition);
        if (condition) {
            QVERIFY(test->sql().startsWith(QStringLiteral("BuyNumber ") + op + QLatin1Char(' ')));
            // The number travels as a bound double, and the typed text must not appear in the
            // statement. The row with 0 is left out of that second check.
            QCOMPARE(test->values(), QVariantList({bound}));
            QVERIFY(!test->sql().contains(typed) || typed == QStringLiteral("0"));
        }
    }

    void numberTestRefuses()
    {
        // only the fixed operators reach the statement, only numbers are bound
        QVERIFY_THROWS_EXCEPTION(DbError, NumberTest(QStringLiteral("BuyNumber"), QStringLiteral("<>"), QStringLiteral("1")));
        // An operator that carries more SQL behind a valid sign is refused as a whole, just like
        // "<>", which is an operator but not one of those allowed.
        QVERIFY_THROWS_EXCEPTION(DbError, NumberTest(QStringLiteral("BuyNumber"), QStringLiteral("=1 Or 1"), QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(DbError, NumberTest(QStringLiteral("BuyNumber"), QStringLiteral("="), QStringLiteral("1;")));
    }

    void gathering_data()
    {
        // setup names a case of the switch in gathering(). condStr is the text the user reads,
        // with the number as typed, and ids are the items the bound condition really finds, so a
        // row fails if the two drift apart.
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("condStr");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("nothing") << 0 << "" << QStringList{"A1", "A2", "A3"};
        // The text keeps "007" while the comparison uses 7, so A1 with 7 and A2 with 12 are found
        // and A3 with 3 is not.
        QTest::newRow("007 >=") << 1 << " 购买数量>=007" << QStringList{"A1", "A2"};
        QTest::newRow("blank operator") << 2 << "" << QStringList{"A1", "A2", "A3"};
        QTest::newRow("operator with 0") << 3 << " 购买数量>0" << QStringList{"A1", "A2", "A3"};
        // Both ends belong to the range: A2 was bought on 2024-03-07 itself and is found. A3 from
        // May is outside.
        QTest::newRow("both dates") << 4 << " 购买时间:2024-01-01 至 2024-03-07" << QStringList{"A1", "A2"};
        QTest::newRow("one date box") << 5 << "" << QStringList{"A1", "A2", "A3"};
        QTest::newRow("quote") << 6 << " 存放位置:'" << QStringList{"A1"};
        QTest::newRow("percent") << 7 << " 存放位置:0%" << QStringList{"A2"};
        QTest::newRow("fixed list") << 8 << " 资产类型:消耗品" << QStringList{"A3"};
        QTest::newRow("price and type") << 9 << " 资产类型:固定资产 购买单价<=100.0" << QStringList{"A1", "A2"};
        // A range with its ends the wrong way round is neither turned about nor refused. It is
        // gathered as entered and finds nothing.
        QTest::newRow("reversed dates") << 10 << " 购买时间:2024-03-07 至 2024-01-01" << QStringList{};
        QTest::newRow("major class") << 11 << " 资产大类:车辆" << QStringList{"A3"};
        // the quantities 1 and 1000: the separator is read whole
        QTest::newRow("thousands") << 12 << " 购买数量=1,000" << QStringList{"A2"};
    }
    void gathering()
    {
        QFETCH(int, setup);
        QFETCH(QString, condStr);
        QFETCH(QStringList, ids);
        ItemReport w;
        switch (setup) {
        case 1: w.number->op->setCurrentText(QStringLiteral(">=")); w.number->box->setText(QStringLiteral("007")); break;
        case 2: w.number->box->setText(QStringLiteral("5")); break;
        case 3: w.number->op->setCurrentText(QStringLiteral(">")); break;
        // click() goes through the coupling and checks both boxes, while setChecked() in the next
        // case sends no clicked signal and leaves the other box unchecked. That is how a range
        // with one end is made, and it counts as no condition.
        case 4: w.date->check1->click(); break;
        case 5: w.date->check1->setChecked(true); break;
        case 6: w.room->combo->setEditText(QStringLiteral("'")); break;
        case 7: w.room->combo->setEditText(QStringLiteral("0%")); break;
        case 8: w.type->combo->setCurrentIndex(1); break;
        case 9:
            w.type->combo->setCurrentIndex(0);
            w.price->op->setCurrentText(QStringLiteral("<="));
            w.price->box->setText(QStringLiteral("100.0"));
            break;
        // The dates are set before the click on the second check box, which checks the first one
        // as well.
        case 10:
            w.date->from->setDate(QDate(2024, 3, 7));
            w.date->to->setDate(QDate(2024, 1, 1));
            w.date->check2->click();
            break;
        case 11:
            // The code is read back by the name because it is given out when the class is made.
            // lookUp() then fills in the name that the readable text shows.
            w.major->code->setText(Db::scalar(QStringLiteral("Select ID1 From Dictionary Where Grade=1 And Name=?"),
                                              {QStringLiteral("车辆")}).toString());
            w.major->lookUp();
            break;
        case 12:
            // If "1,000" were cut at the comma, the condition would be =1 and find A1. With the
            // quantities 1 and 1000 the two readings give different items.
            Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=1 Where ID='A1'"));
            Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=1000 Where ID='A2'"));
            w.number->op->setCurrentText(QStringLiteral("="));
            w.number->box->setText(QStringLiteral("1,000"));
            break;
        default: break;
        }
        QCOMPARE(w.Gather().condStr, condStr);
        QCOMPARE(w.found(), ids);
    }

    void numberListAndLiteralText_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("box");   // 0 literal, 1 wildcards, 2 exact
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("condStr");
        QTest::addColumn<QStringList>("ids");
        // The quantity list always shows a number, so the operator alone decides whether it
        // counts. Here 3 is chosen without an operator and all three items are found.
        QTest::newRow("a number without operator") << "" << "3" << 0 << "" << "" << QStringList{"A1", "A2", "A3"};
        QTest::newRow("at most the start number") << "<=" << "7" << 0 << "" << " 购买数量<=7" << QStringList{"A1", "A3"};
        QTest::newRow("a chosen number") << "=" << "12" << 0 << "" << " 购买数量=12" << QStringList{"A2"};
        QTest::newRow("underscore literal") << "" << "7" << 0 << "0_" << " 存放位置:0_" << QStringList{};
        // With wildcards "0_" means a 0 followed by some character, which both "100%区" and "1000区"
        // contain. Taken literally, as in the row before, it needs an underscore and finds
        // nothing.
        QTest::newRow("underscore wildcard") << "" << "7" << 1 << "0_" << " 存放位置:0_" << QStringList{"A2", "A3"};
        QTest::newRow("percent literal") << "" << "7" << 0 << "0%" << " 存放位置:0%" << QStringList{"A2"};
        QTest::newRow("quote literal") << "" << "7" << 0 << "'" << " 存放位置:'" << QStringList{"A1"};
        QTest::newRow("exact with quote") << "" << "7" << 2 << "仓库'1" << " 存放位置:仓库'1" << QStringList{"A1"};
        QTest::newRow("exact, a part") << "" << "7" << 2 << "仓库" << " 存放位置:仓库" << QStringList{};
        // Equals takes the percent sign as a character and the text as the whole room, so "100%"
        // does not find "100%区".
        QTest::newRow("exact, percent") << "" << "7" << 2 << "100%" << " 存放位置:100%" << QStringList{};
        QTest::newRow("both") << ">" << "5" << 0 << "区" << " 购买数量>5 存放位置:区" << QStringList{"A2"};
    }
    void numberListAndLiteralText()
    {
        QFETCH(QString, op);
        QFETCH(QString, number);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, condStr);
        QFETCH(QStringList, ids);
        ListReport w;
        w.quantity->op->setCurrentText(op);
        w.quantity->list->setCurrentText(number);
        // On a box that takes no typing, setCurrentText() does nothing when the text is not in the
        // list. This check catches a row whose number the list does not offer, which would
        // otherwise be tested with the start number 7.
        QCOMPARE(w.quantity->list->currentText(), number);
        // Indexed by the box column of the data, so the order must stay literal, wildcards, exact.
        const std::array<TextCondition*, 3> boxes = {w.literal, w.wildcards, w.exact};
        boxes[size_t(box)]->box->setText(typed);
        QCOMPARE(w.Gather().condStr, condStr);
        QCOMPARE(w.found(), ids);
    }

    void numberListClearing()
    {
        // the list shows its start number, takes no typing and always shows one
        ListReport reset;
        // The numbers 1 to 20, standing at the start value 7 and not at the first entry.
        QCOMPARE(reset.quantity->list->count(), 20);
        QCOMPARE(reset.quantity->list->currentText(), QStringLiteral("7"));
        QVERIFY(!reset.quantity->list->isEditable());
        QCOMPARE(reset.quantity->op->currentText(), QString());
        reset.quantity->op->setCurrentText(QStringLiteral(">"));
        reset.quantity->list->setCurrentText(QStringLiteral("15"));
        // 清空查询 puts the operator back to blank and the list back to 7 from 15. The second window,
        // made with Keep, blanks its operator too but stays at 15.
        reset.cmdClearQuery->click();
        QCOMPARE(reset.quantity->op->currentText(), QString());
        QCOMPARE(reset.quantity->list->currentText(), QStringLiteral("7"));
        // or keeps the number the user chose
        ListReport kept(NumberListCondition::OnClear::Keep);
        kept.quantity->op->setCurrentText(QStringLiteral(">"));
        kept.quantity->list->setCurrentText(QStringLiteral("15"));
        kept.cmdClearQuery->click();
        QCOMPARE(kept.quantity->op->currentText(), QString());
        QCOMPARE(kept.quantity->list->currentText(), QStringLiteral("15"));
        // The kept 15 asks for nothing, since the operator is blank again.
        QCOMPARE(kept.Gather().condStr, QString());
        // a year list runs from 2006 to the year after this one
        QCOMPARE(FirstListedYear(), 2006);
        // The year after the one on the test clock, 2024 + 1.
        QCOMPARE(LastListedYear(), 2025);
    }

    void startValuesAndClearing()
    {
        ItemReport w;
        QCOMPARE(w.room->combo->count(), 3);   // the stored rooms, no empty one
        // The two types and the blank entry behind them, at index 2.
        QCOMPARE(w.type->combo->count(), 3);
        QCOMPARE(w.type->combo->currentIndex(), 2);
        QCOMPARE(w.type->combo->currentText(), QString());
        QCOMPARE(w.number->op->currentText(), QString());
        QCOMPARE(w.number->box->text(), QStringLiteral("0"));
        // The range starts at the first day of the current year and ends today, by the clock set
        // in init().
        QCOMPARE(w.date->from->date(), QDate(2024, 1, 1));
        QCOMPARE(w.date->to->date(), QDate(2024, 3, 7));
        // The code is for the program only, and the name can't be typed: a class gets into the
        // boxes by its code through lookUp(), which keeps the two in step.
        QVERIFY(w.major->code->isHidden());
        QVERIFY(w.major->name->isReadOnly());
        QVERIFY(!w.room->combo->lineEdit()->isReadOnly());
        QVERIFY(!w.type->combo->isEditable());

        // "1A" is the code that the first major class of threeItems() received, 办公设备.
        w.major->code->setText(QStringLiteral("1A"));
        w.major->lookUp();
        QCOMPARE(w.major->name->text(), QStringLiteral("办公设备"));
        w.room->combo->setEditText(QStringLiteral("仓"));
        w.type->combo->setCurrentIndex(0);
        w.number->op->setCurrentIndex(3);
        w.number->box->setText(QStringLiteral("9"));
        w.date->check1->click();
        w.date->from->setDate(QDate(2020, 5, 5));
        // Every condition that was changed above goes back to its own start value: texts to empty,
        // the type to its blank entry, the number to 0, the first date from 2020-05-05 to
        // 2024-01-01. Nothing is then left for Gather() to describe.
        w.cmdClearQuery->click();
        QCOMPARE(w.major->code->text(), QString());
        QCOMPARE(w.major->name->text(), QString());
        QCOMPARE(w.room->combo->currentText(), QString());
        QCOMPARE(w.type->combo->currentIndex(), 2);
        QCOMPARE(w.number->op->currentIndex(), 0);
        QCOMPARE(w.number->box->text(), QStringLiteral("0"));
        QVERIFY(!w.date->check1->isChecked() && !w.date->check2->isChecked());
        QCOMPARE(w.date->from->date(), QDate(2024, 1, 1));
        QCOMPARE(w.Gather().condStr, QString());
    }

    void coupledDateBoxes()
    {
        ItemReport w;
        // Either box switches both, in both directions: the second one checks the pair here, and
        // the first one unchecks it below.
        w.date->check2->click();
        QVERIFY(w.date->check1->isChecked() && w.date->check2->isChecked());
        w.date->check1->click();
        QVERIFY(!w.date->check1->isChecked() && !w.date->check2->isChecked());
    }

    // the quantity box takes the keys of a whole number, the price box those
    // of a number with decimals; a text there is selected, as Tab selects it
    void numberKeys_data()
    {
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The quantity drops the letter, the point and the minus, and "1a.2-3" leaves 123. The
        // price keeps the first point but not the second: "1a.2.5-" leaves 1.25.
        QTest::newRow("quantity") << false << "" << "1a.2-3" << "123";
        QTest::newRow("price") << true << "" << "1a.2.5-" << "1.25";
        QTest::newRow("backspace") << true << "" << "12.\b\b" << "1";
        // The selected "3.50" has a point already, but the key is about to replace it, so the new
        // point is allowed. In the quantity the point is refused and the selected 12 stays until
        // the 5 replaces it.
        QTest::newRow("a point over the selected price") << true << "3.50" << ".5" << ".5";
        QTest::newRow("a point over the selected quantity") << false << "12" << ".5" << "5";
    }
    void numberKeys()
    {
        QFETCH(bool, decimals);
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ItemReport w;
        QLineEdit* box = decimals ? w.price->box : w.number->box;
        box->setText(selected);
        box->selectAll();
        // The characters are sent one at a time, with the backspace as its own key. "12.\b\b" goes
        // from "12." to "12" and then "1", so the box must let editing keys through.
        for (QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(c));
        }
        QCOMPARE(box->text(), kept);
    }

    void numberBoxLeft()
    {
        ItemReport w;
        w.show();
        // Focus moves only inside an active window, and the check runs when the box loses the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.number->box->setFocus();
        // setText() passes by the key filter, which would not let the letter in. A pasted or
        // stored text can look like this, so the check on leaving the box is needed beside the
        // filter.
        w.number->box->setText(QStringLiteral("12a"));
        // to another condition: refused once, the focus stays in the box
        w.room->combo->setFocus();
        // Exactly one message: bringing the focus back to the box must not start the check again.
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请输入数字")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), w.number->box);
        // an empty box is no number either
        ui->clear();
        w.number->box->clear();
        w.cmdShowReport->setFocus();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请输入数字")}));
        // 清空查询 and 离开 are never held up
        ui->clear();
        // These buttons must work with a bad number in the box, as clearing is one way out of it.
        // The focus goes to the button without a message, and the click puts the box back to 0.
        w.cmdClearQuery->setFocus();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.cmdClearQuery);
        w.cmdClearQuery->click();
        QCOMPARE(w.number->box->text(), QStringLiteral("0"));
        // 显示报表 with an operator and no number builds nothing
        w.number->op->setCurrentText(QStringLiteral(">"));
        w.number->box->setText(QStringLiteral("."));
        ui->clear();
        // Called directly, so that the refusal comes from the build itself and not from leaving
        // the box. The report buttons staying disabled shows that no sheet was made.
        w.cmdShowReport_Click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请输入数字")}));
        QVERIFY(!w.cmdPrintReport->isEnabled());
    }

    // a condition's number is read as every typed number: thousands
    // separators whole, a number beyond an amount refused
    void numberTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");   // the bound value of a number
        // Blanks around the number and a point at either end are accepted. A comma is accepted
        // only where it parts thousands: "1,000" is 1000, while "1,5" is refused and not read as
        // 15 or 1.5.
        QTest::newRow("blanks around") << " 12 " << true << 12.0;
        QTest::newRow("trailing point") << "12." << true << 12.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("thousands comma") << "1,000" << true << 1000.0;
        QTest::newRow("thousands and decimals") << "12,345.67" << true << 12345.67;
        QTest::newRow("a comma that sets apart no thousands") << "1,5" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // The two refusals for size differ: 1e309 doesn't fit a double at all, while twenty nines
        // fit a double but lie beyond what an amount can hold.
        QTest::newRow("exponent beyond a double") << "1e309" << false << 0.0;
        QTest::newRow("twenty nines") << "99999999999999999999" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
    }
    void numberTexts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(double, value);
        // IsConditionNumber() and NumberTest() must agree: what the first accepts the second
        // binds, and what the first refuses makes the second throw.
        QCOMPARE(IsConditionNumber(typed), number);
        if (!number)
            QVERIFY_THROWS_EXCEPTION(DbError, NumberTest(QStringLiteral("BuyPrice"), QStringLiteral("="), typed));
        else
            QCOMPARE(NumberTest(QStringLiteral("BuyPrice"), QStringLiteral("="), typed)->values(), QVariantList{value});
        // 显示报表 refuses what is no number before any query, as the register
        // query bars do
        ItemReport w;
        // every item's price is 100
        w.price->op->setCurrentText(value <= 100 ? QStringLiteral(">=") : QStringLiteral("<="));
        // The operator above is turned so that the price 100 meets the condition: 12 is asked as
        // >=12 and 12345.67 as <=12345.67. The report then has records for each accepted number,
        // and no message about an empty result can be taken for a refused number.
        w.price->box->setText(typed);
        w.cmdShowReport_Click();
        QCOMPARE(ui->texts(), number ? QStringList() : QStringList({QStringLiteral("请输入数字")}));
        QCOMPARE(w.cmdPrintReport->isEnabled(), number);
    }

    void numberBoxLeftAfterBuild()
    {
        // a window with a message of its own
        ItemReport w;
        w.badNumberSays(QStringLiteral("金额请输入数字"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The build switches to the report page. The test goes back to the conditions to see that
        // leaving a box is still checked after that.
        w.cmdShowReport->click();
        QCOMPARE(w.SSTab1->currentIndex(), 1);
        w.SSTab1->setCurrentIndex(0);
        w.price->box->setFocus();
        w.price->box->clear();
        // the focus never leaves the box, so that no window activation after
        // the message can put it anywhere else
        QSignalSpy moves(qApp, &QApplication::focusChanged);
        // A real Tab key, so that the check meets the focus change where the user causes it. The
        // spy counts every change of focus in the program: 0 means that the focus did not leave
        // the box and come back, but never moved.
        QTest::keyClick(w.price->box, Qt::Key_Tab);
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("金额请输入数字")}));
        QCOMPARE(QApplication::focusWidget(), w.price->box);
        QCOMPARE(moves.size(), 0);
        // and again after a second build, with the number box before
        ui->clear();
        // The price gets a valid number first, so that it doesn't hold the focus when the number
        // box is to have it.
        w.price->box->setText(QStringLiteral("1"));
        w.cmdShowReport->click();
        w.SSTab1->setCurrentIndex(0);
        w.number->box->setFocus();
        w.number->box->setText(QStringLiteral("1,00"));
        moves.clear();
        // Shift+Tab reaches a widget as Backtab, and leaving backwards is checked like leaving
        // forwards. "1,00" is refused because the comma sets apart only two digits.
        QTest::keyClick(w.number->box, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("金额请输入数字")}));
        QCOMPARE(QApplication::focusWidget(), w.number->box);
        QCOMPARE(moves.size(), 0);
        // a number lets the Tab through
        ui->clear();
        w.number->box->setText(QStringLiteral("1000"));
        QTest::keyClick(w.number->box, Qt::Key_Tab);
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(QApplication::focusWidget() != w.number->box);
        // 显示报表 says the window's text too
        ui->clear();
        // With an operator set, the build reads this box too, and 1e309 is no number. The message
        // is the window's own text and not the default.
        w.number->box->setText(QStringLiteral("1e309"));
        w.number->op->setCurrentText(QStringLiteral(">"));
        w.cmdShowReport_Click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("金额请输入数字")}));
    }

    // a box checked always stops 显示报表 while its operator is blank; a
    // window may say a failed build in its own words
    void numberCheckedAlwaysAndBuildError()
    {
        threeItems();
        ItemReport w;
        // An empty price box with a blank operator is no obstacle to a build, until checkAlways()
        // makes the box count whatever the operator is.
        w.price->box->clear();
        w.cmdShowReport_Click();
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(w.cmdPrintReport->isEnabled());
        w.price->checkAlways();
        w.badNumberSays(QStringLiteral("金额请输入数字"));
        w.cmdShowReport_Click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("金额请输入数字")}));
        w.price->box->setText(QStringLiteral("0"));
        ui->clear();
        w.cmdShowReport_Click();
        QVERIFY(ui->messages.isEmpty());
        // a build that fails half way never offers its half sheet
        w.failAtRecord = 2;
        w.cmdShowReport_Click();
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->lastText().startsWith(QStringLiteral("cmdShowReport_Click的错误为:")));
        QVERIFY(!w.cmdPrintReport->isEnabled());
        QVERIFY(!w.SSTab1->isTabEnabled(1));
        // one that fails before it writes leaves the last report as it was
        w.failAtRecord = 0;
        ui->clear();
        w.cmdShowReport_Click();
        QVERIFY(w.cmdPrintReport->isEnabled());
        const QString condition = w.F1Book1->sheet().text(2, 1);
        QVERIFY(condition.contains(QStringLiteral("【记录数:")));
        // Without its table the query itself fails, before anything is written. The sheet still
        // holds the last good report, so its page and its printing stay available and its
        // condition line is the same as before.
        Db::exec(QStringLiteral("Drop Table Dictionary"));
        ui->clear();
        w.cmdShowReport_Click();
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->lastText().startsWith(QStringLiteral("cmdShowReport_Click的错误为:")));
        QVERIFY(w.cmdPrintReport->isEnabled());
        QVERIFY(w.SSTab1->isTabEnabled(1));
        QCOMPARE(w.F1Book1->sheet().text(2, 1), condition);
        ui->clear();
        w.buildErrorSays(QStringLiteral("cmdShowReport_Click()的错误,错误为:"));
        w.cmdShowReport_Click();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        const QString text = ui->lastText();
        QVERIFY(text.startsWith(QStringLiteral("cmdShowReport_Click()的错误,错误为:")));
        // The text must be longer than the window's own words: the cause of the error has to
        // follow them.
        QVERIFY(text.size() > QStringLiteral("cmdShowReport_Click()的错误,错误为:").size());
    }

    void namePicker()
    {
        Rows::employee({.name = QStringLiteral("张三")});
        Rows::employee({.name = QStringLiteral("李四")});
        Rows::employee({.name = QStringLiteral("王五")});
        // The stored list ends in a comma, as the text 张三,李四 that the picker returns does not. The
        // condition looks for a part, so it finds A2 all the same.
        Db::exec(QStringLiteral("Update Dictionary Set Man=? Where ID=?"), {QStringLiteral("张三,李四,"), QStringLiteral("A2")});
        ItemReport w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A picker of names hands over plain text, and there is no id to keep beside it.
        QVERIFY(!w.holder->key);
        w.holder->box->setText(QStringLiteral("旧"));
        // the chosen names, joined by ",", replace the text; the focus comes back
        Fixture::onNextModal([](QWidget* modal) {
            auto* picker = qobject_cast<frmQuery2*>(modal);
            QVERIFY(picker);
            // Selects every name but 王五. The handler has to be set up before the click, because
            // the click returns only when the picker is closed.
            for (int i = 0; i < picker->L->count(); ++i)
                picker->L->item(i)->setSelected(picker->L->item(i)->text() != QStringLiteral("王五"));
            picker->cmdOK->click();
        });
        w.holder->button->click();
        QCOMPARE(w.holder->box->text(), QStringLiteral("张三,李四"));
        // Asked of the window and not of the application, so it holds even if the window has not
        // become active again after the picker closed.
        QCOMPARE(w.focusWidget(), w.holder->box);
        QCOMPARE(w.Gather().condStr, QStringLiteral(" 借用人:张三,李四"));
        QCOMPARE(w.found(), QStringList({QStringLiteral("A2")}));
        // a picker left without a choice keeps the text
        Fixture::onNextModal([](QWidget* modal) { qobject_cast<frmQuery2*>(modal)->cmdCancel->click(); });
        w.holder->button->click();
        QCOMPARE(w.holder->box->text(), QStringLiteral("张三,李四"));
        w.cmdClearQuery->click();
        QCOMPARE(w.holder->box->text(), QString());
    }

    // a picked employee or department deleted since, looked up again when
    // its picker is left without a choice: the look-up's message, and the
    // name stays in its box
    void lookUpOfADeletedRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("programTitle");   // else "提示"
        const QString employee = QStringLiteral("txtEID_ValIDate的错误为:该员工已经不存在");
        const QString department = QStringLiteral("txt_ValIDate的错误为:该部门已经不存在");
        QTest::newRow("loans: employee") << "frmReport6" << "cmdQuery" << "txtEname" << "Employee" << employee << true;
        QTest::newRow("loans: department") << "frmReport6" << "cmdQuery2" << "txtBname" << "Branch" << department << false;
        QTest::newRow("archive: employee") << "frmReport4" << "cmdQuery1" << "txtName" << "Employee" << employee << false;
        QTest::newRow("archive: department") << "frmReport4" << "cmdQuery" << "txtBname" << "Branch" << department << false;
    }
    void lookUpOfADeletedRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, nameBox);
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(bool, programTitle);
        const bool ofEmployee = table == QLatin1String("Employee");
        const QString name = ofEmployee ? QStringLiteral("张三") : QStringLiteral("财务部");
        const qint64 id = ofEmployee ? Rows::employee({.name = name}) : Rows::department({.name = name});
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("frmReport6"))
            w = std::make_unique<frmReport6>();
        else
            w = std::make_unique<frmReport4>();
        auto* pick = w->findChild<QPushButton*>(button);
        auto* box = w->findChild<QLineEdit*>(nameBox);
        QVERIFY(pick && box);
        // Stands in for a choice in the picker: PickStr carries the chosen id back to the window,
        // which looks it up and shows the name. The dialog itself can then simply be rejected.
        Fixture::onNextModal([id](QWidget* modal) {
            PickStr = QString::number(id);
            qobject_cast<QDialog*>(modal)->reject();
        });
        pick->click();
        QCOMPARE(box->text(), name);
        QVERIFY(ui->messages.isEmpty());
        // The row goes after it has been picked, so the name is in the box while nothing stands
        // behind it. The second picker is left without a choice, and looking the old id up again
        // gives the one message expected below.
        Db::exec(QStringLiteral("Delete From ") + table + QStringLiteral(" Where ID=?"), {id});
        Fixture::onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        pick->click();
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages.at(0).icon, Ui::Icon::Critical);
        QCOMPARE(ui->messages.at(0).title, programTitle ? ProgramTitle() : QStringLiteral("提示"));
        // The failed look-up must not empty the box.
        QCOMPARE(box->text(), name);
    }

    // the lists a report fills as it opens, in their designed order: with
    // the columns they read gone, their failures are told in that order
    void listsLoadInOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("columns");   // Table.Column, in the order of the loads
        QTest::newRow("employee archive")
            << "frmReport4"
            << QStringList{"Employee.Duty",     "Employee.DimissionType", "Employee.Kultur",
                           "Employee.Worktype", "Employee.Duty1",         "Employee.Bank1"};
        QTest::newRow("vehicles") << "frmReport17" << QStringList{"Car.Number", "Car.Brand", "Car.Color", "Car.Type"};
        QTest::newRow("trips") << "frmReport19" << QStringList{"Branch.Name", "CarUse.Type"};
    }
    void listsLoadInOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, columns);
        for (const QString& c : columns) {
            const QStringList tableColumn = c.split(QLatin1Char('.'));
            // The columns are renamed before the window is made, since it fills its lists while it
            // opens. The table still exists, so each load fails on its own column and the others
            // go on.
            Db::exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2Gone").arg(tableColumn[0], tableColumn[1]));
        }
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("frmReport4"))
            w = std::make_unique<frmReport4>();
        else if (window == QLatin1String("frmReport17"))
            w = std::make_unique<frmReport17>();
        else
            w = std::make_unique<frmReport19>();
        const QStringList told = ui->texts();
        // One message for each renamed column. A load that stopped the rest, or a failure told
        // twice, would change the count.
        QCOMPARE(told.size(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QString column = columns[i].section(QLatin1Char('.'), 1);
            // The word boundaries keep Duty from being found in Duty1, so the two lists of the
            // employee archive can't be taken for each other.
            const QRegularExpression names(QStringLiteral("\\b%1\\b").arg(column),
                                           QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(told[i].startsWith(QStringLiteral("LoadComboBox的错误为:")) && names.match(told[i]).hasMatch(),
                     qPrintable(told.join(QLatin1Char('|'))));
        }
    }

    void chartMeasures()
    {
        ItemReport w(true);
        QVERIFY(w.Frame1 && w.Frame1->title() == QStringLiteral("图例选项"));
        QCOMPARE(w.Opt.size(), 3);
        QCOMPARE(w.Opt[2]->objectName(), QStringLiteral("Opt_2"));
        QCOMPARE(w.Opt[1]->text(), QStringLiteral("金额 — 大类"));
        QVERIFY(w.Opt[0]->isChecked());
        QVERIFY(w.SSTab1_0->isAncestorOf(w.Frame1));
        // The chart uses the gathered condition of the report, so it covers the same records. The
        // group column comes first, is grouped by and sorts the points.
        QCOMPARE(w.ChartSql(w.Gather()),
                 QStringLiteral("Select Type,Count(ID) From Dictionary WHERE (Grade=4) Group By Type Order By Type"));
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("类型图例"));
        // Two items of type 0 and one of type 1. A label is the group, the text between, the
        // figure and its unit, and the trailing blank comes from the unit "件 ".
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{QStringLiteral("0 2件 "), 2}, {QStringLiteral("1 1件 "), 1}}));
        // a measure chosen after a build counts at the next one only
        w.Opt[1]->click();
        QCOMPARE(w.chart().title, QStringLiteral("类型图例"));
        // a group whose name is gone shows its key
        const QString cars = Db::scalar(QStringLiteral("Select ID1 From Dictionary Where Grade=1 And Name=?"),
                                        {QStringLiteral("车辆")}).toString();
        // The class row goes but its item stays. The name can no longer be found, so the group is
        // labelled with its key and its amount is not lost from the chart.
        Db::exec(QStringLiteral("Delete From Dictionary Where Grade=1 And ID1=?"), {cars});
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("金额 — 大类图例"));
        // 1900.50 is 700 + 1200.5. A point's value is the measure's first figure, the money; the
        // count appears in the label only.
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{QStringLiteral("办公设备 1900.50元 2件"), 1900.5},
                                                             {cars + QStringLiteral(" 300.00元 1件"), 300}}));
        // a plain sum as read, without its trailing zeros, after the group's own text
        w.Opt[2]->click();
        // Limits the chart to 固定资产, so the room of A3 is gone from the points.
        w.type->combo->setCurrentIndex(0);
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("金额 — 存放位置"));
        // The figure is written right behind the measure's "：". As a plain sum it reads 1200.5,
        // where the money form would give 1200.50.
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{QStringLiteral("100%区：1200.5元"), 1200.5},
                                                             {QStringLiteral("仓库'1：700元"), 700}}));
        QCOMPARE(w.MMM->chart()->title(), QStringLiteral("金额 — 存放位置"));
        // 清空查询 leaves the measure as chosen
        w.cmdClearQuery->click();
        QVERIFY(w.Opt[2]->isChecked());
        QVERIFY(ui->messages.isEmpty());
    }

    void chartPalette()
    {
        // distinct and clear on white for twenty groups, in every chart of the base
        const QList<QColor>& palette = ChartPalette();
        // Checked colour by colour against white and pair by pair against each other, 190 pairs in
        // all. A changed colour has to pass both.
        QCOMPARE(palette.size(), 20);
        for (int i = 0; i < palette.size(); ++i) {
            QVERIFY2(contrastOnWhite(palette[i]) >= 3, qPrintable(palette[i].name()));
            for (int j = 0; j < i; ++j)
                QVERIFY2(labDistance(palette[i], palette[j]) >= 30,
                         qPrintable(palette[i].name() + QLatin1Char(' ') + palette[j].name()));
        }
        ReportChart data;
        // One group more than there are colours: the last one must start the palette again, so
        // place 20 gets the colour of place 0.
        for (int i = 0; i < 21; ++i)
            data.points.append({QString::number(i), double(i + 1)});
        std::unique_ptr<QChart> pie(MakeReportChart(data, true));
        // The pie colours its slices and the bar chart has one set for each group. Both must
        // follow the palette in the same order.
        const QList<QPieSlice*> slices = qobject_cast<QPieSeries*>(pie->series().first())->slices();
        std::unique_ptr<QChart> bars(MakeReportChart(data, false));
        const QList<QBarSet*> sets = qobject_cast<QBarSeries*>(bars->series().first())->barSets();
        for (int i = 0; i < 21; ++i) {
            QCOMPARE(slices[i]->color(), palette[i % 20]);
            QCOMPARE(sets[i]->color(), palette[i % 20]);
        }
    }

    void wholeNumberAxis_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        QTest::newRow("two people") << QList<double>{1, 2} << true << 2.0 << 1.0;
        QTest::newRow("one person") << QList<double>{1} << true << 1.0 << 1.0;
        // The axis ends at the first multiple of its step that reaches the largest value: with
        // steps of 5 a 37 ends at 40, and with steps of 20 a 180 ends at 180.
        QTest::newRow("tens") << QList<double>{12, 37} << true << 40.0 << 5.0;
        QTest::newRow("hundreds") << QList<double>{0, 180} << true << 180.0 << 20.0;
        // A single value with a fraction makes this no axis of whole numbers. The top and step of
        // this row are not looked at.
        QTest::newRow("money") << QList<double>{0.5, 2} << false << 0.0 << 0.0;
    }
    void wholeNumberAxis()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, whole);
        QFETCH(double, top);
        QFETCH(double, step);
        ReportChart data;
        for (double v : values)
            data.points.append({QString::number(v), v});
        std::unique_ptr<QChart> chart(MakeReportChart(data, false));
        // no label under the row of bars
        auto* row = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
        QVERIFY(row);
        // Each group is a bar set of its own within one category, so there is just one place for a
        // label, and it is left empty.
        QCOMPARE(row->categories(), QStringList{QString()});
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        QVERIFY(axis);
        QCOMPARE(axis->labelFormat() == QStringLiteral("%d"), whole);
        if (whole) {
            QCOMPARE(axis->min(), 0.0);
            QCOMPARE(axis->max(), top);
            // Dynamic ticks are placed by their interval and not by their number, so that the
            // labels fall on whole numbers. With a fixed number of ticks a chart up to 2 could
            // label 0.5, and "%d" would repeat numbers.
            QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
            QCOMPARE(axis->tickInterval(), step);
        }
    }

    void closedWhileBuilding()
    {
        // the menus close every child window, also while one builds
        manyItems(500);
        QMdiArea area;
        auto* w = new ItemReport(true);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        // Turns null when the window is deleted, which is how the test tells a window that is
        // closed from one that is gone.
        QPointer<ItemReport> report(w);
        bool closed = false;
        // The first step of the bar stands for the moment at which the user picks a menu. The
        // value 0 is passed over because it only sets the bar up, and closed is set before
        // anything is closed, so a further step of the bar can't start the closing again.
        connect(w->PB, &QProgressBar::valueChanged, &area, [&](int value) {
            if (value == 0 || closed)
                return;
            closed = true;
            // Deletes a window only if it agreed to close. The building window must refuse for
            // now, since deleting it here would pull it away from under its own running click
            // handler.
            for (QMdiSubWindow* s : area.subWindowList())
                if (s->close())
                    delete s;
        });
        w->cmdShowReport->click();
        QVERIFY(closed);
        // the build stopped at that step and the window is still whole
        QVERIFY(report);
        // The click has returned with the build broken off: no report is offered and the condition
        // page is still in front.
        QVERIFY(!w->cmdPrintReport->isEnabled());
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // then it closes from the event loop
        QTRY_VERIFY(!report);
        QVERIFY(area.subWindowList().isEmpty());
        QVERIFY(ui->messages.isEmpty());
    }

    // the build measures the rows' heights for their wrapped values on its
    // progress, after the records: the report page then shows without
    // measuring any of them
    void rowsAreMeasuredWithTheBuild()
    {
        manyItems(500);
        ItemReport w;
        w.resize(800, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const ReportSheet& s = w.F1Book1->sheet();
        qint64 measuredAtEnd = -1;
        // Notes how many rows had been measured when the bar became full. Values of 0 are passed
        // over, so that an empty bar with maximum 0 does not count as full.
        connect(w.PB, &QProgressBar::valueChanged, &w, [&](int value) {
            if (value > 0 && value == w.PB->maximum())
                measuredAtEnd = s.rowMeasures();
        });
        w.cmdShowReport->click();
        QCOMPARE(w.SSTab1->currentIndex(), 1);
        const qint64 measured = s.rowMeasures();
        // At least one measuring for each row, and no more after the bar was full. Otherwise part
        // of the work would run behind a bar that looks finished.
        QVERIFY(measured >= s.lastRow());
        QCOMPARE(measuredAtEnd, measured);
        // Grabbing the view makes it paint. The count staying the same shows that painting uses
        // the heights already found.
        QVERIFY(!w.F1Book1->viewport()->grab().isNull());
        QCOMPARE(s.rowMeasures(), measured);
    }

    void pageStates()
    {
        ItemReport w;
        QVERIFY(!w.SSTab1->isTabEnabled(1));
        QVERIFY(!w.cmdPrintReport->isEnabled() && !w.cmdExcel->isEnabled());
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(w.SSTab1->isTabEnabled(1));
        QCOMPARE(w.SSTab1->currentIndex(), 1);
        QVERIFY(w.cmdPrintReport->isEnabled() && w.cmdExcel->isEnabled());
        // With no condition the line holds the record count alone. The count is added by the sheet
        // and is not part of condStr, which is empty.
        QCOMPARE(w.F1Book1->sheet().text(2, 1), QStringLiteral("统计条件为:【记录数:3】"));
        QCOMPARE(w.Gather().condStr, QString());
        // nothing found: told so, pages off, buttons disabled, the sheet kept
        w.type->combo->setCurrentIndex(1);
        // The only item of this type has the quantity 3, so nothing can be found.
        w.number->op->setCurrentText(QStringLiteral(">"));
        w.number->box->setText(QStringLiteral("100"));
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("没有检索到符合条件的数据")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Exclamation);
        QVERIFY(!w.SSTab1->isTabEnabled(1));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QVERIFY(!w.cmdPrintReport->isEnabled() && !w.cmdExcel->isEnabled());
        // Row 4 still holds A1 of the first build: a search without a result writes nothing,
        // though the page that shows the sheet is switched off.
        QCOMPARE(w.F1Book1->sheet().text(4, 2), QStringLiteral("A1"));
        // 清空查询 changes no page
        w.cmdClearQuery->click();
        QVERIFY(!w.SSTab1->isTabEnabled(1));
        // the report window writes no log
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(), 0);
    }

    // a report that finds nothing shows its message alone: no progress
    // dialog stands behind it, to show itself over it while it waits
    void nothingFoundShowsOnlyItsMessage()
    {
        // Looks for progress dialogs at the very moment a message is asked for. allWidgets() lists
        // hidden ones too, so a dialog that is only waiting for its time to appear is caught as
        // well.
        struct WatchingUi : RecordingUi {
            QStringList saidWithProgress;
            Ui::Answer message(QWidget* parent, const QString& text, Ui::Icon icon, Ui::Buttons buttons,
                               const QString& title) override
            {
                const QWidgetList widgets = QApplication::allWidgets();
                if (std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* w) { return qobject_cast<QProgressDialog*>(w); }))
                    saidWithProgress << text;
                return RecordingUi::message(parent, text, icon, buttons, title);
            }
        };
        ItemReport w;
        w.show();
        w.number->op->setCurrentText(QStringLiteral(">"));
        w.number->box->setText(QStringLiteral("100"));
        {
            // Takes over the messages for this block only. When it is gone the fixture's ui is set
            // as the backend again.
            WatchingUi watching;
            w.cmdShowReport->click();
            QCOMPARE(watching.texts(), QStringList({QStringLiteral("没有检索到符合条件的数据")}));
            QCOMPARE(watching.saidWithProgress, QStringList());
        }
        Ui::setBackend(ui.get());
        // Waits past the delay after which a progress dialog shows itself. One left over from the
        // build would be visible by then.
        QTest::qWait(Report::ProgressDialog::kShowAfterMs + 200);
        const QList<QProgressDialog*> dialogs = w.findChildren<QProgressDialog*>();
        QVERIFY(std::none_of(dialogs.cbegin(), dialogs.cend(), [](QProgressDialog* d) { return d->isVisible(); }));
    }

    // an amount is never broken, nor is its total, on the screen or on
    // paper: its column is as wide as the widest amount with its ￥
    void amountsShowWhole()
    {
        Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID=?"), {QStringLiteral("888888.89"), QStringLiteral("A1")});
        Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID=?"), {QStringLiteral("12345678.90"), QStringLiteral("A2")});
        ItemReport w;
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        // The last amount is the total, 888888.89 + 12345678.90 + 300.00. It is wider than none of
        // the digits of the second amount but stands in the totals row, whose cells are drawn
        // apart from the records, so it is checked as well.
        const QStringList amounts{QStringLiteral("￥888888.89"), QStringLiteral("￥12345678.90"), QStringLiteral("￥300.00"),
                                  QStringLiteral("￥13234867.79")};
        QCOMPARE(s.displayText(7, 5), amounts.last());
        // Returns the amounts that were not drawn as one whole run. Comparing the list with an
        // empty one makes a failure name the broken amounts.
        const auto whole = [&amounts](const TextRecorder& device) {
            QStringList broken;
            for (const QString& a : amounts)
                if (std::none_of(device.runs.cbegin(), device.runs.cend(),
                                 [&a](const TextRecorder::Run& r) { return r.whole() && r.text == a; }))
                    broken << a;
            return broken;
        };
        // the screen: the view as large as the sheet
        const Report::SheetLayout layout(s, s.lastRow(), s.lastCol());
        // At 96 dots to the inch a pixel is 15 twips, hence the 15 in the size and in the scale
        // below. The 40 pixels to spare keep the last row and column off the edge.
        TextRecorder screen(QSizeF(double(layout.width()) / 15 + 40, double(layout.height()) / 15 + 40), 96);
        QPainter painter(&screen);
        Report::paintCells(painter, s, layout, {1, 1, s.lastRow(), s.lastCol()}, QPointF(0, 0), 1.0 / 15, true);
        painter.end();
        QCOMPARE(whole(screen), QStringList());
        // paper
        const auto paper = TextRecorder::a4(Report::printsLandscape(s));
        painter.begin(paper.get());
        // The recorder has no pages of its own, so the function that would start a new sheet of
        // paper counts its page on. The runs then know the page they stand on.
        Report::paintPages(s, painter, Report::Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        painter.end();
        QCOMPARE(whole(*paper), QStringList());
    }

    // a total beyond what an amount holds is left empty, never shown as
    // another number
    void totalBeyondAnAmount()
    {
        for (const char* id : {"A1", "A2"})
            Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID=?"),
                     {QStringLiteral("900000000000000"), QString::fromLatin1(id)});
        ItemReport w;
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        // Each amount fits by itself and is shown in full. Only their sum, 1800000000000000 and
        // more with A3's 300, goes beyond the range.
        QCOMPARE(s.displayText(4, 5), QStringLiteral("￥900000000000000.00"));
        QCOMPARE(s.text(7, 3), QStringLiteral("总计:"));
        // 7 + 12 + 3: the other totals of the row are not affected by the one that can't be given.
        QCOMPARE(s.displayText(7, 4), QStringLiteral("22"));
        QVERIFY(s.isEmpty(7, 5));
    }

    // the memo columns of the widest reports keep their full widths on the
    // screen, on paper and in the workbook; at 1600×1000 their sheets scroll
    // sideways to them
    void memoColumnsKeepTheirWidths_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("memos");   // sheet columns
        QTest::newRow("车辆查询") << "frmReport17" << QList<int>{14};
        QTest::newRow("票务信息查询") << "frmReport8" << QList<int>{11, 12};
    }
    void memoColumnsKeepTheirWidths()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, memos);
        // The set of init() is closed first, as EditorRun brings its own, which the function given
        // to it fills.
        closeSet();
        EditorRun e([] {
            Rows::sampleCompany();
            Rows::vehicle({.brand = QStringLiteral("丰田"), .type = QStringLiteral("小轿车"), .buyPrice = 238000,
                           .more = {{QStringLiteral("Pattern"), QStringLiteral("凯美瑞2.5G")},
                                    {QStringLiteral("Motor"), QStringLiteral("2AR-A123456")},
                                    {QStringLiteral("Easel"), QStringLiteral("LVGBE40K8P1234567")},
                                    {QStringLiteral("Color"), QStringLiteral("白色")},
                                    {QStringLiteral("Weight"), QStringLiteral("0.5吨")},
                                    {QStringLiteral("Seat"), QStringLiteral("5")},
                                    {QStringLiteral("MakeDate"), QDate(2023, 6, 1)},
                                    {QStringLiteral("BuyDate"), QDate(2023, 8, 15)},
                                    {QStringLiteral("Memo"), QStringLiteral("行政部用车")}}});
            Rows::ticket({.number = 2, .money = 553.5,
                          .more = {{QStringLiteral("Tname"), QStringLiteral("G1234")},
                                   {QStringLiteral("StartAddress"), QStringLiteral("深圳北")},
                                   {QStringLiteral("LastAddress"), QStringLiteral("北京西")},
                                   {QStringLiteral("Mission"), QStringLiteral("参加年度供应商大会")},
                                   {QStringLiteral("Memo"), QStringLiteral("往返")}}});
        });
        Edition = 0;
        // The width of the main window decides how much of the sheet the view shows, and with it
        // the range of the scroll bar checked below.
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        QVERIFY(e.m->OpenWindow(window));
        auto* report = qobject_cast<QueryReportWindow*>(e.m->LoadedWindow(window));
        QVERIFY(report);
        report->cmdShowReport_Click();
        QApplication::processEvents();
        QCOMPARE(report->SSTab1->currentIndex(), 1);
        const ReportSheet& s = report->F1Book1->sheet();
        constexpr int kMemo = 10000;
        for (int c : memos)
            QCOMPARE(s.colWidth(c), kMemo);

        // the screen: the view reaches as far as the columns do
        const Report::SheetLayout layout(s, s.lastRow(), s.lastCol());
        const int wide = int(layout.width() / 15);
        // The scroll bar's range is the part of the sheet that doesn't fit the view. If a memo
        // column were narrowed to the view, the range would be smaller.
        QCOMPARE(report->F1Book1->horizontalScrollBar()->maximum(), wide - report->F1Book1->viewport()->width());
        // where each column's header stands (centred in its column), in
        // pixels and on a page of paper
        const auto centres = [&s](const TextRecorder& device, int col, int page) {
            // Finds a column by its header text in row 3 and gives the middle of it, or -1 if that
            // page doesn't show the header.
            for (const TextRecorder::Run& r : device.runs)
                if (r.page == page && r.text == s.text(3, col))
                    return r.rect.center().x();
            return -1.0;
        };
        TextRecorder screen(QSizeF(double(layout.width()) / 15 + 40, double(layout.height()) / 15 + 40), 96);
        QPainter painter(&screen);
        Report::paintCells(painter, s, layout, {1, 1, s.lastRow(), s.lastCol()}, QPointF(0, 0), 1.0 / 15, true);
        painter.end();
        for (int c : memos) {
            // The centres of two neighbouring columns are half of the first width plus half of the
            // second apart. Twips are turned into pixels by the 15, and one pixel is allowed for
            // rounding.
            const double apart = (s.colWidthTwips(c - 1) + Report::widthUnitsToTwips(kMemo)) / 2.0 / 15;
            QVERIFY2(qAbs(centres(screen, c, 1) - centres(screen, c - 1, 1) - apart) <= 1,
                     qPrintable(QStringLiteral("%1: %2 px").arg(c).arg(centres(screen, c, 1) - centres(screen, c - 1, 1))));
        }
        // paper, at its own scale: against two columns of 3000 (2 and 3)
        const auto paper = TextRecorder::a4(Report::printsLandscape(s));
        painter.begin(paper.get());
        Report::paintPages(s, painter, Report::Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        painter.end();
        for (int c : memos) {
            // The paper has a scale of its own, so only a ratio can be checked: the distance to
            // the memo column over the distance between columns 2 and 3. Behind a column of 3000
            // it would be 13000 / 6000, about 2.17.
            const double expected = double(s.colWidth(c - 1) + kMemo) / (2 * 3000);
            double ratio = 0;
            // The distances can be compared only on a page that shows all four headers. If no page
            // does, the ratio stays 0 and the check below fails.
            for (int page = 1; page <= paper->page && ratio == 0; ++page)
                if (centres(*paper, c, page) >= 0 && centres(*paper, c - 1, page) >= 0 && centres(*paper, 3, page) >= 0 &&
                    centres(*paper, 2, page) >= 0)
                    ratio = (centres(*paper, c, page) - centres(*paper, c - 1, page)) /
                            (centres(*paper, 3, page) - centres(*paper, 2, page));
            QVERIFY2(qAbs(ratio - expected) < 0.01, qPrintable(QStringLiteral("%1: %2 for %3").arg(c).arg(ratio).arg(expected)));
        }
        // the workbook
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("memo.xlsx"));
        QCOMPARE(Report::writeXlsx(s, path), Report::Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        // The workbook gives widths in characters, so the sheet's units are divided by the units
        // of a character. The tolerance comes to about 0.075 of a character.
        for (int c : memos)
            QVERIFY2(qAbs(b.colWidths.value(c) - double(kMemo) / Report::kWidthUnitsPerChar) <= 0.5 / 7 + 1.0 / 256,
                     qPrintable(QStringLiteral("%1: %2 characters").arg(c).arg(b.colWidths.value(c))));
    }

    // every query report's sheet in the fonts of its family, on the screen
    // and in the workbook: the title, 序号, the report's time, a header, a
    // running number, a record's cell and the totals row; a cell given no
    // font keeps the sheet's default, Arial 10
    void sheetFonts_data()
    {
        // The caption is the middle part of the sheet's title, which can differ from the name of
        // the row: 车辆信息查询 has the title 车辆查询. Both columns are counted on the sheet, with 序号 as
        // column 1.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("timeColumn");
        QTest::addColumn<int>("totalsColumn");   // of "总计:"; 0 = no totals row
        QTest::addColumn<QString>("numberHeaderFont");
        QTest::addColumn<QString>("timeFont");
        QTest::addColumn<bool>("totalsWrapped");
        const QString song = QStringLiteral("宋体 12"), songBold = QStringLiteral("宋体 12 bold");
        const QString plain = QStringLiteral("Arial 10"), bold = QStringLiteral("Arial 10 bold");
        // the asset reports and the employee archive: 序号 in the header
        // row's font, the time in 宋体 12
        QTest::newRow("资产资料查询") << "frmReport5" << "资产资料查询" << 14 << 7 << bold << song << false;
        QTest::newRow("资产借用查询") << "frmReport6" << "资产借用查询" << 15 << 5 << bold << song << false;
        QTest::newRow("资产采购查询") << "frmReport13" << "资产采购查询" << 9 << 5 << bold << song << false;
        QTest::newRow("资产报废查询") << "frmReport15" << "资产报废查询" << 9 << 5 << bold << song << false;
        QTest::newRow("资产维修查询") << "frmReport16" << "资产维修查询" << 9 << 5 << bold << song << false;
        QTest::newRow("员工档案查询") << "frmReport4" << "员工档案查询" << 25 << 0 << bold << song << false;
        // the vehicle reports: 序号 in 宋体 12, the time in the default
        // font, the totals wrapped
        QTest::newRow("车辆信息查询") << "frmReport17" << "车辆查询" << 14 << 12 << songBold << plain << true;
        QTest::newRow("车辆费用查询") << "frmReport18" << "车辆费用查询" << 6 << 4 << songBold << plain << true;
        QTest::newRow("出车记录查询") << "frmReport19" << "出车记录查询" << 12 << 10 << songBold << plain << true;
        QTest::newRow("投保记录查询") << "frmReport20" << "投保记录查询" << 10 << 6 << songBold << plain << true;
        QTest::newRow("维修记录查询") << "frmReport21" << "维修记录查询" << 8 << 6 << songBold << plain << true;
        // the office reports as the asset reports; the reimbursements'
        // totals wrapped
        QTest::newRow("来访登记查询") << "frmReport7" << "来访登记查询" << 6 << 0 << bold << song << false;
        QTest::newRow("票务信息查询") << "frmReport8" << "票务信息查询" << 12 << 5 << bold << song << false;
        QTest::newRow("电话费用查询") << "frmReport9" << "电话费用查询" << 9 << 7 << bold << song << false;
        QTest::newRow("来往信函查询") << "frmReport10" << "来往信函查询" << 11 << 5 << bold << song << false;
        QTest::newRow("报销费用查询") << "frmReport11" << "报销费用查询" << 10 << 4 << bold << song << true;
        QTest::newRow("通讯录查询") << "frmReport14" << "通讯录查询" << 14 << 0 << bold << song << false;
    }
    void sheetFonts()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(int, timeColumn);
        QFETCH(int, totalsColumn);
        QFETCH(QString, numberHeaderFont);
        QFETCH(QString, timeFont);
        QFETCH(bool, totalsWrapped);
        closeSet();
        EditorRun e(oneRecordOfEachReport);
        Edition = 0;
        QVERIFY(e.m->OpenWindow(window));
        auto* report = qobject_cast<QueryReportWindow*>(e.m->LoadedWindow(window));
        QVERIFY(report);
        // Drops what was recorded while the window was opened, so that the check below speaks of
        // the build alone.
        e.ui().clear();
        report->cmdShowReport_Click();
        QVERIFY2(e.ui().messages.isEmpty(), qPrintable(e.ui().lastText()));
        QCOMPARE(report->SSTab1->currentIndex(), 1);
        const ReportSheet& s = report->F1Book1->sheet();
        QCOMPARE(s.text(1, 5), UnitName + QLatin1Char(' ') + caption + QStringLiteral("一览表"));
        QVERIFY(s.text(2, 1).startsWith(QStringLiteral("统计条件为:")));
        QVERIFY2(s.text(2, timeColumn).startsWith(QStringLiteral("查询报表时间:")), qPrintable(s.text(2, timeColumn)));
        QCOMPARE(s.text(3, 1), QStringLiteral("序号"));
        QCOMPARE(s.displayText(4, 1), QStringLiteral("1"));
        // The last row is the totals row only where the report has one. For a totalsColumn of 0 it
        // is the last record and is not looked at.
        const int totalsRow = s.lastRow();
        if (totalsColumn > 0)
            QCOMPARE(s.text(totalsRow, totalsColumn), QStringLiteral("总计:"));
        QCOMPARE(s.rowHeight(1), 600);
        QCOMPARE(s.rowHeight(2), 500);
        QCOMPARE(s.rowHeight(3), 700);
        QCOMPARE(s.colWidth(1), 1500);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        QCOMPARE(Report::writeXlsx(s, path), Report::Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("A3")), QStringLiteral("序号"));

        using Report::HAlign;
        struct Cell {
            int row, col;
            QString font;
            // Left empty for a record's cell and a total, which are aligned differently from
            // report to report.
            std::optional<HAlign> h;   // none: as its column says
            bool wrap;
        };
        const QString plain = QStringLiteral("Arial 10");
        QList<Cell> cells = {{1, 5, QStringLiteral("宋体 20 bold"), HAlign::Center, false},
                             {2, 1, plain, HAlign::Left, false},
                             {2, timeColumn, timeFont, HAlign::Left, false},
                             {3, 1, numberHeaderFont, HAlign::Center, true},
                             {3, 2, QStringLiteral("Arial 10 bold"), HAlign::Center, true},
                             {4, 1, QStringLiteral("宋体 12"), HAlign::Center, true},
                             {4, 2, plain, std::nullopt, true}};
        // The label and the first total right beside it. Both wrap or both don't, depending on the
        // report.
        if (totalsColumn > 0)
            cells << Cell{totalsRow, totalsColumn, plain, HAlign::Right, totalsWrapped}
                  << Cell{totalsRow, totalsColumn + 1, plain, std::nullopt, totalsWrapped};
        const auto xlsxAlign = [](HAlign h) {
            return h == HAlign::Left ? QStringLiteral("left") : h == HAlign::Right ? QStringLiteral("right") : QStringLiteral("center");
        };
        for (const Cell& c : cells) {
            // Each cell is checked twice, in the sheet that the screen and the printer use and in
            // the workbook read back from disk, so a format lost in the writing shows up here.
            const QString ref = ReadBack::cellRef(c.row, c.col);
            const Report::CellFormat& f = s.format(c.row, c.col);
            const ReadBack::XlsxFont xf = b.fontAt(ref);
            const QString where = ref + QLatin1Char(' ') + s.text(c.row, c.col);
            QVERIFY2(fontText(f.fontName, f.fontSize, f.bold) == c.font,
                     qPrintable(where + QStringLiteral(": ") + fontText(f.fontName, f.fontSize, f.bold)));
            QVERIFY2(fontText(xf.name, xf.size, xf.bold) == c.font,
                     qPrintable(where + QStringLiteral(" in the workbook: ") + fontText(xf.name, xf.size, xf.bold)));
            QVERIFY2(f.wrap == c.wrap && b.xfAt(ref).wrap == c.wrap, qPrintable(where));
            QVERIFY2(f.vAlign == Report::VAlign::Center && b.xfAt(ref).vAlign == QLatin1String("center"), qPrintable(where));
            if (c.h)
                QVERIFY2(f.hAlign == *c.h && b.xfAt(ref).hAlign == xlsxAlign(*c.h), qPrintable(where));
        }
    }

    void sheetLayout()
    {
        ItemReport w;
        // The reference is taken once and read after both builds: a build fills the same sheet
        // anew and does not put another in its place.
        const ReportSheet& s = w.F1Book1->sheet();
        w.number->op->setCurrentText(QStringLiteral(">="));
        w.number->box->setText(QStringLiteral("007"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 测试查询一览表"));
        QCOMPARE(s.format(1, 5).fontName, QStringLiteral("宋体"));
        QCOMPARE(s.format(1, 5).fontSize, 20.0);
        QVERIFY(s.format(1, 5).bold);
        QCOMPARE(s.format(1, 5).hAlign, Report::HAlign::Center);
        // 7 and 12 are at least 7, so two records are counted, and the condition appears as it was
        // typed.
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 购买数量>=007【记录数:2】"));
        QCOMPARE(s.format(2, 1).hAlign, Report::HAlign::Left);
        QCOMPARE(s.text(2, 4), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(s.format(2, 4).fontSize, 12.0);
        QCOMPARE(s.printSettings().header, QStringLiteral("测试查询2024-03-07"));
        const QStringList headers = {"序号", "资产编号", "资产名称", "购买数量", "购买金额"};
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(s.text(3, c), headers[c - 1]);
            QVERIFY(s.format(3, c).bold);
            QVERIFY(s.format(3, c).wrap);
        }
        QCOMPARE(s.colWidth(1), 1500);
        QCOMPARE(s.colWidth(3), 5000);
        QCOMPARE(s.rowHeight(1), 600);
        QCOMPARE(s.rowHeight(2), 500);
        QCOMPARE(s.rowHeight(3), 700);
        QCOMPARE(s.displayText(4, 1), QStringLiteral("1"));
        QCOMPARE(s.format(4, 1).fontName, QStringLiteral("宋体"));
        QCOMPARE(s.displayText(5, 1), QStringLiteral("2"));
        QCOMPARE(s.text(5, 2), QStringLiteral("A2"));
        QCOMPARE(s.displayText(5, 4), QStringLiteral("12"));
        QCOMPARE(s.displayText(5, 5), QStringLiteral("￥1200.50"));
        QCOMPARE(s.format(5, 5).hAlign, Report::HAlign::Right);
        QCOMPARE(s.format(5, 3).hAlign, Report::HAlign::Center);
        // totals
        QCOMPARE(s.text(6, 3), QStringLiteral("总计:"));
        QCOMPARE(s.format(6, 3).hAlign, Report::HAlign::Right);
        // 7 + 12, and the amount beside it is 700 + 1200.5. The totals stand in row 6, after three
        // heading rows and two records.
        QCOMPARE(s.displayText(6, 4), QStringLiteral("19"));
        QCOMPARE(s.format(6, 4).hAlign, Report::HAlign::Center);
        QCOMPARE(s.displayText(6, 5), QStringLiteral("￥1900.50"));
        QCOMPARE(s.format(6, 5).hAlign, Report::HAlign::Right);
        // ruled: header and records only
        const auto thin = Report::LineStyle::Thin;
        // The outer edges of the ruled block, from the top of row 3 to the bottom of row 5. Row 6
        // has no line of its own above or below, so the rule under the records belongs to the last
        // record.
        QCOMPARE(s.format(3, 1).borders[Report::EdgeTop].style, thin);
        QCOMPARE(s.format(5, 5).borders[Report::EdgeBottom].style, thin);
        QCOMPARE(s.format(4, 3).borders[Report::EdgeLeft].style, thin);
        QCOMPARE(s.format(6, 4).borders[Report::EdgeTop].style, Report::LineStyle::None);
        QCOMPARE(s.format(6, 4).borders[Report::EdgeBottom].style, Report::LineStyle::None);
        QCOMPARE(s.format(2, 1).borders[Report::EdgeBottom].style, Report::LineStyle::None);

        // a shorter build keeps nothing of the longer one
        w.F1Book1->sheet().setText(40, 120, QStringLiteral("留下的"));
        // From >=7 to >=12 leaves A2 alone, so the totals move up to row 5, where the second
        // record stood. The text put far outside at row 40 shows that the whole sheet is emptied
        // and not just the rows that are written again.
        w.number->box->setText(QStringLiteral("12"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(4, 2), QStringLiteral("A2"));
        QCOMPARE(s.text(5, 3), QStringLiteral("总计:"));
        QVERIFY(s.isEmpty(5, 2));
        QVERIFY(s.isEmpty(6, 5));
        QCOMPARE(s.format(5, 2).borders[Report::EdgeBottom].style, Report::LineStyle::None);
        QVERIFY(s.isEmpty(40, 120));
        QCOMPARE(s.lastRow(), 5);
    }

    void cellTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("money");
        // A null value is no code and no amount: the code is empty and the amount shows only its
        // ￥, which keeps it apart from a real 0 with "￥0.00".
        QTest::newRow("null") << QVariant() << "" << "￥";
        QTest::newRow("first") << QVariant(0) << "甲" << "￥0.00";
        QTest::newRow("last") << QVariant(2) << "丙" << "￥2.00";
        QTest::newRow("beyond") << QVariant(3) << "" << "￥3.00";
        QTest::newRow("negative") << QVariant(-1) << "" << "￥-1.00";
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << "乙" << "￥1.00";
    }
    void cellTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, code);
        QFETCH(QString, money);
        // The value is the place in the list, also when it comes as text: "1" gives 乙. Values
        // outside 0 to 2 give an empty text and no error.
        QCOMPARE(CodeText(value, {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}), code);
        QCOMPARE(MoneyCell(value), money);
    }

    // every builder's bar only moves forward over the whole of its work, the
    // reading and the freeing of what closed windows left included, and ends
    // full: 生成报表 of a list whose rows are read first, a query report (its
    // PB and its dialog), its print and its .xlsx
    void barsOnlyMoveForward_data()
    {
        QTest::addColumn<QString>("builder");
        for (const char* builder : {"register sheet", "query report", "print", "xlsx"})
            QTest::newRow(builder) << QString::fromLatin1(builder);
    }
    void barsOnlyMoveForward()
    {
        QFETCH(QString, builder);
        Report::InstallSheetFonts();
        manyItems(2000);
        // With no delay each dialog shows itself at once, and BarValues can see it even if the
        // work is quick. The guard puts the delay back when a check leaves the test early.
        Report::ProgressDialog::setShowAfterMs(0);
        const auto restore = qScopeGuard([] { Report::ProgressDialog::setShowAfterMs(Report::ProgressDialog::kShowAfterMs); });
        QTemporaryDir dir;
        std::unique_ptr<BarValues> bars;
        if (builder == QLatin1String("register sheet")) {
            // a list's rows read for the copy, a while apart, as from a database
            const int n = 10000;
            GridModel m;
            m.setColumns({{QStringLiteral("资产编号"), 1500}, {QStringLiteral("资产名称"), 2000}});
            GridModel::RowSource source;
            for (int k = 1; k <= n; ++k)
                source.keys.push_back(k);
            const auto cellsOf = [](qint64 k) { return QStringList{QStringLiteral("A%1").arg(k), QStringLiteral("物品%1").arg(k)}; };
            source.read = [&](const std::vector<qint64>& page) {
                QHash<qint64, QStringList> out;
                for (const qint64 k : page)
                    out.insert(k, cellsOf(k));
                return out;
            };
            // Reads all rows for the report and calls rowRead() after each one; a false answer
            // stops the reading and returns what there is. The functions hold source by reference,
            // so it has to live until the report is built, as it does in this block.
            source.readAll = [&](const std::function<bool()>& rowRead) {
                QHash<qint64, QStringList> out;
                for (const qint64 k : source.keys) {
                    out.insert(k, cellsOf(k));
                    // Rests 1 ms after every 50 rows, 200 times over the 10000, so that the
                    // reading takes a share of the time worth showing on the bar.
                    if (k % 50 == 0)
                        QThread::msleep(1);
                    if (!rowRead())
                        break;
                }
                return out;
            };
            m.loadPaged(source);
            bool shown = false;
            Fixture::OnReport onReport([&](frmReport2* w) {
                // Three heading rows and one for each of the n rows read. The window is closed
                // from here so that ShowGridReport() can return.
                shown = w->F1Book1->sheet().lastRow() == n + 3;
                w->close();
            });
            bars = std::make_unique<BarValues>();
            ShowGridReport(m, QStringLiteral("资产登记"), [](const std::exception&) { QFAIL("the reading failed"); });
            QVERIFY(shown);
        } else {
            ItemReport w(true);
            if (builder == QLatin1String("query report")) {
                bars = std::make_unique<BarValues>();
                // The bar inside the window belongs to no dialog and has to be named. The dialog's
                // bar is found by the filter.
                bars->watch(w.PB);
            }
            w.cmdShowReport->click();
            QCOMPARE(w.SSTab1->currentIndex(), 1);
            if (builder == QLatin1String("print")) {
                ui->printToPdf = dir.filePath(QStringLiteral("items.pdf"));
                // Made after the report is built, so that it records the bar of the printing
                // alone. The .xlsx below is treated the same way.
                bars = std::make_unique<BarValues>();
                w.cmdPrintReport->click();
                QVERIFY(QFile::exists(ui->printToPdf));
            } else if (builder == QLatin1String("xlsx")) {
                ui->saveFiles.enqueue(dir.filePath(QStringLiteral("items.xlsx")));
                bars = std::make_unique<BarValues>();
                w.cmdExcel->click();
                QCOMPARE(ui->opened.size(), 1);
            }
        }
        // Without a bar the loop below would check nothing and pass.
        QVERIFY(!bars->values.isEmpty());
        for (const BarValues::Values& values : std::as_const(bars->values))
            QVERIFY2(BarValues::fault(values).isEmpty(), qPrintable(BarValues::fault(values)));
        // a bar moved on while the work ran
        QVERIFY(std::any_of(bars->values.cbegin(), bars->values.cend(), [](const BarValues::Values& v) { return v.size() >= 2; }));
    }

    void printAndExcel()
    {
        Report::InstallSheetFonts();
        ItemReport w;
        w.cmdShowReport->click();
        QTemporaryDir dir;
        // 打印报表 asks first; No prints nothing
        ui->answers.enqueue(Ui::Answer::No);
        ui->printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        w.cmdPrintReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        QCOMPARE(ui->messages[0].buttons, Ui::Buttons::YesNo);
        QVERIFY(!QFile::exists(ui->printToPdf));
        // Forgets the messages but leaves the path for the PDF, which the next click writes to.
        ui->clear();
        w.cmdPrintReport->click();
        QVERIFY(ReadBack::pdfText(ui->printToPdf).contains(QStringLiteral("测试公司 测试查询一览表")));
        // 导出Excel: the same cells; a cancelled dialog does nothing
        ui->clear();
        // An empty file name is what a cancelled dialog gives back.
        ui->saveFiles.enqueue(QString());
        w.cmdExcel->click();
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(ui->opened.isEmpty());
        const QString path = dir.filePath(QStringLiteral("测试.xlsx"));
        ui->saveFiles.enqueue(path);
        w.cmdExcel->click();
        QCOMPARE(ui->opened, QStringList({path}));
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("E1")), QStringLiteral("测试公司 测试查询一览表"));
        QCOMPARE(b.values.value(QStringLiteral("A2")), QStringLiteral("统计条件为:【记录数:3】"));
        QCOMPARE(b.values.value(QStringLiteral("B6")), QStringLiteral("A3"));
        // 700 + 1200.5 + 300, in row 7 after three heading rows and three records. The cell holds
        // the number and gets its ￥ from the number format, so it can be reckoned with in the
        // workbook.
        QCOMPARE(b.values.value(QStringLiteral("E7")).toDouble(), 2200.5);   // a number shown as money
        QCOMPARE(b.numFmtAt(QStringLiteral("E7")), Report::yuanFormat());
        // a failed write is reported and opens nothing
        ui->clear();
        // The folder doesn't exist, so the file can't be made. The failure is told in one message,
        // and no file is opened after it.
        ui->saveFiles.enqueue(dir.filePath(QStringLiteral("missing/x.xlsx")));
        w.cmdExcel->click();
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->lastText().startsWith(QStringLiteral("cmdExcel_Click的错误为:")));
        QVERIFY(ui->opened.isEmpty());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the .moc file made from it has to be
// included after it.
LARKSPAN_DB_TEST_MAIN(TestQueryReport)
#include "test_queryreport.moc"
