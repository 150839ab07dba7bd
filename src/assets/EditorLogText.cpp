/*
 * Builds the log memo from captions and shown texts, finding a field's text by trying the widget
 * types in turn.
 */
#include "EditorLogText.h"

#include "common/mdlFunction.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString EditorLogText(bool add, const LogPairs& pairs)
{
    return LogMemo(add ? kLogAdd : kLogChange, pairs);
}

QString LogFieldText(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    // The date is formatted by DateText, so the memo does not depend on the box's display format
    // or special value text.
    if (auto* d = qobject_cast<const QDateEdit*>(field))
        return DateText(d->date());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(field))
        return t->toPlainText();
    return {};
}

std::pair<QString, QString> LogPairOf(const QLabel* label, const QWidget* field)
{
    return {label->text(), LogFieldText(field)};
}
