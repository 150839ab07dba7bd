/*
 * Enters the personnel windows in the main window's table under their names, so that they can be
 * created by name.
 */
#include "PersonnelWindows.h"

#include "LeaveRegisters.h"
#include "frmEmployee.h"
#include "frmEmployee1.h"
#include "frmReport3.h"
#include "frmReport4.h"

#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"

void RegisterPersonnelWindows()
{
    SetWindowFactory(QStringLiteral("frmEmployee"), MakeWindow<frmEmployee>());
    SetWindowFactory(QStringLiteral("frmEmployee1"), MakeWindow<frmEmployee1>());
    // Passes the function itself, not its result; the description is built when that function is
    // first called.
    AddRegisterWindows({"frmAttendance", "frmAttendance1", &AttendanceRegister});
    AddRegisterWindows({"frmAddClass", "frmAddClass1", &AddClassRegister});
    SetWindowFactory(QStringLiteral("frmReport4"), MakeWindow<frmReport4>());
    SetWindowFactory(QStringLiteral("frmReport3"), MakeWindow<frmReport3>());
}
