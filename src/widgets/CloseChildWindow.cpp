#include "CloseChildWindow.h"

#include <QMdiSubWindow>
#include <QWidget>

void CloseChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}
