// The web-address register (table Web): the addresses the office uses
// often, grouped by type; no right guards it.
#pragma once
#include "common/Register.h"

#include <QString>

const Register::Description& WebRegister();
