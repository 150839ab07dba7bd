// The window table and OpenWindow: every name the main window opens has an
// entry, a window is single, and a window that fails to load is reported
// while the program goes on.
#include "MainWindowRun.h"
#include "TestSupport.h"
#include "Rows.h"

#include "dialogs/frmCamera.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <stdexcept>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {

// stands in for every window of the table while it lives and counts the
// names opened; the factories that were there come back afterwards
struct AllWindowsStandIn {
    AllWindowsStandIn()
    {
        for (const WindowEntry& e : WindowEntries()) {
            saved[e.name] = e.create;
            const QString name = e.name;
            SetWindowFactory(name, [this, name](QWidget*, int) {
                ++opened[name];
                return new QWidget;
            });
        }
    }
    ~AllWindowsStandIn()
    {
        for (const auto& [name, create] : saved)
            SetWindowFactory(name, create);
    }
    std::map<QString, WindowFactory> saved;
    std::map<QString, int> opened;
};

// one window's factory replaced for the test
using StandIn = Fixture::WindowStandIn;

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
    RecordingUi* ui = nullptr;
    frmMain* m = nullptr;

    void open(int edition = 1) { m = &run->open(edition); }

    // drives every menu item, toolbar button and tree node of the edition
    // with every right; no opener names a window that the table lacks
    void driveEveryOpener(int edition)
    {
        const QStringList skipped{QStringLiteral("System_Exit"), QStringLiteral("System_Width")};
        open(edition);
        for (QAction* a : m->findChildren<QAction*>()) {
            if (a->isSeparator() || a->menu() || skipped.contains(a->objectName()) ||
                a->objectName().startsWith(QLatin1String("AssetsModify_")))
                continue;
            a->trigger();
        }
        for (int i = 1; i <= 18; ++i)
            m->tbrTools_ButtonClick(i);
        QStringList keys;   // every node, in tree order
        std::vector<NavNode*> stack{m->T->topLevelItem(0)};
        while (!stack.empty()) {
            NavNode* n = stack.back();
            stack.pop_back();
            keys << NavTree::nodeKey(n);
            for (int i = n->childCount() - 1; i >= 0; --i)
                stack.push_back(n->child(i));
        }
        for (const QString& key : keys) {
            NavNode* n = m->T->GetNodeIndex(key);
            if (!n)
                continue;
            m->T->setCurrentItem(n);
            m->T_DblClick();
        }
        for (const Fixture::Message& msg : ui->messages)
            QVERIFY2(!msg.text.startsWith(QLatin1String("OpenWindow")), qPrintable(msg.text));
    }

private slots:
    void init()
    {
        run = std::make_unique<Fixture::MainWindowRun>();
        ui = &run->ui;
        Fixture::Rows::sampleCompany();
        Fixture::loginWithAllRights();
    }
    void cleanup()
    {
        m = nullptr;
        ui = nullptr;
        run.reset();
    }

    // every edition with every right: no opener names a window that the
    // table lacks
    void everyOpenedNameHasAnEntry()
    {
        AllWindowsStandIn standIn;
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::Cancelled; };
        for (int edition = 0; edition <= 3; ++edition) {
            driveEveryOpener(edition);
            if (QTest::currentTestFailed())
                break;
        }
        CameraComponent() = TakeCameraPicture;
        // the drive reached the module windows through the table
        QVERIFY(standIn.opened.size() > 40);
        for (const auto& [name, count] : standIn.opened)
            QVERIFY2(FindWindow(name), qPrintable(name));
    }

    // the full suite with every right: every window of the table is made by
    // its module, every name that a menu item, toolbar button or tree node
    // opens makes a window, and every window of the table is reached by one
    // of them or by the window that opens it
    void everyWindowIsReachable()
    {
        for (const WindowEntry& e : WindowEntries())
            QVERIFY2(e.create, qPrintable(e.name));
        AllWindowsStandIn standIn;
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::Cancelled; };
        driveEveryOpener(0);
        CameraComponent() = TakeCameraPicture;
        for (const auto& [name, count] : standIn.opened)
            QVERIFY2(standIn.saved.count(name) && standIn.saved.at(name), qPrintable(name));
        // opened by another window: a reminder row opens a plan or a contract
        // on its own, the employee page an employee's record sections and
        // the first texts of a new employee's sections
        const QStringList byAnotherWindow{QStringLiteral("frmThing1"), QStringLiteral("frmPact1"),
                                          QStringLiteral("frmEmployee1"), QStringLiteral("frmManEnrol")};
        for (const WindowEntry& e : WindowEntries())
            QVERIFY2(standIn.opened.count(e.name) || byAnotherWindow.contains(e.name), qPrintable(e.name));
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
        StandIn remind(QStringLiteral("frmRemind"), [&loads](QWidget*, int) {
            ++loads;
            return new QWidget;
        });
        m = &run->open(1, true);
        QCOMPARE(loads, 1);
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
        QCOMPARE(m->LoadedWindow(QStringLiteral("frmRemind")), subs.first()->widget());
        QVERIFY(ui->messages.isEmpty());
        // once closed, the next open makes it anew
        m->UnloadForm(QStringLiteral("frmRemind"));
        QVERIFY(!m->LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(m->OpenWindow(QStringLiteral("frmRemind")));
        QCOMPARE(loads, 2);
    }

    void aWindowThatFailsToLoadIsReported_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        QTest::newRow("database error") << true << QStringLiteral("frmPurvey_Load的错误为:no such table: Nowhere");
        QTest::newRow("other error") << false << QStringLiteral("frmPurvey_Load的错误为:读取失败");
    }
    void aWindowThatFailsToLoadIsReported()
    {
        QFETCH(bool, database);
        QFETCH(QString, message);
        StandIn failing(QStringLiteral("frmPurvey"), [database](QWidget*, int) -> QWidget* {
            if (database)
                throw DbError(QStringLiteral("no such table: Nowhere"));
            throw std::runtime_error("读取失败");
        });
        open();
        QVERIFY(!m->OpenWindow(QStringLiteral("frmPurvey")));
        QCOMPARE(ui->texts().size(), 1);
        QCOMPARE(ui->texts().first(), message);
        QVERIFY(!m->LoadedWindow(QStringLiteral("frmPurvey")));
        // the program goes on: the next window opens
        StandIn working(QStringLiteral("frmWeb"), [](QWidget*, int) { return new QWidget; });
        QVERIFY(m->OpenWindow(QStringLiteral("frmWeb")));
        QVERIFY(m->LoadedWindow(QStringLiteral("frmWeb")));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWindowTable)
#include "test_windowtable.moc"
