#pragma once

// puts the personnel module's windows into the main window's window table
void RegisterPersonnelWindows();
