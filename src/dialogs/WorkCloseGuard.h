// Closing a window that is busy in its own handler.
#pragma once
#include "ReportSheet.h"

class QCloseEvent;
class QWidget;

// A window that works inside its own handler (builds a sheet, prints,
// exports) lets the program handle events at every progress step, and the
// menus close every child window then. The guard keeps the window from being
// deleted under its own stack: a close that comes during the work is refused,
// the work stops at its next progress step, and the window closes itself
// once the work has returned.
class WorkCloseGuard {
public:
    explicit WorkCloseGuard(QWidget* window) : m_window(window) {}
    // for the window's closeEvent: false, with the event ignored, while work runs
    bool closeAllowed(QCloseEvent* event);
    bool working() const { return m_depth > 0; }
    // a progress that stops the work once a close was asked
    Report::Progress progress(const Report::Progress& inner) const;

    // the span of one piece of work (they may nest); at the end of the
    // outermost one a close asked meanwhile is carried out from the event loop
    class Work {
    public:
        explicit Work(WorkCloseGuard& guard);
        ~Work();
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        WorkCloseGuard& m_guard;
    };

private:
    QWidget* m_window;
    int m_depth = 0;
    bool m_closeAsked = false;
};
