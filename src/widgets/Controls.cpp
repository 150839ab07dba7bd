#include "Controls.h"

#include "TabOrder.h"
#include "ThemeImage.h"

#include "common/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <memory>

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
