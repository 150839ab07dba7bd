// A window under its own message box is never destroyed: the box's event
// loop delivers what reaches the program meanwhile (here posted, as a window
// system would not hold it back), and the handler that asked waits on the
// stack. A close-all leaves such a window open; its frame's own close comes
// once the box is answered. The boxes are the program's own, with their own
// event loop.
#include "EditorRun.h"
#include "WindowControls.h"

#include "common/UiSeam.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "widgets/UiWidgets.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>

namespace {

// the program's own message boxes in place of the recorder while this lives
struct RealBoxes {
    Ui::Backend* recorder = &Ui::backend();
    RealBoxes() { Ui::setBackend(nullptr); }
    ~RealBoxes() { Ui::setBackend(recorder); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
};

// a double-click on the tree's node of that key, posted
void postDoubleClick(NavTree* tree, const QString& key)
{
    const NavNode* node = tree->GetNodeIndex(key);
    QVERIFY2(node, qPrintable(key));
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
    const QPointF at = tree->visualItemRect(node).center();
    QCoreApplication::postEvent(tree->viewport(), new QMouseEvent(QEvent::MouseButtonDblClick, at,
                                                                  tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                                                                  Qt::LeftButton, Qt::NoModifier));
}

QStringList childWindows(frmMain* m)
{
    QStringList out;
    for (QMdiSubWindow* sub : m->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            out << sub->widget()->objectName();
    return out;
}

} // namespace

class TestKeptUnderBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    // the tree's double-click (a close-all, then the node's window) and the
    // editor frame's close, while the editor's "资产编号不能为空" is open
    void treeDoubleClickUnderTheEditorsBox()
    {
        EditorRun r(Fixture::Rows::sampleCompany);
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        const QPointer<frmAssetsUpdata> editor = r.editor();
        QVERIFY(editor);
        const QPointer<QWidget> frame = editor->parentWidget();
        RealBoxes boxes;
        QString text;
        bool keptUnder = false;
        QStringList openUnder;
        Fixture::onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            // a loan: its return window
            postDoubleClick(r.m->T, QStringLiteral("1G"));
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            keptUnder = editor && frame && frame->isVisible();
            openUnder = childWindows(r.m);
            box->done(QMessageBox::Ok);
        });
        editor->cmdOk->click();
        QCOMPARE(text, QStringLiteral("资产编号不能为空"));
        QVERIFY(keptUnder);
        // the node's window opened beside the editor the close-all left
        QCOMPARE(openUnder, QStringList({QStringLiteral("frmAssetsUpdata"), QStringLiteral("frmAssetsBorrow1")}));
        // the frame's close comes once the box is answered and 保存 is done with
        QVERIFY(editor);
        QTRY_VERIFY(!editor);
        QCOMPARE(childWindows(r.m), QStringList{QStringLiteral("frmAssetsBorrow1")});
    }

    // 关闭所有窗口 from the menu while a register's edit window, opened by
    // the list window's 增加, shows its own box: the list window and its edit
    // window stay until the clerk is done with them
    void closeAllUnderTheEditWindowsBox()
    {
        EditorRun r;
        PopedomLevel = 2;
        QVERIFY(r.m->OpenWindow(QStringLiteral("frmPurvey")));
        const QPointer<QWidget> list = r.m->LoadedWindow(QStringLiteral("frmPurvey"));
        QVERIFY(list);
        RealBoxes boxes;
        QString text;
        bool keptUnder = false;
        bool editStayed = false;
        Fixture::onNextModal([&](QWidget* edit) {
            QVERIFY(qobject_cast<RegisterEditWindow*>(edit));
            const QPointer<QWidget> alive = edit;
            Fixture::onNextModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                text = box->text();
                QMetaObject::invokeMethod(r.m->menuItem("See_WinCloseAll"), &QAction::trigger, Qt::QueuedConnection);
                QCoreApplication::processEvents();
                keptUnder = alive && list;
                box->done(QMessageBox::Ok);
            });
            Controls::button(edit, "cmdSave")->click();
            editStayed = alive && alive->isVisible();
            if (alive)
                Controls::button(alive, "cmdCancel")->click();
        });
        Controls::button(list, "cmdAdd")->click();
        QVERIFY2(text.endsWith(QStringLiteral("不能为空")), qPrintable(text));
        QVERIFY(keptUnder);
        QVERIFY(editStayed);
        QVERIFY(list);
        QCOMPARE(childWindows(r.m), QStringList{QStringLiteral("frmPurvey")});
        // with no box open the close-all closes it
        r.m->See_WinCloseAll_Click();
        QVERIFY(!list);
    }
};

LARKSPAN_DB_TEST_MAIN(TestKeptUnderBox)
#include "test_keptunderbox.moc"
