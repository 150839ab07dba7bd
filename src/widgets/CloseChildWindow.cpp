#include "CloseChildWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

// the handlers running over a widget, and the close put off meanwhile
const char* const kBusyOver = "larkspanBusyOver";
const char* const kCloseAsked = "larkspanCloseAsked";   // 1: close, 2: close and delete
// the guard a modal window holds over the window that showed it
const char* const kModalKeep = "larkspanModalKeep";

void putOffClose(QWidget* w, bool andDelete)
{
    w->setProperty(kCloseAsked, std::max(w->property(kCloseAsked).toInt(), andDelete ? 2 : 1));
}

class ModalKeep : public QObject {
public:
    ModalKeep(QWidget* modal, QWidget* owner) : QObject(modal), m_kept(owner)
    {
        setObjectName(QLatin1String(kModalKeep));
    }

private:
    KeptWhileBusy m_kept;
};

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// ends a guard: the closes put off meanwhile are carried out from the event
// loop once no handler runs over their windows
void release(std::unique_ptr<QObject> refused, const QList<QPointer<QWidget>>& kept)
{
    refused.reset();
    for (const QPointer<QWidget>& w : kept) {
        if (!w)
            continue;
        const int busy = w->property(kBusyOver).toInt() - 1;
        w->setProperty(kBusyOver, busy > 0 ? QVariant(busy) : QVariant());
        const int asked = w->property(kCloseAsked).toInt();
        if (busy > 0 || asked == 0)
            continue;
        w->setProperty(kCloseAsked, QVariant());
        QWidget* window = w;
        QMetaObject::invokeMethod(
            window, [window, asked] { CloseUnlessBusy(window, asked == 2); }, Qt::QueuedConnection);
    }
}

// a guard that ended inside an event loop of its handler (a dialog that
// hides runs on in its own loop until its exec returns): its windows stay
// kept until the program is back in the loop the handler was called from.
// They are released from there (a poll), and before any close is decided,
// so a close that the handler asks once its dialog's exec has returned is
// carried out at once.
class LaterRelease : public QObject {
public:
    LaterRelease(std::unique_ptr<QObject> refused, QList<QPointer<QWidget>> kept, int level)
        : m_refused(std::move(refused)), m_kept(std::move(kept)), m_level(level)
    {
        pending().append(this);
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [] { settle(); });
        m_poll.start();
        // a handler called before the main loop ran (main(), a constructor)
        // has no loop to come back to: the main loop stands for it, known as
        // the first level's loop that waits for events (the loop of a dialog
        // that has hidden ends without waiting again)
        if (m_level == 0)
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (loopLevel() == 1)
                    m_level = 1;
            });
    }
    ~LaterRelease() override { pending().removeOne(this); }

    // releases the guards whose loop the program is back in
    static void settle()
    {
        const QList<LaterRelease*> due = pending();
        for (LaterRelease* r : due) {
            if (!pending().contains(r) || loopLevel() > r->m_level)
                continue;
            pending().removeOne(r);
            r->m_poll.stop();
            release(std::move(r->m_refused), r->m_kept);
            r->deleteLater();
        }
    }

private:
    static QList<LaterRelease*>& pending()
    {
        static QList<LaterRelease*> list;
        return list;
    }

    std::unique_ptr<QObject> m_refused;
    QList<QPointer<QWidget>> m_kept;
    int m_level;
    QTimer m_poll;
};

} // namespace

// refuses the close of a kept window, however it comes (a close-all, its own
// 退出, its frame's close button), and notes it
class KeptWhileBusy::CloseRefused : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        // this filter may go here with its guard: nothing of it is used after
        LaterRelease::settle();
        auto* w = static_cast<QWidget*>(watched);
        if (!KeptWhileBusy::kept(w))
            return false;
        event->ignore();
        putOffClose(w, false);
        return true;
    }
};

KeptWhileBusy::KeptWhileBusy(QWidget* over) : m_refused(std::make_unique<CloseRefused>()), m_level(loopLevel())
{
    if (!over)
        over = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    for (QWidget* w = over; w; w = w->parentWidget()) {
        w->setProperty(kBusyOver, w->property(kBusyOver).toInt() + 1);
        w->installEventFilter(m_refused.get());
        m_kept << w;
    }
}

KeptWhileBusy::~KeptWhileBusy()
{
    // from the event loop, once the handler has returned
    if (loopLevel() > m_level)
        new LaterRelease(std::move(m_refused), std::move(m_kept), m_level);
    else
        release(std::move(m_refused), m_kept);
}

bool KeptWhileBusy::kept(const QWidget* w) { return w->property(kBusyOver).toInt() > 0; }

bool KeptWhileBusy::closeAsked(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->property(kCloseAsked).toInt() > 0)
            return true;
    return false;
}

void KeepOwnerOfModal(QWidget* w, const QEvent* event)
{
    if (!w->isWindow() || event->spontaneous())
        return;
    QObject* keep = w->findChild<QObject*>(QLatin1String(kModalKeep), Qt::FindDirectChildrenOnly);
    if (event->type() == QEvent::Hide) {
        delete keep;
        return;
    }
    if (event->type() != QEvent::Show || keep || !w->isModal())
        return;
    QWidget* owner = w->parentWidget();
    if (!owner)
        owner = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (owner && owner->window() != w)
        new ModalKeep(w, owner);
}

void CloseChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void CloseUnlessBusy(QWidget* window, bool andDelete)
{
    // a window of the work area goes with its frame
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = sub;
    LaterRelease::settle();
    if (KeptWhileBusy::kept(window)) {
        putOffClose(window, andDelete);
        return;
    }
    if (window->close() && andDelete)
        delete window;
}
