// The UI seam's standard backend: message boxes with Chinese buttons, Qt's
// file and print dialogs, the desktop's associated programs.
#pragma once

namespace Ui {
// makes the widget backend the standard one; call once the QApplication exists
void installWidgetBackend();
}
