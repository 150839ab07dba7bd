// The pickers: the query picker, the asset picker, the employee picker and
// the employee multi-select picker, over a fresh account set.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "assets/EditorPage.h"
#include "assets/frmAssetsBorrow.h"
#include "assets/frmAssetsBorrow2.h"
#include "common/RegisterStore.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/PickerModel.h"
#include "dialogs/QueryConditions.h"
#include "dialogs/QueryReportWindow.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery1.h"
#include "dialogs/frmQuery2.h"
#include "dialogs/frmQuery4.h"
#include "mainwindow/MasterDataEditor.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "widgets/GridView.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace Rows = Fixture::Rows;
using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
// two major classes; 1A has the minor classes 1A1B and 1A2B, 2A has 2A1B
void addCatalogue()
{
    // The three builders cut each parent key out of the child's own key: a major class has two
    // characters, a minor class four and an item six. "1A2B1C" thus hangs below "1A2B", which
    // hangs below "1A". A key of another length would put the row under the wrong class.
    auto major = [](const char* id1, const QString& name) {
        Rows::majorClass({.id1 = QString::fromLatin1(id1), .name = name});
    };
    auto minor = [](const char* id2, const QString& name) {
        const QString key = QString::fromLatin1(id2);
        Rows::minorClass({.id1 = key.left(2), .id2 = key, .name = name});
    };
    auto item = [](const char* id3, const char* number, const QString& name, int type) {
        const QString key = QString::fromLatin1(id3);
        Rows::item({.id2 = key.left(4), .id3 = key, .id = QString::fromLatin1(number), .name = name, .type = type});
    };
    major("1A", QStringLiteral("电子设备"));
    major("2A", QStringLiteral("办公用品"));
    // The minor classes go in as 1A1B, 2A1B, 1A2B, out of key order on purpose for the checks:
    // assetCaption expects 电脑, 纸张, 打印机, the order of these calls, and a list sorted by key would
    // put 打印机 second.
    minor("1A1B", QStringLiteral("电脑"));
    minor("2A1B", QStringLiteral("纸张"));
    minor("1A2B", QStringLiteral("打印机"));
    // Type 0 is what the asset picker calls 固定资产 and type 1 what it calls 消耗品. Class 1A holds both
    // kinds, but its minor class 1A2B holds no type 1 item, which gives the type filter an empty
    // list to show.
    item("1A1B1C", "D001", QStringLiteral("台式机"), 0);
    item("1A2B1C", "D002", QStringLiteral("激光打印机"), 0);
    item("1A1B2C", "D003", QStringLiteral("鼠标"), 1);
    item("2A1B1C", "D004", QStringLiteral("A4纸"), 1);
}

// departments 1 销售部 (with 3 华北组 below it), 2 财务部, 4 without a name;
// departed 6 and 7
void addStaff()
{
    Rows::department({.id = 1, .name = QStringLiteral("销售部")});
    Rows::department({.id = 2, .name = QStringLiteral("财务部")});
    Rows::department({.id = 3, .name = QStringLiteral("华北组"), .father = QStringLiteral("1")});
    Rows::department({.id = 4});
    // Status 1 is a current employee and 0 one who has left. An empty gid stands for an employee
    // without a job number. The IDs are fixed because the tests compare them as text with what the
    // pickers return.
    auto add = [](qint64 id, const QString& name, qint64 branch, int status, const QVariant& gid) {
        Rows::employee({.id = id, .name = name, .branch = branch, .status = status, .gid = gid});
    };
    // Department 1 ends up with 张三 and 赵六 as current members and 孙八 as a departed one, while 王五
    // belongs to department 3 below it. A list that took in sub-departments or leavers would
    // therefore show three or four names where the tests expect two.
    add(1, QStringLiteral("张三"), 1, 1, QStringLiteral("G01"));
    add(2, QStringLiteral("李四"), 2, 1, QStringLiteral("G02"));
    add(3, QStringLiteral("王五"), 3, 1, QStringLiteral("G03"));
    add(4, QStringLiteral("赵六"), 1, 1, {});
    add(5, QStringLiteral("钱七"), 4, 1, QStringLiteral("G05"));
    add(6, QStringLiteral("孙八"), 1, 0, QStringLiteral("G06"));
    add(7, QStringLiteral("周九"), 2, 0, QStringLiteral("G07"));
}

QStringList column(const PickerModel* m, int c)
{
    // Reads through PickerModel::text, so the result holds the model's rows in their order whether
    // or not the window has been shown.
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, c);
    return out;
}

QStringList items(const QListWidget* list)
{
    // Takes the marked and the unmarked entries alike. What is marked has to be asked of the
    // list's selection, as the multi-select tests do.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList boxes(const QList<QLineEdit*>& list)
{
    // Lets one comparison cover all the boxes of a chosen row, so a box left over from the row
    // chosen before shows up as a difference.
    QStringList out;
    for (const QLineEdit* e : list)
        out << e->text();
    return out;
}

// a real mouse click on a row of a list
void clickRow(QAbstractItemView* view, int row)
{
    // The rectangle comes from the view's own layout, so the window has to be shown and exposed
    // first and the row has to be in sight. A row scrolled out of view gives a point the viewport
    // cannot be clicked at.
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// the query reports whose name boxes the employee multi-select picker fills:
// window, box and its picker button, each "window box button"
const QStringList kReportNameBoxes = {
    QStringLiteral("frmReport7 txtInterviewee cmdQuery1"), QStringLiteral("frmReport8 txtName cmdQuery"),
    QStringLiteral("frmReport9 txtUsers cmdQuery"),        QStringLiteral("frmReport10 txtSender cmdQuery"),
    QStringLiteral("frmReport10 txtAccepter cmdQuery1"),   QStringLiteral("frmReport11 txtExecuter cmdQuery"),
    QStringLiteral("frmReport19 txtDriver cmdQuery"),      QStringLiteral("frmReport19 txtUsers cmdQuery1"),
};

// the boxes a picker fills with a key, "window box button shows": the box
// the key's look-up fills and the name it shows there
const QStringList kReportKeyBoxes = {
    QStringLiteral("frmReport4 txtEid cmdQuery1 txtName"),
    QStringLiteral("EmployeePage txtBid cmdQuery txtBname"),
    QStringLiteral("frmAssetsBorrow txtEID cmdQuery txtBorrowMan"),
    QStringLiteral("frmAssetsBorrow txtEID1 cmdQuery1 txtBorrowMan1"),
    QStringLiteral("frmAssetsBorrow2 txtAid cmdQuery2 txtAname"),
};

// a key as a picker may return it: blanks around it, longer than any box's
// typing limit
QString paddedKey(const QString& key) { return (QLatin1Char(' ') + key).leftJustified(60); }

// a window with a key box, ready for its picker: the asset edition's
// windows for an employee (a department's, a lending's) and the quick lane
std::unique_ptr<QWidget> keyWindow(const QString& window)
{
    // The page is prepared for the record with Key "E" and ID1 "1" before anyone shows it. The
    // caller later clears the name box, so what this record fills in there does not count towards
    // the result.
    if (window == QLatin1String("EmployeePage")) {
        std::unique_ptr<EditorPage> page(MakeEmployeePage(nullptr));
        EditorMembers m;
        m.Key = QStringLiteral("E");
        m.ID1 = QStringLiteral("1");
        page->prepare(m, 2);
        return page;
    }
    if (window == QLatin1String("frmAssetsBorrow2")) {
        auto d = std::make_unique<frmAssetsBorrow2>();
        d->Form_Load();
        return d;
    }
    // AID, Aname and Number are set before Form_Load runs, so that the load already finds the
    // asset the lending is for. The AID is padded exactly as pickedNamesGoInWhole stores the
    // item's number, so both sides agree character by character.
    if (window == QLatin1String("frmAssetsBorrow")) {
        auto f = std::make_unique<frmAssetsBorrow>();
        f->AID = paddedKey(QStringLiteral("BG-000002"));
        f->Aname = QStringLiteral("复印机");
        f->Number = QStringLiteral("1");
        f->Form_Load();
        return f;
    }
    // The remaining window comes out of the window table by its name. The result of FindWindow is
    // used directly, so the name has to be one that the table holds.
    return std::unique_ptr<QWidget>(FindWindow(window)->create(nullptr, 0));
}

// six employees whose names, joined by ",", pass any box's typing limit
// (281 characters); the names joined
QString addLongNames()
{
    // Each name is 45 equal characters and one digit, 46 in all. Six of them make 276 characters
    // and the five commas between them bring the text to 281. The character moves on with i, so no
    // two names are alike and a cut or a swap is noticed.
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QString(45, QChar(0x5F20 + i)) + QString::number(i);
        Rows::employee({.name = names.last()});
    }
    return names.join(QLatin1Char(','));
}

// The picker returns the first column, so ID comes first and Name is there for the reader.
// Ordering by ID makes row numbers predictable: with addStaff, rows 0 to 3 are departments 1 to 4,
// and the last name is empty.
const QString kBranchQuery = QStringLiteral("Select ID As 编号,Name As 名称 From Branch Order By ID");
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Most tests open their own TestAccountSet and a RecordingUi; the account
// set comes first because the rows and the pickers need its database. An empty ui.messages at the
// end shows that no error was reported on the way. The pickers take the caller's value from the
// global PickStr and hand the choice back through it, except the multi-select picker, which leaves
// its names in SelectName.
class TestPickers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and before each data row. PickStr and UnitName are
    // globals that outlive a window, so a choice made in one test would otherwise preselect a row
    // in the next. UnitName is the name the employee picker shows for the whole company.
    void init()
    {
        PickStr.clear();
        UnitName = QStringLiteral("测试公司");
    }

    // ---- the query picker's arithmetic ----

    void columnWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        // A column gets 110 twips for each character of the longer of the two, its name or its
        // size. 编号 has 2 characters and size 4, so 4 * 110 = 440. In the next row 部门名称 has 4
        // characters against size 2, which gives 440 again.
        QTest::newRow("size wins") << "编号" << 4 << 440;
        QTest::newRow("name wins") << "部门名称" << 2 << 440;
        QTest::newRow("long text") << "名称" << 50 << 5500;
        // A leading "*" switches the size off: 50 characters would ask for 5500 twips, as in the
        // row above, but the result stays at 880.
        QTest::newRow("star") << "*备注" << 50 << 880;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void columnWidth()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, expected);
        QCOMPARE(QueryColumnWidth(name, size), expected);
    }

    void windowWidth_data()
    {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("expected");
        // Below a sum of 5500 the window is the columns plus 440 twips, so 5499 gives 5939. From
        // 5500 on the width is fixed at 6800, which makes a step at the limit and not a smooth
        // change.
        QTest::newRow("just below the limit") << 5499 << 5939;
        QTest::newRow("at the limit") << 5500 << 6800;
        QTest::newRow("very wide") << 20000 << 6800;
        // 2560 + 440 = 3000 is the narrowest result that is kept as it is. One twip less gives
        // 2999, and the layout then uses 3500, so the narrower sum ends in the wider window.
        QTest::newRow("narrow") << 2560 << 3000;
        QTest::newRow("too narrow for the layout") << 2559 << 3500;
        QTest::newRow("nothing") << 0 << 3500;
    }
    void windowWidth()
    {
        QFETCH(int, sum);
        QFETCH(int, expected);
        // The two functions are checked as a chain, as the picker's width is made from both: the
        // first turns the column sum into a wish, and the second may raise that wish to the least
        // width the layout accepts.
        QCOMPARE(QueryPickerLayout(QueryWindowWidth(sum), 4725).width, expected);
    }

    void layout()
    {
        // Worked through for 6800 by 4725: the grid is 3633 high and the buttons start at 3813.
        // From the right edge, 6800 - 180 - 1400 puts 退出 at 5220, 确定 at 3640 and 增加 at 2060, each
        // button 1400 wide with a gap of 180.
        const QueryPickerGeometry g = QueryPickerLayout(6800, 4725);
        QCOMPARE(g.gridHeight, 4725 - 1092);
        QCOMPARE(g.buttonTop, g.gridHeight + 180);
        QCOMPARE(g.okLeft - g.addLeft, 1400 + 180);
        QCOMPARE(g.cancelLeft - g.okLeft, 1400 + 180);
        QCOMPARE(g.cancelLeft + 1400, 6800 - 180);
        // A size too small in both directions is raised on each axis by itself, to 3500 and 3000,
        // so the geometry never describes a window that cannot hold its buttons.
        const QueryPickerGeometry small = QueryPickerLayout(100, 100);
        QCOMPARE(small.width, 3500);
        QCOMPARE(small.height, 3000);
    }

    void modelTester()
    {
        PickerModel m;
        // The tester listens to the model's signals from here on and reports a broken begin/end
        // pair or a wrong index as a test failure. It has to exist before the headings and rows
        // are set, or those changes would pass unchecked.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setHeadings({QStringLiteral("编号"), QStringLiteral("名称")});
        // The second row has one cell under two headings and there is one key for two rows. The
        // model has to answer with empty texts for the gaps and not read past the end of a row or
        // of the key list.
        m.setRows({{QStringLiteral("1"), QStringLiteral("甲")}, {QStringLiteral("2")}}, {QStringLiteral("k1")});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.text(1, 1), QString());
        QCOMPARE(m.key(0), QStringLiteral("k1"));
        QCOMPARE(m.key(1), QString());
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
        m.clearRows();
        QCOMPARE(m.rowCount(), 0);
        // Clearing the rows leaves the headings in place, so the grid keeps its columns between
        // two loads.
        QCOMPARE(m.columnCount(), 2);
    }

    // the row of the widest text of a column as the font measures each text
    // whole
    void widestRow_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Chinese and codes") << QStringList{QStringLiteral("A001"), QStringLiteral("总经理办公室"),
                                                          QStringLiteral("总经理")};
        QTest::newRow("narrow letters, more of them")
            << QStringList{QStringLiteral("WWWW"), QStringLiteral("iiiiiiiiii"), QStringLiteral("llllllll")};
        // The function is called on the spot to build 2,000 texts that differ only in their
        // digits. With so many ties the search has many equally good candidates and may return any
        // of them.
        QTest::newRow("many of one width") << [] {
            QStringList l;
            for (int i = 10000; i < 12000; ++i)
                l << QStringLiteral("资产%1号").arg(i);
            return l;
        }();
        // These are texts whose width need not be the sum of their single code units: a surrogate
        // pair is one glyph, a combining accent adds none of its own, and "AV" may be kerned.
        // Adding up characters one at a time could pick the wrong row here.
        QTest::newRow("pairs and marks") << QStringList{QStringLiteral("😀😀😀"), QStringLiteral("e\u0301e\u0301"),
                                                        QStringLiteral("AV")};
        QTest::newRow("empty") << QStringList{QString(), QString()};
    }
    void widestRow()
    {
        QFETCH(QStringList, texts);
        std::vector<QStringList> rows;
        // The texts stand in column 1 and a constant "x" in column 0, so a search that looked at
        // the wrong column would find "x" in every row.
        for (const QString& t : texts)
            rows.push_back({QStringLiteral("x"), t});
        PickerModel m;
        m.setHeadings({QStringLiteral("a"), QStringLiteral("b")});
        m.setRows(rows);
        const QFontMetrics fm(QApplication::font());
        // The check measures in fractions of a pixel. Rounded to whole pixels, two texts of
        // slightly different width could look equal and hide a wrong choice.
        const QFontMetricsF exact(fm);
        qreal widest = 0;
        for (const QString& t : texts)
            widest = std::max(widest, exact.horizontalAdvance(t));
        // The width of the returned row is compared, not its number, because several rows may
        // share the greatest width. Where all texts are empty there is no widest one and the
        // answer is -1.
        const int row = m.widestRow(1, fm);
        if (widest == 0)
            QCOMPARE(row, -1);
        else
            QCOMPARE(exact.horizontalAdvance(texts.at(row)), widest);
        QCOMPARE(m.widestRow(2, fm), -1);   // no such column
    }

    // ---- frmQuery ----

    void queryPicker_data()
    {
        QTest::addColumn<QString>("caller");     // PickStr as the caller sets it
        QTest::addColumn<int>("current");        // the current row after loading
        QTest::addColumn<QString>("returned");   // PickStr after 确定 without a click
        // A blank value counts as no value, and the picker then stands on the last of the four
        // departments: row 3, ID 4. A value that no row carries is different: no row becomes
        // current, and 确定 hands the caller's "9" back unchanged.
        QTest::newRow("empty value: last row") << "" << 3 << "4";
        QTest::newRow("blank value: last row") << "   " << 3 << "4";
        QTest::newRow("found") << "2" << 1 << "2";
        QTest::newRow("found after trimming") << " 2  " << 1 << "2";
        QTest::newRow("not found: caller's own value") << "9" << -1 << "9";
    }
    void queryPicker()
    {
        QFETCH(QString, caller);
        QFETCH(int, current);
        QFETCH(QString, returned);
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        PickStr = caller;
        frmQuery w(kBranchQuery);
        QCOMPARE(w.windowTitle(), QStringLiteral("查询"));
        QCOMPARE(w.Model()->headings(), (QStringList{QStringLiteral("编号"), QStringLiteral("名称")}));
        QCOMPARE(column(w.Model(), 1),
                 (QStringList{QStringLiteral("销售部"), QStringLiteral("财务部"), QStringLiteral("华北组"), QString()}));
        // The window has not been shown, so isVisible() is false for all of its buttons and proves
        // little by itself. isHidden() tells that 增加 was hidden explicitly and would stay away
        // once the window opens.
        QVERIFY(!w.cmdAdd->isVisible() && w.cmdAdd->isHidden());
        QCOMPARE(w.CurrentRow(), current);
        // click() works on a window that is not shown, which lets this test run without waiting
        // for the window system.
        w.cmdOK->click();
        QCOMPARE(PickStr, returned);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.isEmpty());
    }

    void queryPickerChoices()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        {   // a click chooses the row; 确定 returns its first column
            PickStr = QStringLiteral("1");
            frmQuery w(kBranchQuery);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            clickRow(w.dgrQuery, 2);
            QCOMPARE(w.CurrentRow(), 2);
            w.cmdOK->click();
            QCOMPARE(PickStr, QStringLiteral("3"));
        }
        {   // 退出 after a click returns nothing
            PickStr = QStringLiteral("1");
            frmQuery w(kBranchQuery);
            // The current row moves to ID 4 while PickStr still holds "1". The choice is written
            // to PickStr by 确定 and not by moving through the grid, so leaving with 退出 has nothing
            // to undo.
            w.SetCurrentRow(3);
            w.cmdCancel->click();
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(PickStr, QStringLiteral("1"));
        }
        {   // Enter in the grid presses 确定
            PickStr.clear();
            frmQuery w(kBranchQuery);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.SetCurrentRow(1);
            QTest::keyClick(w.dgrQuery, Qt::Key_Return);
            QCOMPARE(PickStr, QStringLiteral("2"));
            QVERIFY(!w.isVisible());
        }
        {   // a double-click presses 确定
            PickStr.clear();
            frmQuery w(kBranchQuery);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The double-click lands in the name column, yet the value returned is still the first
            // column of that row, "1" and not 销售部.
            const QRect r = w.dgrQuery->visualRect(w.Model()->index(0, 1));
            QTest::mouseClick(w.dgrQuery->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(w.dgrQuery->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(PickStr, QStringLiteral("1"));
        }
        {   // shown modally, as callers do: Esc closes without a choice
            PickStr = QStringLiteral("2");
            frmQuery w(kBranchQuery);
            // The action has to be arranged before exec(), because exec() does not return until
            // the window is closed. The same order holds for every use of onNextModal in these
            // tests.
            Fixture::onNextModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
            QCOMPARE(w.exec(), int(QDialog::Rejected));
            QCOMPARE(PickStr, QStringLiteral("2"));
        }
        QVERIFY(ui.messages.isEmpty());
    }

    void pickerProtocol()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        // RunPicker is given a function that makes the picker and not a finished picker. The
        // picker reads PickStr while it loads, so it must not be built before the caller's text
        // has been put there.
        auto branchPicker = [] { return std::make_unique<frmQuery>(kBranchQuery); };
        // 确定 on the preselected row
        Fixture::onNextModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
        // The caller's " 3 " finds department 3 in spite of its blanks. What comes back is the
        // row's own "3", without them.
        QCOMPARE(RunPicker(QStringLiteral(" 3 "), branchPicker), std::optional<QString>(QStringLiteral("3")));
        // 退出: the caller's own text comes back, a blank one not at all
        Fixture::onNextModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
        // On 退出 the text returns with its blanks, so a caller who writes the result into its box
        // changes nothing. A caller with a blank text gets nullopt instead and can tell that there
        // is no value to write.
        QCOMPARE(RunPicker(QStringLiteral(" 3 "), branchPicker), std::optional<QString>(QStringLiteral(" 3 ")));
        Fixture::onNextModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
        QCOMPARE(RunPicker(QStringLiteral("  "), branchPicker), std::nullopt);
        // the other pickers follow the same protocol
        Fixture::onNextModal([](QWidget* m) {
            // The cast holds because the next window to open is the one made by the function
            // passed to RunPicker below. Row 1 of the type list is 离职员工; clicking it shows the
            // last who left, employee 7, so 确定 can be pressed without choosing a name.
            auto* w = static_cast<frmQuery4*>(m);
            w->ClickRow(w->lvwType, 1);
            w->cmdOK->click();
        });
        QCOMPARE(RunPicker(QString(), [] { return std::make_unique<frmQuery4>(); }),
                 std::optional<QString>(QStringLiteral("7")));
        QVERIFY(ui.messages.isEmpty());
    }

    void queryPickerBoundValues()
    {
        // the caller's values are bound; a quote in a name is plain text
        TestAccountSet set;
        RecordingUi ui;
        Rows::department({.id = 1, .name = QStringLiteral("O'Neil 部")});
        Rows::department({.id = 2, .name = QStringLiteral("其他")});
        // If the value were pasted into the statement, the quote in O'Neil would end the string
        // early and the query would fail or find nothing. Finding exactly row 1 and no message
        // shows that it travels as a parameter.
        frmQuery w(QStringLiteral("Select ID As 编号,Name As 名称 From Branch Where Name=? Order By ID"),
                   {QStringLiteral("O'Neil 部")});
        QCOMPARE(column(w.Model(), 0), QStringList{QStringLiteral("1")});
        QVERIFY(ui.messages.isEmpty());
    }

    void queryPickerEmptyResult()
    {
        TestAccountSet set;
        RecordingUi ui;
        PickStr = QStringLiteral("X");
        frmQuery w(kBranchQuery);
        // Without rows there is nothing to stand on, so the current row is -1 even though the
        // caller has a value. 确定 must then not read a row and leaves "X" alone.
        QCOMPARE(w.Model()->rowCount(), 0);
        QCOMPARE(w.CurrentRow(), -1);
        w.cmdOK->click();
        QCOMPARE(PickStr, QStringLiteral("X"));
        QVERIFY(ui.messages.isEmpty());
    }

    void queryPickerWidth()
    {
        TestAccountSet set;
        RecordingUi ui;
        Rows::department({.id = 1, .name = QStringLiteral("销售部")});
        // The longest values decide the sizes: the ID has 6 characters and this name 30.
        Rows::department({.id = 123456, .name = QStringLiteral("一个名字很长很长很长很长的部门一个名字很长很长很长很长的部门")});
        // Adds up what the header really uses. A column may have been made wider than its least
        // width so that its text shows whole, and the window has to follow the real widths.
        auto sumTwips = [](QHeaderView* h) {
            int sum = 0;
            for (int c = 0; c < h->count(); ++c)
                sum += PixelsToTwips(h->sectionSize(c));
            return sum;
        };
        {   // 编号: at least 6 characters, 名称 at least 30; the window follows the columns
            frmQuery w(kBranchQuery);
            QHeaderView* h = w.dgrQuery->horizontalHeader();
            // 6 characters * 110 twips = 660, and at 15 twips to a pixel that is 44 pixels. The
            // name column has 30 * 110 = 3300 twips, which is 220 pixels.
            QVERIFY(h->sectionSize(0) >= 44);
            QVERIFY(h->sectionSize(1) >= 220);
            // A window has whole pixels, so a width in twips can be off by half a pixel, 7.5
            // twips, after the conversion there and back. A tolerance of 8 covers that and is
            // still below one full pixel.
            QVERIFY(qAbs(w.WindowWidth() - QueryPickerLayout(QueryWindowWidth(sumTwips(h)), 4725).width) <= 8);
            QVERIFY(w.dgrQuery->width() == w.width());
            QVERIFY(w.cmdCancel->geometry().right() < w.width());
        }
        {   // narrow columns keep their least width and a narrow window
            frmQuery w(QStringLiteral("Select ID As 编号 From Branch Where ID = 1"));
            QHeaderView* h = w.dgrQuery->horizontalHeader();
            QVERIFY(h->sectionSize(0) >= TwipsToPixels(QueryColumnWidth(QStringLiteral("编号"), 1)));
            QVERIFY(qAbs(w.WindowWidth() - 3500) <= 8);
        }
        {   // "*" columns are 880 twips whatever their values; wide queries give 6800 twips
            frmQuery w(QStringLiteral("Select ID As 编号,Name As 名称,Name As \"*备注\",Name As 名称二,Name As 名称三 "
                                      "From Branch Order By ID"));
            // 880 twips / 15 = 58.7, rounded to 59 pixels. The check is for equality: the
            // 30-character name in this column must not widen it, while the other columns grow
            // with theirs.
            QCOMPARE(w.dgrQuery->horizontalHeader()->sectionSize(2), 59);
            QVERIFY(qAbs(w.WindowWidth() - 6800) <= 8);
        }
        {   // frmQuery3: 440, 2750 and 2750 twips at least, 6800 twips
            frmQuery3 w(QStringLiteral("Select ID As 编号,Name As 部门,Name As 名称 From Branch Where ID = 1"));
            QCOMPARE(w.objectName(), QStringLiteral("frmQuery3"));
            QCOMPARE(w.windowTitle(), QStringLiteral("查询"));
            QHeaderView* h = w.dgrQuery->horizontalHeader();
            QVERIFY(h->sectionSize(0) >= 29);
            // 2750 twips / 15 = 183.3, rounded to 183 pixels. The texts of this one row are short
            // enough for the second and third columns to keep exactly their least width.
            QCOMPARE(h->sectionSize(1), 183);
            QCOMPARE(h->sectionSize(2), 183);
            QVERIFY(qAbs(w.WindowWidth() - 6800) <= 8);
        }
        QVERIFY(ui.messages.isEmpty());
    }

    // every heading and every value of every list of a picker shows whole,
    // the columns of the asset and the employee picker at their widths in
    // twips, where the headings and the values fit them
    void listColumnsAtTheirWidths()
    {
        TestAccountSet set;
        RecordingUi ui;
        UnitName = QStringLiteral("公司");
        // Every name is one or two characters long and every code short, so no text forces a
        // column beyond its set width. With longer texts the exact comparisons below would no
        // longer hold.
        const QString major = Rows::majorClass({.name = QStringLiteral("甲")});
        const QString minor = Rows::minorClass({.id1 = major, .name = QStringLiteral("乙")});
        Rows::item({.id2 = minor, .id = QStringLiteral("A1"), .name = QStringLiteral("丙")});
        Rows::employee({.name = QStringLiteral("丁"), .branch = Rows::department({.name = QStringLiteral("戊")}),
                        .gid = QStringLiteral("1")});
        const auto widths = [](const QTreeView* list) {
            QList<int> out;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                out << list->columnWidth(c);
            return out;
        };
        // The list is taken by value, so the conversion works on its own copy. It uses the same
        // TwipsToPixels rounding as the other width checks here, so the expected numbers can stay
        // in twips.
        const auto px = [](QList<int> twips) {
            for (int& t : twips)
                t = TwipsToPixels(t);
            return twips;
        };
        frmQuery1 assets;
        QCOMPARE(widths(assets.lvwType), px({1500}));
        QCOMPARE(widths(assets.lvwBrand), px({2000}));
        QCOMPARE(widths(assets.lvwModel), px({2800, 3000}));
        frmQuery4 staff;
        QCOMPARE(widths(staff.lvwType), px({1500}));
        QCOMPARE(widths(staff.lvwBrand), px({2000}));
        QCOMPARE(widths(staff.lvwModel), px({1800, 1800, 2000}));
        QVERIFY(ui.messages.isEmpty());
    }

    // Chinese text and short codes alike, and no column is narrower than
    // its least width
    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("query picker") << "frmQuery";
        QTest::newRow("holder picker") << "frmQuery3";
        QTest::newRow("asset picker") << "frmQuery1";
        QTest::newRow("employee picker") << "frmQuery4";
    }
    void textsShowWhole()
    {
        QFETCH(QString, picker);
        TestAccountSet set;
        RecordingUi ui;
        UnitName = QStringLiteral("总经理办公室");
        const QString office = QStringLiteral("总经理办公室");
        const QString major = Rows::majorClass({.name = office});
        const QString minor = Rows::minorClass({.id1 = major, .name = office});
        // Long Chinese text and a short code stand in the same rows, so a width reckoned from a
        // character count alone would not do for both columns.
        Rows::item({.id2 = minor, .id = QStringLiteral("A001"), .name = office,
                    .more = {{QStringLiteral("Man"), QStringLiteral("欧阳总经理办公室主任,")}}});
        Rows::item({.id2 = minor, .id = QStringLiteral("W"), .name = QStringLiteral("i")});
        const qint64 dept = Rows::department({.name = office});
        Rows::employee({.name = QStringLiteral("欧阳总经理办公室主任"), .branch = dept, .gid = QStringLiteral("A001")});
        Rows::employee({.name = QStringLiteral("i"), .branch = dept, .gid = QStringLiteral("W")});

        std::unique_ptr<QDialog> w;
        QList<QAbstractItemView*> views;
        if (picker == QLatin1String("frmQuery") || picker == QLatin1String("frmQuery3")) {
            // Three columns, because frmQuery3 reports an error when its query has fewer. The same
            // statement serves the plain query picker, so both are measured on the same texts.
            const QString sql = QStringLiteral("Select ID As 资产编号,Name As 资产名称,Man As 借用人 From Dictionary "
                                               "Where Grade=4 Order By XID");
            auto* q = picker == QLatin1String("frmQuery") ? new frmQuery(sql) : new frmQuery3(sql);
            w.reset(q);
            views << q->dgrQuery;
        } else {
            ListPicker* l = picker == QLatin1String("frmQuery1") ? static_cast<ListPicker*>(new frmQuery1)
                                                                 : static_cast<ListPicker*>(new frmQuery4);
            w.reset(l);
            // Clicking the first major class or the company refills the lists to its right, so the
            // widths are checked after a reload and not just after opening.
            l->ClickRow(l->lvwType, 0);
            views << l->lvwType << l->lvwBrand << l->lvwModel;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cells = 0;
        for (QAbstractItemView* view : views) {
            auto* model = static_cast<PickerModel*>(view->model());
            auto* table = qobject_cast<QTableView*>(view);
            QHeaderView* header = table ? table->horizontalHeader() : static_cast<QTreeView*>(view)->header();
            // An item view draws its text this far in from each side of the cell. The room for a
            // text is therefore the cell's width less twice this margin; without the deduction a
            // text that is cut off by a few pixels would still seem to fit.
            const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            for (int c = 0; c < model->columnCount(); ++c) {
                // the heading inside the header's label area
                QStyleOptionHeader opt;
                opt.initFrom(header);
                opt.rect = QRect(0, 0, header->sectionSize(c), header->height());
                opt.text = model->headings()[c];
                // The style is asked for the label area because it keeps part of a header section
                // for itself. Comparing with the whole section would accept a heading that runs
                // into that part.
                const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
                QVERIFY2(header->fontMetrics().horizontalAdvance(opt.text) <= label.width(), qPrintable(opt.text));
                // each value inside its cell, less the margins the cell draws its text in
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QString text = model->text(r, c);
                    const int room = view->visualRect(model->index(r, c)).width() - 2 * margin;
                    QVERIFY2(view->fontMetrics().horizontalAdvance(text) <= room, qPrintable(text));
                    // Eliding a text that fits returns it unchanged, so any difference means the
                    // user would see an ellipsis. This asks the question the way the view does,
                    // beside the plain width comparison above.
                    QCOMPARE(view->fontMetrics().elidedText(text, Qt::ElideRight, room), text);
                    ++cells;
                }
            }
        }
        // The loops would pass without checking anything if the lists were empty. Counting the
        // cells makes such a run fail.
        QVERIFY(cells >= 4);
        if (auto* l = qobject_cast<frmQuery1*>(w.get())) {
            // the least widths of the asset picker's lists
            QVERIFY(l->lvwType->columnWidth(0) >= TwipsToPixels(1500));
            QVERIFY(l->lvwModel->columnWidth(1) >= TwipsToPixels(3000));
        }
        QVERIFY(ui.messages.isEmpty());
    }

    // the major- and minor-class pickers of the asset reports as their boxes
    // open them: the width the caller gives the code column is a least one,
    // so codes met only in the last of 1,201 rows show whole there
    void classPickersShowTheirCodesWhole_data()
    {
        QTest::addColumn<bool>("minor");
        QTest::newRow("major classes") << false;
        QTest::newRow("minor classes") << true;
    }
    void classPickersShowTheirCodesWhole()
    {
        QFETCH(bool, minor);
        TestAccountSet set;
        RecordingUi ui;
        // This class is the parent of all the minor classes in one case and one more row of the
        // major list in the other.
        const QString major = Rows::majorClass({.id1 = QStringLiteral("9999A"), .name = QStringLiteral("电脑设备")});
        // All 1,200 rows go in under one transaction, which spares a commit for each of them. It
        // has to be committed before the button is clicked, so that the picker finds the rows in
        // place.
        Db::Transaction arranged;
        for (int i = 0; i < 1200; ++i) {
            const QString name = QStringLiteral("类别%1").arg(i);
            if (minor)
                Rows::minorClass({.id1 = major, .name = name});
            else
                Rows::majorClass({.name = name});
        }
        arranged.commit();
        QWidget window;
        CodedChoice* majorClass =
            MajorClassChoice(&window, {"txtAid1", "txtAname1", "cmdQuery1"}, QStringLiteral(" 资产大类:"), QStringLiteral("ID1"));
        CodedChoice* minorClass = MinorClassChoice(&window, {"txtTid", "txtTname", "cmdQuery2"},
                                                   QStringLiteral(" 资产小类:"), QStringLiteral("ID2"), majorClass);
        // The minor-class choice was built with the major-class one as its parent, so the parent's
        // code box is filled before the picker opens.
        if (minor)
            majorClass->code->setText(major);
        int rows = 0;
        // This runs inside the click below, while the picker is open, and rows is captured by
        // reference so that the count survives it. The closing reject() ends the modal loop and
        // lets the click return.
        Fixture::onNextModal([&rows](QWidget* w) {
            auto* picker = qobject_cast<frmQuery*>(w);
            QVERIFY(picker);
            QTableView* grid = picker->dgrQuery;
            // Going to the end brings the last rows into view, and the wait lets pending layout
            // and resize events run. The widths are read after that, because the column may be
            // adjusted when those rows come into sight.
            grid->scrollToBottom();
            QTest::qWait(0);
            for (int r = 0; r < grid->model()->rowCount(); ++r, ++rows)
                for (int c = 0; c < grid->model()->columnCount(); ++c) {
                    const QModelIndex cell = grid->model()->index(r, c);
                    QVERIFY2(GridCellWidth(grid, cell) <= grid->columnWidth(c), qPrintable(cell.data().toString()));
                }
            picker->reject();
        });
        (minor ? minorClass : majorClass)->button->click();
        // The count proves that the picker opened and that all its rows were measured: 1,200 minor
        // classes, or 1,200 major classes and the parent made first. If the window had never
        // appeared, rows would still be 0.
        QCOMPARE(rows, minor ? 1200 : 1201);
        QVERIFY(ui.messages.isEmpty());
    }

    void queryPickerFailures()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        // the load stops at the failure: the window opens with what was done
        // so far, 增加 not yet hidden
        {   // a failing query: the message with the program's title, an empty grid
            PickStr = QStringLiteral("1");
            frmQuery w(QStringLiteral("Select Nothing From NoSuchTable"));
            // Hiding 增加 comes later in the load than running the query, so the button still being
            // there shows how far the load got.
            QVERIFY(!w.cmdAdd->isHidden());
            QCOMPARE(ui.messages.size(), 1);
            QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("frmQuery 中 Form_Load() 的错误为:")));
            // Something has to follow the fixed opening of the message, so the database's own
            // reason reaches the user.
            QVERIFY(ui.messages[0].text.size() > QStringLiteral("frmQuery 中 Form_Load() 的错误为:").size());
            QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
            QCOMPARE(ui.messages[0].title, ProgramTitle());
            QCOMPARE(w.Model()->rowCount(), 0);
            w.cmdOK->click();
            QCOMPARE(PickStr, QStringLiteral("1"));
        }
        // The messages are cleared so that the next case can again expect exactly one.
        ui.clear();
        {   // frmQuery3 needs three columns; the rows are there, nothing preselected
            PickStr = QStringLiteral("1");
            // kBranchQuery has two columns, one too few. The rows are loaded before that is
            // noticed, so all four are there.
            frmQuery3 w(kBranchQuery);
            QCOMPARE(ui.messages.size(), 1);
            QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("frmQuery 中 Form_Load() 的错误为:")));
            QCOMPARE(w.Model()->rowCount(), 4);
            // With PickStr "1" a complete load would stand on row 0. Row 3 is where loading the
            // rows leaves the grid, so the caller's value was not looked up any more.
            QCOMPARE(w.CurrentRow(), 3);
            QVERIFY(!w.cmdAdd->isHidden());
        }
    }

    // ---- frmQuery1 ----

    void assetCaption_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        const QStringList all{QStringLiteral("D001"), QStringLiteral("D002"), QStringLiteral("D003"),
                              QStringLiteral("D004")};
        QTest::newRow("every item") << "" << "资产选择" << all;
        QTest::newRow("fixed assets") << "0" << "资产选择 [固定资产]"
                                      << QStringList{QStringLiteral("D001"), QStringLiteral("D002")};
        QTest::newRow("consumables") << "1" << "资产选择 [消耗品]"
                                     << QStringList{QStringLiteral("D003"), QStringLiteral("D004")};
        QTest::newRow("other type") << "2" << "资产选择" << QStringList{};
        // Text that is no number lists the same items as type 0, but the caption gets no addition,
        // so rows and caption do not follow one rule. "0.5" matches no item at all and also leaves
        // the caption plain.
        QTest::newRow("not a number") << "abc" << "资产选择"
                                      << QStringList{QStringLiteral("D001"), QStringLiteral("D002")};
        QTest::newRow("fraction") << "0.5" << "资产选择" << QStringList{};
    }
    void assetCaption()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        TestAccountSet set;
        RecordingUi ui;
        addCatalogue();
        // The caller's value names an item that exists. Unlike the query picker, this one does not
        // go to it: the boxes stay empty and 确定 is disabled until something is clicked.
        PickStr = QStringLiteral("D002");
        frmQuery1 w(type);
        QCOMPARE(w.windowTitle(), caption);
        // every class is listed whatever the type
        QCOMPARE(column(w.Model(w.lvwType), 0), (QStringList{QStringLiteral("电子设备"), QStringLiteral("办公用品")}));
        QCOMPARE(column(w.Model(w.lvwBrand), 0),
                 (QStringList{QStringLiteral("电脑"), QStringLiteral("纸张"), QStringLiteral("打印机")}));
        QCOMPARE(column(w.Model(w.lvwModel), 0), items);
        QCOMPARE(w.Model(w.lvwModel)->headings(), (QStringList{QStringLiteral("商品编码"), QStringLiteral("商品条码")}));
        // the last item is selected, yet nothing is shown and nothing preselected
        QCOMPARE(w.SelectedRow(w.lvwModel), int(items.size()) - 1);
        QCOMPARE(w.txtID->text(), QString());
        QVERIFY(!w.cmdOK->isEnabled());
        QVERIFY(ui.messages.isEmpty());
    }

    void assetClicks()
    {
        TestAccountSet set;
        RecordingUi ui;
        addCatalogue();
        frmQuery1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // taking the focus chooses no class
        QApplication::setActiveWindow(&w);
        // A tree view that receives the focus by the keyboard makes a row current by itself. If
        // the picker took that for a choice, tabbing through the window would narrow the lists;
        // all three minor classes still being there shows that it does not.
        w.lvwType->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(w.lvwType->hasFocus() && w.lvwType->currentIndex().isValid());
        QCOMPARE(w.Model(w.lvwBrand)->rowCount(), 3);
        QCOMPARE(w.txtID->text(), QString());
        // a major class: its minor classes, the items of all of them, the last shown
        clickRow(w.lvwType, 0);
        QCOMPARE(column(w.Model(w.lvwBrand), 0), (QStringList{QStringLiteral("电脑"), QStringLiteral("打印机")}));
        QCOMPARE(column(w.Model(w.lvwModel), 0),
                 (QStringList{QStringLiteral("D001"), QStringLiteral("D002"), QStringLiteral("D003")}));
        // 1A has D001, D002 and D003, and the last of them is put into the boxes at once. That is
        // why 确定 is available after a click on a class alone.
        QCOMPARE(boxes({w.txtID, w.txtName}), (QStringList{QStringLiteral("D003"), QStringLiteral("鼠标")}));
        QVERIFY(w.cmdOK->isEnabled());
        // a minor class: its items; the class lists stay
        clickRow(w.lvwBrand, 1);
        QCOMPARE(column(w.Model(w.lvwModel), 0), QStringList{QStringLiteral("D002")});
        QCOMPARE(column(w.Model(w.lvwBrand), 0), (QStringList{QStringLiteral("电脑"), QStringLiteral("打印机")}));
        QCOMPARE(w.txtName->text(), QStringLiteral("激光打印机"));
        // an item
        clickRow(w.lvwBrand, 0);
        clickRow(w.lvwModel, 0);
        QCOMPARE(boxes({w.txtID, w.txtName}), (QStringList{QStringLiteral("D001"), QStringLiteral("台式机")}));
        // the keyboard moves too
        QTest::keyClick(w.lvwModel, Qt::Key_Down);
        // Minor class 1A1B holds D001 and D003, so one step down from row 0 reaches D003. The
        // boxes follow the selection, whether the mouse or a key moved it.
        QCOMPARE(w.txtID->text(), QStringLiteral("D003"));
        PickStr = QStringLiteral("old");
        w.cmdOK->click();
        QCOMPARE(PickStr, QStringLiteral("D003"));
        QVERIFY(ui.messages.isEmpty());
    }

    void assetTypeFilterOnClicks()
    {
        TestAccountSet set;
        RecordingUi ui;
        addCatalogue();
        frmQuery1 w(QStringLiteral("1"));
        w.ClickRow(w.lvwType, 0);
        // Class 1A has three items, of which D003 alone is of type 1. The type given when the
        // picker was made still applies after the lists are refilled by a click.
        QCOMPARE(column(w.Model(w.lvwModel), 0), QStringList{QStringLiteral("D003")});
        w.ClickRow(w.lvwBrand, 1);   // 打印机 has no consumables
        QCOMPARE(w.Model(w.lvwModel)->rowCount(), 0);
        QCOMPARE(w.txtID->text(), QString());
        QVERIFY(!w.cmdOK->isEnabled());
        PickStr = QStringLiteral("caller");
        w.cmdCancel->click();
        QCOMPARE(PickStr, QStringLiteral("caller"));
    }

    void assetEdgeRows()
    {
        TestAccountSet set;
        RecordingUi ui;
        {   // an empty catalogue
            frmQuery1 w;
            for (QTreeView* l : {w.lvwType, w.lvwBrand, w.lvwModel})
                QCOMPARE(w.Model(l)->rowCount(), 0);
            // Called with nothing selected in any list: it has to leave the boxes empty and 确定
            // disabled and must not read a row that is not there.
            w.ShowSelected();
            QVERIFY(!w.cmdOK->isEnabled());
        }
        // a key with a quote is a bound value; an item without asset number
        // cannot be chosen; a Null name shows empty
        Rows::majorClass({.id1 = QStringLiteral("9'A"), .name = QStringLiteral("特殊")});
        Rows::minorClass({.id1 = QStringLiteral("9'A"), .id2 = QStringLiteral("9'A1B")});
        Rows::item({.id2 = QStringLiteral("9'A1B"), .id3 = QStringLiteral("9'A1B1C"), .id = QStringLiteral("X1")});
        // This item stands last in its class, so the click on the class selects it. Its name is
        // shown, but 确定 stays disabled, because the number is what would be returned and it is
        // empty.
        Rows::item({.id2 = QStringLiteral("9'A1B"), .id3 = QStringLiteral("9'A1B2C"), .id = QStringLiteral(""),
                    .name = QStringLiteral("无编号")});
        frmQuery1 w;
        QCOMPARE(column(w.Model(w.lvwBrand), 0), QStringList{QString()});
        w.ClickRow(w.lvwType, 0);
        QCOMPARE(w.Model(w.lvwModel)->rowCount(), 2);
        QCOMPARE(w.txtName->text(), QStringLiteral("无编号"));
        QVERIFY(!w.cmdOK->isEnabled());
        w.ClickRow(w.lvwModel, 0);
        // The opposite case: a number without a name. The number is enough to enable 确定.
        QCOMPARE(boxes({w.txtID, w.txtName}), (QStringList{QStringLiteral("X1"), QString()}));
        QVERIFY(w.cmdOK->isEnabled());
        QVERIFY(ui.messages.isEmpty());
    }

    // the boxes that show the chosen row are locked, on the button face,
    // and the keys pass them by
    void chosenRowBoxes_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("资产选择") << "frmQuery1" << QStringList{"txtID", "txtName"};
        QTest::newRow("员工查询") << "frmQuery4" << QStringList{"txtID", "txtGid", "txtName"};
    }
    void chosenRowBoxes()
    {
        QFETCH(QString, picker);
        QFETCH(QStringList, boxes);
        TestAccountSet set;
        RecordingUi ui;
        std::unique_ptr<ListPicker> w;
        if (picker == QLatin1String("frmQuery1"))
            w = std::make_unique<frmQuery1>();
        else
            w = std::make_unique<frmQuery4>();
        // Counting all line edits first makes sure that the names in the table are the whole set.
        // A box added to a picker later fails here until it is listed too.
        const QList<QLineEdit*> shown = w->findChildren<QLineEdit*>();
        QCOMPARE(shown.size(), boxes.size());
        for (const QString& name : boxes) {
            auto* box = w->findChild<QLineEdit*>(name);
            QVERIFY2(box, qPrintable(name));
            QVERIFY(box->isReadOnly());
            // ClickFocus leaves the box out of the Tab order but still lets the mouse go into it,
            // for instance to mark and copy the text.
            QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
            QCOMPARE(box->palette().color(QPalette::Base), w->palette().color(QPalette::Button));
        }
    }

    // ---- frmQuery4 ----

    void employeePickerLoad()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        PickStr = QStringLiteral("2");
        frmQuery4 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("员工查询"));
        QCOMPARE(column(w.Model(w.lvwType), 0), (QStringList{QStringLiteral("测试公司"), QStringLiteral("离职员工")}));
        QCOMPARE(w.Model(w.lvwType)->key(0), QStringLiteral("A1"));
        QCOMPARE(column(w.Model(w.lvwBrand), 0),
                 (QStringList{QStringLiteral("销售部"), QStringLiteral("财务部"), QStringLiteral("华北组"), QString()}));
        // The key of a department is its ID with an "A" in front, so department 3 has "A3". The
        // keys are kept beside the rows and are not a visible column.
        QCOMPARE(w.Model(w.lvwBrand)->key(2), QStringLiteral("A3"));
        QCOMPARE(column(w.Model(w.lvwModel), 0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5")}));
        QCOMPARE(column(w.Model(w.lvwModel), 1),
                 (QStringList{QStringLiteral("G01"), QStringLiteral("G02"), QStringLiteral("G03"), QString(),
                              QStringLiteral("G05")}));
        // The last of the five current employees is selected by the load, yet the boxes stay empty
        // and 确定 disabled. As in the asset picker, a selected row counts once the user has
        // clicked.
        QCOMPARE(w.SelectedRow(w.lvwModel), 4);
        QCOMPARE(boxes({w.txtID, w.txtGid, w.txtName}), (QStringList{QString(), QString(), QString()}));
        QVERIFY(!w.cmdOK->isEnabled());
        w.cmdCancel->click();
        QCOMPARE(PickStr, QStringLiteral("2"));
        QVERIFY(ui.messages.isEmpty());
    }

    void employeePickerClicks()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        Rows::employee({.id = 8, .branch = 2, .status = 0});   // departed, without name and job number
        frmQuery4 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // 离职员工: no departments, the last who left shown
        clickRow(w.lvwType, 1);
        QCOMPARE(w.Model(w.lvwBrand)->rowCount(), 0);
        QCOMPARE(column(w.Model(w.lvwModel), 0),
                 (QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
        // Employee 8 has neither name nor job number, but the ID alone is enough to be chosen. The
        // two empty boxes also show that nothing is left of another row.
        QCOMPARE(boxes({w.txtID, w.txtGid, w.txtName}), (QStringList{QStringLiteral("8"), QString(), QString()}));
        QVERIFY(w.cmdOK->isEnabled());
        // the company: every department again, the last current employee shown
        clickRow(w.lvwType, 0);
        QCOMPARE(w.Model(w.lvwBrand)->rowCount(), 4);
        QCOMPARE(boxes({w.txtID, w.txtGid, w.txtName}),
                 (QStringList{QStringLiteral("5"), QStringLiteral("G05"), QStringLiteral("钱七")}));
        // a department: its own current members only, none selected
        clickRow(w.lvwBrand, 0);
        // 王五 of the sub-department and 孙八, who has left, are both missing here. Unlike a click on
        // the company, a click on a department selects nobody, so the user has to pick a person
        // before 确定 works.
        QCOMPARE(column(w.Model(w.lvwModel), 2), (QStringList{QStringLiteral("张三"), QStringLiteral("赵六")}));
        QCOMPARE(w.txtID->text(), QString());
        QVERIFY(!w.cmdOK->isEnabled());
        clickRow(w.lvwModel, 1);
        QCOMPARE(boxes({w.txtID, w.txtGid, w.txtName}), (QStringList{QStringLiteral("4"), QString(), QStringLiteral("赵六")}));
        PickStr = QStringLiteral("x");
        w.cmdOK->click();
        QCOMPARE(PickStr, QStringLiteral("4"));
        QVERIFY(ui.messages.isEmpty());
    }

    void employeePickerDepartmentEdges()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        Rows::department({.id = 9, .name = QStringLiteral("空部门")});
        Rows::employee({.id = 10, .name = QStringLiteral("离开者"), .branch = 9, .status = 0});
        // Branch 0 is no department at all. Such an employee appears in the list of the whole
        // company, which is what the picker opens with.
        Rows::employee({.id = 11, .name = QStringLiteral("无部门"), .branch = 0});
        frmQuery4 w;
        QVERIFY(column(w.Model(w.lvwModel), 2).contains(QStringLiteral("无部门")));
        // The departments are 1, 2, 3, 4 and 9, so the new one is row 4. The one employee in it
        // has status 0, and an empty list must leave 确定 disabled.
        w.ClickRow(w.lvwBrand, 4);   // 空部门: everyone has left
        QCOMPARE(w.Model(w.lvwModel)->rowCount(), 0);
        QVERIFY(!w.cmdOK->isEnabled());
        w.ClickRow(w.lvwBrand, 2);   // 华北组 below 销售部
        QCOMPARE(column(w.Model(w.lvwModel), 2), QStringList{QStringLiteral("王五")});
        QVERIFY(ui.messages.isEmpty());
    }

    // ---- frmQuery2 ----

    void multiPickerLoad()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        frmQuery2 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("员工查询  [可多项选择]"));
        QCOMPARE(items(w.M), (QStringList{QStringLiteral("全公司"), QStringLiteral("销售部"), QStringLiteral("财务部"),
                                          QStringLiteral("华北组"), QString(), QStringLiteral("离职员工")}));
        // No group is current after loading although the names of the whole company are already
        // listed. The first click on any group, 全公司 included, is therefore a real change.
        QCOMPARE(w.M->currentRow(), -1);
        QCOMPARE(items(w.L), (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                                          QStringLiteral("赵六"), QStringLiteral("钱七")}));
        QCOMPARE(w.SelectName, QString());
        // Pressing 确定 with nothing marked is allowed and gives an empty text and no message.
        w.cmdOK->click();
        QCOMPARE(w.SelectName, QString());
        QVERIFY(ui.messages.isEmpty());
    }

    void multiPickerGroups_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("names");
        // The numbers are rows of the group list: 0 is the company, 1 to 4 are the departments in
        // ID order and 5 is 离职员工, which comes last.
        QTest::newRow("department: own members") << 1 << QStringList{QStringLiteral("张三"), QStringLiteral("赵六")};
        QTest::newRow("sub-department") << 3 << QStringList{QStringLiteral("王五")};
        QTest::newRow("department without a name") << 4 << QStringList{QStringLiteral("钱七")};
        QTest::newRow("departed") << 5 << QStringList{QStringLiteral("孙八"), QStringLiteral("周九")};
        QTest::newRow("company") << 0
                                 << QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                                                QStringLiteral("赵六"), QStringLiteral("钱七")};
    }
    void multiPickerGroups()
    {
        QFETCH(int, group);
        QFETCH(QStringList, names);
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        frmQuery2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The company's names are already there when the picker opens, so clicking its row at once
        // could not show that the click did anything. Going to another group first makes the list
        // change and change back.
        if (group == 0)
            clickRow(w.M, 1);
        clickRow(w.M, group);
        QCOMPARE(items(w.L), names);
        QVERIFY(ui.messages.isEmpty());
    }

    void multiPickerChoice()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        Rows::department({.id = 20, .name = QStringLiteral("销售部")});        // a second department of that name
        Rows::employee({.id = 21, .name = QStringLiteral("张三"), .branch = 20});    // and a second 张三
        Rows::department({.id = 22, .name = QStringLiteral("全公司")});        // a department named like the group
        Rows::employee({.id = 23, .name = QStringLiteral("吴十"), .branch = 22});
        frmQuery2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // names marked in one group are dropped when another is shown
        clickRow(w.L, 0);
        clickRow(w.M, 1);
        // One row was clicked, yet the members of both departments named 销售部 appear: 张三 and 赵六 of
        // department 1 and the second 张三 of department 20. The group is found by its name and not
        // by its row, and equal names are not merged.
        QCOMPARE(items(w.L), (QStringList{QStringLiteral("张三"), QStringLiteral("赵六"), QStringLiteral("张三")}));
        // The clicks go to rows 2, 1, 0 and then 1 again, which leaves rows 0 and 2 marked.
        // Marking from the bottom up also checks that the order of the clicks does no harm.
        clickRow(w.L, 2);
        clickRow(w.L, 1);
        clickRow(w.L, 0);
        clickRow(w.L, 1);   // a second click unmarks
        // taking the focus chooses no group, so the marks stay
        QApplication::setActiveWindow(&w);
        w.M->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(w.M->hasFocus());
        QCOMPARE(w.L->selectedItems().size(), 2);
        w.cmdOK->click();
        // Both marked rows carry the same name and both are kept, so the result is 张三 twice,
        // joined by a comma without a blank.
        QCOMPARE(w.SelectName, QStringLiteral("张三,张三"));
        QVERIFY(!w.isVisible());
        // a department named 全公司 shows the whole company
        frmQuery2 w2;
        // 离职员工 is the last entry and department 22 the one before it, hence count() - 2. Its text
        // equals the company's, so the list shows all seven current employees: 1 to 5, 21 and 23.
        w2.M->setCurrentRow(w2.M->count() - 2);
        QCOMPARE(w2.M->currentItem()->text(), QStringLiteral("全公司"));
        QCOMPARE(w2.L->count(), 7);
        // the keys move through the groups
        QTest::keyClick(w2.M, Qt::Key_Down);
        QCOMPARE(w2.M->currentItem()->text(), QStringLiteral("离职员工"));
        QCOMPARE(items(w2.L), (QStringList{QStringLiteral("孙八"), QStringLiteral("周九")}));
        QVERIFY(ui.messages.isEmpty());
    }

    // a click on the group already shown lists it again, dropping the names
    // marked in it
    void multiPickerGroupClickedAgain()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        frmQuery2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickRow(w.M, 1);
        clickRow(w.L, 0);
        clickRow(w.L, 1);
        QCOMPARE(w.L->selectedItems().size(), 2);
        // The clicked row is already current, so the list widget reports no change of row. The
        // picker has to react to the click itself to list the group again.
        clickRow(w.M, 1);
        QCOMPARE(items(w.L), (QStringList{QStringLiteral("张三"), QStringLiteral("赵六")}));
        // The names look the same as before, so the empty selection is what shows that the list
        // was really built anew.
        QCOMPARE(w.L->selectedItems().size(), 0);
        w.cmdOK->click();
        QCOMPARE(w.SelectName, QString());
        QVERIFY(ui.messages.isEmpty());
    }

    // the names picked go into their box whole, past the box's typing limit,
    // and what the box gives (the search, the save) is the whole text: one
    // row for each box that the employee multi-select picker fills, in the
    // query reports and in the registers' edit windows
    void pickedNamesGoInWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shows");   // a key box: the box its look-up fills
        // Each entry is split at its blanks into window, box and button. Window and box together
        // name the test row, because frmReport10 and frmReport19 have two such boxes each.
        for (const QString& r : kReportNameBoxes)
            QTest::newRow(qPrintable(r.section(QLatin1Char(' '), 0, 1)))
                << r.section(QLatin1Char(' '), 0, 0) << r.section(QLatin1Char(' '), 1, 1) << r.section(QLatin1Char(' '), 2, 2)
                << QString();
        // The registers' rows are taken from their own descriptions: every line field that names a
        // picker button becomes a test row. A field added to a register is thus tested without a
        // change here.
        for (const RegisterWindows& w : RegisteredWindows())
            for (const Register::EditField& f : w.description().fields)
                if (const auto* line = f.as<Register::EditField::Line>(); line && !line->picker.isEmpty())
                    QTest::newRow(qPrintable(QString::fromLatin1(w.edit) + QLatin1Char(' ') + f.control))
                        << QString::fromLatin1(w.edit) << f.control << line->picker << QString();
        for (const QString& r : kReportKeyBoxes)
            QTest::newRow(qPrintable(r.section(QLatin1Char(' '), 0, 1)))
                << r.section(QLatin1Char(' '), 0, 0) << r.section(QLatin1Char(' '), 1, 1) << r.section(QLatin1Char(' '), 2, 2)
                << r.section(QLatin1Char(' '), 3, 3);
    }
    void pickedNamesGoInWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, shows);
        TestAccountSet set;
        RecordingUi ui;
        // A filled "shows" marks a key box. Its picker returns one key, which a look-up turns into
        // a name; the name boxes further down take the picked names as they are and have no second
        // box.
        if (!shows.isEmpty()) {
            // the key as the picker returns it goes into the box, and its
            // look-up finds its name
            Fixture::loginWithAllRights();
            const qint64 department = Rows::department({.name = QStringLiteral("总部")});
            const qint64 employee = Rows::employee({.name = QStringLiteral("张三"), .branch = department});
            // The calls are nested because each class needs its parent's key. The item's number is
            // stored with its padding, so the padded key that the picker returns is the key of
            // this very row.
            Rows::item({.id2 = Rows::minorClass({.id1 = Rows::majorClass({.name = QStringLiteral("办公设备")}),
                                                 .name = QStringLiteral("复印")}),
                        .id = paddedKey(QStringLiteral("BG-000002")), .name = QStringLiteral("复印机"),
                        .more = {{QStringLiteral("BuyNumber"), 1}}});
            // An asset is looked up by its number, a department and an employee by the IDs that
            // the inserts above have just returned. The box's name decides which of the three is
            // wanted.
            const QString key = box == QLatin1String("txtAid")   ? QStringLiteral("BG-000002")
                                : box == QLatin1String("txtBid") ? QString::number(department)
                                                                 : QString::number(employee);
            const QString name = box == QLatin1String("txtAid")   ? QStringLiteral("复印机")
                                 : box == QLatin1String("txtBid") ? QStringLiteral("总部")
                                                                  : QStringLiteral("张三");
            std::unique_ptr<QWidget> w = keyWindow(window);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            auto* line = w->findChild<QLineEdit*>(box);
            auto* pick = w->findChild<QAbstractButton*>(button);
            auto* named = w->findChild<QLineEdit*>(shows);
            QVERIFY(line && pick && named);
            // Some windows fill this box while they load. Emptying it first means that the name
            // found there at the end came from the look-up after the pick.
            named->clear();
            // The text is a blank, the key and more blanks up to 60 characters. A QLineEdit cuts
            // what is set into it at its maximum length, so a limit still in force would show as a
            // shorter text below.
            const QString returned = paddedKey(key);
            // The real picker opens, but the key is put straight into PickStr and the window is
            // closed with reject(). The caller goes by PickStr here, so the test need not find a
            // row that returns such a padded key.
            Fixture::onNextModal([returned](QWidget* modal) {
                PickStr = returned;
                static_cast<QDialog*>(modal)->reject();
            });
            pick->click();
            QCOMPARE(line->text(), returned);
            QCOMPARE(named->text(), name);
            QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
            return;
        }
        const QString names = addLongNames();
        std::unique_ptr<QWidget> w;
        std::function<QString()> given;
        if (const RegisterWindows* r = FindRegisterWindows(window)) {
            const Register::Description& d = r->description();
            // The position of the box in the register's description is worked out once, and the
            // same position is then read from the values that the edit window gives.
            const int field = Register::FieldIndex(d, box);
            w = Fixture::RegisterRun::editRegister(window, true);
            given = [&w, &d, field] { return Fixture::RegisterRun::shown(w.get(), d).at(field); };
        } else {
            const WindowEntry* entry = FindWindow(window);
            QVERIFY(entry);
            w.reset(entry->create(nullptr, 0));
            auto* report = qobject_cast<QueryReportWindow*>(w.get());
            QVERIFY(report);
            // every name box of the report stands in the table
            for (const NameCondition* c : report->findChildren<NameCondition*>())
                if (!c->key)
                    QVERIFY2(kReportNameBoxes.contains(window + QLatin1Char(' ') + c->box->objectName() + QLatin1Char(' ') +
                                                       c->button->objectName()),
                             qPrintable(c->box->objectName()));
            // For a report the text is read where the search takes it from: the part of condStr
            // after its last colon, which the user reads, then a bar and the values bound to the
            // query. A name lost in either place shows up in one comparison.
            given = [report] {
                const QueryGather g = report->Gather();
                QStringList values;
                for (const QVariant& v : g.condition.values())
                    values << v.toString();
                return g.condStr.section(QLatin1Char(':'), -1) + QLatin1Char('|') + values.join(QLatin1Char('|'));
            };
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* line = w->findChild<QLineEdit*>(box);
        auto* pick = w->findChild<QAbstractButton*>(button);
        QVERIFY(line && pick);
        // The picker's answer is arranged before the button is clicked, since the click does not
        // return while the picker is open.
        Controls::pickEveryName();
        pick->click();
        // The box has to hold all 281 characters. The comparisons after it go one step further and
        // check that what is searched for or saved is just as long.
        QCOMPARE(line->text(), names);
        if (qobject_cast<QueryReportWindow*>(w.get()))
            QCOMPARE(given(), names + QStringLiteral("|%") + names + QLatin1Char('%'));
        else
            QCOMPARE(given(), names);
        QVERIFY(ui.messages.isEmpty());
    }

    void multiPickerCancel()
    {
        TestAccountSet set;
        RecordingUi ui;
        addStaff();
        frmQuery2 w;
        Fixture::onNextModal([&w](QWidget*) {
            // A name is marked before 退出 so that there is something to drop. SelectName staying
            // empty shows that the marks alone do not reach the caller.
            w.L->item(0)->setSelected(true);
            w.cmdCancel->click();
        });
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QCOMPARE(w.SelectName, QString());
        frmQuery2 w2;
        Fixture::onNextModal([&w2](QWidget*) {
            w2.L->item(1)->setSelected(true);
            w2.L->item(3)->setSelected(true);
            w2.cmdOK->click();
        });
        QCOMPARE(w2.exec(), int(QDialog::Accepted));
        // Rows 1 and 3 of the company's list are 李四 and 赵六. 王五 between them is left out, so the
        // marks need not stand next to each other.
        QCOMPARE(w2.SelectName, QStringLiteral("李四,赵六"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestPickers)
#include "test_pickers.moc"
