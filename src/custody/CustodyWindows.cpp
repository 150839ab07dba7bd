#include "CustodyWindows.h"

#include "CanteenRegisters.h"
#include "HouseRegisters.h"
#include "KeyRegisters.h"
#include "PlanRegisters.h"
#include "SealRegisters.h"

#include "mainwindow/RegisterWindows.h"

void RegisterCustodyWindows()
{
    // a plan opens on its own too (the reminder's row action), as frmThing1
    AddRegisterWindows({"frmThing", "frmThing1", &ThingRegister});
    AddRegisterWindows({"frmRefectory", "frmRefectory1", &RefectoryRegister});
    AddRegisterWindows({"frmKey", "frmKey1", &KeyRegister});
    // the dormitory's edit window keeps its fees on a page of their own
    AddRegisterWindows({"frmHouse", "frmHouse1", &HouseRegister, EditWindowClass<frmHouse1>()});
    AddRegisterWindows({"frmSeal", "frmSeal1", &SealRegister});
    AddRegisterWindows({"frmSafety", "frmSafety1", &SafetyRegister});
}
