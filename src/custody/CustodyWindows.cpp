#include "CustodyWindows.h"

#include "HouseRegisters.h"
#include "KeyRegisters.h"
#include "SealRegisters.h"

#include "mainwindow/WindowTable.h"

void RegisterCustodyWindows()
{
    SetWindowFactory(QStringLiteral("frmKey"), MakeWindow<frmKey>());
    SetWindowFactory(QStringLiteral("frmHouse"), MakeWindow<frmHouse>());
    SetWindowFactory(QStringLiteral("frmSeal"), MakeWindow<frmSeal>());
    SetWindowFactory(QStringLiteral("frmSafety"), MakeWindow<frmSafety>());
}
