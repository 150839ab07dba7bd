// Closing the windows of the work area, and the rule that keeps a window
// whole while a handler of its own runs.
//
// A handler that runs a dialog (a message box, a file or print dialog, a
// picker, an edit window, any modal window) or that lets events through while
// it works (a report's build, its printing) waits on the stack while the
// program handles whatever reaches it meanwhile: a close-all from a menu, a
// double-click on the tree, a window's own closing. So no window is closed or
// destroyed while such a handler of its own runs (over it, or over a window it
// holds): any close of it, a close-all's included, is put off, and carried out
// once, after the last of them has returned.
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QEvent;
class QWidget;

// Keeps the windows a handler runs over while it lives: `over` and every
// widget that holds it, up to its top window and that window's owner. With no
// `over`, the widget with the keyboard focus stands for it (a handler of its
// window runs), else the active window. Message boxes and the file and print
// dialogs take one; every modal window takes one over the window that shows
// it (KeepOwnerOfModal); a window's work that lets events through takes one
// over the window. One that ends inside an event loop deeper than the one it
// began in (a dialog hides inside its own loop, before its exec returns to
// the handler) holds its windows until the program is back in that loop; one
// begun before the main loop ran, until the main loop runs.
class KeptWhileBusy {
public:
    explicit KeptWhileBusy(QWidget* over);
    ~KeptWhileBusy();
    KeptWhileBusy(const KeptWhileBusy&) = delete;
    KeptWhileBusy& operator=(const KeptWhileBusy&) = delete;

    // whether a guard holds the widget now (one left inside a dialog's loop
    // holds it until it is released: from the event loop, or as a close is
    // decided)
    static bool kept(const QWidget* w);
    // whether a close of the widget, or of a window holding it, has been put
    // off (a window's work stops at its next step then)
    static bool closeAsked(const QWidget* w);

private:
    class CloseRefused;
    std::unique_ptr<QObject> m_refused;
    QList<QPointer<QWidget>> m_kept;
    int m_level;   // the event loop the handler was called from
};

// for the application's events: a modal window that shows keeps the window
// that shows it (its parent, else the focus's or the active window) until it
// hides or goes
void KeepOwnerOfModal(QWidget* w, const QEvent* event);

// closes the window with its frame in the work area, so that no empty frame
// is left standing there (the frame goes by its own close); a window outside
// the area closes itself. While a handler of its own runs, it closes once the
// last such handler has returned.
void CloseChildWindow(QWidget* window);

// closes another window for a close-all: a frame of the work area with its
// window, or a window of its own, deleted at once when it closed and
// `andDelete` asks it; while a handler of its own runs, that is done once the
// last such handler has returned
void CloseUnlessBusy(QWidget* window, bool andDelete);
