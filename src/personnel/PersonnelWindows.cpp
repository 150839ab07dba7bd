#include "PersonnelWindows.h"

#include "frmAddClass.h"
#include "frmAttendance.h"

#include "mainwindow/WindowTable.h"

void RegisterPersonnelWindows()
{
    SetWindowFactory(QStringLiteral("frmAttendance"), MakeWindow<frmAttendance>());
    SetWindowFactory(QStringLiteral("frmAddClass"), MakeWindow<frmAddClass>());
}
