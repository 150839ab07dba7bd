// The five vehicle reports: their sheets (columns, money cells, totals and
// the place of "总计:"), condition lines, charts, the number boxes that stop
// 显示报表, empty results, a failed build, printing and the Excel export.
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "TextRecorder.h"

#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetPrinter.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmQuery2.h"
#include "vehicles/VehicleReports.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using Fixture::RecordingUi;
namespace Rows = Fixture::Rows;

namespace {

// The answer to a query that finds no row. The tests also use it as proof that a build got past
// its checks and ran its query: on empty tables a build that was stopped early reports something
// else.
const QString kNothing = QStringLiteral("没有检索到符合条件的数据");

// Maps a data row's window name to its class; the caller owns the window through the shared base.
// The last return has no test of its own, so any name other than the first four, a misspelt one
// included, yields the repairs window. sheets() guards this by comparing objectName() with the
// name.
std::unique_ptr<TableQueryReport> makeReport(const QString& name)
{
    if (name == QLatin1String("frmReport17"))
        return std::make_unique<frmReport17>();
    if (name == QLatin1String("frmReport18"))
        return std::make_unique<frmReport18>();
    if (name == QLatin1String("frmReport19"))
        return std::make_unique<frmReport19>();
    if (name == QLatin1String("frmReport20"))
        return std::make_unique<frmReport20>();
    return std::make_unique<frmReport21>();
}

// the texts of one column of the record rows
QStringList column(const ReportSheet& s, int col, int rows)
{
    // Sheet rows and columns count from 1. Rows 1 to 3 hold the title, the conditions and the
    // headings, so records start at row 4 and a total stands at row 4 + rows. displayText() gives
    // the formatted text, so an amount of 100 reads "￥100.00" here.
    QStringList texts;
    for (int r = 4; r < 4 + rows; ++r)
        texts << s.displayText(r, col);
    return texts;
}

QStringList headers(const ReportSheet& s, int columns)
{
    // Row 3 holds the headings. They are read with text(), as stored, since no number format
    // applies to them.
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << s.text(3, c);
    return texts;
}

// the labels of the chart's points, sorted (backends place a Null group apart)
QStringList labels(const ReportChart& chart)
{
    // Works on a copy, so the chart keeps its own order. Expected lists have to be written in the
    // sorted order of the code units: a label that starts with a blank, from an empty group, comes
    // before the named ones, and 油费 comes before 过路费.
    QStringList texts;
    for (const ReportChartPoint& p : chart.points)
        texts << p.label;
    texts.sort();
    return texts;
}

// Looks the box up by object name at any depth of the window, which lets the data rows name their
// boxes as plain text.
QLineEdit* box(QWidget& w, const QString& name) { return w.findChild<QLineEdit*>(name); }

// costs: 京A1 油费 100 and 50.5, 京A1 过路费 1234.5, 京B2 油费 Null; the
// plate 京A1 is held by two vehicles, 京C3 by one without costs
void costs()
{
    // The vehicles and the records disagree on purpose in the data: 京C3 has no cost and 京B2 has a
    // cost but no vehicle. A plate list that holds 京C3 and lacks 京B2 therefore comes from the
    // vehicles, while the report rows come from the records.
    Rows::vehicle({.number = QStringLiteral("京A1"), .brand = QStringLiteral("丰田")});
    Rows::vehicle({.number = QStringLiteral("京C3")});
    Rows::vehicle({.number = QStringLiteral("京A1"), .brand = QStringLiteral("本田")});
    Rows::vehicleRecord({.number = QStringLiteral("京A1"), .type = QStringLiteral("油费"), .money = 100,
                         .date = QDate(2024, 3, 1), .more = {{QStringLiteral("Memo"), QStringLiteral("加满")}}});
    Rows::vehicleRecord({.number = QStringLiteral("京A1"), .type = QStringLiteral("过路费"),
                         .money = QStringLiteral("1234.5"), .date = QDate(2024, 3, 5)});
    // The empty variant is stored as Null, not as 0. The record still counts as one of three 油费
    // entries, shows "￥" without digits and adds nothing to the total, which stays at 100 + 1234.5
    // + 50.5 = 1385.
    Rows::vehicleRecord({.number = QStringLiteral("京B2"), .type = QStringLiteral("油费"), .money = {},
                         .date = QDate(2024, 3, 6)});
    Rows::vehicleRecord({.number = QStringLiteral("京A1"), .type = QStringLiteral("油费"),
                         .money = QStringLiteral("50.5"), .date = QDate(2024, 3, 7)});
}

} // namespace

// Each test inserts its rows first, then creates a window, presses its buttons and reads the
// sheet, the chart and the messages back. Message boxes, save dialogs, print output and opened
// files go through the ui recorder, which keeps adding up until ui->clear(), so a test that checks
// an exact list of texts clears it between two builds.
class TestVehicleReports : public Fixture::AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // This day is part of many expectations: it is the query date on the sheet, the date in
        // the print header and the preset of the date pickers. Changing it means changing those
        // texts too.
        openSet(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), Login::Later);
        // The sheet's title starts with this name, as in "测试公司 车辆费用查询一览表".
        UnitName = QStringLiteral("测试公司");
        Edition = 0;
    }
    void cleanup()
    {
        // QtTest calls this after each data row as well, and also when a check failed halfway, so
        // the next init() can open a new set.
        closeSet();
    }

    // the column of buttons: 清空查询 after a gap below 离开
    void clearQueryStandsApart_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmReport17", "frmReport18", "frmReport19", "frmReport20", "frmReport21"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void clearQueryStandsApart()
    {
        QFETCH(QString, window);
        const auto w = makeReport(window);
        w->show();
        // Positions are read after show(), since Qt applies a window's layouts by then; before
        // that the buttons may still have their default geometry.
        auto top = [&](const char* name) { return w->findChild<QPushButton*>(QLatin1String(name))->geometry(); };
        // One step is the distance between the tops of two neighbouring buttons. Print to Excel
        // must equal Excel to exit, and 清空查询 has to lie at least 16 pixels further than a step
        // below 离开: with a step of 40 its top is 56 or more below.
        const int step = top("cmdExit").top() - top("cmdExcel").top();
        QCOMPARE(top("cmdExcel").top() - top("cmdPrintReport").top(), step);
        QVERIFY2(top("cmdClearQuery").top() - top("cmdExit").top() >= step + 16,
                 qPrintable(QStringLiteral("%1 / %2").arg(top("cmdClearQuery").top() - top("cmdExit").top()).arg(step)));
    }

    // the frames of the conditions and of the chart options at their designed
    // sizes (twips), whatever the window's size, and the pickers beside them;
    // the labels, boxes and options at their designed places in their frame
    // ("name|x|y" or "name|x|y|width" in twips; a label by its text, a frame
    // from the tab control's corner), to the pixel
    void designedFrames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("conditions");
        QTest::addColumn<QSize>("options");
        QTest::addColumn<QStringList>("places");
        // A "-" in place of x leaves the horizontal position unchecked, so for the options the
        // height in the frame is what counts. Captions must be given with their inner blanks,
        // because they are compared with the label's whole text.
        QTest::newRow("costs") << "frmReport18" << QSize(7815, 1455) << QSize(7815, 2055)
                               << QStringList{"Frame2|360|840", "Frame1|360|2400", "车    牌|360|480", "cmbNumber|1320|480|2415", "费用类型|4080|480",
                                              "cmbType|5040|480|2415",  "cmbBs1|1320|840|735",    "DTP1|2040|840|1695",
                                              "cmbBs2|5040|840|735",    "txtMoney|5760|840|1680", "Opt_0|-|360",
                                              "Opt_1|-|840",            "Opt_2|-|1320"};
        QTest::newRow("trips") << "frmReport19" << QSize(7815, 2535) << QSize(7815, 3015)
                               << QStringList{"Frame2|360|840", "Frame1|360|3480", "驾 驶 员|360|840",        "txtDriver|1320|840|2100", "cmdQuery|3420|840",
                                              "cmbBranch|5040|840|2415", "目 的 地|4080|1200",      "txtMission|5040|1200|2400",
                                              "cmbBs1|1320|1560|735",    "DTP1|2040|1560",          "DTP2|5760|1560",
                                              "txtKilometer|1320|1920|2400", "txtMoney|5760|1920|1680", "Opt_0|-|360",
                                              "Opt_4|-|2280"};
        // The default QSize() is invalid, which tells designedFrames() to leave out the size check
        // of Frame1; the list names no place for that frame either.
        QTest::newRow("insurance") << "frmReport20" << QSize(8055, 2175) << QSize()
                                   << QStringList{"Frame2|360|840", "车    牌|480|480",        "cmbNumber|1440|480|2415",
                                                  "保险类型|4320|480",        "txtBill|5280|840|2400",
                                                  "DTP1|2160|1200|1695",     "txtMoney|6000|1200|1680",
                                                  "txtMoney1|2160|1560|1680", "下次投保时间|3960|1560",
                                                  "cmbBs4|5280|1560|735",    "DTP2|6000|1560|1695"};
        QTest::newRow("repairs") << "frmReport21" << QSize(8055, 1815) << QSize(8055, 2055)
                                 << QStringList{"Frame2|360|840", "Frame1|360|2760", "维修时间|480|840",        "DTP1|2160|840|1695", "txtRecord|5280|840|2400",
                                                "维 修 厂|480|1200",       "cmbInc|1440|1200|2415", "维修金额|4320|1200",
                                                "txtMoney|6000|1200|1680", "Opt_0|-|360",           "Opt_2|-|1320"};
    }
    void designedFrames()
    {
        QFETCH(QString, window);
        QFETCH(QSize, conditions);
        QFETCH(QSize, options);
        QFETCH(QStringList, places);
        const auto w = makeReport(window);
        // At 96 dpi a pixel is 15 twips, so a frame of 7815 by 1455 twips measures 521 by 97
        // pixels. The expected values go through the same conversion as the design, so the
        // rounding is the same on both sides.
        auto pixels = [](QSize twips) { return QSize(TwipsToPixels(twips.width()), TwipsToPixels(twips.height())); };
        // The second round resizes a window that is already visible. A frame that stretched with
        // its window could fit at one of the two sizes but not at both.
        for (const QSize& size : {QSize(900, 520), QSize(1200, 700)}) {
            w->resize(size);
            w->show();
            // Resizing and showing leave events in the queue; they are handled here so that the
            // sizes below are the settled ones.
            QCoreApplication::processEvents();
            QCOMPARE(w->findChild<QGroupBox*>(QStringLiteral("Frame2"))->size(), pixels(conditions));
            if (options.isValid())
                QCOMPARE(w->findChild<QGroupBox*>(QStringLiteral("Frame1"))->size(), pixels(options));
        }
        for (const QString& place : places) {
            const QStringList p = place.split(QLatin1Char('|'));
            // A label is listed by its caption, for which the lookup by object name finds nothing;
            // the loop then takes the first label in Frame2 with that text. An object name goes
            // first, so a caption must not equal the name of another widget.
            QWidget* c = w->findChild<QWidget*>(p[0]);
            for (QLabel* l : w->Frame2->findChildren<QLabel*>())
                if (!c && l->text() == p[0])
                    c = l;
            QVERIFY2(c, qPrintable(p[0]));
            // a frame from the tab control's corner
            const QPoint at = qobject_cast<QGroupBox*>(c) ? c->mapTo(w->SSTab1, QPoint()) : c->pos();
            // Compares one measured pixel value with one designed twip value. At 15 twips a pixel
            // "cmbNumber|1320|480|2415" asks for x 88, y 32 and a width of 161 pixels; with three
            // parts the width is not looked at.
            const auto same = [](int pixels, const QString& designed) { return pixels == TwipsToPixels(designed.toInt()); };
            QVERIFY2((p[1] == QLatin1String("-") || same(at.x(), p[1])) && same(at.y(), p[2]) &&
                         (p.size() < 4 || same(c->width(), p[3])),
                     qPrintable(QStringLiteral("%1 at %2, %3, %4 wide (pixels)").arg(p[0]).arg(at.x()).arg(at.y()).arg(c->width())));
        }
        // the name pickers are small square picture buttons without a caption
        for (const QPushButton* b : w->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^cmdQuery")))) {
            // The pattern takes every button whose name starts with cmdQuery. In a window without
            // one the loop has nothing to do and the row still passes.
            QCOMPARE(b->text(), QString());
            QCOMPARE(b->width(), b->height());
        }
    }

    // every report: its sheet's columns, the time in the last one, the money
    // columns and "总计:" just before the first of them, the first chart
    void sheets_data()
    {
        // The number of headings doubles as the number of the sheet's last column. moneyColumns
        // counts from 1 like the sheet, in ascending order, since its first entry decides where
        // "总计:" stands. The label is the chart group of the second record, which occurs once.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QList<int>>("moneyColumns");
        QTest::addColumn<QString>("chartTitle");
        QTest::addColumn<QString>("label");
        QTest::newRow("vehicles") << "frmReport17" << "Car"
                                  << QStringList{"序号", "车牌", "品牌", "型号", "车辆类型", "发动机", "底盘", "颜色",
                                                 "载重", "座位", "生产时间", "购买时间", "购买金额", "备注"}
                                  << QList<int>{13} << "品牌图例" << "乙 1辆 ";
        QTest::newRow("costs") << "frmReport18" << "CarFee"
                               << QStringList{"序号", "车牌", "费用类型", "支出时间", "支出金额", "备注"} << QList<int>{5}
                               << "费用类型图例" << "乙 1次 ";
        QTest::newRow("trips") << "frmReport19" << "CarUse"
                               << QStringList{"序号", "车牌", "出车类型", "驾驶员", "用车部门", "用车人", "目的地",
                                              "出车时间", "返回时间", "公里数", "支出金额", "备注"}
                               << QList<int>{11} << "出车类型图例" << "乙 1次 ";
        QTest::newRow("insurance") << "frmReport20" << "CarInsurance"
                                   << QStringList{"序号", "车牌", "保险类型", "保险公司", "保单号", "投保时间", "投保金额",
                                                  "投保额度", "下次投保时间", "备注"}
                                   << QList<int>{7, 8} << "保险类型图例" << "乙 1笔 ";
        QTest::newRow("repairs") << "frmReport21" << "CarMaintain"
                                 << QStringList{"序号", "车牌", "维修类型", "维修时间", "维修记录", "维修厂", "维修金额",
                                                "备注"}
                                 << QList<int>{7} << "维修类型图例" << "乙 1次 ";
    }
    void sheets()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QStringList, heads);
        QFETCH(QList<int>, moneyColumns);
        QFETCH(QString, chartTitle);
        QFETCH(QString, label);
        // Also the last column, where the query date stands in row 2: column 14 for the vehicles,
        // 6 for the costs.
        const int c = int(heads.size());
        // A vehicle is grouped by its brand and has its own insert helper; the other four tables
        // share one and are grouped by type. In both cases the first row costs 1234.5 and the
        // second gives no amount, which leaves it Null.
        if (table == QLatin1String("Car")) {
            Rows::vehicle({.number = QStringLiteral("京A1"), .brand = QStringLiteral("甲"),
                           .buyPrice = QStringLiteral("1234.5"), .more = {{QStringLiteral("MakeDate"), QDate(2020, 5, 1)}}});
            Rows::vehicle({.number = QStringLiteral("京B2"), .brand = QStringLiteral("乙")});
        } else {
            // The second amount exists for the policies alone, so it is passed as an extra column
            // for that table and left out for the others.
            Rows::Columns more;
            if (table == QLatin1String("CarInsurance"))
                more.insert(QStringLiteral("Money1"), 5000);
            Rows::vehicleRecord({.table = table, .number = QStringLiteral("京A1"), .type = QStringLiteral("甲"),
                                 .money = QStringLiteral("1234.5"), .more = more});
            Rows::vehicleRecord({.table = table, .number = QStringLiteral("京B2"), .type = QStringLiteral("乙")});
        }
        const auto w = makeReport(window);
        QCOMPARE(w->objectName(), window);
        // Before the first build the sheet and chart tabs are closed and there is nothing to print
        // or export. A successful build opens them, as checked after the click.
        QVERIFY(!w->SSTab1->isTabEnabled(1) && !w->SSTab1->isTabEnabled(2));
        QVERIFY(!w->cmdPrintReport->isEnabled() && !w->cmdExcel->isEnabled());
        // click() runs the connected slot before it returns, so the sheet and the chart can be
        // read at once, with no waiting.
        w->cmdShowReport->click();
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->lastText()));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->cmdPrintReport->isEnabled() && w->cmdExcel->isEnabled());
        const ReportSheet& s = w->F1Book1->sheet();
        // Title, conditions and query date share the rows above the records: the title in column 5
        // of row 1, the conditions in column 1 of row 2 and the date in the last column of row 2.
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 ") + w->windowTitle() + QStringLiteral("一览表"));
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:【记录数:2】"));
        QCOMPARE(s.text(2, c), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(s.printHeader(), w->windowTitle() + QStringLiteral("2024-03-07"));
        QCOMPARE(headers(s, c), heads);
        QCOMPARE(column(s, 2, 2), QStringList({"京A1", "京B2"}));
        QCOMPARE(s.colWidth(1), 1500);
        QCOMPARE(s.colWidth(c), 10000);
        // an amount as money, a Null one as "￥" alone adding nothing
        const int first = moneyColumns.first();
        // Two records fill rows 4 and 5, which puts the total into row 6. The Null amount of row 5
        // adds nothing, so the total equals the first amount.
        QCOMPARE(column(s, first, 2), QStringList({"￥1234.50", "￥"}));
        QCOMPARE(s.format(4, first).hAlign, Report::HAlign::Right);
        // For the vehicles the first money column is 13 and the word stands in column 12; for the
        // policies it is 7 and the word stands in column 6, with totals in both 7 and 8.
        QCOMPARE(s.text(6, first - 1), QStringLiteral("总计:"));
        QCOMPARE(s.format(6, first - 1).hAlign, Report::HAlign::Right);
        QCOMPARE(s.displayText(6, first), QStringLiteral("￥1234.50"));
        QCOMPARE(s.format(6, first).hAlign, Report::HAlign::Right);
        if (moneyColumns.size() > 1)
            QCOMPARE(s.displayText(6, moneyColumns[1]), QStringLiteral("￥5000.00"));
        // Apart from the word and the totals, the row must be empty. Column 1 is left out of this
        // check.
        for (int col = 2; col <= c; ++col)
            if (!moneyColumns.contains(col) && col != first - 1)
                QVERIFY2(s.isEmpty(6, col), qPrintable(QString::number(col)));
        // The title is checked twice, in the data the report made and in the chart on the screen,
        // so a chart that was computed but not handed to the view is noticed.
        QCOMPARE(w->chart().title, chartTitle);
        QCOMPARE(w->MMM->chart()->title(), chartTitle);
        QVERIFY(labels(w->chart()).contains(label));
        QVERIFY(w->Opt[0]->isChecked());
        QVERIFY(w->Opt1_0->isChecked());
    }

    void costReport()
    {
        // The rows must exist before the window does: its lists are already read right after
        // construction, without a build in between.
        costs();
        frmReport18 w;
        // the plates of the vehicle register as they are stored, twice when twice
        QStringList plates;
        for (int i = 0; i < w.number->combo->count(); ++i)
            plates << w.number->combo->itemText(i);
        QCOMPARE(plates, QStringList({"京A1", "京C3", "京A1"}));
        // Four records hold two different types, and each is offered once, unlike the plates
        // above, which are not merged.
        QCOMPARE(w.type->combo->count(), 2);
        QCOMPARE(w.money->box->text(), QStringLiteral("0"));
        QCOMPARE(w.feeDate->date->date(), QDate(2024, 3, 7));
        w.cmdShowReport->click();
        // The reference is kept for the whole test. Each build refills the same sheet object, so s
        // shows the newest report without being fetched again.
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:【记录数:4】"));
        QCOMPARE(column(s, 4, 4), QStringList({"2024-03-01", "2024-03-05", "2024-03-06", "2024-03-07"}));
        QCOMPARE(column(s, 5, 4), QStringList({"￥100.00", "￥1234.50", "￥", "￥50.50"}));
        QCOMPARE(column(s, 6, 4), QStringList({"加满", "", "", ""}));
        QCOMPARE(s.text(8, 4), QStringLiteral("总计:"));
        // Four records end in row 7, so the total is in row 8: 100 + 1234.5 + 50.5 = 1385, with
        // the Null of row 6 adding nothing.
        QCOMPARE(s.displayText(8, 5), QStringLiteral("￥1385.00"));
        // the chart of the measure chosen at the build
        QCOMPARE(labels(w.chart()), QStringList({"油费 3次 ", "过路费 1次 "}));
        // Choosing another measure does not redraw the chart; its title stays the old one until
        // 显示报表 is pressed again.
        w.Opt[1]->click();
        QCOMPARE(w.chart().title, QStringLiteral("费用类型图例"));
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("支出金额 — 费用类型"));
        // 油费 is 100 + 50.5 with the Null left out.
        QCOMPARE(labels(w.chart()), QStringList({"油费 150.5元 ", "过路费 1234.5元 "}));
        w.Opt[2]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("支出金额 — 车牌图例"));
        // 京A1 is 100 + 1234.5 + 50.5 = 1385. 京B2 has nothing but a Null amount; its group is kept
        // and shown as 0 rather than dropped.
        QCOMPARE(labels(w.chart()), QStringList({"京A1 1385元 ", "京B2 0元 "}));
        // The option's caption and the chart's title differ in their last word, 费用项目 against 费用类型,
        // so one can't be derived from the other.
        QCOMPARE(w.Opt[1]->text(), QStringLiteral("支出金额 — 费用项目"));

        // the four conditions in their order; parts of plate and type match
        w.number->combo->setEditText(QStringLiteral("A"));
        w.type->combo->setEditText(QStringLiteral("油"));
        w.feeDate->op->setCurrentText(QStringLiteral("<="));
        w.feeDate->date->setDate(QDate(2024, 3, 5));
        w.money->op->setCurrentText(QStringLiteral(">"));
        w.money->box->setText(QStringLiteral("99.5"));
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(s.text(2, 1),
                 QStringLiteral("统计条件为:车牌:A 费用类型:油 支出时间<=2024-03-05 支出金额>99.5【记录数:1】"));
        QCOMPARE(s.text(4, 2), QStringLiteral("京A1"));
        QCOMPARE(s.displayText(4, 5), QStringLiteral("￥100.00"));
        // the earlier rows are gone and the total starts again
        QVERIFY(s.isEmpty(6, 2));
        QCOMPARE(s.displayText(5, 5), QStringLiteral("￥100.00"));
        QCOMPARE(labels(w.chart()), QStringList({"京A1 100元 "}));
        // a condition other than the plate starts with its blank; typed
        // quotes and brackets are text
        w.cmdClearQuery->click();
        // An amount of "0" with the first operator selected is the neutral state: it adds no
        // condition to the query and no text to the line in row 2.
        QCOMPARE(w.money->box->text(), QStringLiteral("0"));
        QCOMPARE(w.money->op->currentIndex(), 0);
        QCOMPARE(w.number->combo->currentText(), QString());
        w.type->combo->setEditText(QStringLiteral("过路"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 费用类型:过路【记录数:1】"));
        // A quote ends a string in SQL and a bracket can open a character set in a LIKE pattern.
        // Taken as plain text they match no type, so the build ends with the message for no data
        // and not with a database error.
        w.type->combo->setEditText(QStringLiteral("油'[费"));
        ui->clear();
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
    }

    // a money box that holds no number stops 显示报表 whatever its operator:
    // the window's text, the focus in the box, nothing queried
    void badNumbers_data()
    {
        // boxes and typed run in parallel: typed[i] goes into boxes[i]. The focused column names
        // the box that has to end up with the focus.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("boxes");     // the money boxes, in the order they are checked
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("请输入数字");
        QTest::newRow("vehicles empty") << "frmReport17" << QStringList{"txtBuyPrice"} << QStringList{""}
                                        << "txtBuyPrice" << number;
        QTest::newRow("costs empty") << "frmReport18" << QStringList{"txtMoney"} << QStringList{""} << "txtMoney"
                                     << number;
        QTest::newRow("costs letters after digits") << "frmReport18" << QStringList{"txtMoney"} << QStringList{"12a"}
                                                    << "txtMoney" << number;
        QTest::newRow("trips empty") << "frmReport19" << QStringList{"txtMoney"} << QStringList{""} << "txtMoney"
                                     << number;
        // The first box is valid here, so the check has to go on to the second one.
        QTest::newRow("insurance second empty") << "frmReport20" << QStringList{"txtMoney", "txtMoney1"}
                                                << QStringList{"0", ""} << "txtMoney1" << number;
        // Both boxes are wrong, but one message is expected and the focus goes to the first:
        // checking ends at the first failure.
        QTest::newRow("insurance both") << "frmReport20" << QStringList{"txtMoney", "txtMoney1"}
                                        << QStringList{"abc", "abc"} << "txtMoney" << number;
        // The repairs window has a longer text of its own for the same mistake.
        QTest::newRow("repairs empty") << "frmReport21" << QStringList{"txtMoney"} << QStringList{""} << "txtMoney"
                                       << "金额请输入数字";
    }
    void badNumbers()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, typed);
        QFETCH(QString, focused);
        QFETCH(QString, message);
        const auto w = makeReport(window);
        w->show();
        // QApplication::focusWidget() answers for the active window, so the focus checks below
        // need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The focus starts on the button, away from the boxes, so finding it in a box afterwards
        // shows that the check moved it there.
        w->cmdShowReport->setFocus();
        for (int i = 0; i < boxes.size(); ++i)
            box(*w, boxes[i])->setText(typed[i]);
        // with no row at all a query would have said so
        w->cmdShowReport_Click();
        QCOMPARE(ui->texts(), QStringList({message}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), box(*w, focused));
        // Printing is opened by a successful build; that it is still closed shows that none took
        // place.
        QVERIFY(!w->cmdPrintReport->isEnabled());
        // 清空查询 puts "0" back, and a blank number passes again
        w->cmdClearQuery->click();
        for (const QString& name : boxes)
            QCOMPARE(box(*w, name)->text(), QStringLiteral("0"));
        // The earlier refusal is still recorded and would otherwise be part of the list compared
        // below.
        ui->clear();
        // Blanks around the digits are accepted. With several boxes the others hold the "0" just
        // put back, so the build reaches its query, and on empty tables that ends in the message
        // for no data.
        box(*w, boxes.first())->setText(QStringLiteral(" 12 "));
        w->cmdShowReport_Click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
    }

    // the money boxes are plain: every key reaches them and leaving one says
    // nothing; 显示报表 pressed with the mouse refuses a box that holds no
    // number once, keeps the focus in it and builds nothing
    void plainMoneyBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("请输入数字");
        QTest::newRow("vehicles") << "frmReport17" << "txtBuyPrice" << number;
        QTest::newRow("costs") << "frmReport18" << "txtMoney" << number;
        QTest::newRow("trips") << "frmReport19" << "txtMoney" << number;
        // The second amount is used for the policies, the first one having the same rules in
        // badNumbers().
        QTest::newRow("insurance") << "frmReport20" << "txtMoney1" << number;
        QTest::newRow("repairs") << "frmReport21" << "txtMoney" << "金额请输入数字";
    }
    void plainMoneyBoxes()
    {
        QFETCH(QString, window);
        QFETCH(QString, boxName);
        QFETCH(QString, message);
        const auto w = makeReport(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* b = box(*w, boxName);
        b->setFocus();
        b->clear();
        // Letters, a minus and two points in a row are all typed in, which a validator or a key
        // filter on the box would have swallowed.
        QTest::keyClicks(b, QStringLiteral("1a-.."));
        QCOMPARE(b->text(), QStringLiteral("1a-.."));
        // Leaves the box while it holds something that is no number. The same is done below with
        // an empty box, and the message list must still be empty after both.
        QTest::keyClick(b, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != b);
        b->setFocus();
        b->clear();
        w->cmdShowReport->setFocus();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->cmdShowReport);
        // The focus is back in the box, so the press on the button is what takes it away. One
        // message in total means that leaving the box did not add a second one to that of the
        // build.
        b->setFocus();
        QTest::mouseClick(w->cmdShowReport, Qt::LeftButton);
        QCOMPARE(ui->texts(), QStringList({message}));
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(!w->cmdPrintReport->isEnabled());
    }

    void emptyResult()
    {
        costs();
        frmReport18 w;
        w.Opt[2]->click();
        w.cmdShowReport->click();
        // A copy, not a reference, so that the comparison at the end would notice a chart changed
        // by the empty build.
        const ReportChart before = w.chart();
        // No plate contains this character. The first build found four records, so going from a
        // filled report to an empty one is what is tested here.
        w.number->combo->setEditText(QStringLiteral("沪"));
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Exclamation);
        // Both result tabs close again and the window returns to the conditions, with printing and
        // export switched off as before the first build.
        QVERIFY(!w.SSTab1->isTabEnabled(1) && !w.SSTab1->isTabEnabled(2));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QVERIFY(!w.cmdPrintReport->isEnabled() && !w.cmdExcel->isEnabled());
        // the sheet and chart stay behind the closed tabs
        QCOMPARE(w.F1Book1->sheet().text(2, 1), QStringLiteral("统计条件为:【记录数:4】"));
        QCOMPARE(w.chart().points, before.points);
    }

    void vehicleReport()
    {
        // The prices 0, 200000 and 90000.5 separate the cases below: a stored 0 is a real amount,
        // not a Null, yet it is not above 0.
        Rows::vehicle({.number = QStringLiteral("京A1"), .brand = QStringLiteral("丰田"), .type = QStringLiteral("小轿车"),
                       .buyPrice = 0});
        Rows::vehicle({.number = QStringLiteral("京A1"), .brand = QStringLiteral("丰田"), .type = QStringLiteral("货车"),
                       .buyPrice = 200000,
                       .more = {{QStringLiteral("BuyDate"), QDate(2023, 1, 2)}, {QStringLiteral("Seat"), QStringLiteral("5")}}});
        Rows::vehicle({.number = QStringLiteral("京B2"), .type = QStringLiteral("小轿车"), .buyPrice = 90000.5});
        frmReport17 w;
        // 丰田 is held by two vehicles and listed once; the vehicle without a brand adds no blank
        // entry.
        QCOMPARE(w.brand->combo->count(), 1);
        // a plate of two vehicles lists both
        w.number->combo->setCurrentIndex(0);
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:车牌:京A1【记录数:2】"));
        // Column 12 is the purchase date and column 10 the seats. The vehicle without them shows
        // empty cells, not a default date or number.
        QCOMPARE(column(s, 12, 2), QStringList({"", "2023-01-02"}));
        QCOMPARE(column(s, 10, 2), QStringList({"", "5"}));
        QCOMPARE(s.text(6, 12), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(6, 13), QStringLiteral("￥200000.00"));
        // a price above 0: the operator and the number as typed
        w.cmdClearQuery->click();
        // The box still holds "0" from the clearing, so it is the operator that switches the
        // condition on. The type part keeps both 小轿车, and > 0 then drops the one with price 0,
        // leaving 京B2.
        w.buyPrice->op->setCurrentText(QStringLiteral(">"));
        w.type->combo->setEditText(QStringLiteral("轿"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 车辆类型:轿 购买金额>0【记录数:1】"));
        QCOMPARE(s.text(4, 2), QStringLiteral("京B2"));
        // both measures count vehicles; one without a brand is a group of its own
        w.cmdClearQuery->click();
        w.cmdShowReport->click();
        // The label of the vehicle without a brand has an empty name before its blank, hence " 1辆
        // ". It sorts first.
        QCOMPARE(labels(w.chart()), QStringList({" 1辆 ", "丰田 2辆 "}));
        w.Opt[1]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("车辆类型图例"));
        QCOMPARE(labels(w.chart()), QStringList({"小轿车 2辆 ", "货车 1辆 "}));
    }

    void tripReport()
    {
        const qint64 sales = Rows::department({.name = QStringLiteral("销售部")});
        Rows::employee({.name = QStringLiteral("张三"), .branch = sales});
        Rows::employee({.name = QStringLiteral("李四"), .branch = sales});
        Rows::vehicle({.number = QStringLiteral("京A1")});
        // Plate, type, department and return date are the same for all trips; distance, driver and
        // money vary and decide which rows a condition keeps.
        auto trip = [](const char* km, const char* driver, const QVariant& money) {
            Rows::vehicleRecord({.table = QStringLiteral("CarUse"), .number = QStringLiteral("京A1"),
                                 .type = QStringLiteral("送货"), .money = money,
                                 .more = {{QStringLiteral("Kilometer"), QString::fromUtf8(km)},
                                          {QStringLiteral("Driver"), QString::fromUtf8(driver)},
                                          {QStringLiteral("Branch"), QStringLiteral("销售部")},
                                          {QStringLiteral("InDate"), QDate(2024, 3, 2)}}});
        };
        trip("1", "张三,李四", 10);
        trip("10", "张三", 20);
        trip("21", "李四", QStringLiteral("30.25"));
        trip("5", "李四", {});
        frmReport19 w;
        // Shown and active, because the test checks further down where the focus goes after the
        // driver picker.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // the plate is typed: no list
        QCOMPARE(w.number->combo->count(), 0);
        QCOMPARE(w.branch->combo->itemText(0), QStringLiteral("销售部"));
        // the distance matches as text
        w.kilometer->box->setText(QStringLiteral("1"));
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(column(s, 10, 3), QStringList({"1", "10", "21"}));
        QCOMPARE(s.text(7, 10), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(7, 11), QStringLiteral("￥60.25"));
        QCOMPARE(column(s, 9, 1), QStringList({"2024-03-02"}));
        // two drivers picked together, in the picker's order
        w.cmdClearQuery->click();
        // Has to be set up before the click: the picker is modal, so click() does not return until
        // the dialog is closed, and this handler is what closes it.
        Fixture::onNextModal([](QWidget* modal) {
            auto* picker = qobject_cast<frmQuery2*>(modal);
            QVERIFY(picker);
            for (int i = 0; i < picker->L->count(); ++i)
                picker->L->item(i)->setSelected(true);
            picker->cmdOK->click();
        });
        w.driver->button->click();
        QCOMPARE(w.driver->box->text(), QStringLiteral("张三,李四"));
        QCOMPARE(w.focusWidget(), w.driver->box);
        // Cancelling the picker must leave the names chosen before as they are.
        Fixture::onNextModal([](QWidget* modal) { qobject_cast<frmQuery2*>(modal)->cmdCancel->click(); });
        w.driver->button->click();
        QCOMPARE(w.driver->box->text(), QStringLiteral("张三,李四"));
        w.inDate->op->setCurrentText(QStringLiteral(">="));
        w.inDate->date->setDate(QDate(2024, 3, 2));
        w.cmdShowReport->click();
        // The two names are searched as one text, "张三,李四", so the trips driven by one of them
        // alone do not match. The return date equals the limit and >= lets it through.
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 驾驶员:张三,李四 返回时间>=2024-03-02【记录数:1】"));
        // the sum per plate, as read
        w.cmdClearQuery->click();
        // The sum takes in all four trips of the plate, the one with a Null amount adding nothing:
        // 10 + 20 + 30.25 = 60.25.
        w.Opt[4]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("支出金额 — 车牌图例"));
        QCOMPARE(labels(w.chart()), QStringList({"京A1 60.25元 "}));
        w.Opt[3]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("支出金额 — 出车类型图例"));
    }

    void insuranceReport()
    {
        // The plate is not given, so the policies share the helper's default, 京A00001, which shows
        // up as the one group of the last chart.
        auto policy = [](const char* type, const QVariant& money, const QVariant& money1, const char* bill) {
            Rows::vehicleRecord({.table = QStringLiteral("CarInsurance"), .type = QString::fromUtf8(type), .money = money,
                                 .more = {{QStringLiteral("Money1"), money1},
                                          {QStringLiteral("Bill"), QString::fromUtf8(bill)},
                                          {QStringLiteral("Inc"), QStringLiteral("平安保险")}}});
        };
        policy("交强险", 1200, 5000, "PA-2024-001");
        policy("商业险", QStringLiteral("300.5"), 2000, "PA-2024-002");
        policy("", 10, 10, "RB-1");
        frmReport20 w;
        // Part of a policy number is enough: two policies contain it and RB-1 does not. The
        // premiums add up to 1200 + 300.5 = 1500.5 and the insured amounts to 5000 + 2000 = 7000.
        w.bill->box->setText(QStringLiteral("PA-2024"));
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 保单号:PA-2024【记录数:2】"));
        QCOMPARE(s.text(6, 6), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(6, 7), QStringLiteral("￥1500.50"));
        QCOMPARE(s.displayText(6, 8), QStringLiteral("￥7000.00"));
        // With short numbers like these the columns have their set widths; codesShowWhole() covers
        // a number that needs more room.
        QCOMPARE(s.colWidth(4), 7000);
        QCOMPARE(s.colWidth(5), 5500);
        w.cmdClearQuery->click();
        w.inc->combo->setEditText(QStringLiteral("平安"));
        // The type part fits 交强险 and 商业险 but not the empty type, and >= keeps the policy of
        // exactly 2000. The line in row 2 says 保险项目 and 投保公司 although the headings say 保险类型 and
        // 保险公司.
        w.type->combo->setEditText(QStringLiteral("险"));
        w.money1->op->setCurrentText(QStringLiteral(">="));
        w.money1->box->setText(QStringLiteral("2000"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 保险项目:险 投保公司:平安 投保额度>=2000【记录数:2】"));
        // a policy without a type is a group of its own; the sums are of premiums
        w.cmdClearQuery->click();
        w.cmdShowReport->click();
        QCOMPARE(labels(w.chart()), QStringList({" 1笔 ", "交强险 1笔 ", "商业险 1笔 "}));
        w.Opt[1]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("投保金额 — 保险类型"));
        // The sums use the premium, 1200 for 交强险, and not the insured amount of 5000.
        QCOMPARE(labels(w.chart()), QStringList({" 10元 ", "交强险 1200元 ", "商业险 300.5元 "}));
        w.Opt[2]->click();
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("投保金额 — 车牌图例"));
        // 1200 + 300.5 + 10 = 1510.5, all on the default plate.
        QCOMPARE(labels(w.chart()), QStringList({"京A00001 1510.5元 "}));
    }

    // a chassis number or a policy number is never broken, on the screen or
    // on paper: its column widens for it
    void codesShowWhole_data()
    {
        // The column number is the one of the heading in sheets_data(): 底盘 is the 7th of the
        // vehicles, 保单号 the 5th of the policies.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("code");
        QTest::newRow("chassis number") << "frmReport17" << 7 << "LVGBE40K8P1234567";
        QTest::newRow("policy number") << "frmReport20" << 5 << "PDAA20234403000001234567";
    }
    void codesShowWhole()
    {
        QFETCH(QString, window);
        QFETCH(int, column);
        QFETCH(QString, code);
        if (window == QLatin1String("frmReport17"))
            Rows::vehicle({.more = {{QStringLiteral("Easel"), code}}});
        else
            Rows::vehicleRecord({.table = QStringLiteral("CarInsurance"), .type = QStringLiteral("交强险"), .money = 1,
                                 .more = {{QStringLiteral("Bill"), code}}});
        const std::unique_ptr<TableQueryReport> w = makeReport(window);
        w->cmdShowReport->click();
        const ReportSheet& s = w->F1Book1->sheet();
        QCOMPARE(s.text(4, column), code);
        // The recorder keeps what was painted as runs of text. A code broken over two lines would
        // be spread over several runs, none of which contains it; one that is cut off is not
        // whole. One good run is enough.
        const auto whole = [&code](const TextRecorder& device) {
            return std::any_of(device.runs.cbegin(), device.runs.cend(),
                               [&code](const TextRecorder::Run& r) { return r.whole() && r.text.contains(code); });
        };
        // the screen, as the view draws the sheet
        const Report::SheetLayout layout(s, s.lastRow(), s.lastCol());
        // The layout measures in twips, 15 to a pixel at 96 dpi, which is also the scale handed to
        // paintCells(). The 10 extra pixels keep the last row and column away from the edge of the
        // device.
        TextRecorder screen(QSizeF(layout.width() / 15.0 + 10, layout.height() / 15.0 + 10), 96);
        QPainter onScreen(&screen);
        Report::paintCells(onScreen, s, layout, {1, 1, s.lastRow(), s.lastCol()}, QPointF(0, 0), 1.0 / 15, true);
        // The painter is ended before the runs are read and before its device goes out of scope.
        onScreen.end();
        QVERIFY(whole(screen));
        // paper
        const auto paper = TextRecorder::a4(Report::printsLandscape(s));
        // The sheet itself decides between portrait and landscape, so the recorder is made in the
        // direction a real print would use.
        QPainter onPaper(paper.get());
        // The callback stands in for the printer's page feed: it moves the recorder on to its next
        // page.
        Report::paintPages(s, onPaper, Report::Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        onPaper.end();
        QVERIFY(whole(*paper));
    }

    void repairReport()
    {
        auto repair = [](const char* plate, const char* inc, const char* record, const QVariant& money) {
            Rows::vehicleRecord({.table = QStringLiteral("CarMaintain"), .number = QString::fromUtf8(plate),
                                 .type = QStringLiteral("保养"), .money = money,
                                 .more = {{QStringLiteral("Inc"), QString::fromUtf8(inc)},
                                          {QStringLiteral("Record"), QString::fromUtf8(record)}}});
        };
        // The second shop contains the name of the first, so a search for A厂 finds both, 300 + 50
        // = 350, while B厂 stays out.
        repair("京A1", "A厂", "更换机油和滤芯", 300);
        repair("京X9", "北京A厂分店", "补胎", 50);
        repair("京A1", "B厂", "更换刹车片", 800);
        frmReport21 w;
        w.inc->combo->setEditText(QStringLiteral("A厂"));
        w.cmdShowReport->click();
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 维修厂:A厂【记录数:2】"));
        // a plate no vehicle holds is listed too
        QCOMPARE(column(s, 2, 2), QStringList({"京A1", "京X9"}));
        QCOMPARE(s.text(6, 6), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(6, 7), QStringLiteral("￥350.00"));
        // all six conditions, the date before the record and the shop
        w.number->combo->setEditText(QStringLiteral("京A"));
        w.type->combo->setEditText(QStringLiteral("保养"));
        w.maintainDate->op->setCurrentText(QStringLiteral("="));
        w.maintainDate->date->setDate(QDate(2024, 3, 1));
        w.record->box->setText(QStringLiteral("机油"));
        w.money->op->setCurrentText(QStringLiteral("<"));
        w.money->box->setText(QStringLiteral("1000"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:车牌:京A 维修类型:保养 维修时间=2024-03-01 维修记录:机油 "
                                              "维修厂:A厂 维修金额<1000【记录数:1】"));
        QCOMPARE(w.record->box->maxLength(), 255);
        // a failed build says the window's own text
        Db::exec(QStringLiteral("Drop Table CarMaintain"));
        ui->clear();
        w.cmdShowReport->click();
        QCOMPARE(ui->messages.size(), 1);
        // The database's own words follow this text and depend on the backend, so the start alone
        // is compared.
        QVERIFY2(ui->lastText().startsWith(QStringLiteral("cmdShowReport_Click()的错误,错误为:")),
                 qPrintable(ui->lastText()));
        // it failed before writing: the last report stays offered
        QVERIFY(w.cmdPrintReport->isEnabled());
        // the other windows say the frame's
        frmReport18 costs;
        Db::exec(QStringLiteral("Drop Table CarFee"));
        ui->clear();
        costs.cmdShowReport->click();
        QVERIFY2(ui->lastText().startsWith(QStringLiteral("cmdShowReport_Click的错误为:")), qPrintable(ui->lastText()));
    }


    void printAndExcel()
    {
        Report::InstallSheetFonts();
        costs();
        frmReport18 w;
        w.cmdShowReport->click();
        QTemporaryDir dir;
        // Set before the click, since it tells the recorder where the printed pages go. The
        // directory and its files are removed at the end of the test.
        ui->printToPdf = dir.filePath(QStringLiteral("costs.pdf"));
        w.cmdPrintReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        const QString text = ReadBack::pdfText(ui->printToPdf);
        QVERIFY(text.contains(QStringLiteral("测试公司 车辆费用查询一览表")));
        // wider than a portrait page: on landscape paper, every column on the first page
        QCOMPARE(ReadBack::pdfPageSize(ui->printToPdf), QStringLiteral("842 x 595"));
        for (const QString& header : {QStringLiteral("车牌"), QStringLiteral("支出金额"), QStringLiteral("备注")})
            QVERIFY2(ReadBack::pdfText(ui->printToPdf, 1).contains(header), qPrintable(header));
        // The print header, window title and date run together, as sheets() reads it from the
        // sheet.
        QVERIFY(text.contains(QStringLiteral("车辆费用查询2024-03-07")));
        // the sheet alone, no page of the chart
        QVERIFY(!text.contains(QStringLiteral("图例")));
        QVERIFY(!text.contains(QStringLiteral("3次")));
        ui->clear();
        const QString path = dir.filePath(QStringLiteral("费用.xlsx"));
        // The queued path answers the save dialog of the next export, so it must be there before
        // the click. The finished file is then opened, which the recorder notes in place of
        // starting a program.
        ui->saveFiles.enqueue(path);
        w.cmdExcel->click();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->opened, QStringList({path}));
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("A2")), QStringLiteral("统计条件为:【记录数:4】"));
        // Row 5 is the second record. The cell holds the number 1234.5 and the currency sign comes
        // from its format, so the exported amounts can still be calculated with.
        QCOMPARE(b.values.value(QStringLiteral("E5")).toDouble(), 1234.5);
        QCOMPARE(b.numFmtAt(QStringLiteral("E5")), Report::yuanFormat());
        // The total keeps its place from the sheet: four records from row 4 on put it into row 8,
        // the word in column D and the sum in E.
        QCOMPARE(b.values.value(QStringLiteral("D8")), QStringLiteral("总计:"));
        QCOMPARE(b.values.value(QStringLiteral("E8")).toDouble(), 1385.0);
        // a cancelled dialog writes and opens nothing
        ui->clear();
        // A null path is what a cancelled dialog returns. The record was cleared first, so the
        // file opened by the export above does not count.
        ui->saveFiles.enqueue(QString());
        w.cmdExcel->click();
        QVERIFY(ui->messages.isEmpty() && ui->opened.isEmpty());
    }
};

// The test class is declared in this .cpp and not in a header, so the .moc file must be included
// after it: it holds the code that Q_OBJECT asks for and by which QtTest finds the slots.
LARKSPAN_DB_TEST_MAIN(TestVehicleReports)
#include "test_vehiclereports.moc"
