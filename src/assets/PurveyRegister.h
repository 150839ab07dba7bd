// The supplier register (table Purvey): the companies that the asset page
// offers as suppliers, grouped by type.
#pragma once
#include "common/Register.h"

const Register::Description& PurveyRegister();
