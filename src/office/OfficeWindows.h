#pragma once

// puts the office windows (the registers and their query reports) into the
// window table
void RegisterOfficeWindows();
