// What a clerk meets under a window manager with real keys and clicks: a
// remark typed or pasted past its limit, the last rows of a long register, a
// message of a window that has yet to show, a fixed window's minimise button,
// and a close-all that reaches the main window while a picker runs.
#include "EditorRun.h"
#include "GridCells.h"
#include "RealInput.h"
#include "RegisterRun.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "admin/frmRemind.h"
#include "assets/MovementWindow.h"
#include "common/UiSeam.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/frmReport2.h"
#include "widgets/UiWidgets.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <functional>

using namespace Fixture;

namespace {

// the main window shown, managed and active, at a place clear of the
// screen's corner
void shown(frmMain* m)
{
    m->setGeometry(240, 160, 1100, 700);
    RealInput::showAndActivate(m);
    QTRY_COMPARE(m->geometry().topLeft(), QPoint(240, 160));
}

// the functions of the window's Motif hints (-1 when it gives none)
int motifFunctions(const QWidget* w)
{
    // _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x2e, 0x0, 0x0
    static const QRegularExpression values(QStringLiteral("= (0x[0-9a-f]+), (0x[0-9a-f]+)"));
    const auto m = values.match(RealInput::property(w->winId(), QStringLiteral("_MOTIF_WM_HINTS")));
    if (!m.hasMatch() || !(m.captured(1).toInt(nullptr, 16) & 1))
        return -1;
    return m.captured(2).toInt(nullptr, 16);
}

// the window's state as the window manager keeps it: "Normal" or "Iconic"
QString wmState(const QWidget* w)
{
    static const QRegularExpression state(QStringLiteral("window state: (\\w+)"));
    return state.match(RealInput::property(w->winId(), QStringLiteral("WM_STATE"))).captured(1);
}

// 采购登记 opened from the asset page of the sample company's item with the
// main window shown, its 备注 clicked into; `enter` is the clerk's part, up
// to 确定
void procureWithRemark(EditorRun& r, const std::function<void(MovementWindow*)>& enter)
{
    shown(r.m);
    r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
    QVERIFY(r.assetPage());
    onNextModal(
        [&](QWidget* w) {
            auto* m = qobject_cast<MovementWindow*>(w);
            QVERIFY(m);
            RealInput::showAndActivate(m);
            RealInput::click(m->txtMemo, QPoint(20, 10));
            enter(m);
        },
        30000);
    r.assetPage()->findChild<QPushButton*>(QStringLiteral("cmdProcure"))->click();
}

} // namespace

class TestClerkDesktopX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    // 采购登记's 备注 typed as the clerk types: 250 × "a", Enter, then
    // "bcdefghij"; the keys past 255 characters are not taken
    void remarkTypedPastItsLimit()
    {
        EditorRun r(Rows::sampleCompany);
        const QString typed = QString(250, QLatin1Char('a')) + QStringLiteral("\nbcde");
        QString inBox;
        int cursor = -1;
        procureWithRemark(r, [&](MovementWindow* m) {
            RealInput::type(QString(250, QLatin1Char('a')));
            RealInput::key(QStringLiteral("Return"));
            RealInput::type(QStringLiteral("bcdefghij"));
            QTRY_COMPARE(m->txtMemo->toPlainText().size(), 255);
            inBox = m->txtMemo->toPlainText();
            cursor = m->txtMemo->textCursor().position();
            RealInput::click(m->cmdOk, m->cmdOk->rect().center());
        });
        QCOMPARE(inBox, typed);
        QCOMPARE(cursor, 255);
        QCOMPARE(valueOf(QStringLiteral("Select Memo From Procure")), typed);
    }

    // 采购登记's 备注 as the clerk pastes: Ctrl+V at the start of 250 × "a"
    // takes the first five characters of the clipboard; 300 characters
    // pasted over all of it with the box's menu keep their first 255
    void remarkPastedPastItsLimit()
    {
        EditorRun r(Rows::sampleCompany);
        const QString a250(250, QLatin1Char('a'));
        const QString digits300 = QStringLiteral("0123456789").repeated(30);
        QString atStart;
        int cursor = -1;
        procureWithRemark(r, [&](MovementWindow* m) {
            QPlainTextEdit* memo = m->txtMemo;
            RealInput::type(a250);
            QTRY_COMPARE(memo->toPlainText(), a250);
            QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
            RealInput::key(QStringLiteral("ctrl+Home"));
            RealInput::key(QStringLiteral("ctrl+v"));
            QTRY_COMPARE(memo->toPlainText().size(), 255);
            atStart = memo->toPlainText();
            cursor = memo->textCursor().position();
            // select all, then 粘贴 from the box's own menu
            QGuiApplication::clipboard()->setText(digits300);
            RealInput::key(QStringLiteral("ctrl+a"));
            RealInput::click(memo->viewport(), QPoint(20, 10), 1, Qt::RightButton);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().endsWith(QStringLiteral("\tCtrl+V")))   // 粘贴
                    paste = a;
            QVERIFY(paste);
            RealInput::click(menu, menu->actionGeometry(paste).center());
            QTRY_COMPARE(memo->toPlainText(), digits300.left(255));
            QCOMPARE(memo->textCursor().position(), 255);
            RealInput::click(m->cmdOk, m->cmdOk->rect().center());
        });
        QCOMPARE(atStart, QStringLiteral("01234") + a250);
        QCOMPARE(cursor, 5);
        QCOMPARE(valueOf(QStringLiteral("Select Memo From Procure")), digits300.left(255));
    }

    // 会议文件 over 1,200 meetings, the newest first: a click in the grid
    // and Ctrl+End bring the last rows into view, each of their cells whole,
    // the four-digit running numbers and a long name met only there (the
    // fifth meeting's)
    void lastRowsShownWhole()
    {
        const QString longName = QString(30, QChar(0x4F1A));
        EditorRun r([&] {
            Db::Transaction tx;
            for (int i = 1; i <= 1200; ++i)
                Rows::insert(QStringLiteral("Meeting"),
                             {{QStringLiteral("Name"), i == 5 ? longName : QStringLiteral("周会%1").arg(i)}});
            tx.commit();
        });
        shown(r.m);
        PopedomLevel = 2;
        QVERIFY(r.m->OpenWindow(QStringLiteral("frmMeeting")));
        QWidget* list = r.m->LoadedWindow(QStringLiteral("frmMeeting"));
        QVERIFY(list);
        auto* M = Controls::child<QTableView>(list, QStringLiteral("M"));
        RealInput::settle();
        RealInput::click(M->viewport(), M->visualRect(M->model()->index(0, 1)).center());
        RealInput::key(QStringLiteral("ctrl+End"));
        QTRY_COMPARE(M->currentIndex().row(), 1199);
        QCOMPARE(M->model()->index(M->rowAt(0), 0).data().toString().size(), 4);
        QVERIFY(ShownInView(M, longName));
        QCOMPARE(CutCellsInView(M), QStringList());
    }

    // 提醒预警 opens a work plan another clerk deleted: "Form_Load的错误为:…"
    // stands over the main window, not at the screen's corner
    void messageOfAWindowNotYetShown()
    {
        qint64 id = 0;
        EditorRun r([&] { id = Rows::plan({.name = QStringLiteral("盘点"), .date = Today()}); });
        Edition = 0;
        shown(r.m);
        QVERIFY(r.m->OpenWindow(QStringLiteral("frmRemind")));
        auto* remind = qobject_cast<frmRemind*>(r.m->LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(remind);
        Db::exec(QStringLiteral("DELETE FROM Thing WHERE ID = ?"), {id});
        RealBoxes boxes;
        QString text;
        QPoint off(9999, 9999);
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            RealInput::showAndActivate(box);
            QTRY_VERIFY(box->frameGeometry().size() != box->geometry().size());
            text = box->text();
            off = box->frameGeometry().center() - r.m->frameGeometry().center();
            RealInput::click(box->button(QMessageBox::Ok), QPoint(10, 10));
            onNextModal([](QWidget* edit) { Controls::button(edit, "cmdCancel")->click(); });
        });
        remind->RowAction(Reminder::Plans, 0);
        QVERIFY2(text.startsWith(QStringLiteral("Form_Load的错误为:")), qPrintable(text));
        // within the window manager's frame of a pixel or two
        QVERIFY2(std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 off the main window's middle").arg(off.x()).arg(off.y())));
    }

    // the report sheet window asks for no minimise or maximise button, and a
    // window manager that draws one all the same minimises nothing with it
    void fixedWindowStaysOnScreen()
    {
        frmReport2 w;
        w.setWindowTitle(QStringLiteral("数据报表"));
        bool stayed = false;
        int functions = 0;
        onNextModal(
            [&](QWidget*) {
                RealInput::showAndActivate(&w);
                functions = motifFunctions(&w);
                RealInput::minimise(&w);
                // the program has heard of it, and the window manager shows
                // the window again
                QTest::qWait(500);
                RealInput::settle();
                stayed = QTest::qWaitFor([&w] { return wmState(&w) == QLatin1String("Normal") && w.isActiveWindow(); }, 5000);
                w.cmdExit->click();
            },
            15000);
        w.exec();
        QVERIFY(functions >= 0);
        QVERIFY2(!(functions & (8 | 16)), qPrintable(QString::number(functions, 16)));   // minimise, maximise
        QVERIFY(stayed);
    }

    // over a main window the clerk minimises, it goes with it
    void fixedWindowGoesWithItsOwner()
    {
        EditorRun r(Rows::sampleCompany);
        shown(r.m);
        frmReport2 w(r.m);
        QString state;
        onNextModal(
            [&](QWidget*) {
                RealInput::showAndActivate(&w);
                RealInput::minimise(r.m);
                QTest::qWait(500);
                RealInput::settle();
                state = wmState(&w);
                r.m->showNormal();
                QTRY_COMPARE(wmState(r.m), QStringLiteral("Normal"));
                w.cmdExit->click();
            },
            15000);
        w.exec();
        QCOMPARE(state, QStringLiteral("Iconic"));
    }

    // 行政发文's 增加, and in its edit window the 员工查询 picker: a
    // double-click on a loan's node reaches the main window meanwhile (a
    // close-all, then the return window); the list window stays until the
    // clerk is done, then closes, and the return window stays
    void closeAllUnderAPicker()
    {
        EditorRun r(Rows::sampleCompany);
        shown(r.m);
        PopedomLevel = 2;
        QVERIFY(r.m->OpenWindow(QStringLiteral("frmFile")));
        const QPointer<QWidget> list = r.m->LoadedWindow(QStringLiteral("frmFile"));
        QVERIFY(list);
        RealBoxes boxes;
        bool keptUnder = false;
        QStringList openUnder;
        onNextModal(
            [&](QWidget* edit) {
                RealInput::showAndActivate(edit);
                onNextModal(
                    [&](QWidget* picker) {
                        RealInput::showAndActivate(picker);
                        r.postDoubleClick(QStringLiteral("1G"));
                        QTest::qWait(200);
                        keptUnder = list && list->isVisible();
                        openUnder = r.childWindows();
                        auto* cancel = Controls::button(picker, "cmdCancel");
                        RealInput::click(cancel, cancel->rect().center());
                    },
                    15000);
                // the picker's button pressed in place of a click: the wait
                // above would take the edit window for the picker meanwhile
                Controls::child<QAbstractButton>(edit, QStringLiteral("cmdQuery_3"))->click();
                QTRY_VERIFY(edit->isActiveWindow());
                auto* quit = Controls::button(edit, "cmdCancel");
                RealInput::click(quit, quit->rect().center());
            },
            30000);
        Controls::button(list, "cmdAdd")->click();
        QVERIFY(keptUnder);
        QCOMPARE(openUnder, (QStringList{QStringLiteral("frmFile"), QStringLiteral("frmAssetsBorrow1")}));
        QTRY_VERIFY(!list);
        QCOMPARE(r.childWindows(), QStringList{QStringLiteral("frmAssetsBorrow1")});
    }
};

LARKSPAN_X_TEST_MAIN(TestClerkDesktopX)
#include "test_clerkdesktop_x.moc"
