// A failure that escapes a slot is reported and the program goes on; Enter on
// a focused button presses it.
#include "TestSupport.h"

#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "widgets/Application.h"
#include "widgets/Controls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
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
