/*
 * Starts the program: it sets up the application object, translations, icon, fonts and window
 * table, then hands control to the connection window and the event loop.
 */
#include "Modules.h"

#include "common/mdlVariable.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/Translations.h"
#include "startup/frmConnect.h"
#include "widgets/Application.h"
#include "widgets/ProgramIcon.h"
#include "widgets/UiWidgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Larkspan"));
    app.setApplicationVersion(ProgramVersion());
    InstallTranslations(app);
    InstallProgramIcon();
    // the Windows font names of the sheets and windows, drawn with this machine's fonts
    Report::InstallSheetFonts();

    Ui::installWidgetBackend();
    RegisterModules();
    InitRunSettings(QCoreApplication::applicationDirPath());
    frmConnect start;
    // A start window that failed to load ends the process with code 1 before any event loop runs.
    if (!start.loadedOk())
        return 1;
    start.show();
    return app.exec();
}
