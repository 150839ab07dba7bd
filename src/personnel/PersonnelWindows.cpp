#include "PersonnelWindows.h"

#include "frmAddClass.h"
#include "frmAttendance.h"
#include "frmEmployee.h"
#include "frmEmployee1.h"
#include "frmReport3.h"
#include "frmReport4.h"

#include "mainwindow/WindowTable.h"

void RegisterPersonnelWindows()
{
    SetWindowFactory(QStringLiteral("frmEmployee"), MakeWindow<frmEmployee>());
    SetWindowFactory(QStringLiteral("frmEmployee1"), MakeWindow<frmEmployee1>());
    SetWindowFactory(QStringLiteral("frmAttendance"), MakeWindow<frmAttendance>());
    SetWindowFactory(QStringLiteral("frmAddClass"), MakeWindow<frmAddClass>());
    SetWindowFactory(QStringLiteral("frmReport4"), MakeWindow<frmReport4>());
    SetWindowFactory(QStringLiteral("frmReport3"), MakeWindow<frmReport3>());
}
