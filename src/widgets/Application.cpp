#include "Application.h"

#include "CloseChildWindow.h"
#include "DateBoxKeys.h"

#include "common/UiSeam.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <vector>

namespace {
// the platform's style, with "*" for each character a password box holds
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool isPressKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

// a key or mouse-button event that presses what it reaches, pressed or let
// go: Return, the keypad's Enter or Space, or a mouse button
bool isPressEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return isPressKey(static_cast<const QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
    }
}

bool isKeyEvent(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// Return or the keypad's Enter pressed without Shift, Ctrl or Alt
bool isEnterPress(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return event->type() == QEvent::KeyPress && key->key() != Qt::Key_Space &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The presses being handled, the innermost last: for each, the number of the
// last window shown before it began. Every window is numbered as it shows, so
// the windows a press opens (its question, an edit window) have higher
// numbers than every window that was open when it began.
std::vector<quint64> g_pressesRunning;
quint64 g_windowsShown = 0;
const char* const kShownAs = "larkspanShownAs";

void numberShownWindow(QObject* receiver)
{
    if (!receiver->isWidgetType() || !static_cast<QWidget*>(receiver)->isWindow())
        return;
    receiver->setProperty(kShownAs, ++g_windowsShown);
}

// no press of the window is being handled: none runs, or the window showed
// after the innermost one began
bool windowFree(const QWidget* w)
{
    return g_pressesRunning.empty() || w->window()->property(kShownAs).toULongLong() > g_pressesRunning.back();
}

struct PressRunning {
    PressRunning() { g_pressesRunning.push_back(g_windowsShown); }
    ~PressRunning() { g_pressesRunning.pop_back(); }
    PressRunning(const PressRunning&) = delete;
    PressRunning& operator=(const PressRunning&) = delete;
};

// a push or tool button, or a menu (whose commands a key or a click runs)
QWidget* pressTarget(QObject* receiver)
{
    if (auto* push = qobject_cast<QPushButton*>(receiver))
        return push;
    if (auto* tool = qobject_cast<QToolButton*>(receiver))
        return tool;
    return qobject_cast<QMenu*>(receiver);
}
} // namespace

bool IsPressable(const QAbstractButton* button)
{
    // a window under a modal box is not active, nor one that has just closed
    return button->isVisible() && button->isEnabled() && button->window()->isActiveWindow();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new ProgramStyle(style()));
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
        if (event->type() == QEvent::Show && receiver)
            numberShownWindow(receiver);
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && receiver && receiver->isWidgetType())
            KeepOwnerOfModal(static_cast<QWidget*>(receiver), event);
        QWidget* target = receiver && isPressEvent(event) ? pressTarget(receiver) : nullptr;
        if (!target)
            return QApplication::notify(receiver, event);
        // a press of a window whose own press still runs does nothing
        if (!windowFree(target))
            return true;
        auto* button = qobject_cast<QAbstractButton*>(target);
        if (button && isKeyEvent(event)) {
            // a key that reaches a button the clerk cannot see or use (its
            // window closed or hidden while the program was busy) presses
            // nothing
            if (!IsPressable(button))
                return true;
            if (isEnterPress(event)) {
                // once per stroke: a held key does not save twice
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                    PressRunning running;
                    button->click();
                }
                return true;
            }
        }
        PressRunning running;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Ui::errorMsg(where(), e);
    } catch (...) {
        Ui::errorMsg(where(), QStringLiteral("未知错误"));
    }
    return false;
}
