#pragma once

// puts the administration windows (backup, initialisation, log viewer, …)
// into the main window's window table
void RegisterAdminWindows();
