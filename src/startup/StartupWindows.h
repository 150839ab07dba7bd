#pragma once

// puts the users-and-rights editor and the change-password window into the
// main window's window table
void RegisterStartupWindows();
