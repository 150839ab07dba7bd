#include "WindowSize.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void GrowWindow(QWidget* w, QSize least)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    if (frame->isMaximized() || frame->isMinimized())
        return;
    QSize room;
    QPoint origin;
    if (sub && sub->mdiArea()) {
        room = sub->mdiArea()->viewport()->size();
    } else if (QScreen* screen = w->screen()) {
        room = screen->availableGeometry().size();
        origin = screen->availableGeometry().topLeft();
    }
    if (!room.isValid() || room.isEmpty())
        return;
    const QSize border = frame->size() - w->size();
    QSize want = frame->size().expandedTo(w->sizeHint() + border);
    if (least.isValid())
        want = want.expandedTo(least + border);
    frame->resize(want.boundedTo(room));
    if (sub)
        sub->move(std::clamp(sub->x(), 0, std::max(0, room.width() - sub->width())),
                  std::clamp(sub->y(), 0, std::max(0, room.height() - sub->height())));
}

void FillRoom(QWidget* w)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub || !sub->mdiArea() || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize room = sub->mdiArea()->viewport()->size();
    if (!room.isEmpty())
        sub->setGeometry(QRect(QPoint(0, 0), room));
}
