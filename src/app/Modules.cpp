#include "Modules.h"

#include "admin/AdminWindows.h"
#include "assets/AssetWindows.h"
#include "mainwindow/WindowTable.h"
#include "startup/StartupWindows.h"

void RegisterModules()
{
    RegisterDialogWindows();
    RegisterStartupWindows();
    RegisterAssetWindows();
    RegisterAdminWindows();
}
