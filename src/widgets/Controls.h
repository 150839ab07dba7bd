// Small builders for the controls every window has.
#pragma once
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// a command button with its caption and object name (cmdOk, cmdCancel ...).
// It never takes Enter for itself: Enter belongs to the box that has the focus.
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent);
// a label with its caption and object name (Label1 ...)
QLabel* NamedLabel(const QString& caption, const QString& name, QWidget* parent);
// a box that shows a value only: read-only, drawn in the button-face colour
void LockBox(QLineEdit* box);
// a row of buttons pushed to the right
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
