// The order in which Tab walks a window's controls, and the box that has the
// focus when it opens.
//
// Tab follows the window's rows as its layouts place them: a grid row left to
// right, then the next row down; a box layout in its own order; a tab page's
// controls after its tab bar; controls placed without a layout by their
// position (top to bottom, then left to right). Read-only boxes are left out
// (a click still selects their text to copy it), and a multi-line box hands
// Tab on instead of typing a tab character into its text.
//
//   ArrangeTabOrder(this);            // at the end of the constructor
//   SetBoxLocked(txtAid, true);       // a box that locks and unlocks later
#pragma once
#include <QList>

class QLineEdit;
class QWidget;

// sets the Tab order of every control of the window from its layouts
void ArrangeTabOrder(QWidget* window);
// the controls of the window in the order ArrangeTabOrder gives them
// (read-only boxes left out)
QList<QWidget*> TabOrderOf(QWidget* window);
// chains the controls for Tab in the given order (a tab control by its tab
// bar); for windows whose Tab order is not their rows'
void SetTabChain(QList<QWidget*> order);
// locks or unlocks a box: read-only boxes stay out of the Tab walk
void SetBoxLocked(QLineEdit* box, bool locked);
// the first box of the Tab walk a clerk types into (a line, date, number or
// text box, or a combo); nullptr when the window has none shown and enabled
QWidget* FirstInputBox(QWidget* window);
// gives the focus to the control the window chose for itself, else to its
// first input box
void FocusFirstBox(QWidget* window);
