// 资产标签打印 as a clerk meets it: the catalogue tree and its ticks, the label
// blocks of the ticked items, the sheet's print and .xlsx, the failures of a
// build and of the tree's load, and the opener's right.
#include "MainWindowRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/PrintTagSheet.h"
#include "assets/frmPrintTag.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "mainwindow/frmMain.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;

namespace {

// a catalogue: 1A 办公设备 with 1A1B 电脑类 (电脑, 笔记本), 1A2B 打印机
// (激光打印机) and 1A3B 空类 without items; 2A 车辆 with 2A1B 轿车 (桑塔纳);
// two items whose state keeps them out of the tree
void catalogue()
{
    // The returned ids feed the next rows: a major class's id becomes id1 of its minor classes, a
    // minor class's id becomes id2 of its items. The test functions repeat these keys as literals,
    // so renaming one here means changing the tick lists and the sheet expectations too.
    const QString office = Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("办公设备")});
    const QString computers = Rows::minorClass({.id1 = office, .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("电脑类")});
    const QString printers = Rows::minorClass({.id1 = office, .id2 = QStringLiteral("1A2B"), .name = QStringLiteral("打印机")});
    Rows::minorClass({.id1 = office, .id2 = QStringLiteral("1A3B"), .name = QStringLiteral("空类")});
    const QString cars = Rows::majorClass({.id1 = QStringLiteral("2A"), .name = QStringLiteral("车辆")});
    const QString saloons = Rows::minorClass({.id1 = cars, .id2 = QStringLiteral("2A1B"), .name = QStringLiteral("轿车")});
    // The one item with every printed field filled. As the first under 1A it takes the first
    // block, rows 1 to 8, which the cell-by-cell expectations read. Its list of borrowers ends in
    // a comma on purpose: the label shows the text as stored.
    Rows::item({.id2 = computers, .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("A-000001"),
                .name = QStringLiteral("电脑"), .borrow = 1,
                .more = {{"Config", QStringLiteral("i5/8G")}, {"SerialNumber", QStringLiteral("SN-77")},
                         {"Purpose", QStringLiteral("办公")}, {"Room", QStringLiteral("二楼")},
                         {"Unit", QStringLiteral("台")}, {"BuyDate", QDate(2024, 3, 5)},
                         {"BuyPrice", 1234.5}, {"BuyMan", QStringLiteral("华信电脑")},
                         {"Man", QStringLiteral("张三,李四,")}}});
    // Type 1 prints as 消耗品. Price, date and borrowers are not given, so the second block, rows 11
    // to 18, shows what the label makes of missing values.
    Rows::item({.id2 = computers, .id3 = QStringLiteral("1A1B2C"), .id = QStringLiteral("A-000002"),
                .name = QStringLiteral("笔记本"), .type = 1, .borrow = 5});
    // The empty Type overrides whatever type the row would otherwise get, and must leave the type
    // cell of the third block (row 24) blank.
    Rows::item({.id2 = printers, .id3 = QStringLiteral("1A2B3C"), .id = QStringLiteral("P-000001"),
                .name = QStringLiteral("激光打印机"), .borrow = 3, .more = {{"Type", QVariant()}}});
    Rows::item({.id2 = saloons, .id3 = QStringLiteral("2A1B4C"), .id = QStringLiteral("C-000001"),
                .name = QStringLiteral("桑塔纳")});
    // These last two rows sit beside 桑塔纳 in the same minor class, so 2A1B having just one child
    // proves that the state alone filtered them: one state is empty, the other is 6, one past the
    // accepted range.
    Rows::item({.id2 = saloons, .id3 = QStringLiteral("2A1B5C"), .id = QStringLiteral("C-000002"),
                .name = QStringLiteral("无状态"), .more = {{"Borrow", QVariant()}}});
    Rows::item({.id2 = saloons, .id3 = QStringLiteral("2A1B6C"), .id = QStringLiteral("C-000003"),
                .name = QStringLiteral("错状态"), .borrow = 6});
}

// Counted before and after an action, to show that it leaves no entry in the log.
qint64 logRows() { return Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(); }

// the closes that reach a window (not those refused on the way)
struct CloseCount : QObject {
    // Counts on the watched object and returns false, so the event still goes on to the window and
    // the close happens as it would without the filter.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Close;
        return false;
    }
};

} // namespace

// Qt Test calls init and cleanup around each data row, not just each function, so every row gets a
// fresh account set and catalogue. A test builds its form with open(), ticks nodes by key, clicks
// 显示报表 and reads the sheet. Messages are recorded by ui; in the tests that need the main window,
// which release ui, by run.ui.
class TestPrintTag : public AccountSetTest {
    Q_OBJECT
    std::unique_ptr<frmPrintTag> w;

    // Kept out of init because several tests must add rows first: the form reads the tree while it
    // opens, and rows written later would not be in it.
    void open()
    {
        w = std::make_unique<frmPrintTag>();
        w->show();
    }
    // Goes through the check state, so the form's own handler spreads the tick to classes and
    // items. A missing key fails here and returns from this helper alone; the calling test runs
    // on, so its later failures may only be consequences.
    void tick(const QString& key, bool on = true)
    {
        QTreeWidgetItem* n = w->node(key);
        QVERIFY2(n, qPrintable(key));
        n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // Lists the keys in the fixed order written here, not in the order of ticking, so expected
    // lists must follow the same order. Nodes that are absent are skipped, and only a full tick
    // counts. An item added to catalogue() stays unseen until its key is added here.
    QStringList tickedKeys() const
    {
        QStringList keys;
        for (const char* k : {"X", "1A", "1A1B", "1A1B1C", "1A1B2C", "1A2B", "1A2B3C", "1A3B", "2A", "2A1B", "2A1B4C"}) {
            QTreeWidgetItem* n = w->node(QString::fromLatin1(k));
            if (n && n->checkState(0) == Qt::Checked)
                keys << QString::fromLatin1(k);
        }
        return keys;
    }
    ReportSheet& sheet() { return w->F1Book1->sheet(); }

private slots:
    // The clock is fixed because the date is printed: 2024-06-07 appears in the 制签时间 cell and in
    // the print header. UnitName becomes the first part of each label's title.
    void init()
    {
        openSet(QDateTime(QDate(2024, 6, 7), QTime(9, 30)));
        UnitName = QStringLiteral("蓝翼公司");
        catalogue();
    }
    // The form goes before the account set it reads from. After exit() the pointer is already
    // empty and the reset does nothing.
    void cleanup()
    {
        w.reset();
        closeSet();
    }

    void tree()
    {
        open();
        QCOMPARE(w->T->topLevelItemCount(), 1);
        QTreeWidgetItem* root = w->T->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("资产类"));
        QVERIFY(root->isExpanded());
        QCOMPARE(root->childCount(), 2);
        QVERIFY(!root->child(0)->isExpanded());
        QCOMPARE(w->node(QStringLiteral("1A1B1C"))->text(0), QStringLiteral("[A-000001]电脑"));
        QCOMPARE(w->node(QStringLiteral("1A1B1C"))->parent(), w->node(QStringLiteral("1A1B")));
        QCOMPARE(w->node(QStringLiteral("1A2B"))->parent(), root->child(0));
        // a state that is empty or outside 0 to 5 keeps the item out
        QCOMPARE(w->node(QStringLiteral("2A1B"))->childCount(), 1);
        QVERIFY(!w->node(QStringLiteral("2A1B5C")));
        QVERIFY(!w->node(QStringLiteral("2A1B6C")));
        // Until a build has succeeded the sheet's page, the print and the export are locked, and
        // the progress bar shows. layout() checks the reverse of each of these after a build.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QVERIFY(!w->SSTab1->isTabEnabled(1));
        QVERIFY(!w->cmdPrintReport->isEnabled());
        QVERIFY(!w->cmdExcel->isEnabled());
        QVERIFY(w->PB->isVisible());
        QVERIFY(ui->messages.isEmpty());
    }

    // each step ticks (+) or unticks (-) a node as the clerk clicks it
    void ticks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ticked");
        const auto l = [](std::initializer_list<const char*> keys) {
            QStringList r;
            for (const char* k : keys)
                r << QString::fromUtf8(k);
            return r;
        };
        // The ticks differ by level: an item's tick climbs to its minor and major class but stops
        // below the root, while a class's tick reaches the root as well, as the 1A2B row shows.
        QTest::newRow("an item ticks its classes, not the root") << l({"+1A1B1C"}) << l({"1A", "1A1B", "1A1B1C"});
        QTest::newRow("the root ticks everything")
            << l({"+X"}) << l({"X", "1A", "1A1B", "1A1B1C", "1A1B2C", "1A2B", "1A2B3C", "1A3B", "2A", "2A1B", "2A1B4C"});
        QTest::newRow("and unticks everything") << l({"+X", "-X"}) << l({});
        QTest::newRow("a minor class ticks its items, its major class and the root")
            << l({"+1A2B"}) << l({"X", "1A", "1A2B", "1A2B3C"});
        QTest::newRow("a sibling still ticked keeps the classes")
            << l({"+1A1B1C", "+1A1B2C", "-1A1B1C"}) << l({"1A", "1A1B", "1A1B2C"});
        QTest::newRow("the last item unticked clears them")
            << l({"+1A1B1C", "+1A1B2C", "-1A1B1C", "-1A1B2C"}) << l({});
        QTest::newRow("an item of another minor class keeps the major class")
            << l({"+1A1B1C", "+1A2B3C", "-1A1B1C"}) << l({"1A", "1A2B", "1A2B3C"});
        // Ticking 1A ticks 1A3B too, which has no items. Unticking 1A1B and then the only item of
        // 1A2B clears both of these, but 1A3B is still ticked. The expected list has X and 1A3B
        // without 1A: the major class goes with its last item, the root does not.
        QTest::newRow("the last item clears beside an item-less minor class")
            << l({"+1A", "-1A1B", "-1A2B3C"}) << l({"X", "1A3B"});
        QTest::newRow("the last major class unticks the root") << l({"+1A", "-1A"}) << l({});
        QTest::newRow("another major class keeps the root") << l({"+1A", "+2A", "-1A"}) << l({"X", "2A", "2A1B", "2A1B4C"});
    }
    void ticks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ticked);
        open();
        for (const QString& step : steps) {
            tick(step.mid(1), step.startsWith(QLatin1Char('+')));
            // Setting a check state in code does not move the tree's current item by itself, so
            // this shows that the form selects the node whose tick changed.
            QCOMPARE(w->T->currentItem(), w->node(step.mid(1)));
        }
        QCOMPARE(tickedKeys(), ticked);
    }

    void labels_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        // A block is ten rows: the title, seven ruled rows and two blank ones. Item k has its
        // title in row 10k-9, so the three items under 1A start at rows 1, 11 and 21, and a row of
        // the second or third block is the first block's row plus 10 or 20.
        QTest::newRow("title") << 1 << 2 << QStringLiteral("蓝翼公司 固定资产标签");
        QTest::newRow("beside the title") << 1 << 1 << QString();
        QTest::newRow("资产编号") << 2 << 1 << QStringLiteral("资产编号");
        QTest::newRow("number") << 2 << 2 << QStringLiteral("A-000001");
        QTest::newRow("name") << 2 << 4 << QStringLiteral("电脑");
        QTest::newRow("config") << 3 << 2 << QStringLiteral("i5/8G");
        QTest::newRow("serial") << 3 << 4 << QStringLiteral("SN-77");
        QTest::newRow("fixed asset") << 4 << 2 << QStringLiteral("固定资产");
        QTest::newRow("purpose") << 4 << 4 << QStringLiteral("办公");
        QTest::newRow("room") << 5 << 2 << QStringLiteral("二楼");
        QTest::newRow("unit") << 5 << 4 << QStringLiteral("台");
        QTest::newRow("bought") << 6 << 2 << QStringLiteral("2024-03-05");
        QTest::newRow("price") << 6 << 4 << QStringLiteral("￥1234.50");
        QTest::newRow("supplier label") << 7 << 1 << QStringLiteral("供 应 商");
        QTest::newRow("supplier") << 7 << 2 << QStringLiteral("华信电脑");
        QTest::newRow("borrowers label") << 7 << 3 << QStringLiteral("借 用 人");
        QTest::newRow("borrowers") << 7 << 4 << QStringLiteral("张三,李四,");
        QTest::newRow("signed by label") << 8 << 1 << QStringLiteral("制 签 人");
        QTest::newRow("signed by") << 8 << 2 << QStringLiteral("管理员");
        QTest::newRow("signed on label") << 8 << 3 << QStringLiteral("制签时间");
        QTest::newRow("signed on") << 8 << 4 << QStringLiteral("2024-06-07");
        QTest::newRow("empty row") << 9 << 2 << QString();
        QTest::newRow("consumable title") << 11 << 2 << QStringLiteral("蓝翼公司 固定资产标签");
        QTest::newRow("consumable") << 14 << 2 << QStringLiteral("消耗品");
        QTest::newRow("no date") << 16 << 2 << QString();
        // The currency sign is printed even without a price; the cell then holds text, not a
        // number, as layout() checks.
        QTest::newRow("no price") << 16 << 4 << QStringLiteral("￥");
        QTest::newRow("no borrowers") << 17 << 4 << QString();
        QTest::newRow("third title") << 21 << 2 << QStringLiteral("蓝翼公司 固定资产标签");
        QTest::newRow("no type") << 24 << 2 << QString();
        QTest::newRow("third name") << 22 << 4 << QStringLiteral("激光打印机");
        QTest::newRow("after the last") << 31 << 2 << QString();
    }
    void labels()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        open();
        tick(QStringLiteral("1A"));
        // Taken after the form is open and ticked, so the comparison at the end covers the build
        // alone.
        const qint64 logs = logRows();
        w->cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(sheet().displayText(row, col), text);
        // Three blocks of ten rows, less the two blank rows after the last: 3 * 10 - 2 = 28.
        QCOMPARE(sheet().lastRow(), 28);
        QCOMPARE(logRows(), logs);
    }

    void layout()
    {
        open();
        tick(QStringLiteral("1A"));
        w->cmdShowReport->click();
        const ReportSheet& s = sheet();
        QCOMPARE(s.printHeader(), QStringLiteral("资产标签打印2024-06-07"));
        QCOMPARE(QList<int>({s.colWidth(1), s.colWidth(2), s.colWidth(3), s.colWidth(4)}),
                 QList<int>({2500, 5500, 2500, 5500}));
        // Walks all ten rows of each block, the blank ones included, so a border or a format that
        // slips by one row shows up at either end of the ruled part.
        for (int top : {1, 11, 21}) {
            const Report::CellFormat& title = s.format(top, 2);
            QCOMPARE(title.fontName, QStringLiteral("宋体"));
            QCOMPARE(title.fontSize, 20.0);
            QVERIFY(title.bold);
            QCOMPARE(title.hAlign, Report::HAlign::Left);
            QCOMPARE(title.vAlign, Report::VAlign::Center);
            QVERIFY(!title.wrap);
            for (int r = top; r <= top + 9; ++r)
                for (int c = 1; c <= 4; ++c) {
                    const Report::CellFormat& f = s.format(r, c);
                    // For the block at 11 this means rows 12 to 18. The title row must carry no
                    // bottom edge of its own, although the row under it has a top edge.
                    const bool ruled = r >= top + 1 && r <= top + 7;
                    for (int e : {Report::EdgeLeft, Report::EdgeRight, Report::EdgeTop, Report::EdgeBottom})
                        QCOMPARE(f.borders[size_t(e)].style,
                                 ruled ? Report::LineStyle::Thin : Report::LineStyle::None);
                    if (!ruled)
                        continue;
                    QCOMPARE(f.fontName, QStringLiteral("宋体"));
                    QCOMPARE(f.fontSize, 12.0);
                    // Columns 1 and 3 hold the captions and are bold, columns 2 and 4 the values.
                    QCOMPARE(f.bold, c == 1 || c == 3);
                    QCOMPARE(f.hAlign, Report::HAlign::Center);
                    QCOMPARE(f.vAlign, Report::VAlign::Center);
                    QVERIFY(f.wrap);
                }
        }
        // the price is a number a spreadsheet sums, shown as money
        QVERIFY(s.isNumber(6, 4));
        QCOMPARE(s.number(6, 4), 1234.5);
        QCOMPARE(s.format(6, 4).numberFormat, Report::yuanFormat());
        QVERIFY(!s.isNumber(16, 4));   // no price: "￥" alone
        QVERIFY(!w->PB->isVisible());
        QVERIFY(w->cmdPrintReport->isEnabled());
        QVERIFY(w->cmdExcel->isEnabled());
        QVERIFY(w->SSTab1->isTabEnabled(1));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
    }

    // nothing ticked, or classes without items: an empty sheet, still shown
    void nothingTicked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("nothing") << QString();
        QTest::newRow("an item-less class") << QStringLiteral("1A3B");
    }
    void nothingTicked()
    {
        QFETCH(QString, key);
        open();
        // Ticking the empty class alone is not the aim; the whole major class is ticked and its
        // items are then taken away, which leaves a tick on the root and on 1A3B with no item
        // under them.
        if (!key.isEmpty()) {
            tick(QStringLiteral("1A"));
            tick(QStringLiteral("1A1B"), false);
            tick(QStringLiteral("1A2B3C"), false);
            QCOMPARE(tickedKeys(), QStringList({"X", "1A3B"}));
        }
        w->cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList());
        // No block is written, yet the header and the column widths are set, so these must not
        // depend on there being an item.
        QCOMPARE(sheet().lastRow(), 0);
        QCOMPARE(sheet().printHeader(), QStringLiteral("资产标签打印2024-06-07"));
        QCOMPARE(sheet().colWidth(2), 5500);
        // the workbook keeps the print header and the column widths
        QCOMPARE(ReadBack::savedSheetDifferences(sheet()), QString());
        QVERIFY(w->cmdPrintReport->isEnabled());
        QVERIFY(w->cmdExcel->isEnabled());
        QCOMPARE(w->SSTab1->currentIndex(), 1);
    }

    // a shorter build keeps nothing of a longer one
    void rebuild()
    {
        open();
        tick(QStringLiteral("X"));
        w->cmdShowReport->click();
        // All four items that made it into the tree: 4 * 10 - 2 = 38. The second build uses the
        // same form and sheet with one item, and must bring the last row back to 8.
        QCOMPARE(sheet().lastRow(), 38);
        tick(QStringLiteral("X"), false);
        tick(QStringLiteral("2A1B4C"));
        w->cmdShowReport->click();
        QCOMPARE(sheet().lastRow(), 8);
        QCOMPARE(sheet().lastCol(), 4);
        QCOMPARE(sheet().text(2, 4), QStringLiteral("桑塔纳"));
        QCOMPARE(sheet().text(1, 2), QStringLiteral("蓝翼公司 固定资产标签"));
    }

    // long names, configurations and suppliers wrap inside their cells, and
    // their rows grow: every value, drawn at the print's size and the
    // screen's, stays inside its cell
    void longValuesStayInsideTheirCells()
    {
        // Put under the class without items, so this label is the only one in the sheet and its
        // long values stand in rows 2, 3, 5 and 7. It has to be written before open(), which reads
        // the tree.
        Rows::item({.id2 = QStringLiteral("1A3B"), .id3 = QStringLiteral("1A3B7C"), .id = QStringLiteral("L-000001"),
                    .name = QStringLiteral("联想启天M437台式计算机（含二十三英寸液晶显示器）"), .borrow = 0,
                    .more = {{"Config", QStringLiteral("Intel Core i7-12700 / 32GB DDR4 / 1TB NVMe SSD / 集成显卡 / 千兆网卡")},
                             {"BuyMan", QStringLiteral("深圳市华强北电子科技股份有限公司第三分公司")},
                             {"Room", QStringLiteral("总部大楼十九层东侧档案室")}}});
        open();
        tick(QStringLiteral("1A3B7C"));
        w->cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList());
        const ReportSheet& s = sheet();
        QCOMPARE(s.text(2, 4), QStringLiteral("联想启天M437台式计算机（含二十三英寸液晶显示器）"));
        for (int r = 2; r <= 8; ++r)
            for (int c = 1; c <= 4; ++c) {
                const QString text = s.displayText(r, c);
                // Scales turn twips into device dots. With 1440 twips to the inch, the first two
                // are 1200 and 600 dots an inch and 1/15 is 96: a 5500 twip column is about 4583
                // dots wide at the first and 367 at the last. Fonts round differently at each, so
                // text that fits at one may wrap into another line at the next.
                for (double scale : {1200.0 / 1440, 600.0 / 1440, 1.0 / 15}) {
                    const QFont font = Report::fontFor(s.format(r, c), scale);
                    // The room for text is the cell less its padding on both sides. The text is
                    // then wrapped to that width in a practically endless height, so its true
                    // height comes back and can be held against the row. The half dot allows for
                    // rounding.
                    const double width = (s.colWidthTwips(c) - 2 * Report::kCellPadX) * scale;
                    const double height = (s.rowHeight(r) - 2 * Report::kCellPadY) * scale;
                    const QRectF drawn = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e9),
                                                                          Qt::TextWordWrap | Qt::AlignHCenter, text);
                    QVERIFY2(drawn.width() <= width + 0.5 && drawn.height() <= height + 0.5,
                             qPrintable(QStringLiteral("(%1,%2) at %3: %4").arg(r).arg(c).arg(scale).arg(text)));
                }
            }
        // Row 4 has only short values and stands for a single-line row; without this check a
        // fixed, generous height for all rows would pass too.
        QVERIFY(s.rowHeight(2) > 2 * s.rowHeight(4));   // the name takes lines
    }

    // an item deleted since the tree was built stops the build at its block
    void deletedItem()
    {
        open();
        tick(QStringLiteral("1A1B"));
        // Deleted behind the open form: the tree still has the ticked node, the table no longer
        // has the row.
        Db::exec(QStringLiteral("Delete From Dictionary Where ID3=?"), {QStringLiteral("1A1B2C")});
        w->cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("cmdShowReport_Click的错误为:资产[A-000002]笔记本已经不存在")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        // The block written before the failure stays in the sheet, but the build never reaches its
        // end, so the progress bar is still there and the print and the sheet's page remain
        // locked.
        QCOMPARE(sheet().text(2, 2), QStringLiteral("A-000001"));
        QCOMPARE(sheet().lastRow(), 8);
        QVERIFY(w->PB->isVisible());
        QVERIFY(!w->cmdPrintReport->isEnabled());
        QVERIFY(!w->SSTab1->isTabEnabled(1));
    }

    // the items are read in groups: the order and the last block hold past a group's end
    void manyItems()
    {
        // Two past the group size, so that a second group is needed and holds more than one item.
        // Derived from kChunk, so the test keeps crossing the boundary if the size changes.
        const int count = PrintTag::kChunk + 2;
        {
            // One transaction for the whole batch of inserts; its scope ends, committed, before
            // the form opens and reads the rows.
            Db::Transaction t;
            for (int i = 1; i <= count; ++i)
                Rows::item({.id2 = QStringLiteral("1A3B"), .id = QStringLiteral("M-%1").arg(i, 4, 10, QLatin1Char('0')),
                            .name = QStringLiteral("物品%1").arg(i)});
            t.commit();
        }
        open();
        tick(QStringLiteral("1A3B"));
        w->cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(sheet().lastRow(), 10 * count - 2);
        // The item number of block k is in row 10k-8: row 2 for the first, 12 for the second. The
        // picked blocks are the first, the two on either side of the group boundary and the last.
        // The ids are padded to four digits so that they sort as text in the order of their
        // numbers.
        for (int k : {1, PrintTag::kChunk, PrintTag::kChunk + 1, count})
            QCOMPARE(sheet().text(10 * k - 8, 2), QStringLiteral("M-%1").arg(k, 4, 10, QLatin1Char('0')));
    }

    void loadFailure()
    {
        // The item names a minor class that does not exist, so it has no node to hang from. The
        // load reports it under the form's name, and the window must still open with what it could
        // place.
        Rows::item({.id2 = QStringLiteral("9A9B"), .id3 = QStringLiteral("9A9B9C"), .id = QStringLiteral("Z-1"),
                    .name = QStringLiteral("孤儿")});
        open();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("Form_Load的错误为:资产[Z-1]孤儿的上级分类不存在")}));
        QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
        // the nodes read before stay
        QVERIFY(w->node(QStringLiteral("1A1B1C")));
        QVERIFY(w->isVisible());
    }

    void print()
    {
        open();
        tick(QStringLiteral("1A1B1C"));
        w->cmdShowReport->click();
        QTemporaryDir dir;
        ui->printToPdf = dir.filePath(QStringLiteral("labels.pdf"));
        // The clerk's first answer is No, and no file may appear. The messages are then cleared,
        // so the second click's list again holds one question, and that click prints to the same
        // path.
        ui->answers.enqueue(Ui::Answer::No);
        w->cmdPrintReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        QCOMPARE(ui->messages[0].buttons, Ui::Buttons::YesNo);
        QVERIFY(!QFile::exists(ui->printToPdf));
        ui->clear();
        w->cmdPrintReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        // Reads the text back from the file itself: the header, the title, and cells of the one
        // ticked label.
        const QString text = ReadBack::pdfText(ui->printToPdf);
        for (const char* s : {"资产标签打印2024-06-07", "蓝翼公司 固定资产标签", "A-000001", "张三,李四,", "￥1234.50"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }

    void excel()
    {
        open();
        tick(QStringLiteral("1A1B"));
        w->cmdShowReport->click();
        QTemporaryDir dir;
        // a cancelled dialog does nothing
        ui->saveFiles.enqueue(QString());
        w->cmdExcel->click();
        QVERIFY(ui->opened.isEmpty());
        // the dialog proposes the workbook type and no name
        QCOMPARE(ui->fileDialogs.last().fileName, QString());
        const QString path = dir.filePath(QStringLiteral("labels.xlsx"));
        ui->saveFiles.enqueue(path);
        w->cmdExcel->click();
        QCOMPARE(ui->opened, QStringList({path}));
        QCOMPARE(ui->texts(), QStringList());
        const ReadBack::XlsxBook book = ReadBack::readXlsx(path);
        QVERIFY(book.ok);
        // Twenty rows cover both blocks of 1A1B with their blank rows. Numbers are compared as
        // numbers, since their text in the file need not match the display; D16, the missing
        // price, goes through the text branch.
        for (int r = 1; r <= 20; ++r)
            for (int c = 1; c <= 4; ++c) {
                const QString ref = ReadBack::cellRef(r, c);
                if (sheet().isNumber(r, c))
                    QCOMPARE(book.values.value(ref).toDouble(), sheet().number(r, c));
                else
                    QCOMPARE(book.values.value(ref), sheet().text(r, c));
            }
        // D6 is the first label's price: stored as a number, with the currency sign coming from
        // its format.
        QCOMPARE(book.types.value(QStringLiteral("D6")), QStringLiteral("n"));
        QCOMPARE(book.numFmtAt(QStringLiteral("D6")), Report::yuanFormat());
        QCOMPARE(book.header, QStringLiteral("&C资产标签打印2024-06-07"));
        // Row 18 is the last ruled row of the second block (11 + 7), row 19 its first blank one.
        // C12 is a caption, D12 the value beside it.
        QCOMPARE(book.borderAt(QStringLiteral("D18")).bottom, QStringLiteral("thin"));
        QCOMPARE(book.borderAt(QStringLiteral("D19")).bottom, QString());
        QVERIFY(book.fontAt(QStringLiteral("C12")).bold);
        QVERIFY(!book.fontAt(QStringLiteral("D12")).bold);
        QCOMPARE(ReadBack::savedSheetDifferences(sheet()), QString());
    }

    // the page's controls stand where the tab control's corner puts them: the
    // tree 360 twips in, the buttons 6000, the sheet with equal room each side
    void places()
    {
        open();
        // Measured from the tab control and not from the direct parent, so that page and frame
        // offsets in between are counted in.
        const auto left = [this](QWidget* c) { return c->mapTo(w->SSTab1, QPoint(0, 0)).x(); };
        QVERIFY2(qAbs(left(w->T) - TwipsToPixels(360)) <= 2, qPrintable(QString::number(left(w->T))));
        for (QWidget* b : {w->cmdShowReport, w->cmdPrintReport, w->cmdExcel, w->cmdExit})
            QVERIFY2(qAbs(left(b) - TwipsToPixels(6000)) <= 2, qPrintable(QString::number(left(b))));
        // The sheet is on the second page, which opens only after a build; an empty build is
        // enough to bring it forward.
        w->cmdShowReport->click();
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        const int before = left(w->F1Book1);
        const int after = w->SSTab1->width() - before - w->F1Book1->width();
        // (the page's frame lines take a pixel or two on either side)
        QVERIFY2(qAbs(before - after) <= 4, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    }

    // the tab, the sheet, the progress bar and the tree follow the window's
    // outer size (its frame included); a size too small for a control leaves
    // it as it was
    void resize()
    {
        open();
        w->resize(800, 600);
        const QSize outer = OuterSize(w.get());
        // resize() sets the size without the frame. If the frame added nothing, the expectations
        // below could not tell outer from inner size and would prove nothing.
        QVERIFY(outer.width() > 800);
        const QSize tab = LessTwips(outer, 600, 720);
        // The sizes hang together: the tab control is taken from the outer size, the sheet from
        // the tab control.
        QCOMPARE(w->SSTab1->size(), tab);
        QCOMPARE(w->F1Book1->size(), LessTwips(tab, 480, 1120));
        QCOMPARE(w->PB->geometry().top(), LessTwips(outer, 0, 600).height());
        QCOMPARE(w->PB->width(), LessTwips(outer, 45, 0).width());
        QCOMPARE(w->T->height(), LessTwips(outer, 0, 2040).height());
        // Less than the margins that are taken off, so the new sizes would be negative; the
        // controls must keep the sizes from the 800 by 600 step.
        w->resize(30, 40);
        QCOMPARE(w->SSTab1->size(), tab);
        QCOMPARE(w->T->height(), LessTwips(outer, 0, 2040).height());
    }

    void exit()
    {
        open();
        QSignalSpy destroyed(w.get(), &QObject::destroyed);
        // With this attribute the close deletes the form although w still owns it. The deletion
        // comes through the event loop, hence the wait, and release() then drops the dangling
        // pointer so that cleanup does not delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->cmdExit->click();
        QTRY_COMPARE(destroyed.count(), 1);
        w.release();
    }

    // a close of the label sheet in the main window's work area, asked at the
    // build's first step (its own 退出, its frame's close, the menu's
    // 关闭所有窗口): the build stops there with the one label written, the
    // window stays whole until 显示报表 has returned, then closes once
    void closedWhileBuilding_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("退出") << QStringLiteral("exit");
        QTest::newRow("its frame's close") << QStringLiteral("frame");
        QTest::newRow("关闭所有窗口") << QStringLiteral("closeAll");
    }
    void closedWhileBuilding()
    {
        QFETCH(QString, road);
        // The main window's run brings its own ui, so the fixture's set and ui are released first.
        // The set that init filled is gone with them, which is why catalogue() runs again after
        // the login.
        set.reset();
        ui.reset();
        MainWindowRun run;
        frmMain& m = run.open();
        loginWithAllRights();
        catalogue();
        m.menuItem(QStringLiteral("Query_Print"))->trigger();
        // Guarded pointers, because the form and its frame are deleted during the test; they turn
        // null by themselves and the end of the test waits for that.
        QPointer<frmPrintTag> tag = qobject_cast<frmPrintTag*>(m.LoadedWindow(QStringLiteral("frmPrintTag")));
        QVERIFY(tag);
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(tag->parentWidget());
        QVERIFY(frame);
        tag->node(QStringLiteral("X"))->setCheckState(0, Qt::Checked);
        CloseCount closes;
        tag->installEventFilter(&closes);
        int steps = 0;
        // The progress bar is the way into the running build: its first value other than 0
        // triggers the close from inside cmdShowReport's click. Later values would be counted but
        // not act again, so steps staying at 1 shows that the build did not go on.
        connect(tag->PB, &QProgressBar::valueChanged, tag, [&](int value) {
            if (value == 0 || ++steps > 1)
                return;
            if (road == QLatin1String("exit"))
                tag->cmdExit->click();
            else if (road == QLatin1String("frame"))
                frame->close();
            else
                m.menuItem(QStringLiteral("See_WinCloseAll"))->trigger();
        });
        // Returns only when the build has stopped. Up to here the form may be neither hidden nor
        // deleted, and no close event may have reached it, since the build's code is still running
        // in it.
        tag->cmdShowReport->click();
        QCOMPARE(steps, 1);
        QVERIFY(tag && frame);
        QVERIFY(tag->isVisible());
        QCOMPARE(closes.count, 0);
        const ReportSheet& s = tag->F1Book1->sheet();
        QCOMPARE(s.lastRow(), 8);
        QCOMPARE(s.text(2, 2), QStringLiteral("A-000001"));
        QVERIFY(!tag->cmdPrintReport->isEnabled());
        QVERIFY(!tag->SSTab1->isTabEnabled(1));
        // Now the event loop runs and the put-off close takes place. The count of 1 shows that the
        // request was neither lost nor carried out twice, and the empty message list that the stop
        // is not reported as an error.
        QTRY_VERIFY(!frame);
        QVERIFY(!tag);
        QCOMPARE(closes.count, 1);
        QVERIFY(!FormIsLoaded(QStringLiteral("frmPrintTag")));
        QVERIFY(run.ui.messages.isEmpty());
    }

    // the opener needs 16 in the report rights; 16 among the asset rights is not enough
    void opener_data()
    {
        QTest::addColumn<QString>("assets");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<bool>("opens");
        QTest::newRow("report right") << QString() << QStringLiteral("16,") << true;
        // The asset list holds the 16 and the report list does not, so a check against the wrong
        // list would open the window and fail the row.
        QTest::newRow("asset right only") << QStringLiteral("16,") << QStringLiteral("11,12,") << false;
    }
    void opener()
    {
        QFETCH(QString, assets);
        QFETCH(QString, reports);
        QFETCH(bool, opens);
        set.reset();
        ui.reset();
        MainWindowRun run;
        frmMain& m = run.open();
        // Starts from no rights at all, so the two lists set next are the only ones that can let
        // the window open.
        loginWithNoRights();
        AssetsPopedom = assets;
        ReportPopedom = reports;
        const qint64 logs = logRows();
        m.menuItem(QStringLiteral("Query_Print"))->trigger();
        QCOMPARE(FormIsLoaded(QStringLiteral("frmPrintTag")), opens);
        QCOMPARE(run.ui.texts(), opens ? QStringList() : QStringList({NoRightMsg}));
        if (opens) {
            auto* tag = qobject_cast<frmPrintTag*>(m.LoadedWindow(QStringLiteral("frmPrintTag")));
            QVERIFY(tag);
            QCOMPARE(tag->windowTitle(), QStringLiteral("资产标签打印"));
            // Nothing is ticked: this only shows that the report right is enough to build as well,
            // with no further refusal.
            tag->cmdShowReport->click();
            QCOMPARE(run.ui.texts(), QStringList());
        }
        // Neither the opening and the build nor the refusal writes to the log.
        QCOMPARE(logRows(), logs);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
LARKSPAN_DB_TEST_MAIN(TestPrintTag)
#include "test_printtag.moc"
