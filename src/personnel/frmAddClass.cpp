/*
 * Binds the shared register list window to the overtime register and supplies its edit window.
 */
#include "frmAddClass.h"

#include "LeaveRegisters.h"
#include "frmAddClass1.h"

frmAddClass::frmAddClass(QWidget* parent) : RegisterListWindow(AddClassRegister(), parent)
{
    setObjectName(QStringLiteral("frmAddClass"));
}

RegisterEditWindow* frmAddClass::makeEditWindow() { return new frmAddClass1(this); }
