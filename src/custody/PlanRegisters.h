// The work-plan register (table Thing, 工作计划): the plans grouped by month,
// day carried out and state. Its edit window also opens on its own, on one
// plan at its opener's level (the reminder's row action).
#pragma once
#include "common/Register.h"

const Register::Description& ThingRegister();
