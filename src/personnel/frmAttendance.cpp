/*
 * Binds the shared register list window to the leave register and creates its edit window as a
 * child.
 */
#include "frmAttendance.h"

#include "LeaveRegisters.h"
#include "frmAttendance1.h"

frmAttendance::frmAttendance(QWidget* parent) : RegisterListWindow(AttendanceRegister(), parent)
{
    setObjectName(QStringLiteral("frmAttendance"));
}

RegisterEditWindow* frmAttendance::makeEditWindow() { return new frmAttendance1(this); }
