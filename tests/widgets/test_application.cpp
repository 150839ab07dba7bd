// A failure that escapes a slot is reported and the program goes on; Enter on
// a focused button presses it.
#include "TestSupport.h"

#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "widgets/Application.h"
#include "widgets/Controls.h"
#include "widgets/EntryDialog.h"
#include "widgets/WidgetHelpers.h"
#include "WindowControls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void aThrowingSlotIsReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("database") << 0 << QStringLiteral("cmdSave的错误为:database is locked");
        QTest::newRow("other") << 1 << QStringLiteral("cmdSave的错误为:内存不足");
        QTest::newRow("unknown") << 2 << QStringLiteral("cmdSave的错误为:未知错误");
    }
    void aThrowingSlotIsReported()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Fixture::RecordingUi ui;
        QPushButton button(QStringLiteral("保存"));
        button.setObjectName(QStringLiteral("cmdSave"));
        int runs = 0;
        connect(&button, &QPushButton::clicked, this, [&] {
            ++runs;
            if (kind == 0)
                throw DbError(QStringLiteral("database is locked"));
            if (kind == 1)
                throw std::runtime_error("内存不足");
            throw 42;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList({message}));
        // the program goes on: the next click runs and is reported again
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(ui.messages.size(), 2);
    }

    // Return and the keypad's Enter press the focused push or tool button,
    // also beside a window's default button and in a button box; Enter in a
    // box, on a check box, with Ctrl, or held down presses nothing more
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("pressed");
        const int enter = Qt::Key_Enter;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("保存, Return") << "cmdSave" << int(Qt::Key_Return) << 0 << false << QStringList{"cmdSave"};
        QTest::newRow("保存, keypad Enter") << "cmdSave" << enter << keypad << false << QStringList{"cmdSave"};
        QTest::newRow("beside the default button") << "cmdSysInfo" << int(Qt::Key_Return) << 0 << false
                                                   << QStringList{"cmdSysInfo"};
        QTest::newRow("the default button") << "cmdOK" << enter << keypad << false << QStringList{"cmdOK"};
        QTest::newRow("picker button") << "cmdQuery" << enter << keypad << false << QStringList{"cmdQuery"};
        QTest::newRow("button box") << "cmdBoxOk" << int(Qt::Key_Return) << 0 << false << QStringList{"cmdBoxOk"};
        QTest::newRow("box") << "txtName" << int(Qt::Key_Return) << 0 << false << QStringList{"txtName", "cmdOK"};
        QTest::newRow("check box") << "chkAll" << int(Qt::Key_Return) << 0 << false << QStringList{"cmdOK"};
        QTest::newRow("Ctrl+Return") << "cmdSave" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                                     << QStringList();
        QTest::newRow("held down") << "cmdSave" << int(Qt::Key_Return) << 0 << true << QStringList();
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(QStringList, pressed);
        // a dialog as the program's are: builder buttons, one of them the
        // default (as 确定 of 关于), a picker's tool button, a button box
        QDialog w;
        QStringList seen;
        auto* txtName = new QLineEdit(&w);
        txtName->setObjectName(QStringLiteral("txtName"));
        connect(txtName, &QLineEdit::returnPressed, this, [&] { seen << txtName->objectName(); });
        auto* chkAll = new QCheckBox(QStringLiteral("全部"), &w);
        chkAll->setObjectName(QStringLiteral("chkAll"));
        auto* cmdQuery = new QToolButton(&w);
        cmdQuery->setObjectName(QStringLiteral("cmdQuery"));
        auto* cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), &w);
        cmdOK->setDefault(true);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &w);
        box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdBoxOk"));
        auto* layout = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{txtName, chkAll, cmdQuery})
            layout->addWidget(c);
        layout->addLayout(ButtonRow({CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), &w),
                                     CommandButton(QStringLiteral("系统信息"), QStringLiteral("cmdSysInfo"), &w), cmdOK}));
        layout->addWidget(box);
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::clicked, this, [&seen, b] { seen << b->objectName(); });
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QWidget*>(focus)->setFocus();
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        if (repeat) {
            QKeyEvent held(QEvent::KeyPress, key, mods, QString(), true);
            QApplication::sendEvent(focused, &held);
        } else {
            QTest::keyClick(focused, Qt::Key(key), mods);
        }
        QCOMPARE(seen, pressed);
        QCOMPARE(chkAll->isChecked(), false);
    }

    // a key presses only a button the clerk can see and use: not one whose
    // window has closed (two presses of Enter queued while the first saves
    // and closes), nor a disabled one, nor one under another active window
    void onlyAButtonTheClerkCanUse_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("pressed");
        QTest::newRow("shown") << "shown" << 2;
        QTest::newRow("its window closed") << "closed" << 0;
        QTest::newRow("disabled") << "disabled" << 0;
        QTest::newRow("another window active") << "covered" << 0;
    }
    void onlyAButtonTheClerkCanUse()
    {
        QFETCH(QString, state);
        QFETCH(int, pressed);
        QDialog w;
        auto* cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), &w);
        int presses = 0;
        connect(cmdSave, &QPushButton::clicked, this, [&] { ++presses; });
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        cmdSave->setFocus();
        QDialog other;
        if (state == QLatin1String("closed"))
            w.accept();
        else if (state == QLatin1String("disabled"))
            cmdSave->setEnabled(false);
        else if (state == QLatin1String("covered")) {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Enter, then Space, as the window system hands them to the button
        QTest::keyClick(cmdSave, Qt::Key_Return);
        QTest::keyClick(cmdSave, Qt::Key_Space);
        QCOMPARE(presses, pressed);
    }

    // A press is answered once. Two Returns and a Space that reach the
    // program together run the button's command once: the others reach the
    // window while its message shows (the window still counts as active)
    // and press nothing, neither that button nor another of its window,
    // while the window the command opened takes its presses. Once the clerk
    // has answered, a press is new and runs again.
    void aPressIsAnsweredOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("messages");
        QTest::newRow("asks, then writes") << "asks" << 1 << 1;
        QTest::newRow("writes and tells") << "tells" << 1 << 1;
        QTest::newRow("writes and closes") << "closes" << 1 << 0;
        QTest::newRow("opens a window") << "opens" << 1 << 0;
    }
    void aPressIsAnsweredOnce()
    {
        QFETCH(QString, command);
        QFETCH(int, runs);
        QFETCH(int, messages);
        Fixture::RecordingUi ui;
        QDialog w;
        auto* cmdDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdDel"), &w);
        auto* cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), &w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(cmdDel);
        layout->addWidget(cmdSave);
        int ran = 0;
        int otherRan = 0;
        int openedPresses = 0;
        connect(cmdSave, &QPushButton::clicked, this, [&] { ++otherRan; });
        connect(cmdDel, &QPushButton::clicked, this, [&] {
            ++ran;
            // a click on another button of the window under its message
            QTest::mouseClick(cmdSave, Qt::LeftButton);
            if (command == QLatin1String("asks"))
                Ui::msg(QStringLiteral("是否删除这个信息"), Ui::Icon::Question, Ui::Buttons::OkCancel);
            else if (command == QLatin1String("tells"))
                Ui::msg(QStringLiteral("保存完毕"), Ui::Icon::Information);
            else if (command == QLatin1String("closes"))
                w.accept();
            else {
                // a window it opens takes its presses meanwhile
                QDialog edit(&w);
                auto* cmdOk = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), &edit);
                connect(cmdOk, &QPushButton::clicked, &edit, [&] { ++openedPresses; });
                QTimer::singleShot(0, &edit, [&] {
                    QTest::mouseClick(cmdOk, Qt::LeftButton);
                    QTest::mouseClick(cmdOk, Qt::LeftButton);
                    QTest::mouseClick(cmdDel, Qt::LeftButton);
                    edit.accept();
                });
                edit.exec();
            }
        });
        Controls::pressTwice(cmdDel);
        QCOMPARE(ran, runs);
        QCOMPARE(otherRan, 0);
        QCOMPARE(ui.messages.size(), messages);
        QCOMPARE(openedPresses, command == QLatin1String("opens") ? 2 : 0);
        // once answered (or back from the window it opened) a press is new
        if (w.isVisible()) {
            QApplication::setActiveWindow(&w);
            QTest::keyClick(cmdDel, Qt::Key_Return);
            QCOMPARE(ran, 2);
            QTest::mouseClick(cmdSave, Qt::LeftButton);
            QCOMPARE(otherRan, 1);
        }
    }

    // Escape in a window where a clerk types a record closes an open
    // calendar or list and keeps the window with what was typed; a window
    // without such a save (a message box, a picker) still closes on Escape
    void escapeKeepsTheTypedEntry_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("recordWindow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("a combo typed in") << "cmbType" << true << "加" << "加";
        QTest::newRow("a box typed in") << "txtName" << true << "张三" << "张三";
        QTest::newRow("a whole entry selected") << "cmbType" << true << "" << "加油费";
        QTest::newRow("a calendar open") << "DTP1" << true << "" << "";
        QTest::newRow("a picker") << "txtName" << false << "张三" << "张三";
    }
    void escapeKeepsTheTypedEntry()
    {
        QFETCH(QString, focus);
        QFETCH(bool, recordWindow);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // a window where a clerk types a record, or a picker
        std::unique_ptr<QDialog> window(recordWindow ? new EntryDialog : new QDialog);
        QDialog& w = *window;
        auto* txtName = new QLineEdit(&w);
        txtName->setObjectName(QStringLiteral("txtName"));
        auto* cmbType = new QComboBox(&w);
        cmbType->setObjectName(QStringLiteral("cmbType"));
        SetComboEditable(cmbType);
        cmbType->addItems({QStringLiteral("加油费"), QStringLiteral("过路费")});
        cmbType->setCurrentIndex(-1);
        auto* DTP1 = new QDateEdit(QDate(2026, 12, 3), &w);
        DTP1->setObjectName(QStringLiteral("DTP1"));
        DTP1->setCalendarPopup(true);
        auto* cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), &w);
        auto* layout = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{txtName, cmbType, DTP1, cmdSave})
            layout->addWidget(c);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* box = w.findChild<QWidget*>(focus);
        box->setFocus();
        if (focus == QLatin1String("cmbType") && typed.isEmpty()) {
            cmbType->setCurrentIndex(0);
            cmbType->lineEdit()->selectAll();
        }
        // typed as an input method hands its characters over
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (focus == QLatin1String("cmbType") && !typed.isEmpty())
            QCOMPARE(cmbType->currentText(), typed);   // nothing proposed
        if (focus == QLatin1String("DTP1")) {
            DTP1->calendarWidget()->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(DTP1->calendarWidget()->window()));
            QTest::keyClick(DTP1->calendarWidget(), Qt::Key_Escape);
            QVERIFY(!DTP1->calendarWidget()->isVisible());
            QVERIFY(w.isVisible());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.isVisible(), recordWindow);
        if (focus == QLatin1String("cmbType"))
            QCOMPARE(cmbType->currentText(), after);
        else if (focus == QLatin1String("txtName"))
            QCOMPARE(txtName->text(), after);
    }

    // on a machine whose locale is C the drop-down calendar of a date box
    // names its month and its days in Chinese
    void calendarsInChinese()
    {
        QCOMPARE(QLocale::system().language(), QLocale::C);
        QDateEdit day;
        day.setCalendarPopup(true);
        day.setDate(QDate(2026, 12, 3));
        QCalendarWidget* calendar = day.calendarWidget();
        QCOMPARE(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text(),
                 QStringLiteral("十二月"));
        const QAbstractItemModel* days =
            calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))->model();
        QCOMPARE(days->data(days->index(0, 1)).toString(), QStringLiteral("周一"));
    }

    // the program's own numbers and dates keep their forms under it
    void numbersAndDatesKeepTheirForms()
    {
        QCOMPARE(FormatMoney(1234.5), QStringLiteral("1234.50"));
        QCOMPARE(Val(QStringLiteral("1,234.5")), 1.0);
        QCOMPARE(NumericText(QStringLiteral("12,345.67")), QStringLiteral("12345.67"));
        QVERIFY(!IsNumeric(QStringLiteral("1,5")));
        QCOMPARE(DateText(QDate(2026, 12, 3)), QStringLiteral("2026-12-03"));
        QCOMPARE(ParseDate(QStringLiteral("2026/12/3")), QDate(2026, 12, 3));
        QDateEdit day;
        day.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        day.setDate(QDate(2026, 12, 3));
        QCOMPARE(day.text(), QStringLiteral("2026-12-03"));
    }
};

int main(int argc, char** argv)
{
    // a machine whose locale is C
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    Application app(argc, argv);
    TestApplication t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_application.moc"
