// The order in which Tab walks a window's controls, and the box that has the
// focus when it opens.
//
// Tab follows the window's rows as its layouts place them: a grid row left to
// right, then the next row down; a box layout in its own order; a tab page's
// controls after its tab bar; controls placed without a layout by their
// position (top to bottom, then left to right). Read-only boxes are left out
// (a click still selects their text to copy it), except those a window names
// in an order of its own: those keep their place, locked or not. A multi-line
// box hands Tab on instead of typing a tab character into its text.
//
//   ArrangeTabOrder(this);            // at the end of the constructor
//   SetBoxLocked(txtAid, true);       // a box that locks and unlocks later
//   SetTabChain({txtUnit, txtAddress, cmdOk, cmdCancel}); // its own order
#pragma once
#include <QList>

class QLineEdit;
class QWidget;

// sets the Tab order of every control of the window from its layouts
void ArrangeTabOrder(QWidget* window);
// the controls of the window in the order ArrangeTabOrder gives them
// (read-only boxes left out but those kept)
QList<QWidget*> TabOrderOf(QWidget* window);
// chains the controls for Tab in the given order (a tab control by its tab
// bar); for windows whose Tab order is not their rows'. The boxes named keep
// their Tab stops while read-only (KeepTabStop)
void SetTabChain(QList<QWidget*> order);
// the box keeps its Tab stop, and may be the one the window opens on, while
// it is read-only too: the window names it in its order or opens there. Tab
// selects its text to be copied; typing changes nothing
void KeepTabStop(QWidget* box);
// locks or unlocks a box: read-only boxes stay out of the Tab walk, but
// those kept
void SetBoxLocked(QLineEdit* box, bool locked);
// the first box of the Tab walk a clerk types into (a line, date, number or
// text box, or a combo) or that keeps its Tab stop read-only; nullptr when
// the window has none shown and enabled
QWidget* FirstInputBox(QWidget* window);
// gives the focus to the control the window chose for itself, else to its
// first input box
void FocusFirstBox(QWidget* window);
