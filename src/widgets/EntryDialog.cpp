#include "EntryDialog.h"

#include <QKeyEvent>

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    // an open calendar or list is a window of its own and takes its Escape
    // before the dialog would see it
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
