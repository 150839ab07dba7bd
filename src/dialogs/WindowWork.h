// A window's work that lets events through while it runs (a report's build,
// its printing, its export): the window is kept whole meanwhile (a close of
// it is put off until the work has returned), and a close asked meanwhile
// stops the work at its next step.
#pragma once
#include "ReportSheet.h"

#include "widgets/CloseChildWindow.h"

class QWidget;

class WindowWork {
public:
    explicit WindowWork(QWidget* window) : m_window(window), m_kept(window) {}
    // a progress that stops the work once a close of the window was asked
    Report::Progress progress(const Report::Progress& inner) const
    {
        // a close may come before the step and while the step lets events through
        return [window = m_window, inner](qint64 done, qint64 total) {
            return !KeptWhileBusy::closeAsked(window) && Report::goOn(inner, done, total) &&
                   !KeptWhileBusy::closeAsked(window);
        };
    }

private:
    QWidget* m_window;
    KeptWhileBusy m_kept;
};
