// A window whose own handler runs a dialog (its message box, a picker, an
// edit window) is never closed or destroyed under it: the dialog's event
// loop delivers what reaches the program meanwhile (here posted, as a window
// system would not hold it back), and the handler waits on the stack. A
// close-all or a close of such a window leaves it alone while the dialog
// runs and is carried out once the handler has returned, once; the window a
// double-click on the tree opens meanwhile stays. The dialogs are the
// program's own, with their own event loops.
#include "EditorRun.h"
#include "WindowControls.h"

#include "common/UiSeam.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/UiWidgets.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// how a close reaches the window while its dialog runs
enum class Close {
    TreeDoubleClick,   // a double-click on a loan's node: a close-all, then its return window
    Menu,              // 关闭所有窗口
    Frame              // the window's own frame closes
};

// what a row does: opens the window in the main window and has its handler
// run a dialog; `underDialog` runs while the dialog shows, before it is
// answered
struct Road {
    std::function<QWidget*(EditorRun&)> open;
    std::function<void(QWidget* window, const std::function<void()>& underDialog)> runDialog;
};

// the editor's 保存 with no asset number: its "资产编号不能为空"
Road editorsBox()
{
    return {[](EditorRun& r) -> QWidget* {
                r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
                return r.editor();
            },
            [](QWidget* window, const std::function<void()>& underDialog) {
                Fixture::onNextModal([underDialog](QWidget* w) {
                    auto* box = qobject_cast<QMessageBox*>(w);
                    QVERIFY(box);
                    QCOMPARE(box->text(), QStringLiteral("资产编号不能为空"));
                    underDialog();
                    box->done(QMessageBox::Ok);
                });
                Controls::button(window, "cmdOk")->click();
            }};
}

// a register's 增加: its edit window, left with 退出; with a picker, the
// edit window's 员工查询 picker runs under it and is left with 退出
Road editWindow(const QString& list, const char* picker = nullptr)
{
    return {[list](EditorRun& r) -> QWidget* {
                PopedomLevel = 2;
                return r.m->OpenWindow(list) ? r.m->LoadedWindow(list) : nullptr;
            },
            [picker](QWidget* window, const std::function<void()>& underDialog) {
                Fixture::onNextModal([&](QWidget* edit) {
                    QVERIFY(qobject_cast<RegisterEditWindow*>(edit));
                    const QPointer<QWidget> alive = edit;
                    if (picker) {
                        Fixture::onNextModal([&](QWidget* pick) {
                            QCOMPARE(pick->windowTitle(), QStringLiteral("员工查询  [可多项选择]"));
                            underDialog();
                            QVERIFY(alive);
                            qobject_cast<QDialog*>(pick)->reject();
                        });
                        Controls::child<QAbstractButton>(edit, QString::fromLatin1(picker))->click();
                    } else {
                        underDialog();
                    }
                    QVERIFY(alive && alive->isVisible());
                    Controls::button(alive, "cmdCancel")->click();
                    // the edit window has hidden, its exec has yet to return:
                    // what reaches the program now runs before it does
                    QCoreApplication::processEvents();
                });
                Controls::button(window, "cmdAdd")->click();
            }};
}

// counts the closes that reach a window: one refused by a guard does not
struct CloseCount : QObject {
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Close)

class TestKeptUnderBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    void closedOnceTheHandlerReturns_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("window");
        QTest::addColumn<Close>("close");
        QTest::newRow("editor's box, tree") << editorsBox() << "frmAssetsUpdata" << Close::TreeDoubleClick;
        QTest::newRow("editor's box, its frame") << editorsBox() << "frmAssetsUpdata" << Close::Frame;
        QTest::newRow("edit window, menu") << editWindow(QStringLiteral("frmPurvey")) << "frmPurvey" << Close::Menu;
        QTest::newRow("edit window, tree") << editWindow(QStringLiteral("frmPurvey")) << "frmPurvey"
                                           << Close::TreeDoubleClick;
        QTest::newRow("edit window's picker, tree")
            << editWindow(QStringLiteral("frmFile"), "cmdQuery_3") << "frmFile" << Close::TreeDoubleClick;
        QTest::newRow("edit window's picker, its frame")
            << editWindow(QStringLiteral("frmFile"), "cmdQuery_3") << "frmFile" << Close::Frame;
    }
    void closedOnceTheHandlerReturns()
    {
        QFETCH(Road, road);
        QFETCH(QString, window);
        QFETCH(Close, close);
        EditorRun r(Fixture::Rows::sampleCompany);
        const QPointer<QWidget> w = road.open(r);
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        const QPointer<QWidget> frame = w->parentWidget();
        QVERIFY(qobject_cast<QMdiSubWindow*>(frame.data()));
        // the closes that reach the frame (one closed by its own close, not a
        // close-all's, is deleted from the event loop: a second close carried
        // out before that reaches it too)
        CloseCount count;
        frame->installEventFilter(&count);
        Fixture::RealBoxes boxes;
        bool keptUnder = false;
        QStringList openUnder;
        road.runDialog(w, [&] {
            switch (close) {
            case Close::TreeDoubleClick: r.postDoubleClick(QStringLiteral("1G")); break;
            case Close::Menu:
                QMetaObject::invokeMethod(r.m->menuItem("See_WinCloseAll"), &QAction::trigger, Qt::QueuedConnection);
                break;
            case Close::Frame: QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection); break;
            }
            QCoreApplication::processEvents();
            keptUnder = w && frame && frame->isVisible();
            openUnder = r.childWindows();
        });
        QVERIFY(keptUnder);
        QCOMPARE(count.closes, 0);
        QStringList left;
        if (close == Close::TreeDoubleClick) {
            // the node's window opened beside the window the close-all left
            QCOMPARE(openUnder, (QStringList{window, QStringLiteral("frmAssetsBorrow1")}));
            left = {QStringLiteral("frmAssetsBorrow1")};
        } else {
            QCOMPARE(openUnder, QStringList{window});
        }
        // the handler has returned: the close comes from the event loop, not before
        QVERIFY(w && frame);
        QCOMPARE(r.childWindows(), QStringList{window} + left);
        QTRY_VERIFY(!frame);
        QVERIFY(!w);
        QCOMPARE(r.childWindows(), left);
        QTest::qWait(50);
        QCOMPARE(r.childWindows(), left);
        QCOMPARE(count.closes, 1);
    }

    // once the edit window's exec has returned to 增加 and 增加 to the
    // program, the list window's 退出 closes it at once
    void closedAtOnceAfterTheHandler()
    {
        EditorRun r(Fixture::Rows::sampleCompany);
        const QPointer<QWidget> w = editWindow(QStringLiteral("frmPurvey")).open(r);
        QVERIFY(w);
        const QPointer<QWidget> frame = w->parentWidget();
        editWindow(QStringLiteral("frmPurvey")).runDialog(w, [] {});
        Controls::button(w, "cmdCancel")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame);
        QCOMPARE(r.childWindows(), QStringList());
    }

    // a guard begun before the main loop ran (a dialog run from main() or
    // from a constructor) and ended inside a loop, as a dialog hides inside
    // its own: a close asked meanwhile waits until that loop has returned, and
    // is carried out once the main loop runs (a QEventLoop stands for it)
    void keptBeforeTheMainLoop()
    {
        QWidget w;
        w.show();
        CloseCount count;
        w.installEventFilter(&count);
        auto guard = std::make_unique<KeptWhileBusy>(&w);
        QEventLoop dialogLoop;
        QTimer::singleShot(0, &dialogLoop, [&] {
            guard.reset();
            w.close();
            dialogLoop.quit();
        });
        dialogLoop.exec();
        QVERIFY(w.isVisible());
        QCOMPARE(count.closes, 0);
        QEventLoop mainLoop;
        QTimer::singleShot(200, &mainLoop, &QEventLoop::quit);
        mainLoop.exec();
        QVERIFY(w.isHidden());
        QCOMPARE(count.closes, 1);
    }
};

LARKSPAN_DB_TEST_MAIN(TestKeptUnderBox)
#include "test_keptunderbox.moc"
