// Closing a child window of the main window's work area from its own 退出.
#pragma once

class QWidget;

// closes the window with its frame in the work area, so that no empty frame
// is left standing there; a window outside the area closes itself
void CloseChildWindow(QWidget* window);
