/*
 * Binds the shared edit window to the leave register's definition.
 */
#include "frmAttendance1.h"

#include "LeaveRegisters.h"

frmAttendance1::frmAttendance1(QWidget* parent) : RegisterEditWindow(AttendanceRegister(), parent)
{
    setObjectName(QStringLiteral("frmAttendance1"));
}
