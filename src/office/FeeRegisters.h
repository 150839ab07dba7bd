// The money registers of the office: tickets bought for the staff (Ticket,
// 票务管理), telephone fees (Tel, 电话费用) and expense claims (Cash,
// 报销费用). Each list ends with a 合计 row: the ticket list adds the
// quantities and the amounts (quantity × unit price, computed and never
// stored), the others the amounts paid. Names and departments are kept as
// text.
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

const Register::Description& OfficeTicketRegister();
const Register::Description& OfficeTelRegister();
const Register::Description& OfficeCashRegister();

// 票务管理: the tickets, grouped by type, number, date or month; in their
// edit window frmTicket1 the total follows quantity and unit price, and the
// unit price takes only the keys of a number
class frmTicket : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmTicket(QWidget* parent = nullptr);
};

// 电话费用: the fees, grouped by number, kind, department, year or month
class frmTel : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmTel(QWidget* parent = nullptr);
};

// 报销费用: the claims, grouped by type, department, date or month
class frmMoney : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmMoney(QWidget* parent = nullptr);
};

// puts the three lists into the main window's window table
void RegisterFeeWindows();
