#include "Modules.h"

#include "mainwindow/WindowTable.h"
#include "startup/StartupWindows.h"

void RegisterModules()
{
    RegisterDialogWindows();
    RegisterStartupWindows();
}
