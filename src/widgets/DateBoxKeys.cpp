#include "DateBoxKeys.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>

namespace {

class DateBoxKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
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
};

} // namespace

void InstallDateBoxKeys(QCoreApplication* app) { app->installEventFilter(new DateBoxKeys(app)); }
