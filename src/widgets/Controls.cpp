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
// a text the program shows in a limited box of several lines, not cut
const char* const kShowingWhole = "showingWhole";
} // namespace

void LimitTyping(QPlainTextEdit* box, int limit)
{
    // the last change of the text, as the document tells it before the box
    // tells of the new text: where it was made, what it took away and added
    struct Change {
        int position = 0;
        int removed = 0;
        int added = 0;
    };
    auto last = std::make_shared<Change>();
    QTextDocument* document = box->document();
    QObject::connect(document, &QTextDocument::contentsChange, box, [last](int position, int removed, int added) {
        *last = {position, removed, added};
    });
    QObject::connect(document, &QTextDocument::contentsChanged, box, [box, document, limit, last] {
        const Change change = std::exchange(*last, Change{});
        if (box->property(kShowingWhole).toBool() || change.added <= 0)
            return;
        const int length = int(box->toPlainText().size());
        const int before = length - change.added + change.removed;
        const int most = std::max(limit, before);
        if (length <= most)
            return;
        // what passes the limit is taken off the end of what was added, so
        // the text around it and the cursor after it stay where they were
        const int end = change.position + change.added;
        int from = end - std::min(length - most, change.added);
        if (from > change.position && document->characterAt(from).isLowSurrogate())
            --from;
        QTextCursor cut(document);
        cut.setPosition(from);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.joinPreviousEditBlock();
        cut.removeSelectedText();
        cut.endEditBlock();
    });
}

void ShowWhole(QPlainTextEdit* box, const QString& text)
{
    box->setProperty(kShowingWhole, true);
    box->setPlainText(text);
    box->setProperty(kShowingWhole, QVariant());
}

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
