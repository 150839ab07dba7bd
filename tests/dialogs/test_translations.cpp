// Qt's own texts in the program's language: the system locale's translation
// where Qt has one, Chinese where it has none.
#include "dialogs/Translations.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void locales_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("installed");   // QLocale::name() of what is installed
        QTest::addColumn<QString>("saveAs");      // QFileDialog's "Save As"
        QTest::addColumn<QString>("cancel");      // the standard button
        QTest::addColumn<QString>("replace");     // the overwrite question
        const QString zhSave = QStringLiteral("另存为");
        const QString zhCancel = QStringLiteral("取消");
        const QString zhReplace = QStringLiteral("%1 已存在。\n您想要替换它吗？");
        QTest::newRow("C") << QLocale::c() << "zh_CN" << zhSave << zhCancel << zhReplace;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "zh_CN" << zhSave << zhCancel
                                 << zhReplace;
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << "zh_CN" << zhSave << zhCancel
                                 << zhReplace;
        QTest::newRow("no translation: Swahili") << QLocale(QLocale::Swahili, QLocale::Kenya) << "zh_CN" << zhSave
                                                 << zhCancel << zhReplace;
        QTest::newRow("German has its own") << QLocale(QLocale::German, QLocale::Germany) << "de_DE"
                                            << "Speichern unter"
                                            << "Abbrechen"
                                            << "Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?";
    }
    void locales()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, installed);
        QFETCH(QString, saveAs);
        QFETCH(QString, cancel);
        QFETCH(QString, replace);
        QCoreApplication& app = *QCoreApplication::instance();
        QCOMPARE(InstallTranslations(app, system).name(), installed);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), saveAs);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"), replace);
        // a second call replaces the first translator instead of stacking another
        InstallTranslations(app, system);
        QCOMPARE(app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), 1);
    }

    void systemLocale()
    {
        // start-up takes the system locale; every locale ends in a translation
        QCoreApplication& app = *QCoreApplication::instance();
        QVERIFY(InstallTranslations(app) != QLocale::c());
        QVERIFY(QCoreApplication::translate("QFileDialog", "Save As") != QLatin1String("Save As"));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
