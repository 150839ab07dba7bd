// Every date and time box of the program takes the keys alike, whatever
// window holds it: the arrows step between its parts, Tab leaves it, Shift+Tab
// comes back to it, F4 and Alt with the down arrow open its calendar, Alt with
// the up arrow closes it.
#include "EditorRun.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// the window, made active: a main-window command that opens it, a register's
// edit window adding a record (kept in own) or the master-data editor of an
// asset of the printers' class
QWidget* openActive(EditorRun& e, const QString& window, std::unique_ptr<QWidget>& own)
{
    return e.openActive(window, window.startsWith(QLatin1String("AssetsModify")) ? QStringLiteral("1A2B") : QString(),
                        own);
}

// the window's box, with the focus in it and its first part current
QDateTimeEdit* focusedBox(QWidget* w, const QString& name, const QDateTime& value)
{
    auto* box = Controls::child<QDateTimeEdit>(w, name);
    box->setFocus(Qt::TabFocusReason);
    box->setDateTime(value);
    box->setCurrentSectionIndex(0);
    return Controls::focusName() == name ? box : nullptr;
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
        std::unique_ptr<QWidget> own;
        QWidget* w = openActive(e, window, own);
        QVERIFY(w);
        QDateTimeEdit* date = focusedBox(w, box, QDateTime(QDate(2024, 5, 6), QTime(9, 10, 11)));
        QVERIFY(date);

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

    // window and box as above; calendar: whether the box has a calendar
    void theCalendarOpensByKey_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("资产资料查询, condition page") << "frmReport5" << "DTP1" << true;
        QTest::newRow("日志查询, date") << "frmLog" << "DTP1" << true;
        QTest::newRow("日志查询, time") << "frmLog" << "DTP2" << false;
        QTest::newRow("来访登记, edit window") << "frmVisit1" << "DTP1" << true;
        QTest::newRow("钥匙管理, calendar button") << "frmKey1" << "DTP2" << true;
        QTest::newRow("资产, master-data editor") << "AssetsModify_AssetsNameAdd" << "dtpBuyDate" << true;
    }
    void theCalendarOpensByKey()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, calendar);
        EditorRun e([] { Fixture::Rows::sampleCompany(); });
        std::unique_ptr<QWidget> own;
        QWidget* w = openActive(e, window, own);
        QVERIFY(w);
        QDateTimeEdit* date = focusedBox(w, box, QDateTime(QDate(2024, 5, 6), QTime(9, 10, 11)));
        QVERIFY(date);
        const QDateTime before = date->dateTime();

        const Qt::KeyboardModifiers alts[] = {Qt::AltModifier, Qt::AltModifier | Qt::KeypadModifier};
        if (!calendar) {
            // a box without a calendar: none of the keys changes it
            for (const Qt::KeyboardModifiers alt : alts) {
                press(Qt::Key_Down, alt);
                press(Qt::Key_Up, alt);
            }
            press(Qt::Key_F4);
            QCOMPARE(date->dateTime(), before);
            QCOMPARE(Controls::focusName(), box);
            return;
        }
        QWidget* month = date->calendarWidget();
        const auto open = [month] { return month->isVisible(); };
        for (const Qt::KeyboardModifiers alt : alts) {
            // Alt with the up arrow opens nothing and changes no date
            press(Qt::Key_Up, alt);
            QVERIFY(!open());
            QCOMPARE(date->dateTime(), before);
            // Alt with the down arrow opens it and leaves the date alone;
            // Escape closes it without the day stepped to in it
            press(Qt::Key_Down, alt);
            QCOMPARE(date->dateTime(), before);
            QVERIFY(open());
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == month->window());
            press(Qt::Key_Right);
            press(Qt::Key_Escape);
            QVERIFY(!open());
            QCOMPARE(date->dateTime(), before);
            QVERIFY(w->isVisible());
        }

        // Alt with the up arrow closes it, the day stepped to in it the box's
        for (const Qt::KeyboardModifiers alt : alts) {
            const QDateTime shown = date->dateTime();
            press(Qt::Key_Down, Qt::AltModifier);
            QVERIFY(open());
            press(Qt::Key_Right);
            press(Qt::Key_Up, alt);
            QVERIFY(!open());
            QCOMPARE(date->dateTime(), shown.addDays(1));
            QCOMPARE(Controls::focusName(), box);
            QVERIFY(w->isVisible());
        }

        // F4 opens it too, and the day chosen in it is the box's
        press(Qt::Key_F4);
        QVERIFY(open());
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        QVERIFY(!open());
        QCOMPARE(date->date(), before.date().addDays(3));
        QVERIFY(w->isVisible());
        QVERIFY(e.ui().messages.isEmpty());
    }
};

LARKSPAN_DB_TEST_MAIN(TestDateBoxes)
#include "test_dateboxes.moc"
