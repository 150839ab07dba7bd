// The program's application object. A failure that escapes an event handler
// (a button's slot, a timer, a paint) is reported through the message seam as
// "<control>的错误为:" + reason, and the program goes on: no exception ever
// leaves the event loop and ends the program with a clerk's work unsaved.
//
// Enter, or the keypad's Enter, on a focused command button (a push or tool
// button of any window, dialog or picker) presses it, as Space does; no
// button becomes the default of its window for it, so Enter in a box still
// does what the box does with it. A key press presses only a button that is
// shown and enabled in the active window: two presses of Enter that reach the
// program together, the first closing the window, press nothing in the
// closed window.
//
// The default locale is Chinese (China), the program's language.
#pragma once
#include <QApplication>

class QAbstractButton;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// whether a key press may press the button: shown and enabled in the active
// window
bool IsPressable(const QAbstractButton* button);
