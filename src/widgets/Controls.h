// Small builders for the controls every window has.
#pragma once
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// the widget with its object name, for building a control in one expression
template <typename W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// a command button with its caption and object name (cmdOk, cmdCancel ...).
// It is never its window's default: Enter in a box belongs to the box, and
// Enter on the focused button presses it (Application).
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent);
// the same, of a fixed size in twips; wider where its caption needs more
// room in the button's own font
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent, QSize twips);
// a picker's button beside its box: a square of kPickerSide twips, the find
// picture and no caption
inline constexpr int kPickerSide = 300;
void PickerLook(QAbstractButton* button);
// a label with its caption and object name (Label1 ...)
QLabel* NamedLabel(const QString& caption, const QString& name, QWidget* parent);
// the red "*" beside a required field's box, named where the window names it
QLabel* RequiredStar(QWidget* parent, const QString& name = QString());
// the caption of a required field, drawn blue
void MarkRequired(QLabel* caption);
// a box that shows a value only: read-only, drawn in the button-face colour
void LockBox(QLineEdit* box);
// shows a stored or picked text whole in a box whose length limits typing
// (100002 in a box for five digits): the box holds the text, and the clerk
// types no further than the limit or the text shown, whichever is longer
void ShowWhole(QLineEdit* box, const QString& text);
// a box of several lines that takes at most `limit` characters, however the
// text comes (keys, a paste, a drop, an input method, undo and redo): what
// passes the limit is taken off the end of what the change put there, just
// before the cursor, and the rest of the text stays as it was (undo takes back
// the change and its cut together). A text the program sets (ShowWhole,
// setPlainText) stays whole however long; the clerk's changes then make it no
// longer, and an undo or a redo gives back exactly the text that was there.
void LimitTyping(QPlainTextEdit* box, int limit);
void ShowWhole(QPlainTextEdit* box, const QString& text);
// who may change a box's text for OnTextChange to follow
enum class TextChangedBy {
    Clerk,        // typed, deleted, pasted, cut or undone in the box
    Anyone        // the clerk, or the program setting a text
};
// runs work each time the box's text becomes another one: a key that leaves
// it as it was (Tab, an arrow, Shift, Home, End, a digit typed over itself)
// runs nothing, so a figure that follows the box (an amount that follows its
// quantity and price) changes only with the box's text
void OnTextChange(QLineEdit* box, QObject* context, TextChangedBy by, const std::function<void()>& work);
// the width a line box or a combo needs to show the sample whole in its own
// font
int WidthFor(const QWidget* box, const QString& sample);
// makes a line box or a combo at least wide enough to show the sample whole
// (the longest value it is made for) in its own font
void WidenFor(QWidget* box, const QString& sample);
// a row of buttons pushed to the right
// a control that keeps its room in the layout while it is hidden, so the
// window around it does not move when it shows
void KeepRoomWhenHidden(QWidget* w);
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
