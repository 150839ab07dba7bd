#pragma once

// fills the window table with every module's windows; the program's start and
// the tests call it once before the main window opens; a debug build stops
// there when a row of the navigation table and a module's registration do
// not name the same window, or the table breaks a rule of its readers
void RegisterModules();
