// Qt's own texts (the file and print dialogs, the overwrite question, the
// standard buttons, Qt's error texts) in Chinese, the language of every text
// of our own, whatever the system locale is: a clerk on a German or French
// desktop reads the same program as everyone else.
#pragma once
#include <QLocale>

class QCoreApplication;

// installs Qt's Chinese translation; returns its locale (QLocale::c() when it
// could not be loaded). A second call replaces the first one's.
QLocale InstallTranslations(QCoreApplication& app);
