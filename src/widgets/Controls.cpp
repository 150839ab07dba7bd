#include "Controls.h"

#include "TabOrder.h"
#include "ThemeImage.h"

#include "common/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <utility>

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent, QSize twips)
{
    QPushButton* b = CommandButton(caption, name, parent);
    // the caption with the style's margins, as the button asks for it
    b->setFixedSize(std::max(TwipsToPixels(twips.width()), b->sizeHint().width()), TwipsToPixels(twips.height()));
    return b;
}

QLabel* NamedLabel(const QString& caption, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLabel* RequiredStar(QWidget* parent, const QString& name)
{
    QLabel* star = NamedLabel(QStringLiteral("*"), name, parent);
    star->setStyleSheet(QStringLiteral("color: red"));
    return star;
}

void MarkRequired(QLabel* caption) { caption->setStyleSheet(QStringLiteral("color: blue")); }

void LockBox(QLineEdit* box)
{
    SetBoxLocked(box, true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

void ShowWhole(QLineEdit* box, const QString& text)
{
    // the box's own limit, kept beside it the first time a text is shown; it
    // holds again once the box holds no more than it (another text set, or
    // the clerk's deletes)
    static const char* const kTypingLimit = "typingLimit";
    QVariant limit = box->property(kTypingLimit);
    if (!limit.isValid()) {
        limit = box->maxLength();
        box->setProperty(kTypingLimit, limit);
        QObject::connect(box, &QLineEdit::textChanged, box, [box, typing = limit.toInt()](const QString& now) {
            if (now.size() <= typing && box->maxLength() != typing)
                box->setMaxLength(typing);
        });
    }
    box->setMaxLength(std::max(limit.toInt(), int(text.size())));
    box->setText(text);
}

namespace {

// Holds a box of several lines to its limit, whatever puts the text there: a
// key, a paste, a drop, an input method's text, an undo or a redo. It keeps the
// text as it stood after each change and finds what a change put there from
// the text itself: what passes the limit is taken off the end of that, just
// before the cursor, so the rest of the text and the cursor after it stay.
// A text the program sets (ShowWhole, setPlainText, clear) is kept whole
// however long, and the clerk's changes go no further than it: a change that
// lengthens a text past the limit is cut to the length the text had. An undo
// or a redo gives back a text the box has held, so a text longer than the limit
// that the box has held since the program set its text is never cut.
class TypingLimit : public QObject {
public:
    TypingLimit(QPlainTextEdit* box, int limit) : QObject(box), m_box(box), m_limit(limit)
    {
        QTextDocument* document = box->document();
        held(document->toRawText());
        connect(document, &QTextDocument::contentsChanged, this, [this] { changed(); });
    }

private:
    void changed()
    {
        QTextDocument* document = m_box->document();
        const QString now = document->toRawText();
        // the program sets a text with the document's undo switched off
        if (!document->isUndoRedoEnabled()) {
            m_longTexts.clear();
            held(now);
            return;
        }
        const qsizetype most = std::max<qsizetype>(m_limit, m_was.size());
        if (now.size() <= most || m_longTexts.contains(now)) {
            held(now);
            return;
        }
        const auto [start, end] = added(now, m_box->textCursor().position());
        qsizetype from = end - std::min(now.size() - most, end - start);
        // a character beyond the Basic Multilingual Plane goes whole
        if (from > start && now.at(from).isLowSurrogate())
            --from;
        QTextCursor cut(document);
        cut.setPosition(int(from));
        cut.setPosition(int(end), QTextCursor::KeepAnchor);
        // undo takes back the change and its cut together; the cut's own
        // change keeps the text it leaves
        cut.joinPreviousEditBlock();
        cut.removeSelectedText();
        cut.endEditBlock();
    }

    // where the text the last change put there stands in `now`: it ends at
    // the cursor when the text after the cursor is as it was, else where the
    // text stops being as it was at both ends
    std::pair<qsizetype, qsizetype> added(const QString& now, qsizetype cursor) const
    {
        const auto samePrefix = [&](qsizetype most) {
            qsizetype n = 0;
            while (n < most && now.at(n) == m_was.at(n))
                ++n;
            return n;
        };
        const qsizetype after = now.size() - cursor;
        qsizetype start = 0;
        qsizetype end = 0;
        if (cursor >= 0 && after >= 0 && after <= m_was.size() &&
            QStringView(now).sliced(cursor) == QStringView(m_was).last(after)) {
            end = cursor;
            start = samePrefix(std::min(cursor, m_was.size() - after));
        } else {
            const qsizetype shorter = std::min(now.size(), m_was.size());
            start = samePrefix(shorter);
            qsizetype same = 0;
            while (same < shorter - start && now.at(now.size() - 1 - same) == m_was.at(m_was.size() - 1 - same))
                ++same;
            end = now.size() - same;
            if (end < now.size() && now.at(end).isLowSurrogate())
                ++end;
        }
        if (start > 0 && start < now.size() && now.at(start).isLowSurrogate())
            --start;
        return {start, end};
    }

    void held(const QString& now)
    {
        m_was = now;
        if (now.size() > m_limit && !m_longTexts.contains(now))
            m_longTexts << now;
    }

    QPlainTextEdit* m_box;
    int m_limit;
    QString m_was;             // the text after the last change
    QStringList m_longTexts;   // the texts past the limit held since the program set one
};

} // namespace

void LimitTyping(QPlainTextEdit* box, int limit) { new TypingLimit(box, limit); }

void ShowWhole(QPlainTextEdit* box, const QString& text) { box->setPlainText(text); }

void OnTextChange(QLineEdit* box, QObject* context, TextChangedBy by, const std::function<void()>& work)
{
    // the text the box held before the change: the clerk's textEdited comes
    // before textChanged, and a character typed over its own selection
    // signals both with the text it was
    auto was = std::make_shared<QString>(box->text());
    const auto signal = by == TextChangedBy::Clerk ? &QLineEdit::textEdited : &QLineEdit::textChanged;
    QObject::connect(box, signal, context, [was, work](const QString& now) {
        if (now != *was)
            work();
    });
    QObject::connect(box, &QLineEdit::textChanged, context, [was](const QString& now) { *was = now; });
}

int WidthFor(const QWidget* box, const QString& sample)
{
    const QFontMetrics metrics = box->fontMetrics();
    // the text, the cursor and the box's inner margins on either side
    const QSize text(metrics.horizontalAdvance(sample) + 2 * 2 + 1, metrics.height());
    int width = text.width();
    if (auto* combo = qobject_cast<const QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        width = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
    } else if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        const QMargins m = line->textMargins();
        width = line->style()
                    ->sizeFromContents(QStyle::CT_LineEdit, &option, text + QSize(m.left() + m.right(), 0), line)
                    .width();
    }
    return width;
}

void WidenFor(QWidget* box, const QString& sample)
{
    box->setMinimumWidth(std::max(box->minimumWidth(), WidthFor(box, sample)));
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

void PickerLook(QAbstractButton* button)
{
    // 300 × 300 twips, a magnifying glass of 15 × 15 pixels on it
    button->setText(QString());
    button->setIcon(ThemeImage(QStringLiteral("edit-find")));
    button->setIconSize(QSize(15, 15));
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false);
    button->setFixedSize(TwipsToPixels(kPickerSide), TwipsToPixels(kPickerSide));
}

void KeepRoomWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}
