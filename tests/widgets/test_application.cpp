// A failure that escapes a slot is reported and the program goes on.
#include "TestSupport.h"

#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "widgets/Application.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>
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
