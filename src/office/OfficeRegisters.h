// Four registers of the office: visitors (Visit, 来访登记), release passes
// (Pass, 放行条登记), letters and parcels (Email, 来往信函) and the contact
// book (LinkMan, 通讯录), each a list window with its grouping list and a
// modal edit window. The letters' grid ends with a 合计 row, and their edit
// window shows the amount of a quantity at its unit price.
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

#include <QString>

const Register::Description& VisitRegister();
const Register::Description& PassRegister();
const Register::Description& EmailRegister();
const Register::Description& LinkmanRegister();

// an office register's list window, named as the window the main window
// opens; its edit windows are named apart (frmVisit opens frmVisit1)
RegisterListWindow* OfficeRegisterList(const Register::Description& d, const QString& name, const QString& editName,
                                       QWidget* parent = nullptr);

// the letters and parcels; their edit window frmEmail1 takes only the keys
// of a number in the unit price, and its amount follows the quantity and
// the price
class frmEmail : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmEmail(QWidget* parent = nullptr);
};

// puts the four registers into the main window's window table
void RegisterOfficeRegisterWindows();
