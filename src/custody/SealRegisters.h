// The seal register (table Seal, 印章管理): each taking-out of a seal, its
// custodian, supervisor and approver, where it goes, its state and the day
// it came back (text, written by the calendar button whenever its drop-down
// closes); and the inspection register (table Safety, 检查记录): what was
// inspected when and by whom, who answers for it, what was found and done.
#pragma once
#include "CustodyRegisters.h"

const Register::Description& SealRegister();
const Register::Description& SafetyRegister();
