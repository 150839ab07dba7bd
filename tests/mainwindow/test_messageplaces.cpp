// Where a message stands: centred over the window it speaks for once that
// window shows (a child window's frame in the work area, a window of its
// own), over the main window while that window has yet to show (a failed
// Form_Load), in the middle of the screen before the main window. The boxes
// are the program's own. Offscreen every frame is as wide on each side, and
// Qt centres a box over its parent's window just where the program does: the
// program's own centring shows here over a child window's frame, and over a
// window with a title bar under a window manager (tests/xsession).
#include "EditorRun.h"
#include "WindowControls.h"

#include "admin/frmRemind.h"
#include "common/UiSeam.h"
#include "widgets/UiWidgets.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

using namespace Fixture;

namespace {

// a window's rectangle on the screen, its frame included
QRect onScreen(const QWidget* w)
{
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// the middle of the box and of what it should stand over, within a pixel
QString offCentre(const QWidget* box, const QRect& over)
{
    const QPoint off = onScreen(box).center() - over.center();
    return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1
               ? QString()
               : QStringLiteral("box %1,%2 %3x%4 over %5,%6 %7x%8")
                     .arg(onScreen(box).x()).arg(onScreen(box).y()).arg(box->width()).arg(box->height())
                     .arg(over.x()).arg(over.y()).arg(over.width()).arg(over.height());
}

} // namespace

class TestMessagePlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    // 提醒预警 opens a work plan that another clerk has deleted: the edit
    // window's Form_Load tells it before the window shows, and the box goes
    // to the main window in its stead (a box of the unshown window would
    // stand in the screen's middle); given the main window, Qt would centre
    // it there by itself
    void givenToTheMainWindowBeforeItsWindowShows()
    {
        qint64 id = 0;
        EditorRun r([&] { id = Rows::plan({.name = QStringLiteral("盘点"), .date = Today()}); });
        Edition = 0;
        // (the offscreen screen is 800 × 800)
        r.m->setGeometry(60, 40, 700, 600);
        QVERIFY(r.m->OpenWindow(QStringLiteral("frmRemind")));
        auto* remind = qobject_cast<frmRemind*>(r.m->LoadedWindow(QStringLiteral("frmRemind")));
        QVERIFY(remind);
        Db::exec(QStringLiteral("DELETE FROM Thing WHERE ID = ?"), {id});
        RealBoxes boxes;
        QString text, off = QStringLiteral("no box");
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            off = offCentre(box, onScreen(r.m));
            box->done(QMessageBox::Ok);
            onNextModal([](QWidget* edit) { Controls::button(edit, "cmdCancel")->click(); });
        });
        remind->RowAction(Reminder::Plans, 0);
        QVERIFY2(text.startsWith(QStringLiteral("Form_Load的错误为:")), qPrintable(text));
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // the editor's "资产编号不能为空": over the editor's frame in the work area
    void overAChildWindowsFrame()
    {
        EditorRun r(Rows::sampleCompany);
        r.m->setGeometry(60, 40, 700, 600);
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        QWidget* editor = r.editor();
        QVERIFY(editor);
        auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
        QVERIFY(frame);
        frame->showNormal();
        frame->setGeometry(200, 60, 360, 300);
        RealBoxes boxes;
        QString off = QStringLiteral("no box");
        onNextModal([&](QWidget* w) {
            off = offCentre(w, onScreen(frame));
            qobject_cast<QMessageBox*>(w)->done(QMessageBox::Ok);
        });
        Controls::button(editor, "cmdOk")->click();
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // no main window yet and a window that has not shown: the screen's middle
    void onTheScreenBeforeTheMainWindow()
    {
        QWidget notShown;
        RealBoxes boxes;
        QString off = QStringLiteral("no box");
        onNextModal([&](QWidget* w) {
            off = offCentre(w, w->screen()->availableGeometry());
            qobject_cast<QMessageBox*>(w)->done(QMessageBox::Ok);
        });
        Ui::msg(QStringLiteral("config.ini文件错误或丢失"), Ui::Icon::Critical, Ui::Buttons::Ok,
                QStringLiteral("提示"), &notShown);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }
};

LARKSPAN_DB_TEST_MAIN(TestMessagePlaces)
#include "test_messageplaces.moc"
