// The navigation table's rules, the window table and OpenWindow: the modules
// give a factory to every window of the table, a window is single, and a
// window that fails to load is reported while the program goes on.
#include "MainWindowRun.h"
#include "TestSupport.h"
#include "Rows.h"

#include "mainwindow/NavTable.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>
#include <functional>
#include <stdexcept>
#include <vector>

using Fixture::RecordingUi;

namespace {

// one window's factory replaced for the test
using StandIn = Fixture::WindowStandIn;

// the row of a menu, item or node by its name, of a button by its caption
NavRow& rowOf(std::vector<NavRow>& rows, NavSlot slot, const char* nameOrCaption)
{
    // The first match wins, and the reference points into the caller's vector, so a change through
    // it lands in that table. A button is looked up by caption, each other slot by name.
    for (NavRow& r : rows)
        if (r.slot == slot && qstrcmp(slot == NavSlot::Button ? r.caption : r.name, nameOrCaption) == 0)
            return r;
    // qFatal ends the program, so no return follows. A case whose row has left the table or been
    // renamed stops the run here instead of breaking nothing.
    qFatal("no row %s", nameOrCaption);
}

// a rule of the navigation table's readers broken in a copy of the table,
// and the fault that names the row
struct BrokenRule {
    // Names the case as its row in the test data.
    const char* rule;
    // Changes the vector it is handed, which must be a copy of the table.
    std::function<void(std::vector<NavRow>&)> breakIt;
    // The whole expected text in UTF-8, compared word for word, so rewording a fault in the
    // readers means changing it here too.
    const char* fault;
};

// A case is chosen by its index in this list, so the data function and the test both have to read
// the same list.
const std::vector<BrokenRule>& brokenRules()
{
    using enum NavSlot;
    // Each change has to break one rule only, because the test expects a single fault. Node "A3"
    // shows how fine the choice is: renamed "A2" it clashes on the whole key, renamed "B2" only on
    // the kind "2" that follows the letter.
    static const std::vector<BrokenRule> cases = {
        {"an item name taken twice", [](auto& t) { rowOf(t, Item, "Query_Log").name = "Query_Report1"; },
         R"(item "Query_Report1" 日志查询: its name is taken by item "Query_Report1" 资产资料查询)"},
        {"an item in no menu", [](auto& t) { rowOf(t, Item, "Help_about").menu = "Helps"; },
         R"(item "Help_about" 关于软件: .menu "Helps" names no menu above it)"},
        {"a node key taken twice", [](auto& t) { rowOf(t, Node, "A3").name = "A2"; },
         R"(node "A2" 电话费用: its key is taken by node "A2" 票务管理)"},
        {"a node kind taken twice", [](auto& t) { rowOf(t, Node, "A3").name = "B2"; },
         R"(node "B2" 电话费用: its kind "2" is taken by node "A2" 票务管理)"},
        {"the kind of a node made without a row", [](auto& t) { rowOf(t, Node, "K").name = "KQ"; },
         R"(node "KQ" 金额大写转换: its kind "Q" is a node that the tree makes without a row)"},
        {"a parent that is no node", [](auto& t) { rowOf(t, Node, "K").parent = "//"; },
         R"(node "K" 金额大写转换: .parent "//" names no node above it)"},
        {"a node shown where its parent is hidden", [](auto& t) { rowOf(t, Node, "K").editions = NavEditions::All; },
         R"(node "K" 金额大写转换: it is shown in an edition that hides its parent node "/" 小工具)"},
        {"a pop-up item that is no pop-up item",
         [](auto& t) { rowOf(t, Node, "F").popup = {QStringLiteral("AssetsModify_EmployeeMod"), QStringLiteral("Query_Log")}; },
         R"(node "F": .popup "Query_Log" names no item of a pop-up menu)"},
        {"a button that runs no item", [](auto& t) { rowOf(t, Button, "帮助").as = "Help_Hlp"; },
         R"(button 18 帮助: .as "Help_Hlp" names no menu item)"},
        {"a button that runs a separator", [](auto& t) { rowOf(t, Button, "帮助").as = "Help_Line"; },
         R"(button 18 帮助: .as "Help_Line" names no menu item)"},
        {"a button with a command of its own too", [](auto& t) { rowOf(t, Button, "帮助").action = &frmMain::TreeRefresh; },
         R"(button 18 帮助: it runs .as "Help_Help" and a command of its own)"},
        {"a button that does nothing", [](auto& t) { rowOf(t, Button, "帮助").as = ""; },
         R"(button 18 帮助: it does nothing)"},
        {"a button shown where its item is hidden", [](auto& t) { rowOf(t, Button, "资产查询").editions = NavEditions::All; },
         R"(button 4 资产查询: it is shown in an edition that hides item "Query_Report1" 资产资料查询)"},
        {"a window opened two ways",
         [](auto& t) {
             // Query_Report3 opens frmReport4 as well. Giving this item the same window is no
             // fault in itself; the modal show is what makes the two rows disagree.
             NavRow& r = rowOf(t, Item, "Query_Report4");
             r.window = "frmReport4";
             r.show = WindowShow::Modal;
         },
         R"(item "Query_Report4" 员工档案图例: it opens "frmReport4" otherwise than item "Query_Report3" 员工档案查询)"},
        {"a read right without its write right",
         [](auto& t) { rowOf(t, Item, "Query_Log").right = {&ReportPopedom, 51, nullptr, 0}; },
         R"(item "Query_Log" 日志查询: it has a read right without its write right)"},
        {"a node that retargets a window without a command", [](auto& t) { rowOf(t, Node, "B").action = nullptr; },
         R"(node "B": it retargets "frmAssetsUpdata" without an .action)"},
        {"a node that retargets no window of the table", [](auto& t) { rowOf(t, Node, "G").retargets = "frmAssetsBorrow"; },
         R"(node "G": .retargets "frmAssetsBorrow" names no child window of the table)"},
        {"a node that retargets a modal window", [](auto& t) { rowOf(t, Node, "H").retargets = "frmScan"; },
         R"(node "H": .retargets "frmScan" names no child window of the table)"},
    };
    return cases;
}

// Matches the name of the widget inside the sub-window, not that of the sub-window, and skips a
// sub-window that holds no widget.
QList<QMdiSubWindow*> childrenNamed(frmMain& m, const QString& name)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            out << sub;
    return out;
}

} // namespace

class TestWindowTable : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture::MainWindowRun> run;
    // Points into run, so it is valid only between init and cleanup.
    RecordingUi* ui = nullptr;
    // Null until the test opens the main window.
    frmMain* m = nullptr;

    void open(int edition = 1) { m = &run->open(edition); }

private slots:
    void init()
    {
        run = std::make_unique<Fixture::MainWindowRun>();
        ui = &run->ui;
        Fixture::Rows::sampleCompany();
        Fixture::loginWithAllRights();
    }
    // The plain pointers are cleared before the run they point into is destroyed.
    void cleanup()
    {
        m = nullptr;
        ui = nullptr;
        run.reset();
    }

    // the table as it stands keeps every rule of its readers, and each rule
    // broken is named with its row
    void theTableKeepsItsRules_data()
    {
        QTest::addColumn<int>("rule");
        // -1 stands for no broken rule: the table is checked unchanged and must give an empty
        // list.
        QTest::newRow("as it stands") << -1;
        for (int i = 0; i < int(brokenRules().size()); ++i)
            QTest::newRow(brokenRules()[size_t(i)].rule) << i;
    }
    void theTableKeepsItsRules()
    {
        QFETCH(int, rule);
        // A copy, so that a broken row does not reach the cases that follow.
        std::vector<NavRow> rows = NavTable();
        QStringList faults;
        if (rule >= 0) {
            brokenRules()[size_t(rule)].breakIt(rows);
            faults << QString::fromUtf8(brokenRules()[size_t(rule)].fault);
        }
        // Comparing whole lists also catches a change that sets off a second fault besides the
        // expected one.
        QCOMPARE(NavTableFaults(rows), faults);
    }

    // the modules give a factory to every window of the table and to no
    // other; a registration under a name that no row opens, and a window
    // left without a factory, are named
    void registrationsNameTheTablesWindows()
    {
        QCOMPARE(TakeWindowTableFaults(), QStringList());
        // The refusal is returned at once as false, and it is also kept as a fault until the next
        // take, which is why frmWebs appears in the list below.
        QVERIFY(!SetWindowFactory(QStringLiteral("frmWebs"), [](QWidget*, qint64) { return new QWidget; }));
        QStringList faults;
        {
            // An empty factory leaves frmWeb without one for the length of this block, so the
            // faults have to be taken inside it.
            StandIn none(QStringLiteral("frmWeb"), {});
            faults = TakeWindowTableFaults();
        }
        QCOMPARE(faults, QStringList({QStringLiteral("frmWebs: a factory is set for it, but no row of the navigation table opens it"),
                                      QStringLiteral("frmWeb: a row of the navigation table opens it, but no module gives it a factory")}));
        QCOMPARE(TakeWindowTableFaults(), QStringList());
    }

    void aNameOutsideTheTableIsReported()
    {
        open();
        QVERIFY(!m->OpenWindow(QStringLiteral("frmNoSuchWindow")));
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("OpenWindow的错误为:没有名为frmNoSuchWindow的窗口")}));
    }

    // 提醒预警 opens at the load; the menu item then brings the same window
    // to the front instead of a second one
    void aWindowIsSingle()
    {
        int loads = 0;
        // Set before the main window opens, since the load already calls it. The widget it returns
        // has no name, so the name that childrenNamed looks for is given to it outside the
        // factory.
        StandIn remind(QStringLiteral("frmRemind"), [&loads](QWidget*, int) {
            ++loads;
            return new QWidget;
        });
        m = &run->open(1, true);
        QCOMPARE(loads, 1);
        // Another child is shown and the reminder minimized, so that the checks after the trigger
        // cannot pass unless the menu item really restores and activates it.
        auto* other = new QWidget;
        other->setObjectName(QStringLiteral("frmDummy"));
        m->showChild(other);
        childrenNamed(*m, QStringLiteral("frmRemind")).first()->showMinimized();
        m->menuItem(QStringLiteral("Query_Remind"))->trigger();
        QCOMPARE(loads, 1);
        const QList<QMdiSubWindow*> subs = childrenNamed(*m, QStringLiteral("frmRemind"));
        QCOMPARE(subs.size(), 1);
        QCOMPARE(m->mdiArea()->activeSubWindow(), subs.first());
        QVERIFY(!subs.first()->isMinimized());
        // LoadedWindow gives the inner widget, not the sub-window around it.
        QCOMPARE(m->LoadedWindow(QStringLiteral("frmRemind")), subs.first()->widget());
        QVERIFY(ui->messages.isEmpty());
        // once closed, the next open makes it anew
        m->UnloadForm(QStringLiteral("frmRemind"));
        QVERIFY(!m->LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(m->OpenWindow(QStringLiteral("frmRemind")));
        // The second call of the factory proves that a new window was made, not the old one shown
        // again.
        QCOMPARE(loads, 2);
    }

    void aWindowThatFailsToLoadIsReported_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        // The expected text is the window's name, "_Load的错误为:" and then the exception's own text.
        // Both rows share this form, so the type of the exception must not change the message.
        QTest::newRow("database error") << true << QStringLiteral("frmPurvey_Load的错误为:no such table: Nowhere");
        QTest::newRow("other error") << false << QStringLiteral("frmPurvey_Load的错误为:读取失败");
    }
    void aWindowThatFailsToLoadIsReported()
    {
        QFETCH(bool, database);
        QFETCH(QString, message);
        // The return type is spelled out because the body only throws: it would otherwise be
        // deduced as void, which does not convert to a factory returning a widget.
        StandIn failing(QStringLiteral("frmPurvey"), [database](QWidget*, int) -> QWidget* {
            if (database)
                throw DbError(QStringLiteral("no such table: Nowhere"));
            throw std::runtime_error("读取失败");
        });
        open();
        QVERIFY(!m->OpenWindow(QStringLiteral("frmPurvey")));
        // One failure gives one message; the count is checked first because first() needs a list
        // that is not empty.
        QCOMPARE(ui->texts().size(), 1);
        QCOMPARE(ui->texts().first(), message);
        // A failed load must leave nothing behind that counts as the loaded window.
        QVERIFY(!m->LoadedWindow(QStringLiteral("frmPurvey")));
        // the program goes on: the next window opens
        StandIn working(QStringLiteral("frmWeb"), [](QWidget*, int) { return new QWidget; });
        QVERIFY(m->OpenWindow(QStringLiteral("frmWeb")));
        QVERIFY(m->LoadedWindow(QStringLiteral("frmWeb")));
    }
};

// The macro supplies the program's entry point. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
LARKSPAN_DB_TEST_MAIN(TestWindowTable)
#include "test_windowtable.moc"
