#include "EntryDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// takes back an inline completion's proposal in the focused box: the rest of
// the proposed text, selected after what the clerk typed; true when there
// was one
bool refuseCompletion(QWidget* focus)
{
    auto* edit = qobject_cast<QLineEdit*>(focus);
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        edit = combo->lineEdit();
    if (!edit || !edit->completer() || !edit->hasSelectedText())
        return false;
    const QString typed = edit->completer()->completionPrefix();
    const int start = edit->selectionStart();
    if (typed.isEmpty() || start != typed.size() || start + edit->selectedText().size() != edit->text().size())
        return false;
    edit->del();
    return true;
}
} // namespace

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    // an open calendar, list or completion pop-up is a window of its own and
    // takes its Escape before the dialog would see it
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        refuseCompletion(QApplication::focusWidget());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
