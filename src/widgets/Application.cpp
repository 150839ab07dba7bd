#include "Application.h"

#include "DateBoxKeys.h"

#include "common/UiSeam.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace {
bool isPressKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

// a key event that would press a push or tool button: Return, the keypad's
// Enter or Space, pressed or let go (check boxes and option buttons keep
// Enter for their window)
QAbstractButton* buttonKeyed(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return nullptr;
    if (!isPressKey(static_cast<const QKeyEvent*>(event)))
        return nullptr;
    if (auto* push = qobject_cast<QPushButton*>(receiver))
        return push;
    return qobject_cast<QToolButton*>(receiver);
}

// Return or the keypad's Enter pressed without Shift, Ctrl or Alt
bool isEnterPress(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return event->type() == QEvent::KeyPress && key->key() != Qt::Key_Space &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

bool IsPressable(const QAbstractButton* button)
{
    // a window under a modal box is not active, nor one that has just closed
    return button->isVisible() && button->isEnabled() && button->window()->isActiveWindow();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt's own words of a control (a date box's calendar) in Chinese whatever
    // the machine's locale; our numbers and dates have fixed forms of their own
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallDateBoxKeys(this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // taken before the event (a handler may delete its receiver) without
    // allocating: every event of the program passes here
    const QString name = receiver ? receiver->objectName() : QString();
    const char* className = receiver ? receiver->metaObject()->className() : "";
    const auto where = [&] { return name.isEmpty() ? QString::fromLatin1(className) : name; };
    try {
        if (QAbstractButton* button = buttonKeyed(receiver, event)) {
            // a key that reaches a button the clerk cannot see or use (its
            // window closed or hidden while the program was busy) presses
            // nothing
            if (!IsPressable(button))
                return true;
            if (isEnterPress(event)) {
                // once per stroke: a held key does not save twice
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    button->click();
                return true;
            }
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Ui::errorMsg(where(), e);
    } catch (...) {
        Ui::errorMsg(where(), QStringLiteral("未知错误"));
    }
    return false;
}
