// Every date and time box of the program takes the keys alike, whatever
// window holds it: the arrows step between its parts, Tab leaves it, Shift+Tab
// comes back to it.
#include "EditorRun.h"
#include "RegisterRun.h"
#include "WindowControls.h"

#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>

namespace {

bool activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    return QTest::qWaitForWindowActive(w->window()) && QApplication::activeWindow() == w->window();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT
private slots:
    // window: a main-window command that opens it, or a register's edit
    // window; box: its date or time box; next: the control one Tab reaches;
    // shown: what the box shows of 2024-05-06 09:10:11 with 07 typed over its
    // middle part
    void oneTabLeavesTheBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("shown");
        QTest::newRow("资产资料查询, condition page") << "frmReport5" << "DTP1" << "DTP2" << "2024-07-06";
        QTest::newRow("日志查询, date") << "frmLog" << "DTP1" << "DTP2" << "2024-07-06";
        QTest::newRow("日志查询, time") << "frmLog" << "DTP2" << "DTP3" << "09:07:11";
        QTest::newRow("来访登记, edit window") << "frmVisit1" << "DTP1" << "txtVisitor" << "2024-07-06";
        QTest::newRow("资产, master-data editor") << "AssetsModify_AssetsNameAdd" << "dtpBuyDate" << "txtBuyNumber"
                                               << "2024-07-06";
    }
    void oneTabLeavesTheBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, next);
        QFETCH(QString, shown);
        EditorRun e([] { Fixture::Rows::sampleCompany(); });
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        std::unique_ptr<QWidget> own;
        QWidget* w = nullptr;
        if (window.startsWith(QLatin1String("AssetsModify"))) {
            e.command(window, QStringLiteral("1A2B"));
            w = e.editor();
        } else if (window.endsWith(QLatin1Char('1'))) {
            PopedomLevel = 2;
            own = Fixture::RegisterRun::editRegister(window, true, 0, 2, e.m);
            w = own.get();
        } else {
            QVERIFY(e.m->OpenWindow(window));
            w = e.m->LoadedWindow(window);
        }
        QVERIFY(w);
        QVERIFY(activate(w));
        auto* date = Controls::child<QDateTimeEdit>(w, box);
        date->setFocus(Qt::TabFocusReason);
        QCOMPARE(Controls::focusName(), box);

        date->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(9, 10, 11)));
        date->setCurrentSectionIndex(0);

        // the arrows step from part to part, and stay at the first and last;
        // what is typed replaces the part they reach
        press(Qt::Key_Left);
        QCOMPARE(date->currentSectionIndex(), 0);
        press(Qt::Key_Right);
        QCOMPARE(date->currentSectionIndex(), 1);
        press(Qt::Key_Right);
        QCOMPARE(date->currentSectionIndex(), 2);
        press(Qt::Key_Right);
        QCOMPARE(date->currentSectionIndex(), 2);
        press(Qt::Key_Left);
        QCOMPARE(date->currentSectionIndex(), 1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("07"));
        QCOMPARE(date->text(), shown);

        // from any part, one Tab leaves the box and Shift+Tab comes back
        press(Qt::Key_Tab);
        QCOMPARE(Controls::focusName(), next);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Controls::focusName(), box);
        QCOMPARE(date->text(), shown);
        QVERIFY(e.ui().messages.isEmpty());
    }
};

LARKSPAN_DB_TEST_MAIN(TestDateBoxes)
#include "test_dateboxes.moc"
