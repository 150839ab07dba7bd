#include "CloseChildWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// the boxes running over a widget, and whether it was asked to close
// meanwhile
const char* const kBoxesOver = "larkspanBoxesOver";
const char* const kCloseAsked = "larkspanCloseAsked";

} // namespace

// refuses the close of a window under a box, however it comes (a close-all,
// its own 退出, its frame's close button), and notes it
class KeptWhileAsking::CloseRefused : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !KeptWhileAsking::kept(static_cast<QWidget*>(watched)))
            return false;
        event->ignore();
        watched->setProperty(kCloseAsked, true);
        return true;
    }
};

KeptWhileAsking::KeptWhileAsking(QWidget* over) : m_refused(std::make_unique<CloseRefused>())
{
    if (!over)
        over = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    for (QWidget* w = over; w; w = w->parentWidget()) {
        w->setProperty(kBoxesOver, w->property(kBoxesOver).toInt() + 1);
        w->installEventFilter(m_refused.get());
        m_kept << w;
    }
}

KeptWhileAsking::~KeptWhileAsking()
{
    m_refused.reset();
    for (const QPointer<QWidget>& w : std::as_const(m_kept)) {
        if (!w)
            continue;
        const int boxes = w->property(kBoxesOver).toInt() - 1;
        w->setProperty(kBoxesOver, boxes > 0 ? QVariant(boxes) : QVariant());
        if (boxes > 0 || !w->property(kCloseAsked).toBool())
            continue;
        w->setProperty(kCloseAsked, QVariant());
        // from the event loop, once the handler that asked has returned
        QWidget* window = w;
        QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
    }
}

bool KeptWhileAsking::kept(const QWidget* w) { return w->property(kBoxesOver).toInt() > 0; }

void CloseChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void CloseUnlessAsking(QWidget* window, bool andDelete)
{
    if (!KeptWhileAsking::kept(window) && window->close() && andDelete)
        delete window;
}
