#include "SaveOnce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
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

SaveOnce::SaveOnce(QAbstractButton* button, Save save, Shown shown)
    : QObject(button), m_save(std::move(save)), m_shown(std::move(shown))
{
    connect(button, &QAbstractButton::clicked, this, &SaveOnce::press);
    // a dialog closes on an Escape that none of its controls took
    if (auto* dialog = qobject_cast<QDialog*>(button->window()))
        dialog->installEventFilter(this);
}

bool SaveOnce::eventFilter(QObject* watched, QEvent* event)
{
    // an open calendar, list or completion pop-up is a window of its own and
    // takes its Escape before the dialog would see it
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        refuseCompletion(QApplication::focusWidget());
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SaveOnce::reset()
{
    m_saved = false;
    m_after.clear();
}

bool SaveOnce::done() const { return m_saved && (!m_shown || m_shown() == m_after); }

void SaveOnce::press()
{
    if (m_running || done())
        return;
    // cleared however the save ends (a failure that escapes it is reported
    // by the application, and the clerk may press again)
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    if (!m_save())
        return;
    m_saved = true;
    if (m_shown)
        m_after = m_shown();
}
