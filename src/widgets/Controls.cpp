#include "Controls.h"

#include "TabOrder.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* NamedLabel(const QString& caption, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

void LockBox(QLineEdit* box)
{
    SetBoxLocked(box, true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

void WidenFor(QWidget* box, const QString& sample)
{
    const QFontMetrics metrics = box->fontMetrics();
    // the text, the cursor and the box's inner margins on either side
    const QSize text(metrics.horizontalAdvance(sample) + 2 * 2 + 1, metrics.height());
    int width = text.width();
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        width = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        const QMargins m = line->textMargins();
        width = line->style()
                    ->sizeFromContents(QStyle::CT_LineEdit, &option, text + QSize(m.left() + m.right(), 0), line)
                    .width();
    }
    box->setMinimumWidth(std::max(box->minimumWidth(), width));
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

namespace {

// the key filter of FilterNumberKeys
class NumberKeys : public QObject {
public:
    explicit NumberKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() != 1 || !typed[0].isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;   // an editing key or a shortcut
        const int start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        return !NumberKeyAdmitted(m_box->text(), start, typed[0]);
    }

private:
    QLineEdit* m_box;
};

} // namespace

void FilterNumberKeys(QLineEdit* box) { box->installEventFilter(new NumberKeys(box)); }

bool NumberKeyAdmitted(const QString& text, int caret, QChar key)
{
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return true;
    if (key == QLatin1Char('.'))
        return !text.contains(QLatin1Char('.'));
    if (key == QLatin1Char('-'))
        return caret == 0 && !text.contains(QLatin1Char('-'));
    return false;
}

