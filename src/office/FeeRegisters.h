// The money registers of the office: tickets bought for the staff (Ticket,
// 票务管理), telephone fees (Tel, 电话费用) and expense claims (Cash,
// 报销费用). Each list ends with a 合计 row: the ticket list adds the
// quantities and the amounts (quantity × unit price, computed and never
// stored), the others the amounts paid. Names and departments are kept as
// text.
#pragma once
#include "common/Register.h"

const Register::Description& OfficeTicketRegister();
const Register::Description& OfficeTelRegister();
const Register::Description& OfficeCashRegister();
