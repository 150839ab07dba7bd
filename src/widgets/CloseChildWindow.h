// Closing the windows of the work area, and the rule that keeps a window
// whole under its own message box.
//
// A message box (and a file or print dialog) runs an event loop of its own
// while the handler that asked waits on the stack for the answer. Whatever
// reaches the program meanwhile runs under the box: a close-all from a menu,
// a double-click on the tree, a window's own closing. So no window is
// destroyed while a box runs over it (its parent, or a window holding that
// one): a close-all leaves it alone, and any other close of it (its own
// 退出, its frame's close button) is carried out once the last box over it
// has been answered and the handler that asked has returned.
#pragma once
#include <QList>
#include <QPointer>
#include <memory>

class QWidget;

// Marks the windows a box runs over while it lives: `over` and every widget
// that holds it, up to its top window and that window's owner. With no
// `over`, the widget with the keyboard focus stands for it (a handler of its
// window asks), else the active window.
class KeptWhileAsking {
public:
    explicit KeptWhileAsking(QWidget* over);
    ~KeptWhileAsking();
    KeptWhileAsking(const KeptWhileAsking&) = delete;
    KeptWhileAsking& operator=(const KeptWhileAsking&) = delete;

    // whether a box runs over the widget now
    static bool kept(const QWidget* w);

private:
    class CloseRefused;
    std::unique_ptr<CloseRefused> m_refused;
    QList<QPointer<QWidget>> m_kept;
};

// closes the window with its frame in the work area, so that no empty frame
// is left standing there (the frame goes by its own close); a window outside
// the area closes itself. Under its own box it closes once that is answered.
void CloseChildWindow(QWidget* window);

// closes another window for a close-all: a frame of the work area with its
// window, or a window of its own, deleted at once when it closed and
// `andDelete` asks it; a window under its own box is left alone
void CloseUnlessAsking(QWidget* window, bool andDelete);
