// Every window that writes answers a press once. On an account set holding a
// record of each kind, every window of the window table is opened as the main
// window opens it by name, and 保存, 确定 and 删除 (on every page of it) are
// pressed as a clerk in a hurry presses them: two Returns and a Space that
// reach the program together. So are 保存 in the edit window that each
// register's 修改 opens, and the tree's pop-up commands chosen with two
// Returns. Each press asks what it asks once (never a message inside another
// one) and stores or deletes at most once.
#include "MainWindowRun.h"
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterListWindow.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace Fixture;

namespace {

// a button that writes: 保存, 确定 or 初始化, or a delete (删除, 删除日志,
// 删除车辆所有信息)
bool writes(const QPushButton* b)
{
    static const QStringList saves = {QStringLiteral("保存"), QStringLiteral("确定"), QStringLiteral("初始化")};
    return saves.contains(b->text()) || b->text().startsWith(QStringLiteral("删除"));
}

// the writing buttons the clerk can press on the page shown, saves first: a
// delete leaves nothing to save
QList<QPushButton*> writingButtons(QWidget* window)
{
    QList<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (writes(b) && b->isVisible() && b->isEnabled())
            out << b;
    std::stable_partition(out.begin(), out.end(),
                          [](const QPushButton* b) { return !b->text().startsWith(QStringLiteral("删除")); });
    return out;
}

// the windows that must have pressed a writing button: every register's list
// and the hand-built windows the table opens on their own
QStringList writingWindows()
{
    QStringList out = {QStringLiteral("frmUser"), QStringLiteral("frmPassword"), QStringLiteral("frmIncEnrol"),
                       QStringLiteral("frmManEnrol"), QStringLiteral("frmEmployee"), QStringLiteral("frmLog"),
                       QStringLiteral("frmInitialize")};
    for (const RegisterWindows& r : RegisteredWindows())
        if (FindWindow(QString::fromLatin1(r.list)))
            out << QString::fromLatin1(r.list);
    return out;
}

} // namespace

class TestWritingWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowRun> run;
    frmMain* m = nullptr;
    QStringList pressed;   // "window 保存" for every button pressed
    QString minorClass, asset, department;   // the keys of nodes without children

    // a record of each kind: the sample company, a row of every register
    // (a dormitory with a fee), a second user
    void addRecords()
    {
        Rows::sampleCompany();
        for (const RegisterWindows& r : RegisteredWindows()) {
            const Register::Description& d = r.description();
            const qint64 id = RegisterRun::row(d, RegisterRun::rowColumns(d, QStringLiteral("甲")));
            if (d.table == QLatin1String("House"))
                Rows::insert(QStringLiteral("HouseFee"), {{QStringLiteral("HID"), id},
                                                          {QStringLiteral("Name"), QStringLiteral("电费")},
                                                          {QStringLiteral("Money"), 50}});
        }
        Rows::insertReturningKey(QStringLiteral("Users"), {{QStringLiteral("Name"), QStringLiteral("小王")}});
        // nodes without children for the tree's deletes (the major class 2A
        // has none)
        minorClass = Rows::minorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("扫描仪"), .autoId = QStringLiteral("S")});
        asset = Rows::item({.id2 = QStringLiteral("1A2B"), .id = QStringLiteral("A009"), .name = QStringLiteral("喷墨打印机")});
        department = QString::number(Rows::department({.name = QStringLiteral("后勤部")})) + QLatin1Char('E');
    }

    // presses the button as a clerk in a hurry; it asks once and commits at
    // most once
    void pressOnce(const QString& window, QPushButton* button)
    {
        const QString what = window + QLatin1Char(' ') + button->text();
        run->ui.clear();
        run->ui.answers = {};
        const qint64 before = Db::committedTransactions();
        Controls::pressTwice(button);
        QVERIFY2(run->ui.nestedMessages == 0, qPrintable(what + QStringLiteral(": ") + run->ui.texts().join(u'|')));
        QVERIFY2(Db::committedTransactions() - before <= 1, qPrintable(what));
        pressed << what;
    }

    // every writing button of the window on each of its pages, once each
    // while the window stays open; a register list's 修改 first, with 保存
    // in the edit window it opens
    void pressAll(const QString& name, QWidget* w)
    {
        if (qobject_cast<RegisterListWindow*>(w) && Controls::child<QTableView>(w, QStringLiteral("M"))->currentIndex().isValid()) {
            onNextModal([&](QWidget* edit) {
                if (QPushButton* save = edit->findChild<QPushButton*>(QStringLiteral("cmdSave")); save && save->isVisible())
                    pressOnce(edit->objectName(), save);
                if (edit->isVisible())
                    static_cast<QDialog*>(edit)->reject();
            });
            Controls::button(w, "cmdSave")->click();
        }
        // a window whose delete waits for what it acts on to be asked for
        // (the log viewer) asks first
        const QList<QPushButton*> all = w->findChildren<QPushButton*>();
        const bool waiting = std::any_of(all.begin(), all.end(),
                                         [](const QPushButton* b) { return writes(b) && b->isVisible() && !b->isEnabled(); });
        if (QPushButton* query = w->findChild<QPushButton*>(QStringLiteral("cmdQuery")); query && waiting)
            query->click();
        QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
        const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
        for (int page = 0; page < pages && w->isVisible(); ++page) {
            if (!tabs.isEmpty()) {
                if (!tabs.first()->isTabEnabled(page))
                    continue;
                tabs.first()->setCurrentIndex(page);
            }
            for (QPushButton* b : writingButtons(w)) {
                if (!w->isVisible() || !b->isVisible() || !b->isEnabled())
                    break;
                pressOnce(name, b);
            }
        }
    }

    // a command of the tree's pop-up menu on the node, chosen with two
    // Returns that reach the program together
    void chooseOnce(const QString& item, const QString& key)
    {
        NavNode* n = m->T->GetNodeIndex(key);
        QVERIFY2(n, qPrintable(key));
        for (NavNode* p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        m->T->scrollToItem(n);
        const QPoint at = m->T->visualItemRect(n).center();
        QTest::mousePress(m->T->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(m->T->viewport(), Qt::RightButton, {}, at);
        QMenu* menu = m->AssetsModify;
        QVERIFY(menu->isVisible());
        menu->setActiveAction(m->menuItem(item));
        run->ui.clear();
        const qint64 before = Db::committedTransactions();
        for (int i = 0; i < 2; ++i)
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(menu, new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        {
            const PressesTogether together(menu);
            QCoreApplication::sendPostedEvents(menu);
        }
        QVERIFY2(run->ui.nestedMessages == 0, qPrintable(item + QStringLiteral(": ") + run->ui.texts().join(u'|')));
        QVERIFY2(Db::committedTransactions() - before <= 1, qPrintable(item));
    }

private slots:
    void init()
    {
        run = std::make_unique<MainWindowRun>();
        addRecords();
        loginWithAllRights();
        m = &run->open(0);
        m->T->finishFill();
        pressed.clear();
    }
    void cleanup()
    {
        m = nullptr;
        run.reset();
    }

    void everyWindowAnswersOnce_data()
    {
        QTest::addColumn<QString>("name");
        for (const WindowEntry& e : WindowEntries())
            QTest::newRow(qPrintable(e.name)) << e.name;
    }
    void everyWindowAnswersOnce()
    {
        QFETCH(QString, name);
        PopedomLevel = 2;
        // the employee 张三 chosen in the tree, for the windows that act on
        // the chosen node
        m->T->setCurrentItem(m->T->GetNodeIndex(QStringLiteral("1F")));
        if (FindWindow(name)->show == WindowShow::Modal) {
            onNextModal([&](QWidget* w) {
                pressAll(name, w);
                if (w->isVisible())
                    static_cast<QDialog*>(w)->reject();
            });
            m->OpenWindow(name);
        } else if (m->OpenWindow(name)) {
            if (QWidget* w = m->LoadedWindow(name))
                pressAll(name, w);
        }
        if (writingWindows().contains(name))
            QVERIFY2(!pressed.isEmpty(), qPrintable(name + QStringLiteral(" pressed nothing: ") + run->ui.texts().join(u'|')));
    }

    // the tree's pop-up commands: a change in the master-data editor, saved,
    // and the deletes, each of a node without children
    void theTreesCommandsAnswerOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<int>("node");
        QTest::newRow("major class") << "AssetsModify_AssetsMod" << "AssetsModify_AssetsDel" << 0;
        QTest::newRow("minor class") << "AssetsModify_TypeMod" << "AssetsModify_TypeDel" << 1;
        QTest::newRow("asset") << "AssetsModify_AssetsNameMod" << "AssetsModify_AssetsNameDel" << 2;
        QTest::newRow("department") << "AssetsModify_BranchMod" << "AssetsModify_BranchDel" << 3;
        QTest::newRow("employee") << "AssetsModify_EmployeeMod" << "AssetsModify_EmployeeDel" << 4;
    }
    void theTreesCommandsAnswerOnce()
    {
        QFETCH(QString, change);
        QFETCH(QString, remove);
        QFETCH(int, node);
        // 王五 has no loans
        const QString key = QStringList{QStringLiteral("2A"), minorClass, asset, department, QStringLiteral("3F")}[node];
        chooseOnce(change, key);
        QWidget* editor = m->LoadedWindow(QStringLiteral("frmAssetsUpdata"));
        QVERIFY(editor);
        QPushButton* save = Controls::button(editor, "cmdOk");
        QVERIFY(save->isVisible());
        pressOnce(QStringLiteral("frmAssetsUpdata"), save);
        QVERIFY2(!editor->isVisible(), qPrintable(run->ui.texts().join(u'|')));
        chooseOnce(remove, key);
        QVERIFY(!m->T->GetNodeIndex(key));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWritingWindows)
#include "test_writingwindows.moc"
