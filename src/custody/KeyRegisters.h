// The key register (table Keys, 钥匙管理): which key a keeper holds, since
// when, in which state (保管, 归还, 遗失 or as typed) and the day it came
// back, kept as text that the calendar button beside it writes.
#pragma once
#include "CustodyRegisters.h"

const Register::Description& KeyRegister();
