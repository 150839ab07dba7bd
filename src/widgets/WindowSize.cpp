/*
 * Sizes, places and keeps in view windows that stand alone or sit in an MDI area. Callers pass the
 * content widget; where its parent is a QMdiSubWindow, the growing, filling, maximising and
 * measuring work goes by that frame. Work that must wait for an event sits in small event filters,
 * each a child of the widget it watches, so it goes with that widget, and each lets the event pass
 * on. The twips rules start from OuterSize and subtract InnerCorner to reach the coordinates
 * controls are placed in.
 */
#include "WindowSize.h"

#include "common/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void GrowWindow(QWidget* w, QSize least)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    // A maximised or minimised frame has its size from that state, so it is left alone.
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
    // What the frame adds around the content, zero when the window is its own frame. A 410x330
    // frame around 400x300 content gives 10x30; a hint of 500x280 then asks for 510x310, and the
    // wanted size becomes 510x330, since neither side ever shrinks here.
    const QSize border = frame->size() - w->size();
    QSize want = frame->size().expandedTo(w->sizeHint() + border);
    if (least.isValid())
        want = want.expandedTo(least + border);
    // The room is applied last, so it wins over both the hint and `least`.
    frame->resize(want.boundedTo(room));
    // The position counts from the area's viewport. The inner max keeps the upper bound at 0 when
    // the frame is still larger than the room, as std::clamp needs bounds in order; the frame then
    // stands at the corner.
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

namespace {

// does its work at the window's first show, then goes
class AtFirstShow : public QObject {
public:
    AtFirstShow(QWidget* w, void (*work)(QWidget*)) : QObject(w), m_work(work) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            m_work(static_cast<QWidget*>(watched));
            // The filter goes at once, because deleteLater only acts back in the event loop and a
            // second show before that would run the work again.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void (*m_work)(QWidget*);
};

void Maximise(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->mdiArea())
        sub->showMaximized();
}

} // namespace

void FillRoomWhenShown(QWidget* w) { w->installEventFilter(new AtFirstShow(w, FillRoom)); }

void MaximiseWhenShown(QWidget* w) { w->installEventFilter(new AtFirstShow(w, Maximise)); }

void CentreOnScreen(QWidget* w)
{
    const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->isVisible() ? owner->screen() : QGuiApplication::primaryScreen();
    // Uses the size at the time of the call, so set the size first. On a free area of 1920x1080 at
    // 0,0, a 400x300 window goes to (959,539) - (199,149) = (760,390).
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());
}

void FixedDialog(QDialog* dialog, QSize size)
{
    // Changing the flags hides a window that already shows, so this belongs before the first show.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The default QSize is invalid and leads to the layout branch, so without a size the dialog
    // must have its layout before the call.
    if (size.isValid())
        dialog->setFixedSize(size);
    else
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    NotMinimised(dialog);
}

namespace {
// the window it stands over is minimised (a dialog goes with its owner), or
// for a window of no owner the main window
bool ownerMinimised(const QWidget* w)
{
    if (const QWidget* owner = w->parentWidget())
        return owner->window()->isMinimized();
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<const QMainWindow*>(top) && top->isMinimized())
            return true;
    return false;
}

class ShownAgain : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && w->windowState().testFlag(Qt::WindowMinimized))
            // once the window manager is done minimising it
            QMetaObject::invokeMethod(
                w,
                [w] {
                    // Checked again because this runs later from the event loop: the window may be
                    // back by then, or its owner minimised too. With `w` as the context, the call
                    // is dropped if the window is destroyed first.
                    if (!w->windowState().testFlag(Qt::WindowMinimized) || ownerMinimised(w))
                        return;
                    // Clears just the minimised bit, so a maximised window comes back maximised.
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->show();
                    w->raise();
                    w->activateWindow();
                },
                Qt::QueuedConnection);
        return false;
    }
};
} // namespace

void NotMinimised(QWidget* window) { window->installEventFilter(new ShownAgain(window)); }

QSize OuterSize(const QWidget* w)
{
    // from the window's own size, so the rules hold also while the frame has
    // yet to take the window's new size
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        return w->size().grownBy(sub->contentsMargins());
    if (w->isWindow())
        return w->size() + w->frameGeometry().size() - w->geometry().size();
    return w->size();
}

QPoint InnerCorner(const QWidget* w)
{
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        return {sub->contentsMargins().left(), sub->contentsMargins().top()};
    if (w->isWindow())
        return w->geometry().topLeft() - w->frameGeometry().topLeft();
    return {};
}

int LeftOfOuterRight(const QWidget* w, int twips)
{
    // The subtraction is done in twips and turned into pixels once. At 15 twips a pixel, an outer
    // width of 410 with a left border of 5 and 2020 twips gives 6150 - 2020 = 4130, so 275 pixels,
    // and x is 270.
    return TwipsToPixels(PixelsToTwips(OuterSize(w).width()) - twips) - InnerCorner(w).x();
}

int AboveOuterBottom(const QWidget* w, int twips)
{
    return TwipsToPixels(PixelsToTwips(OuterSize(w).height()) - twips) - InnerCorner(w).y();
}

namespace {
// Calls `place` while the event is still on its way to the widget, whose geometry is already the
// new one. `place` should not resize or move that same widget, since this would call it again.
class OnPlaced : public QObject {
public:
    OnPlaced(QWidget* w, std::function<void()> place) : QObject(w), m_place(std::move(place)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            m_place();
        return false;
    }

private:
    std::function<void()> m_place;
};
} // namespace

// The filter keeps the callable as long as the widget lives, so whatever it captures by reference
// or pointer must last as long.
void WhenPlaced(QWidget* w, std::function<void()> place) { w->installEventFilter(new OnPlaced(w, std::move(place))); }

void PlaceInTabControl(const QWidget* tabs, QWidget* control, QPoint cornerTwips, QSize size)
{
    if (size.isEmpty() || !control->parentWidget())
        return;
    const QPoint corner(TwipsToPixels(cornerTwips.x()), TwipsToPixels(cornerTwips.y()));
    // `tabs` must be an ancestor of the control's parent for mapFrom. With the page at (4,30) in
    // the tab control, a corner of (10,50) pixels becomes (6,20) on the page.
    control->setGeometry(QRect(control->parentWidget()->mapFrom(tabs, corner), size));
}

// At 15 twips a pixel, 400x300 less 240 and 720 twips gives 384x252. Nothing stops the result at
// zero: taking off more than there is gives a negative size, which PlaceInTabControl passes over
// as empty.
QSize LessTwips(QSize pixels, int widthTwips, int heightTwips)
{
    return {TwipsToPixels(PixelsToTwips(pixels.width()) - widthTwips),
            TwipsToPixels(PixelsToTwips(pixels.height()) - heightTwips)};
}
