// Small builders for the controls every window has.
#pragma once
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// a command button with its caption and object name (cmdOk, cmdCancel ...).
// It never takes Enter for itself: Enter belongs to the box that has the focus.
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent);
// a row of buttons pushed to the right
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
