// Qt's own texts in Chinese, the program's language, whatever the system
// locale: each system locale is that of a run of this test program of its own,
// started with LANG set as a clerk's desktop sets it.
#include "dialogs/Translations.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QTranslator>

namespace {
// set in a run started by everySystemLocale: the locale its LANG names
const char* const kExpectedSystem = "LARKSPAN_TEST_SYSTEM_LOCALE";
}

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // lang: the LANG of the desktop; system: the locale Qt reads from it
    void everySystemLocale_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("system");
        QTest::newRow("C") << "C" << "C";
        QTest::newRow("English") << "en_US.UTF-8" << "en_US";
        QTest::newRow("Chinese") << "zh_CN.UTF-8" << "zh_CN";
        QTest::newRow("German, which Qt translates") << "de_DE.UTF-8" << "de_DE";
        QTest::newRow("French, which Qt translates") << "fr_FR.UTF-8" << "fr_FR";
        QTest::newRow("Swahili, which Qt does not") << "sw_KE.UTF-8" << "sw_KE";
    }
    void everySystemLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, system);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("LANG"), lang);
        env.insert(QLatin1String(kExpectedSystem), system);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("systemLocale")});
        QVERIFY(run.waitForFinished(60000));
        const QByteArray said = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("PASS   : TestTranslations::systemLocale()"), said.constData());
    }

    // start-up: Qt's words of the file and print dialogs, the standard
    // buttons and the overwrite question in Chinese
    void systemLocale()
    {
        if (qEnvironmentVariableIsSet(kExpectedSystem))
            QCOMPARE(QLocale::system().name(), qEnvironmentVariable(kExpectedSystem));
        QCoreApplication& app = *QCoreApplication::instance();
        QCOMPARE(InstallTranslations(app).name(), QStringLiteral("zh_CN"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("另存为"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
                 QStringLiteral("%1 已存在。\n您想要替换它吗？"));
        // a second call replaces the first translator instead of stacking another
        InstallTranslations(app);
        QCOMPARE(app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("另存为"));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
