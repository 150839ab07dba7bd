// The reminder as a clerk meets it after the login: the tabs of each
// edition, the day boundaries of the four lists, the row actions on work
// plans and contracts with their rights, and a list that fails while the
// others still fill.
#include "MainWindowRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "admin/frmRemind.h"
#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Fixture;
using Reminder::List;

namespace {

// The date that the boundaries below are counted from: 30 days ahead is 2024-07-15, 30 days back
// is 2024-05-16.
const QDate kToday(2024, 6, 15);

// Goes by recordCount, not rowCount: an empty list still has one blank row in the grid, which must
// not turn up here as an empty text.
QStringList column(const GridModel& g, int col)
{
    QStringList out;
    for (int r = 0; r < g.recordCount(); ++r)
        out << g.text(r, col);
    return out;
}

// Returns the key of the new record. It has the same signature as contract below, which lets
// lookAhead choose between the two through a function pointer.
qint64 plan(const QString& name, const QDate& day) { return Rows::plan({.name = name, .date = day}); }

qint64 contract(const QString& name, const QDate& remind)
{
    // The amount has one decimal so that the two-decimal format of the list can be checked: 1234.5
    // has to appear as 1234.50.
    return Rows::contract({.name = name, .remindDate = remind, .more = {{QStringLiteral("Money"), 1234.5}}});
}

} // namespace

class TestRemind : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<frmRemind> open(int edition)
    {
        // Edition has to be set before the window is built, since the constructor sets up the tabs
        // and fills the lists. Rows a test wants to see must be inserted before this call too. The
        // caller owns the window, which is gone before cleanup closes the set.
        Edition = edition;
        return std::make_unique<frmRemind>();
    }

private slots:
    void init()
    {
        // The clock stands in mid-morning, yet the lists count in whole days: a record dated today
        // still belongs to today.
        openSet(QDateTime(kToday, QTime(9, 30)));
    }
    void cleanup()
    {
        closeSet();
        // Edition is global and outlives the test, so the value set by open is undone here.
        Edition = 1;
    }

    void tabsOfEachEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<bool>>("enabled");
        // The current tab is the first one in use: 0 for the full suite, 2 for the asset editions,
        // 3 for personnel.
        QTest::newRow("full suite") << 0 << 2 * 0 << QList<bool>{true, true, true, true};
        QTest::newRow("asset edition 1") << 1 << 2 << QList<bool>{false, false, true, true};
        QTest::newRow("asset edition 2") << 2 << 2 << QList<bool>{false, false, true, true};
        QTest::newRow("personnel") << 3 << 3 << QList<bool>{false, false, false, true};
    }
    void tabsOfEachEdition()
    {
        QFETCH(int, edition);
        QFETCH(int, current);
        QFETCH(QList<bool>, enabled);
        // Gives the first list something to count in the full suite. In the other editions this
        // plan exists as well, but its tab must stay without a count.
        plan(QStringLiteral("盘点"), kToday);
        auto w = open(edition);
        QCOMPARE(w->windowTitle(), QStringLiteral("提醒预警"));
        QCOMPARE(w->SSTab1->currentIndex(), current);
        const QStringList design = {QStringLiteral("工作计划"), QStringLiteral("合同提醒"),
                                    QStringLiteral("资产拟归还时间提醒"), QStringLiteral("员工合同到期提醒")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w->SSTab1->isTabEnabled(i), enabled[i]);
            // a tab not in use keeps its design caption and an unfilled grid;
            // one in use shows its count
            if (enabled[i]) {
                QCOMPARE(w->SSTab1->tabText(i), design[i] + QLatin1Char('[') +
                                                     QString::number(w->grid(List(i)).recordCount()) +
                                                     QLatin1Char(']'));
            } else {
                QCOMPARE(w->SSTab1->tabText(i), design[i]);
                // Not even the blank row is there. A list that was filled and found empty has one
                // row, so zero rows shows that the fill never ran.
                QCOMPARE(w->grid(List(i)).rowCount(), 0);
            }
        }
        QCOMPARE(ui->texts(), QStringList());
    }

    // plans by ThingDate, contracts by RemindDate: today to today + 30
    void lookAhead_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("work plans") << int(Reminder::Plans);
        QTest::newRow("contracts") << int(Reminder::Contracts);
    }
    void lookAhead()
    {
        QFETCH(int, list);
        // Both lists follow the same rule on different tables, so one body serves both and just
        // the inserting function changes.
        const auto add = list == Reminder::Plans ? &plan : &contract;
        add(QStringLiteral("昨天"), kToday.addDays(-1));
        // With today at 2024-06-15 the four records fall on 06-14, 06-15, 07-16 and 07-15. The
        // second and the last are inside; the others miss by a single day.
        const qint64 today = add(QStringLiteral("今天"), kToday);
        add(QStringLiteral("第31天"), kToday.addDays(31));
        const qint64 last = add(QStringLiteral("第30天"), kToday.addDays(30));
        auto w = open(0);
        const GridModel& g = w->grid(List(list));
        const int key = Reminder::TabOf(List(list)).keyColumn;
        const int name = list == Reminder::Plans ? 1 : 3;
        QStringList names = column(g, name);
        // The order of these lists is not under test here, so names and keys are sorted before
        // comparing. The keys are sorted as text on both sides, which keeps the comparison fair
        // when their lengths differ.
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("今天"), QStringLiteral("第30天")}));
        QStringList keys = column(g, key);
        keys.sort();
        QStringList expected{QString::number(today), QString::number(last)};
        expected.sort();
        QCOMPARE(keys, expected);
        // Column 0 is a running number that starts at 1, not the record's key; the key sits in the
        // column that TabOf names.
        QCOMPARE(column(g, 0), (QStringList{"1", "2"}));
        if (list == Reminder::Contracts) {
            QCOMPARE(g.columnCount(), 17);
            QCOMPARE(g.headerText(16), QStringLiteral("提醒时间"));
            // Width zero keeps this column in the model but out of sight.
            QCOMPARE(g.columnWidthTwips(15), 0);
            QCOMPARE(column(g, 8), (QStringList{"1234.50", "1234.50"}));
            QVERIFY(column(g, 16).contains(QStringLiteral("2024-06-15")));
        } else {
            QCOMPARE(g.columnCount(), 7);
            QVERIFY(column(g, 3).contains(QStringLiteral("2024-07-15")));
        }
    }

    // open lendings from their planned return date on, newest first;
    // issues and returned loans never
    void loansDueBack()
    {
        // A loan is shown with data from its asset, its employee and the employee's department, so
        // these are built first, from the class downwards.
        const QString major = Rows::majorClass({.name = QStringLiteral("办公设备")});
        const QString minor = Rows::minorClass({.id1 = major, .name = QStringLiteral("电脑类")});
        Rows::item({.id2 = minor, .id = QStringLiteral("A001"), .name = QStringLiteral("电脑"),
                    .more = {{QStringLiteral("BuyPrice"), 2500.5}}});
        const qint64 sales = Rows::department({.name = QStringLiteral("销售部")});
        const qint64 zhang = Rows::employee({.name = QStringLiteral("张三"), .branch = sales});
        // Department 999 does not exist. The loan of this employee is overdue and has the right
        // status, yet it is left out of the list because no department can be joined to it.
        const qint64 homeless = Rows::employee({.name = QStringLiteral("无部门"), .branch = 999});
        const auto loan = [&](qint64 who, int status, const QDate& due, qint64 number) {
            Rows::loan({.asset = QStringLiteral("A001"), .employee = who, .number = number, .status = status,
                        .returnDate = due, .more = {{QStringLiteral("BorrowUse"), QStringLiteral("出差")}}});
        };
        // Just the first two qualify: due today and due ten days ago, both with status 1. The
        // others fail on one point each: due tomorrow, status 2, status 0, or an employee without
        // a department.
        loan(zhang, 1, kToday, 2);
        loan(zhang, 1, kToday.addDays(-10), 1);
        loan(zhang, 1, kToday.addDays(1), 1);
        loan(zhang, 2, kToday.addDays(-5), 1);
        loan(zhang, 0, kToday.addDays(-5), 1);
        loan(homeless, 1, kToday.addDays(-5), 1);
        auto w = open(1);
        const GridModel& g = w->grid(Reminder::Loans);
        QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("资产拟归还时间提醒[2]"));
        QCOMPARE(g.columnCount(), 16);
        QCOMPARE(g.headerText(9), QStringLiteral("借用状态"));
        QCOMPARE(column(g, 11), (QStringList{"2024-06-15", "2024-06-05"}));
        QCOMPARE(column(g, 1), (QStringList{"张三", "张三"}));
        QCOMPARE(column(g, 2), (QStringList{"销售部", "销售部"}));
        QCOMPARE(column(g, 3), (QStringList{"A001", "A001"}));
        QCOMPARE(column(g, 5), (QStringList{"2", "1"}));
        QCOMPARE(column(g, 6), (QStringList{"2500.50", "2500.50"}));
        // The amount is price times number: 2500.5 x 2 = 5001.00 for the first loan and 2500.5 x 1
        // = 2500.50 for the second.
        QCOMPARE(column(g, 7), (QStringList{"5001.00", "2500.50"}));
        QCOMPARE(column(g, 8), (QStringList{"出差", "出差"}));
        QCOMPARE(column(g, 9), (QStringList{"借用", "借用"}));
        QCOMPARE(column(g, 15), (QStringList{"", ""}));
        // no row action on a loan
        QCOMPARE(Reminder::TabOf(Reminder::Loans).keyColumn, -1);
    }

    // current employees whose contract ended 30 or more days ago, by work number
    void endedContracts()
    {
        const qint64 office = Rows::department({.name = QStringLiteral("总经办")});
        // The work number also serves as the name, so a failing comparison shows at once which
        // employee is meant.
        const auto employee = [&](const char* gid, const QDate& end, int status) {
            Rows::employee({.name = QString::fromUtf8(gid), .branch = office, .status = status,
                            .gid = QString::fromUtf8(gid),
                            .more = {{QStringLiteral("PactEndDate"), end},
                                     {QStringLiteral("PactStartDate"), QDate(2020, 1, 1)}}});
        };
        // Exactly 30 days ago, 2024-05-16, is the latest end date still listed; G2 with 29 days is
        // not. G5 ended long ago but has status 0 and is left out. G3 is inserted before G1, so
        // the expected order cannot come from insertion.
        employee("G3", kToday.addDays(-30), 1);
        employee("G1", kToday.addDays(-400), 1);
        employee("G2", kToday.addDays(-29), 1);
        employee("G4", kToday, 1);
        employee("G5", kToday.addDays(-90), 0);
        auto w = open(3);
        const GridModel& g = w->grid(Reminder::EmployeeContracts);
        QCOMPARE(g.columnCount(), 14);
        QCOMPARE(column(g, 1), (QStringList{"G1", "G3"}));
        QCOMPARE(column(g, 6), (QStringList{"2023-05-12", "2024-05-16"}));
        QCOMPARE(column(g, 5), (QStringList{"2020-01-01", "2020-01-01"}));
        QCOMPARE(column(g, 7), (QStringList{"总经办", "总经办"}));
        QCOMPARE(w->SSTab1->tabText(3), QStringLiteral("员工合同到期提醒[2]"));
    }

    void emptyLists()
    {
        auto w = open(0);
        for (int i = 0; i < 4; ++i) {
            const GridModel& g = w->grid(List(i));
            // An empty list shows one blank row, while its caption still says [0].
            QCOMPARE(g.rowCount(), 1);
            QVERIFY(g.isBlankRow(0));
            QCOMPARE(g.headerHeightTwips(), 500);
            QCOMPARE(g.headerText(0), QStringLiteral("ID"));
            QVERIFY(w->SSTab1->tabText(i).endsWith(QStringLiteral("[0]")));
        }
        // a double-click on the blank row opens nothing and asks for no right
        int opened = 0;
        // Takes the place of the edit window under that name and counts how often it is asked for.
        WindowStandIn thing(QStringLiteral("frmThing1"), [&](QWidget*, int) { ++opened; return nullptr; });
        // Without rights a check would leave the refusal message behind. That no message appears
        // proves the blank row is turned away before any right is looked at.
        loginWithNoRights();
        w->RowAction(Reminder::Plans, 0);
        QCOMPARE(opened, 0);
        QCOMPARE(ui->texts(), QStringList());
    }

    // a list that fails is told with its fill's name; the next still fills
    void failingFill()
    {
        plan(QStringLiteral("盘点"), kToday);
        // Dropped before the window opens, so the contracts query fails during the constructor's
        // fill. Its list is the second of four, which leaves one before it and two after it to
        // prove that the rest go on.
        Db::exec(QStringLiteral("DROP TABLE Pact"));
        auto w = open(0);
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY2(ui->messages[0].text.startsWith(QStringLiteral("M1_Show()错误为:")), qPrintable(ui->messages[0].text));
        // The prefix alone is not enough: the text of the database error has to follow it.
        QVERIFY(ui->messages[0].text.size() > QStringLiteral("M1_Show()错误为:").size());
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
        // A failed list keeps its design caption without a count, so it cannot be mistaken for an
        // empty one, which would say [0].
        QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("合同提醒"));
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("工作计划[1]"));
        QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("资产拟归还时间提醒[0]"));
        QCOMPARE(w->SSTab1->tabText(3), QStringLiteral("员工合同到期提醒[0]"));
    }

    // a row opens its record's edit window with the register's own right:
    // none refuses, the read right opens it read-only, the write right to
    // change it; the list is read again afterwards
    void rowActions_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("readColumn");
        QTest::addColumn<QString>("writeColumn");
        // The code is the number of the register's right within the rights strings: 23 for work
        // plans, 14 for contracts. The same number is looked up in the read string and in the
        // write string.
        QTest::addColumn<int>("code");
        QTest::newRow("work plan") << int(Reminder::Plans) << QStringLiteral("frmThing1")
                                   << QStringLiteral("OfficePopedomRead") << QStringLiteral("OfficePopedom") << 23;
        QTest::newRow("contract") << int(Reminder::Contracts) << QStringLiteral("frmPact1")
                                  << QStringLiteral("FilePopedomRead") << QStringLiteral("FilePopedom") << 14;
    }
    void rowActions()
    {
        QFETCH(int, list);
        QFETCH(QString, window);
        QFETCH(QString, readColumn);
        QFETCH(QString, writeColumn);
        QFETCH(int, code);
        const bool plans = list == Reminder::Plans;
        qint64 first = plans ? plan(QStringLiteral("甲"), kToday) : contract(QStringLiteral("甲"), kToday);
        // keys are 64-bit: the record opened lies above 2^31 - 1
        const qint64 big = Q_INT64_C(5000000000);
        // The record gets its large key after insertion. Cut to 32 bits, 5000000000 would become
        // 705032704, and the key comparison further down would fail.
        Db::exec(QStringLiteral("UPDATE %1 SET ID = ? WHERE ID = ?").arg(plans ? QStringLiteral("Thing") : QStringLiteral("Pact")),
                 {big, first});
        first = big;
        // A second record that stays inside the 30 days, so the list read again has one row left
        // rather than turning blank.
        if (plans)
            plan(QStringLiteral("乙"), kToday.addDays(3));
        else
            contract(QStringLiteral("乙"), kToday.addDays(3));
        auto w = open(0);
        const List l = List(list);
        const GridModel& g = w->grid(l);
        const int keyColumn = Reminder::TabOf(l).keyColumn;
        int row = column(g, keyColumn).indexOf(QString::number(first));
        QVERIFY(row >= 0);

        QList<QPair<qint64, int>> opened;   // key, level
        // Notes the key together with PopedomLevel as it stands at the moment of opening, since
        // that global is how the edit window learns whether it may write. Returning null means no
        // real window appears.
        WindowStandIn stand(window, [&](QWidget* parent, qint64 key) -> QWidget* {
            opened.append({key, PopedomLevel});
            // the edit window moves the record out of the next 30 days
            Db::exec(plans ? QStringLiteral("UPDATE Thing SET ThingDate = ? WHERE ID = ?")
                           : QStringLiteral("UPDATE Pact SET RemindDate = ? WHERE ID = ?"),
                     {Db::dateValue(kToday.addDays(31)), key});
            return nullptr;
        });
        // Finds the global rights string by its column name and overwrites it, which changes a
        // single right without another login.
        const auto setRights = [](const QString& column, const QString& value) {
            for (const auto& [name, global] : RightStringGlobals())
                if (name == column)
                    *global = value;
        };

        loginWithNoRights();
        // The code next to the needed one, 22 for 23 or 13 for 14, catches a lookup in the rights
        // string that is off by one.
        setRights(readColumn, MakeRightString({code == 23 ? 22 : 13}));   // a neighbouring right is no right
        w->RowAction(l, row);
        QCOMPARE(ui->texts(), QStringList{NoRightMsg});
        QCOMPARE(opened.size(), 0);

        setRights(readColumn, MakeRightString({code}));
        w->RowAction(l, row);
        // The read right gives level 1. The edit moved the record to 31 days ahead, so a count of
        // 1 shows that the list was read again after the window returned.
        QCOMPARE(opened, (QList<QPair<qint64, int>>{{first, 1}}));
        QCOMPARE(g.recordCount(), 1);
        QCOMPARE(w->SSTab1->tabText(list).right(3), QStringLiteral("[1]"));

        // the write right: level 2; through the grid's double-click
        Db::exec(plans ? QStringLiteral("UPDATE Thing SET ThingDate = ? WHERE ID = ?")
                       : QStringLiteral("UPDATE Pact SET RemindDate = ? WHERE ID = ?"),
                 {Db::dateValue(kToday), first});
        // The record is back on today, but the grid still holds the earlier result; it has to be
        // read again before the row can be found.
        w->Show(l);
        // Clears the read right first, so that level 2 must come from the write right alone.
        setRights(readColumn, QString());
        setRights(writeColumn, MakeRightString({code}));
        // The list has been refilled since the first lookup, so the old row number may no longer
        // fit.
        row = column(g, keyColumn).indexOf(QString::number(first));
        QTableView* view = w->grids[list];
        view->doubleClicked(g.index(row, 1));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1], (QPair<qint64, int>{first, 2}));
        QCOMPARE(g.recordCount(), 1);
    }

    // the main window opens the reminder once after the login; 提醒预警
    // brings it to the front without reading the lists again
    void openedOnceAfterLogin()
    {
        // Releases the set and ui opened by init before MainWindowRun brings its own, so that two
        // sets are not open side by side.
        set.reset();
        ui.reset();
        MainWindowRun run;
        run.ui.clock = QDateTime(kToday, QTime(9, 30));
        loginWithAllRights();
        plan(QStringLiteral("盘点"), kToday);
        frmMain& m = run.open(0, true);
        auto* w = qobject_cast<frmRemind*>(m.LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(w);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("工作计划[1]"));
        // Added after the lists were filled. The caption staying at [1] proves that the menu item
        // brought the same window forward without reading again.
        plan(QStringLiteral("培训"), kToday);
        m.Query_Remind_Click();
        QCOMPARE(m.LoadedWindow(QStringLiteral("frmRemind")), w);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("工作计划[1]"));
        // Unloading ends the life of the window w points to, so the pointer is fetched anew below.
        // The new window reads its lists from the start and counts both plans.
        m.UnloadForm(QStringLiteral("frmRemind"));
        QApplication::processEvents();
        m.Query_Remind_Click();
        w = qobject_cast<frmRemind*>(m.LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(w);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("工作计划[2]"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestRemind)
#include "test_remind.moc"
