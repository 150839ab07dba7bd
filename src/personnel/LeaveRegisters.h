// The leave register (table Attendance, 请假记录) and the overtime register
// (table AddClass, 加班记录): who was absent or worked extra, when, the total
// time as typed, who reviewed and who approved it. Names and departments are
// kept as text; YearMonth follows the start.
#pragma once
#include "common/Register.h"

const Register::Description& AttendanceRegister();
const Register::Description& AddClassRegister();
