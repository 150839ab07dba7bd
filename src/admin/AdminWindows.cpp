#include "AdminWindows.h"

#include "frmBachup.h"
#include "frmInitialize.h"
#include "frmLog.h"
#include "frmAbout.h"
#include "frmIncEnrol.h"
#include "frmManEnrol.h"
#include "frmMoneySwitch.h"
#include "frmPostPhone.h"
#include "frmQuestion.h"
#include "frmRemind.h"
#include "frmUpdata.h"
#include "frmWeb1.h"
#include "WebRegister.h"

#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"

void RegisterAdminWindows()
{
    SetWindowFactory(QStringLiteral("frmBachup"), MakeWindow<frmBachup>());
    SetWindowFactory(QStringLiteral("frmInitialize"), MakeWindow<frmInitialize>());
    SetWindowFactory(QStringLiteral("frmLog"), MakeWindow<frmLog>());
    SetWindowFactory(QStringLiteral("frmRemind"), MakeWindow<frmRemind>());
    AddRegisterWindows({"frmWeb", "frmWeb1", &WebRegister, EditWindowClass<frmWeb1>()});
    SetWindowFactory(QStringLiteral("frmPostPhone"), MakeWindow<frmPostPhone>());
    SetWindowFactory(QStringLiteral("frmMoneySwitch"), MakeWindow<frmMoneySwitch>());
    SetWindowFactory(QStringLiteral("frmIncEnrol"), MakeWindow<frmIncEnrol>());
    SetWindowFactory(QStringLiteral("frmAbout"), MakeWindow<frmAbout>());
    SetWindowFactory(QStringLiteral("frmQuestion"), MakeWindow<frmQuestion>());
    SetWindowFactory(QStringLiteral("frmUpdata"), MakeWindow<frmUpdata>());
    SetWindowFactory(QStringLiteral("frmManEnrol"), MakeWindow<frmManEnrol>());
}
