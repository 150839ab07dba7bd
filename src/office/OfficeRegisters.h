// Four registers of the office: visitors (Visit, 来访登记), release passes
// (Pass, 放行条登记), letters and parcels (Email, 来往信函) and the contact
// book (LinkMan, 通讯录), each a list window with its grouping list and a
// modal edit window. The letters' grid ends with a 合计 row, and their edit
// window shows the amount of a quantity at its unit price.
#pragma once
#include "common/Register.h"

const Register::Description& VisitRegister();
const Register::Description& PassRegister();
const Register::Description& EmailRegister();
const Register::Description& LinkmanRegister();
