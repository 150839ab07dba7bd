/*
 * Fills the window table, pairing window names with what creates them: a factory for each query
 * report, and for each register its list window, its edit window and its description.
 */
#include "OfficeWindows.h"

#include "OfficeRegisters.h"
#include "FeeRegisters.h"
#include "frmReport10.h"
#include "frmReport11.h"
#include "frmReport14.h"
#include "frmReport7.h"
#include "frmReport8.h"
#include "frmReport9.h"

#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"

// Windows are found by these texts, so they must match the names used to open them. Registers are
// passed as function addresses, not called here, so this function itself builds no description.
void RegisterOfficeWindows()
{
    // the query reports
    SetWindowFactory(QStringLiteral("frmReport7"), MakeWindow<frmReport7>());
    SetWindowFactory(QStringLiteral("frmReport8"), MakeWindow<frmReport8>());
    SetWindowFactory(QStringLiteral("frmReport9"), MakeWindow<frmReport9>());
    SetWindowFactory(QStringLiteral("frmReport10"), MakeWindow<frmReport10>());
    SetWindowFactory(QStringLiteral("frmReport11"), MakeWindow<frmReport11>());
    SetWindowFactory(QStringLiteral("frmReport14"), MakeWindow<frmReport14>());
    // the registers
    AddRegisterWindows({"frmVisit", "frmVisit1", &VisitRegister});
    AddRegisterWindows({"frmPass", "frmPass1", &PassRegister});
    AddRegisterWindows({"frmEmail", "frmEmail1", &EmailRegister});
    AddRegisterWindows({"frmLinkman", "frmLinkman1", &LinkmanRegister});
    // the money registers: tickets, telephone fees, reimbursements
    AddRegisterWindows({"frmTicket", "frmTicket1", &OfficeTicketRegister});
    AddRegisterWindows({"frmTel", "frmTel1", &OfficeTelRegister});
    // The window names say Money, but the register behind them is the one on table Cash.
    AddRegisterWindows({"frmMoney", "frmMoney1", &OfficeCashRegister});
}
