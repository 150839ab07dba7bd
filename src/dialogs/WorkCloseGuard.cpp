#include "WorkCloseGuard.h"

#include "widgets/CloseChildWindow.h"

#include <QCloseEvent>
#include <QWidget>

bool WorkCloseGuard::closeAllowed(QCloseEvent* event)
{
    if (m_depth == 0)
        return true;
    m_closeAsked = true;
    event->ignore();
    return false;
}

Report::Progress WorkCloseGuard::progress(const Report::Progress& inner) const
{
    // a close may come before the step and while the step lets events through
    return [this, inner](qint64 done, qint64 total) {
        return !m_closeAsked && Report::goOn(inner, done, total) && !m_closeAsked;
    };
}

WorkCloseGuard::Work::Work(WorkCloseGuard& guard) : m_guard(guard) { ++m_guard.m_depth; }

WorkCloseGuard::Work::~Work()
{
    if (--m_guard.m_depth > 0 || !m_guard.m_closeAsked)
        return;
    m_guard.m_closeAsked = false;
    // from the event loop, once every handler of the window has returned
    QWidget* window = m_guard.m_window;
    QMetaObject::invokeMethod(window, [window] { CloseChildWindow(window); }, Qt::QueuedConnection);
}
