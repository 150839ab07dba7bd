/*
 * Limits what goes into a line box that holds a number, in one of two ways. An event filter judges
 * each typed character by the text it would make and swallows what does not fit, while a validator
 * judges the box's whole text. Both ways record the chosen NumberKeys on the box as a dynamic
 * property, which NumberKeysOf reads back.
 */
#include "NumberKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

class NumberKeyFilter : public QObject {
public:
    NumberKeyFilter(QLineEdit* box, NumberKeys keys) : QObject(box), m_box(box), m_keys(keys) {}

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
        const bool selected = m_box->hasSelectedText();
        // With a selection the caret may stand at either end of it, so the start comes from the
        // selection itself.
        const int start = selected ? m_box->selectionStart() : m_box->cursorPosition();
        const int length = selected ? int(m_box->selectedText().size()) : 0;
        // True ends the key press here and the box never inserts the character; false lets it
        // through.
        return !NumberKeyAdmitted(m_box->text(), start, length, typed[0], m_keys);
    }

private:
    QLineEdit* m_box;
    NumberKeys m_keys;
};

} // namespace

bool NumberKeyAdmitted(const QString& text, int start, int length, QChar key, NumberKeys keys)
{
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return true;
    // Typing "." over the ".5" of "12.5" (start 2, length 2) makes "12.", one point, admitted; at
    // the end it makes "12.5.", two, dropped.
    const QString made = text.left(start) + key + text.mid(start + length);
    if (key == QLatin1Char('.'))
        return keys != NumberKeys::Whole && made.count(key) == 1;
    if (key == QLatin1Char('-'))
        return keys == NumberKeys::Signed && start == 0 && made.count(key) == 1;
    return false;
}

namespace {

const char* const kKeysProperty = "numberKeys";

} // namespace

void FilterNumberKeys(QLineEdit* box, NumberKeys keys)
{
    box->installEventFilter(new NumberKeyFilter(box, keys));
    box->setProperty(kKeysProperty, int(keys));
}

void AcceptNumberTextOnly(QLineEdit* box, NumberKeys keys)
{
    // Neither pattern below has a place for "-".
    Q_ASSERT(keys != NumberKeys::Signed);
    const QString pattern = keys == NumberKeys::Whole ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setProperty(kKeysProperty, int(keys));
}

std::optional<NumberKeys> NumberKeysOf(const QLineEdit* box)
{
    const QVariant keys = box->property(kKeysProperty);
    return keys.isValid() ? std::optional<NumberKeys>(NumberKeys(keys.toInt())) : std::nullopt;
}
