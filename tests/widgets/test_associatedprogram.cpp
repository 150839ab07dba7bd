// Opening a file with its associated program through the desktop's opener
// (xdg-open, here a stand-in on PATH): its exit tells whether a program was
// found; an opener that stays, running the program, has found one.
#include "common/UiSeam.h"
#include "widgets/UiWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestAssociatedProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    void openerExit_data()
    {
        QTest::addColumn<QString>("opener");   // the stand-in's script; "" = no opener on PATH
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("lasts");       // the opener takes longer than a moment
        QTest::newRow("program found") << "exit 0" << true << false;
        QTest::newRow("no program") << "exit 3" << false << false;
        QTest::newRow("opening failed") << "exit 4" << false << false;
        QTest::newRow("no program, slowly") << "sleep 0.5; exit 3" << false << true;
        // waits for the program it started, which ends only when released
        QTest::newRow("program runs on") << "while [ ! -e \"$D/release\" ]; do sleep 0.05; done; touch \"$D/ended\""
                                         << true << true;
        QTest::newRow("no opener") << "" << false << false;
    }
    void openerExit()
    {
        QFETCH(QString, opener);
        QFETCH(bool, opened);
        QFETCH(bool, lasts);
        QTemporaryDir dir;
        const QString d = dir.path();
        const QString target = dir.filePath(QStringLiteral("报表 1.xlsx"));
        QFile(target).open(QIODevice::WriteOnly);
        const QByteArray path = qgetenv("PATH");
        if (opener.isEmpty()) {
            qputenv("PATH", d.toLocal8Bit());
        } else {
            QFile script(dir.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nD='" + d.toLocal8Bit() + "'\nprintf '%s' \"$1\" > \"$D/argument\"\n" +
                         opener.toLocal8Bit() + "\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
            qputenv("PATH", d.toLocal8Bit() + ':' + path);
        }
        // the program goes on serving events while it waits
        bool served = false;
        QTimer::singleShot(100, [&] { served = true; });
        QElapsedTimer clock;
        clock.start();
        const bool result = Ui::backend().openWithAssociatedProgram(target);
        const qint64 took = clock.elapsed();
        qputenv("PATH", path);
        QCOMPARE(result, opened);
        if (!opener.isEmpty()) {
            QFile argument(dir.filePath(QStringLiteral("argument")));
            QVERIFY(argument.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLocal8Bit(argument.readAll()), target);
        }
        if (lasts)
            QVERIFY(served);
        QVERIFY2(took < 10000, qPrintable(QString::number(took)));
        if (!lasts || !opened)
            return;
        // still running when the call returned; it ends in its own time
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ended"))));
        QFile(dir.filePath(QStringLiteral("release"))).open(QIODevice::WriteOnly);
        QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("ended"))));
    }
};

QTEST_MAIN(TestAssociatedProgram)
#include "test_associatedprogram.moc"
