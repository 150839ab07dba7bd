#include "DateBoxKeys.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// the key with Alt alone held (the keypad's key too)
bool isAltWith(const QKeyEvent* key, Qt::Key which)
{
    return key->key() == which && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// F4, or Alt with the down arrow: the keys that open a drop-down in the
// pickers clerks know
bool isCalendarKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) ||
           isAltWith(key, Qt::Key_Down);
}

// the date box whose calendar drop-down holds this widget, if any: the
// drop-down is a pop-up window of the box's own
QDateTimeEdit* calendarOwner(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return nullptr;
    QWidget* window = w->window();
    if (window->windowType() != Qt::Popup || !window->findChild<QCalendarWidget*>())
        return nullptr;
    return qobject_cast<QDateTimeEdit*>(window->parentWidget());
}

class DateBoxKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // the date the box held when its calendar opened, however it opened
            QDateTimeEdit* box = calendarOwner(watched);
            if (box && static_cast<QWidget*>(watched)->isWindow()) {
                m_opened = box;
                m_before = box->dateTime();
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (QDateTimeEdit* owner = calendarOwner(watched)) {
            // Alt with the up arrow closes the calendar, the day chosen in it
            // the box's, as Enter does
            if (isAltWith(key, Qt::Key_Up)) {
                static_cast<QWidget*>(watched)->window()->close();
                return true;
            }
            return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && cancel(owner, watched);
        }
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box)
            return false;
        // Alt with the up arrow closes a drop-down, and a closed box has none
        // open: it changes no date
        if (isAltWith(key, Qt::Key_Up))
            return true;
        if (isCalendarKey(key)) {
            if (box->calendarPopup())
                open(box);
            // a box without a calendar keeps F4 for itself; Alt with the down
            // arrow changes no date
            return box->calendarPopup() || key->key() == Qt::Key_Down;
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return leave(box, key);
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (key->modifiers() & Qt::ShiftModifier)
                return false;
            return step(box, key->key() == Qt::Key_Right);
        default:
            return false;
        }
    }

private:
    // the box opens its calendar on a press of its drop-down button, and has
    // no other way in: the press is made where the button is drawn
    static void open(QDateTimeEdit* box)
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint at =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    }

    // Escape closes the calendar and gives the box back the date it held
    // when the calendar opened: the days stepped through meanwhile are no
    // choice
    bool cancel(QDateTimeEdit* box, QObject* watched)
    {
        if (m_opened == box)
            box->setDateTime(m_before);
        static_cast<QWidget*>(watched)->window()->close();
        return true;
    }

    // the key goes to the box's parent, which hands the focus on along the
    // window's chain from the box (the box itself would step to its next part)
    static bool leave(QDateTimeEdit* box, const QKeyEvent* key)
    {
        QWidget* parent = box->parentWidget();
        if (!parent)
            return false;
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(parent, &copy);
        return true;
    }

    // the next or previous part, selected: the box steps a part on Ctrl with
    // the arrow, and would leave itself past its first or last part
    static bool step(QDateTimeEdit* box, bool forward)
    {
        const int at = box->currentSectionIndex();
        if (forward ? at + 1 >= box->sectionCount() : at <= 0)
            return true;
        QKeyEvent part(QEvent::KeyPress, forward ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &part);
        return true;
    }

    QPointer<QDateTimeEdit> m_opened;
    QDateTime m_before;
};

} // namespace

void InstallDateBoxKeys(QCoreApplication* app) { app->installEventFilter(new DateBoxKeys(app)); }
