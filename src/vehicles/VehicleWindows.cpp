/*
 * Ties window names to what opens them: one factory per report class, and one entry per register
 * covering two names.
 */
#include "VehicleWindows.h"

#include "VehicleRegisters.h"
#include "VehicleReports.h"

#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"

void RegisterVehicleWindows()
{
    // the reports
    SetWindowFactory(QStringLiteral("frmReport17"), MakeWindow<frmReport17>());
    // The name is a plain string, so the compiler won't notice if it and the class stop matching.
    SetWindowFactory(QStringLiteral("frmReport18"), MakeWindow<frmReport18>());
    SetWindowFactory(QStringLiteral("frmReport19"), MakeWindow<frmReport19>());
    SetWindowFactory(QStringLiteral("frmReport20"), MakeWindow<frmReport20>());
    SetWindowFactory(QStringLiteral("frmReport21"), MakeWindow<frmReport21>());
    // the registers: the vehicles, and the four records kept per vehicle
    AddRegisterWindows({"frmCar", "frmCar1", &CarRegister, {}, {DeleteVehicleCommand()}});
    // Only the vehicles' entry above passes a delete command; these four leave the trailing fields
    // at their defaults.
    AddRegisterWindows({"frmCar2", "frmCar3", &CarFeeRegister});
    AddRegisterWindows({"frmCar4", "frmCar5", &CarUseRegister});
    AddRegisterWindows({"frmCar6", "frmCar7", &CarInsuranceRegister});
    AddRegisterWindows({"frmCar8", "frmCar9", &CarMaintainRegister});
}
