// The size a window opens at: what its content needs (its size hint), or the
// size it gave itself when that is larger, never more than the room it has
// (the main window's area for a child window, the screen for a dialog); or,
// for a child window whose content takes any room it gets (a register's
// list), all of the main window's area.
#pragma once
#include <QPoint>
#include <QSize>
#include <functional>

class QDialog;
class QWidget;

// grows the window (or the child window frame around it) to its content's
// size and to `least`, within its room, and moves it inside the room
void GrowWindow(QWidget* w, QSize least = {});
// a child window (the frame around it) filling the whole room of the main
// window's area, from its corner; a window outside an area stays as it is
void FillRoom(QWidget* w);
// the child window fills the room (FillRoom) when it first shows: a window
// whose grid or sheet takes any room it gets
void FillRoomWhenShown(QWidget* w);
// the child window opens maximised inside the main window's area; a window
// outside an area stays as it is
void MaximiseWhenShown(QWidget* w);
// a window that opens centred on the screen (of the window it opens over,
// else the main screen), at its present size, rather than over its owner
void CentreOnScreen(QWidget* w);
// a dialog with a fixed border: no minimise or maximise box, and a size the
// clerk cannot change: `size` when given, else the size its layout needs
// (which follows its content); it is never minimised (NotMinimised)
void FixedDialog(QDialog* dialog, QSize size = {});
// a window without a minimise box stays on the screen: where a window manager
// draws the box all the same (openbox does for every dialog, whatever the
// window asks) and minimises the window alone, it is shown again at once; it
// goes with its owner (or the main window) when that is minimised, as it does
// when openbox minimises a window's whole group with it
void NotMinimised(QWidget* window);

// The layout rules in twips measure a window by its outer size, its border
// and title bar included: a child window with the frame around it in the
// main window's area, a window of its own with its frame on the screen.
QSize OuterSize(const QWidget* w);
// where the window's inside begins within its outer size: its border and
// title bar above and at the left (a rule that places a control "N twips
// above the window's bottom edge" measures from the outer corner)
QPoint InnerCorner(const QWidget* w);
// the x in the window's inside of a place that many twips left of the
// window's outer right edge ("退出 2020 twips left of the window's right
// edge"), and the y of one that many twips above its outer bottom edge
int LeftOfOuterRight(const QWidget* w, int twips);
int AboveOuterBottom(const QWidget* w, int twips);
// runs `place` each time the widget is resized or moved: the controls of a
// tab control's page placed as the page takes its place in the tab control
void WhenPlaced(QWidget* w, std::function<void()> place);
// a control on a page of a tab control, placed from the tab control's corner
// (twips) whichever page holds it and wherever the page stands; an empty
// size is passed over
void PlaceInTabControl(const QWidget* tabs, QWidget* control, QPoint cornerTwips, QSize size);
// a size in pixels less a number of twips across and down ("the window less
// 240 twips wide and 720 high"), to the nearest pixel
QSize LessTwips(QSize pixels, int widthTwips, int heightTwips);
