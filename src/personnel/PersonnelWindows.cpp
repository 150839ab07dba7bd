#include "PersonnelWindows.h"

#include "frmEmployee.h"
#include "frmEmployee1.h"
#include "frmAddClass.h"
#include "frmAttendance.h"

#include "mainwindow/WindowTable.h"

void RegisterPersonnelWindows()
{
    SetWindowFactory(QStringLiteral("frmEmployee"), MakeWindow<frmEmployee>());
    SetWindowFactory(QStringLiteral("frmEmployee1"), MakeWindow<frmEmployee1>());
    SetWindowFactory(QStringLiteral("frmAttendance"), MakeWindow<frmAttendance>());
    SetWindowFactory(QStringLiteral("frmAddClass"), MakeWindow<frmAddClass>());
}
