#include "PersonnelWindows.h"

#include "frmEmployee.h"
#include "frmEmployee1.h"

#include "mainwindow/WindowTable.h"

void RegisterPersonnelWindows()
{
    SetWindowFactory(QStringLiteral("frmEmployee"), MakeWindow<frmEmployee>());
    SetWindowFactory(QStringLiteral("frmEmployee1"), MakeWindow<frmEmployee1>());
}
