#pragma once

// fills the window table with every module's windows; the program's start and
// the tests call it once before the main window opens
void RegisterModules();
