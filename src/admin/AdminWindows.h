#pragma once

// puts the administration windows (reminder, company data, small tools, …)
// into the main window's window table
void RegisterAdminWindows();
