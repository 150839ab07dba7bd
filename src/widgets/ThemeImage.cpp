#include "ThemeImage.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStyle>

namespace {

void useThemeOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // the desktop's icon folders, also where the platform names none
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList shared =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString& p : shared)
        if (!paths.contains(p))
            paths << p;
    QIcon::setThemeSearchPaths(paths);
    // the theme is installed with the program's dependencies; a desktop
    // theme that lacks a picture falls back to it
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

} // namespace

QIcon ThemeImage(const QString& name)
{
    useThemeOnce();
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull() && qApp)
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}
