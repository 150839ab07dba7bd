// Every window that writes answers a press once. On an account set holding a
// record of each kind, every window of the window table is opened as the main
// window opens it by name, and so is every window that a command of the main
// window's menus opens. Every button the clerk can press in it is pressed
// once, on each page, and so is every button of each window that a press
// opens (an edit window, a movement form, a picker, a report), questions
// answered yes, an open-file dialog answered with a picture, a save dialog
// with a new file. A press that has committed once the calls and timers it
// left behind have run is a writing press: that is how the writing buttons
// are found, not by their captions. Then each writing press is made again on
// a fresh account set as a clerk in a hurry makes it: two Returns and a Space
// that reach the program together. It must commit what one press commits
// (one transaction; an initialisation's statistics on SQLite besides) and
// ask what it asks once (never a message inside another one). So are the
// tree's pop-up commands chosen with two Returns.
//
// Every modal window shown on the way that has boxes to type in and a 保存
// or 确定 button is an EntryDialog, whose Escape keeps the typed entry.
#include "MainWindowRun.h"
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"
#include "WindowPresses.h"

#include "admin/frmUpdata.h"
#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "dialogs/frmCamera.h"
#include "mainwindow/NavTable.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"
#include "widgets/EntryDialog.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace Fixture;

namespace {

// the transactions committed on DataLink so far, also once it is closed
// (an initialisation ends the program)
qint64 commitsSoFar() { return Db::committedTransactions(Db::kConnectionName); }

// the window as its presses are named: its object name, or its class
QString windowKey(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// the button's name in its window: its object name, numbered where several
// buttons share it
QString buttonKey(QWidget* window, QAbstractButton* b)
{
    int index = 0;
    for (QAbstractButton* other : commandButtons(window)) {
        if (other == b)
            break;
        if (other->objectName() == b->objectName())
            ++index;
    }
    return index == 0 ? b->objectName() : b->objectName() + QLatin1Char('#') + QString::number(index);
}

// a box the clerk types into: a line box (an editable combo's and a date
// box's too) or a text box, not read-only, not hidden by the window
bool typedField(QWidget* w)
{
    if (w->isHidden() || !w->isEnabled())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    return false;
}

// a modal window where the clerk types a record: boxes to type in and a
// 保存 or 确定 button
bool takesTypedRecord(QWidget* window)
{
    bool typed = false;
    for (QWidget* w : window->findChildren<QWidget*>())
        typed = typed || (ownControl(w, window) && typedField(w));
    if (!typed)
        return false;
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&"));
    for (QAbstractButton* b : commandButtons(window)) {
        const QString caption = b->text().remove(accelerator).trimmed();
        if (!b->isHidden() && (caption == QStringLiteral("保存") || caption == QStringLiteral("确定")))
            return true;
    }
    return false;
}

// One walk over the windows of a row. A press is named by its place: the
// windows and presses that lead to it ("frmCar/cmdSave>frmCar1/cmdSave": 修改
// of the list, then 保存 of the edit window it opened); a press of a button
// that the window's first press made pressable is named with that press
// ("frmLog/cmdQuery+cmdDel").
//
// The probe makes each press once, on a window opened afresh for it (its
// first press, and the presses it made pressable), the writing presses that
// earlier walks found left out: one that deleted the record would leave
// nothing for the rest. The replay makes the presses that lead to one
// writing press, and that one twice together.
struct Walk {
    QHash<QString, qint64> writers;   // the writing presses, with what one press of each commits
    int round = 0;                 // the probe's walks so far
    QSet<QString> done;            // the presses made in this walk
    QSet<QString> again;           // presses that opened a window with presses left
    QString target;                // the replay's writing press; "" in the probe
    qint64 targetCommits = 0;      // what one press of it committed in the probe
    bool pressedTwice = false;     // the replay made its press twice together
    QString fault;                 // how the replay's press did not answer once
    QStringList pressing;          // the presses running, innermost last
    QList<qint64> innerCommits;    // for each: the commits of presses made inside it
    QStringList notEntryDialogs;   // windows that take a typed record on a plain dialog

    bool left(const QString& key) const { return !done.contains(key) && !writers.contains(key); }
};

// the windows that the walk presses through: the window of the row and the
// windows that its presses open; those that a press there opens are only
// looked at
constexpr int kWindowsDeep = 2;

// what a row's walks found: its writing presses, how each pressed twice
// together did not answer once, the windows that take a typed record on a
// plain dialog
struct Found {
    QStringList writers;
    QStringList faults;
    QStringList notEntryDialogs;
};

} // namespace

class TestWritingWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowRun> run;
    frmMain* m = nullptr;
    QString minorClass, asset, department;   // the keys of nodes without children
    QTemporaryDir files;                     // the picture opened, the files saved
    int saves = 0;
    Walk* walk = nullptr;                    // the walk under way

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

    void start()
    {
        run = std::make_unique<MainWindowRun>();
        {
            // one transaction: SQLite writes its file once, not once a row
            Db::Transaction tx;
            addRecords();
            tx.commit();
        }
        loginWithAllRights();
        m = &run->open(0);
        m->T->finishFill();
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
        runWhatIsLeft();
        QVERIFY2(run->ui.nestedMessages == 0, qPrintable(what + QStringLiteral(": ") + run->ui.texts().join(u'|')));
        QVERIFY2(Db::committedTransactions() - before <= 1, qPrintable(what));
    }

    // The press of one button of the walk, named by its place: the probe
    // presses it once and keeps it as a writing press when it committed (the
    // presses made in the windows it opened aside); the replay presses its
    // writing press twice together and keeps how it did not answer once:
    // it commits what one press committed and asks each thing once
    void press(QAbstractButton* button, const QString& key)
    {
        Walk& w = *walk;
        const bool twice = key == w.target;
        const qsizetype messagesBefore = run->ui.messages.size();
        const int nestedBefore = run->ui.nestedMessages;
        run->ui.openFiles.clear();
        run->ui.openFiles.enqueue(files.filePath(QStringLiteral("picture.bmp")));
        run->ui.saveFiles.clear();
        run->ui.saveFiles.enqueue(files.filePath(QStringLiteral("saved%1").arg(++saves)));
        w.pressing << key;
        w.innerCommits << 0;
        const qint64 before = commitsSoFar();
        showPagesOf(button);
        if (twice)
            Controls::pressTwice(button);
        else
            button->click();
        runWhatIsLeft();
        const qint64 inner = w.innerCommits.takeLast();
        const qint64 own = commitsSoFar() - before - inner;
        w.pressing.removeLast();
        if (!w.innerCommits.isEmpty())
            w.innerCommits.last() += own + inner;
        if (w.target.isEmpty() && own > 0 && !w.writers.contains(key))
            w.writers.insert(key, own);
        if (twice) {
            w.pressedTwice = true;
            if (own != w.targetCommits || run->ui.nestedMessages != nestedBefore) {
                QStringList said;
                for (qsizetype i = messagesBefore; i < run->ui.messages.size(); ++i)
                    said << run->ui.messages[i].text;
                w.fault = QStringLiteral("%1: committed %2 times (one press %3), %4 messages inside another: %5")
                              .arg(key)
                              .arg(own)
                              .arg(w.targetCommits)
                              .arg(run->ui.nestedMessages - nestedBefore)
                              .arg(said.join(u'|'));
            }
        }
        // a press that opened a window with presses left is made again
        if (!w.again.remove(key))
            w.done << key;
    }

    // the probe in a window just opened at path: its first button left to
    // press, then the buttons that press made pressable; true when no
    // button is left
    bool probe(QWidget* opened, const QString& path)
    {
        const QPointer<QWidget> window = opened;
        QStringList initial;
        QPointer<QAbstractButton> first;
        for (QAbstractButton* b : commandButtons(window)) {
            if (!reachable(b))
                continue;
            initial << buttonKey(window, b);
            if (!first && walk->left(path + QLatin1Char('/') + initial.last()))
                first = b;
        }
        if (!first)
            return true;
        const QString firstKey = path + QLatin1Char('/') + buttonKey(window, first);
        press(first, firstKey);
        while (window && window->isVisible()) {
            QAbstractButton* next = nullptr;
            QString key;
            for (QAbstractButton* b : commandButtons(window)) {
                key = firstKey + QLatin1Char('+') + buttonKey(window, b);
                if (!initial.contains(buttonKey(window, b)) && reachable(b) && walk->left(key)) {
                    next = b;
                    break;
                }
            }
            if (!next)
                break;
            press(next, key);
        }
        return std::none_of(initial.begin(), initial.end(),
                            [&](const QString& b) { return walk->left(path + QLatin1Char('/') + b); });
    }

    // the replay in a window just opened at path: the presses of the target
    // there
    void replay(QWidget* window, const QString& path)
    {
        const QStringList windows = walk->target.split(QLatin1Char('>'));
        const qsizetype depth = path.count(QLatin1Char('>'));
        if (depth >= windows.size() || windows[depth].section(QLatin1Char('/'), 0, 0) != windowKey(window))
            return;
        QString key = path + QLatin1Char('/');
        for (const QString& name : windows[depth].section(QLatin1Char('/'), 1).split(QLatin1Char('+'))) {
            QAbstractButton* b = nullptr;
            for (QAbstractButton* c : commandButtons(window))
                if (buttonKey(window, c) == name)
                    b = c;
            if (!b || !reachable(b)) {
                walk->fault = walk->target + QStringLiteral(": cannot press ") + key + name + QStringLiteral(" again");
                return;
            }
            key += name;
            press(b, key);
            key += QLatin1Char('+');
        }
    }

    // a modal window shown on the walk: checked as an entry dialog, then
    // walked unless it lies too deep or a window of its kind is open below it
    void onModal(QWidget* window)
    {
        const QString key = windowKey(window);
        if (takesTypedRecord(window) && !qobject_cast<EntryDialog*>(window) && !walk->notEntryDialogs.contains(key))
            walk->notEntryDialogs << key;
        const QString opener = walk->pressing.isEmpty() ? QString() : walk->pressing.last();
        for (const QString& below : opener.split(QLatin1Char('>'), Qt::SkipEmptyParts))
            if (below.section(QLatin1Char('/'), 0, 0) == key)
                return;
        if (!opener.isEmpty() && opener.count(QLatin1Char('>')) + 1 >= kWindowsDeep)
            return;
        const QString path = opener.isEmpty() ? key : opener + QLatin1Char('>') + key;
        if (!walk->target.isEmpty())
            replay(window, path);
        else if (!probe(window, path))
            walk->again << opener;
    }

    // opens what the row names (a window of the table, or a command of the
    // menus) afresh for each press of the walk; the windows that its presses
    // open are walked as they show
    void walkRow(const QString& row, Walk& w)
    {
        walk = &w;
        const OnEveryModal driver([this](QWidget* window) { onModal(window); });
        const bool command = row.startsWith(QLatin1String("item "));
        const QString name = row.section(QLatin1Char(' '), 1);
        for (int opening = 0; opening < 200 && !QTest::currentTestFailed(); ++opening) {
            const qsizetype doneBefore = w.done.size() + w.writers.size();
            bool finished = true;
            PopedomLevel = 2;
            // the employee 张三 chosen in the tree, for the windows that act
            // on the chosen node
            m->T->setCurrentItem(m->T->GetNodeIndex(QStringLiteral("1F")));
            if (command) {
                QAction* item = m->menuItem(name);
                if (!item->isVisible() || !item->isEnabled())
                    break;
                item->trigger();
                runWhatIsLeft();
                finished = !w.again.remove(QString());
            } else if (FindWindow(name)->show == WindowShow::Modal) {
                m->OpenWindow(name);
                finished = !w.again.remove(QString());
            } else if (m->OpenWindow(name)) {
                if (const QPointer<QWidget> window = m->LoadedWindow(name)) {
                    if (!w.target.isEmpty())
                        replay(window, name);
                    else
                        finished = probe(window, name);
                    // the next press has a window opened afresh
                    if (window)
                        delete window->parentWidget();
                    runWhatIsLeft();
                }
            }
            if (finished || !w.target.isEmpty() || w.done.size() + w.writers.size() == doneBefore)
                break;
        }
        walk = nullptr;
    }

    // the probe's walks over the row, each on a fresh account set, until
    // one finds no further writing press; then the replay of each writing
    // press on a fresh account set
    Found probeAndReplay(const QString& row)
    {
        Found found;
        Walk probed;
        for (; probed.round < 4; ++probed.round) {
            if (probed.round > 0) {
                cleanup();
                start();
            }
            const qsizetype writers = probed.writers.size();
            probed.done.clear();
            walkRow(row, probed);
            if (probed.writers.size() == writers)
                break;
        }
        found.writers = probed.writers.keys();
        found.writers.sort();
        found.notEntryDialogs = probed.notEntryDialogs;
        for (const QString& writer : found.writers) {
            cleanup();
            start();
            Walk replayed;
            replayed.target = writer;
            replayed.targetCommits = probed.writers.value(writer);
            walkRow(row, replayed);
            if (!replayed.pressedTwice && replayed.fault.isEmpty())
                replayed.fault = writer + QStringLiteral(": not reached again");
            if (!replayed.fault.isEmpty())
                found.faults << replayed.fault;
        }
        return found;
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
        runWhatIsLeft();
        QVERIFY2(run->ui.nestedMessages == 0, qPrintable(item + QStringLiteral(": ") + run->ui.texts().join(u'|')));
        QVERIFY2(Db::committedTransactions() - before <= 1, qPrintable(item));
    }

private slots:
    void initTestCase()
    {
        // no scanner but SANE's own (none), whatever the machine has set up
        qputenv("SANE_CONFIG_DIR", QFINDTESTDATA("../dialogs/sane-none").toLocal8Bit());
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::NoCamera; };
        frmUpdata::RunMilliseconds = 0;
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(files.filePath(QStringLiteral("picture.bmp")), "BMP"));
    }
    void cleanupTestCase() { CameraComponent() = TakeCameraPicture; }

    void init() { start(); }
    void cleanup()
    {
        m = nullptr;
        run.reset();
    }

    // every window of the table, and every command of the menus that does
    // more than open a window of the table by name
    void everyWindowAnswersOnce_data()
    {
        QTest::addColumn<QString>("row");
        for (const WindowEntry& e : WindowEntries())
            QTest::newRow(qPrintable(e.name)) << QStringLiteral("window ") + e.name;
        QSet<QString> popups;
        for (const NavRow& r : NavTable())
            if (r.slot == NavSlot::Popup)
                popups << QString::fromLatin1(r.name);
        for (const NavRow& r : NavTable())
            if (r.slot == NavSlot::Item && r.action && !popups.contains(QString::fromLatin1(r.menu)))
                QTest::newRow(r.name) << QStringLiteral("item ") + QString::fromLatin1(r.name);
    }
    void everyWindowAnswersOnce()
    {
        QFETCH(QString, row);
        const Found found = probeAndReplay(row);
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join(u'\n')));
        QVERIFY2(found.notEntryDialogs.isEmpty(),
                 qPrintable(QStringLiteral("typed records on a plain dialog: ") + found.notEntryDialogs.join(u',')));
        // a register's list writes: 修改's edit window saves, 删除 deletes
        const QString name = row.section(QLatin1Char(' '), 1);
        if (row.startsWith(QLatin1String("window ")) && FindRegisterWindows(name) &&
            QLatin1String(FindRegisterWindows(name)->list) == name)
            QVERIFY2(found.writers.size() >= 2, qPrintable(name + QStringLiteral(" wrote: ") + found.writers.join(u',')));
    }

    // the walk finds a writing button by its commit, and a write that the
    // handler leaves to run after its press is a fault: the press rule
    // guards the handler only, so the second press of a clerk in a hurry
    // writes again
    void aWriteAfterItsPressIsCaught_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<bool>("fault");
        QTest::newRow("in the handler, then a message") << 0 << false;
        QTest::newRow("in the handler, no message") << 1 << true;
        QTest::newRow("queued call") << 2 << true;
        QTest::newRow("timer") << 3 << true;
    }
    void aWriteAfterItsPressIsCaught()
    {
        QFETCH(int, when);
        QFETCH(bool, fault);
        const auto make = [when](QWidget* parent, qint64) -> QWidget* {
            auto* d = new QDialog(parent);
            auto* save = new QPushButton(QStringLiteral("记录"), d);
            save->setObjectName(QStringLiteral("cmdWrite"));
            (new QVBoxLayout(d))->addWidget(save);
            const auto write = [when, d] {
                Db::Transaction tx;
                WriteLog(QStringLiteral("测试"), QStringLiteral("一行"));
                tx.commit();
                if (when != 1)
                    Ui::msg(QStringLiteral("保存成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), d);
            };
            QObject::connect(save, &QPushButton::clicked, d, [when, d, write] {
                if (when == 2)
                    QMetaObject::invokeMethod(d, write, Qt::QueuedConnection);
                else if (when == 3)
                    QTimer::singleShot(0, d, write);
                else
                    write();
            });
            return d;
        };
        const WindowStandIn fake(QStringLiteral("frmMoneySwitch"), make);
        const Found found = probeAndReplay(QStringLiteral("window frmMoneySwitch"));
        const QString key = QStringLiteral("frmMoneySwitch/cmdWrite");
        QCOMPARE(found.writers, QStringList{key});
        if (fault) {
            QCOMPARE(found.faults.size(), 1);
            QVERIFY2(found.faults[0].startsWith(key + QStringLiteral(": committed 3 times")), qPrintable(found.faults[0]));
        } else {
            QCOMPARE(found.faults, QStringList());
        }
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
        // the editor closes with its save, and may be gone once the press's
        // leftovers have run
        const QPointer<QWidget> editor = m->LoadedWindow(QStringLiteral("frmAssetsUpdata"));
        QVERIFY(editor);
        QPushButton* save = Controls::button(editor, "cmdOk");
        QVERIFY(save->isVisible());
        pressOnce(QStringLiteral("frmAssetsUpdata"), save);
        QVERIFY2(!editor || !editor->isVisible(), qPrintable(run->ui.texts().join(u'|')));
        chooseOnce(remove, key);
        QVERIFY(!m->T->GetNodeIndex(key));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWritingWindows)
#include "test_writingwindows.moc"
