// Qt's own texts (the file and print dialogs, the overwrite question, the
// standard buttons, Qt's error texts) in the language of the program: the
// system locale's when Qt has a translation for it, otherwise Chinese, the
// language of every text of our own. English is the language Qt is written
// in, so an English or C locale has no translation and gets Chinese too.
#pragma once
#include <QLocale>

class QCoreApplication;

// installs the translation for the system locale; returns the locale whose
// translation is installed (QLocale::c() when none could be loaded)
QLocale InstallTranslations(QCoreApplication& app);
// the same for a given locale; a second call replaces the first one's
QLocale InstallTranslations(QCoreApplication& app, const QLocale& system);
