// The layout that the small dialogs of administration share: one tab page
// of labelled boxes, one a row, over a row of command buttons.
#pragma once
// FixedDialog, which they use
#include "widgets/WindowSize.h"

#include <QString>
#include <initializer_list>

class QDialog;
class QGridLayout;
class QLineEdit;
class QTabWidget;
class QWidget;

struct TabForm {
    QTabWidget* SSTab1;
    QGridLayout* grid;   // of the page: label column 0, box column 1
};
// the page "caption" in SSTab1 over the buttons, as the dialog's layout
TabForm MakeTabForm(QDialog* dialog, const QString& caption, std::initializer_list<QWidget*> buttons);
// a labelled one-line box as the next row of the page
QLineEdit* AddLineRow(TabForm& form, const QString& label, const QString& name, int maxLength = 0);
