/*
 * Registers the factories for two windows under the names frmPassword and frmUser.
 */
#include "StartupWindows.h"

#include "frmPassword.h"
#include "frmUser.h"

#include "mainwindow/WindowTable.h"

void RegisterStartupWindows()
{
    SetWindowFactory(QStringLiteral("frmPassword"), MakeWindow<frmPassword>());
    SetWindowFactory(QStringLiteral("frmUser"), MakeWindow<frmUser>());
}
