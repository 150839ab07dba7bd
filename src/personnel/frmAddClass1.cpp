/*
 * Binds the shared edit window to the overtime register's definition.
 */
#include "frmAddClass1.h"

#include "LeaveRegisters.h"

frmAddClass1::frmAddClass1(QWidget* parent) : RegisterEditWindow(AddClassRegister(), parent)
{
    setObjectName(QStringLiteral("frmAddClass1"));
}
