#include "AdminWindows.h"

#include "frmBachup.h"
#include "frmInitialize.h"
#include "frmLog.h"

#include "mainwindow/WindowTable.h"

void RegisterAdminWindows()
{
    SetWindowFactory(QStringLiteral("frmBachup"), MakeWindow<frmBachup>());
    SetWindowFactory(QStringLiteral("frmInitialize"), MakeWindow<frmInitialize>());
    SetWindowFactory(QStringLiteral("frmLog"), MakeWindow<frmLog>());
}
