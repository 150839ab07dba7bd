#include "CustodyWindows.h"

#include "CanteenRegisters.h"
#include "PlanRegisters.h"

#include "common/mdlVariable.h"
#include "HouseRegisters.h"
#include "KeyRegisters.h"
#include "SealRegisters.h"

#include "mainwindow/WindowTable.h"

void RegisterCustodyWindows()
{
    SetWindowFactory(QStringLiteral("frmThing"), MakeWindow<frmThing>());
    // a plan opened on its own (the reminder's row action): the record and
    // the level its opener set
    SetWindowFactory(QStringLiteral("frmThing1"), [](QWidget* parent, qint64 id) -> QWidget* {
        return OpenEditWindowOn<frmThing1>(id, PopedomLevel, parent);
    });
    SetWindowFactory(QStringLiteral("frmRefectory"), MakeWindow<frmRefectory>());
    SetWindowFactory(QStringLiteral("frmKey"), MakeWindow<frmKey>());
    SetWindowFactory(QStringLiteral("frmHouse"), MakeWindow<frmHouse>());
    SetWindowFactory(QStringLiteral("frmSeal"), MakeWindow<frmSeal>());
    SetWindowFactory(QStringLiteral("frmSafety"), MakeWindow<frmSafety>());
}
