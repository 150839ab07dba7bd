#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// the object name of the translator we install, so a second call finds it
const QString kTranslatorName = QStringLiteral("LarkspanQtTranslator");
// "qt" loads Qt's catalogue with the modules it names (base, multimedia)
const QString kCatalogue = QStringLiteral("qt");

bool hasOwnTranslation(const QLocale& locale)
{
    return locale.language() != QLocale::C && locale.language() != QLocale::English;
}
}

QLocale InstallTranslations(QCoreApplication& app) { return InstallTranslations(app, QLocale::system()); }

QLocale InstallTranslations(QCoreApplication& app, const QLocale& system)
{
    delete app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kTranslatorName);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    for (const QLocale& locale : {system, chinese}) {
        if (locale != chinese && !hasOwnTranslation(locale))
            continue;
        if (translator->load(locale, kCatalogue, QStringLiteral("_"), dir)) {
            app.installTranslator(translator);
            return locale;
        }
    }
    delete translator;
    return QLocale::c();
}
