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

// the keys that a unit-price box takes: digits, one decimal point, a minus
// sign at the start only, and the keys that type no character (Backspace,
// the shortcuts); typed is the text of the key, caret where it goes
bool PriceKeyAdmitted(const QString& text, int caret, const QString& typed);

// an office register's list window, named as the window the main window
// opens; its edit windows are named apart (frmVisit opens frmVisit1)
RegisterListWindow* OfficeRegisterList(const Register::Description& d, const QString& name, const QString& editName,
                                       QWidget* parent = nullptr);

// one letter or parcel, added or changed: the unit price takes only the keys
// of a number, the amount follows the quantity and the price
class frmEmail1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmEmail1(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // false: the key is dropped
    bool txtMoney_KeyPress(const QString& typed) const;
    QWidget* txtMoney;
};

class frmEmail : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmEmail(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};

// puts the four registers into the main window's window table
void RegisterOfficeRegisterWindows();
