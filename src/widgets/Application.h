// The program's application object. A failure that escapes an event handler
// (a button's slot, a timer, a paint) is reported through the message seam as
// "<control>的错误为:" + reason, and the program goes on: no exception ever
// leaves the event loop and ends the program with a clerk's work unsaved.
//
// Enter, or the keypad's Enter, on a focused command button (a push or tool
// button of any window, dialog or picker) presses it, as Space does; no
// button becomes the default of its window for it, so Enter in a box still
// does what the box does with it.
//
// A press is answered once. A key presses only a button that the clerk can
// use, shown and enabled in the active window. While a press runs (a save
// under its message, a delete under its question, a command of the tree's
// pop-up menu), no key or click presses anything in a window that was open
// before it began; the windows it opens (its question, an edit window, a
// progress dialog) take theirs. Two presses of Enter that reach the program
// together therefore store one record or ask one question: the second
// reaches the window under the first one's message, or after the window has
// closed. A press once the clerk has answered that message is a new one,
// made after it.
//
// The rule guards a press's handler while it runs, and nothing after it. So
// a command that writes is a push button, a tool button or a menu item, and
// it writes inside its handler: the transaction commits before the handler
// returns, never in a call that the handler leaves to run later (a queued
// call, QMetaObject::invokeMethod with Qt::QueuedConnection, or a timer,
// QTimer::singleShot), which runs once the press is done with, when a second
// press of the same window is no longer refused and writes again.
//
// The default locale is Chinese (China), the program's language. A password
// box shows each character typed into it as "*".
#pragma once
#include <QApplication>

class QAbstractButton;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// whether a key press may press the button: shown and enabled in the active
// window (whether a press of its window still runs is asked before)
bool IsPressable(const QAbstractButton* button);
