#include "Modules.h"

#include "admin/AdminWindows.h"
#include "assets/AssetWindows.h"
#include "custody/CustodyWindows.h"
#include "documents/DocumentWindows.h"
#include "mainwindow/WindowTable.h"
#include "office/OfficeWindows.h"
#include "personnel/PersonnelWindows.h"
#include "startup/StartupWindows.h"
#include "vehicles/VehicleWindows.h"

void RegisterModules()
{
    RegisterDialogWindows();
    RegisterStartupWindows();
    RegisterAssetWindows();
    RegisterAdminWindows();
    RegisterPersonnelWindows();
    RegisterVehicleWindows();
    RegisterOfficeWindows();
    RegisterDocumentWindows();
    RegisterCustodyWindows();
    // a row or registration that names a wrong window stops a debug build here
    CheckNavigation();
}
