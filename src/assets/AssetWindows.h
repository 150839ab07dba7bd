#pragma once

// puts the asset module's windows (master-data editor, supplier register, …)
// into the main window's window table
void RegisterAssetWindows();
