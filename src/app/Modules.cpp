#include "Modules.h"

#include "assets/AssetWindows.h"
#include "mainwindow/WindowTable.h"
#include "personnel/PersonnelWindows.h"
#include "startup/StartupWindows.h"

void RegisterModules()
{
    RegisterDialogWindows();
    RegisterStartupWindows();
    RegisterAssetWindows();
    RegisterPersonnelWindows();
}
