#include "Application.h"

#include "DateBoxKeys.h"

#include "common/UiSeam.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace {
// the button that a key event presses: Return or the keypad's Enter, without
// Shift, Ctrl or Alt, sent to a push or tool button (check boxes and option
// buttons keep Enter for their window)
QAbstractButton* pressedByEnter(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return nullptr;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    if (auto* push = qobject_cast<QPushButton*>(receiver))
        return push;
    return qobject_cast<QToolButton*>(receiver);
}
} // namespace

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
        if (QAbstractButton* button = pressedByEnter(receiver, event)) {
            // once per stroke: a held key does not save twice
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                button->click();
            return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Ui::errorMsg(where(), e);
    } catch (...) {
        Ui::errorMsg(where(), QStringLiteral("未知错误"));
    }
    return false;
}
