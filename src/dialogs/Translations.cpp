#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// the object name of the translator we install, so a second call finds it
const QString kTranslatorName = QStringLiteral("LarkspanQtTranslator");
// "qt" loads Qt's catalogue with the modules it names (base, multimedia)
const QString kCatalogue = QStringLiteral("qt");
}

QLocale InstallTranslations(QCoreApplication& app)
{
    delete app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kTranslatorName);
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (!translator->load(chinese, kCatalogue, QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return QLocale::c();
    }
    app.installTranslator(translator);
    return chinese;
}
