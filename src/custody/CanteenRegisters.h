// The canteen purchase list (table Refectory, 食堂管理): the purchases grouped
// by kind, day and month with the 合计 of quantity and amount, and their edit
// window, whose amount box proposes quantity times unit price.
#pragma once
#include "common/Register.h"

const Register::Description& RefectoryRegister();
