// The UI seam's standard backend: message boxes with Chinese buttons, Qt's
// file and print dialogs, the desktop's associated programs.
#pragma once

class QString;
class QWidget;

namespace Ui {
// makes the widget backend the standard one; call once the QApplication exists
void installWidgetBackend();

// opens the target with its associated program and lets the clerk go on at
// once. Should the opener end without having opened it, whenever that is,
// "没有关联程序" (critical icon, "提示") shows over `window`, or over the
// active window once that one is gone.
void openOrSayNoProgram(const QString& target, QWidget* window);
}
