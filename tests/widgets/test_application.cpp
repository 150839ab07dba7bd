// A failure that escapes a slot is reported and the program goes on.
#include "TestSupport.h"

#include "common/mdlDbConn.h"
#include "widgets/Application.h"

#include <QPushButton>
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
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestApplication t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_application.moc"
