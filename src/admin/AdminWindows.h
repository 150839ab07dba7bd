#pragma once

// puts the administration windows (reminder, backup, initialisation, log
// viewer, company data, small tools, …) into the main window's window table
void RegisterAdminWindows();
