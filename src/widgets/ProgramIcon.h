// The program's icon: a spike of larkspur blossoms on its stem. Every window
// of the program shows it (the main window, its child windows, the dialogs).
#pragma once
#include <QIcon>

QIcon ProgramIcon();
// makes it the icon of every window that has none of its own
void InstallProgramIcon();
