#include "EditFieldControls.h"

#include "frmQuery2.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "widgets/Controls.h"
#include "widgets/NumberKeys.h"
#include "widgets/UiWidgets.h"
#include "widgets/WidgetHelpers.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>

using Register::EditField;

namespace {

const QString kTimeForm = QStringLiteral("hh:mm:ss");
const QString kDateForm = QStringLiteral("yyyy-MM-dd");

// typing stops at the limit, while a longer text that the program put in
// (names from the picker) stays whole: a typed or pasted text that would
// pass both the limit and the present length is not taken
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* box, int limit) : QObject(box), m_box(box), m_limit(limit) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QString added = key->text();
        if (key->matches(QKeySequence::Paste))
            added = QGuiApplication::clipboard()->text();
        else if (added.isEmpty() || !added.at(0).isPrint())
            return false;
        const qsizetype after = m_box->text().size() - m_box->selectedText().size() + added.size();
        return after > m_limit && after > m_box->text().size();
    }

private:
    QLineEdit* m_box;
    int m_limit;
};

// runs its work each time the watched widget hides, or shows
class EventWatcher : public QObject {
public:
    EventWatcher(QObject* parent, QEvent::Type type, std::function<void()> work)
        : QObject(parent), m_type(type), m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type)
            m_work();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_work;
};

// ---- single-line boxes: text, number, calendar, attachment, amount ----------------

class LineControl : public EditFieldControl {
public:
    LineControl(const Register::Description& d, int index, QWidget* page, int maxLength)
        : EditFieldControl(d, index, Named(new QLineEdit(page), d.fields[index].control))
    {
        if (maxLength > 0)
            edit()->setMaxLength(maxLength);
        // a key that leaves the text as it was changes nothing that follows
        // the box (a proposed amount typed over stays)
        OnTextChange(edit(), this, TextChangedBy::Anyone, [this] { emit changed(); });
    }
    QString text() const override { return edit()->text(); }
    void setText(const QString& text) override
    {
        // the limit is for typing: a stored or picked text is kept whole
        ShowWhole(edit(), text);
        // a text longer than the box shows its beginning
        edit()->setCursorPosition(0);
    }

protected:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(m_box); }
};

// a text box, with the employee picker and a register's own button beside it
class TextControl : public LineControl {
public:
    TextControl(const Register::Description& d, int index, QWidget* page, const EditField::Line& spec)
        : LineControl(d, index, page, spec.keepsPicked ? 0 : spec.maxLength)
    {
        if (spec.keepsPicked && spec.maxLength > 0)
            new TypingLimit(edit(), spec.maxLength);
        if (!spec.picker.isEmpty()) {
            auto* pick = Named(new QToolButton(page), spec.picker);
            PickerLook(pick);
            line()->addWidget(pick);
            connect(pick, &QToolButton::clicked, this, [this, pick] { pickNames(pick); });
        }
        if (!spec.command.isEmpty())
            line()->addWidget(CommandButton(spec.commandCaption, spec.command, page));
    }

private:
    // the chosen names replace the text
    void pickNames(QWidget* button)
    {
        const QString names = frmQuery2::PickNames(m_box->window());
        if (!names.isEmpty()) {
            setText(names);
        } else if (m_d.pickerCancelKeepsFocus) {
            // the focus stays on the picker's button, clicked or pressed
            button->setFocus();
            return;
        }
        m_box->setFocus();
    }
};

class NumberControl : public LineControl {
public:
    NumberControl(const Register::Description& d, int index, QWidget* page, const EditField::Number& spec)
        : LineControl(d, index, page, spec.maxLength)
    {
        if (spec.keys)
            FilterNumberKeys(edit());
    }
};

// the calendar button writes its day into the box
class CalendarControl : public LineControl {
public:
    CalendarControl(const Register::Description& d, int index, QWidget* page, const EditField::Calendar& spec)
        : LineControl(d, index, page, spec.maxLength), m_calendar(Named(new QDateEdit(page), spec.button))
    {
        m_calendar->setCalendarPopup(true);
        m_calendar->setDisplayFormat(kDateForm);
        // 300 twips wide: little more than its drop-down button shows, and no
        // sliver of its date: the day is the box's, not the button's
        m_calendar->setFixedWidth(TwipsToPixels(300));
        m_calendar->setStyleSheet(QStringLiteral("QDateEdit { color: transparent; selection-color: transparent; "
                                                 "selection-background-color: transparent; }"));
        m_calendar->setDate(Today());
        line()->addWidget(m_calendar);
        const auto write = [this](const QDate& day) { setText(DateText(day.isValid() ? day : m_calendar->date())); };
        QCalendarWidget* month = m_calendar->calendarWidget();
        if (!spec.onClose) {
            connect(month, &QCalendarWidget::clicked, this, write);
            connect(month, &QCalendarWidget::activated, this, write);
            return;
        }
        // the drop-down's own window: each time it hides, the calendar's day
        // (the one picked, or the one it held) goes into the box
        month->window()->installEventFilter(new EventWatcher(m_calendar, QEvent::Hide, [write] { write(QDate()); }));
    }
    void load(bool adding) override
    {
        LineControl::load(adding);
        m_calendar->setDate(Today());
    }

private:
    QDateEdit* m_calendar;
};

// the path box: 浏览 (the open-file dialog), 打开文件 (the file with its
// program, the clerk going on at once; "没有关联程序" whenever the opener
// ends having opened nothing) and 打开目录
// (the folder part of the path); a file or folder that is not there is named
// in a message instead
class AttachmentControl : public LineControl {
public:
    AttachmentControl(const Register::Description& d, int index, QWidget* page, const EditField::Attachment& spec)
        : LineControl(d, index, page, 0)
    {
        auto* browse = Named(new QToolButton(page), spec.browse);
        browse->setText(QStringLiteral("浏览"));
        auto* cmdFile = CommandButton(QStringLiteral("打开文件"), QStringLiteral("cmdFile"), page);
        auto* cmdDir = CommandButton(QStringLiteral("打开目录"), QStringLiteral("cmdDir"), page);
        for (QWidget* b : {static_cast<QWidget*>(browse), static_cast<QWidget*>(cmdFile), static_cast<QWidget*>(cmdDir)})
            line()->addWidget(b);
        connect(browse, &QToolButton::clicked, this, &AttachmentControl::browse);
        connect(cmdFile, &QPushButton::clicked, this, &AttachmentControl::openFile);
        connect(cmdDir, &QPushButton::clicked, this, &AttachmentControl::openFolder);
    }

private:
    enum class Item { File, Folder };

    void browse()
    {
        Ui::FileDialogSpec spec;
        spec.title = QStringLiteral("选择文件");
        spec.filter = QStringLiteral("所有文件 (*)");
        const QString path = Ui::backend().openFileName(m_box->window(), spec);
        if (!path.trimmed().isEmpty())
            setText(path);
    }
    void openFile()
    {
        const QString path = text();
        if (path.isEmpty() || !present(path, Item::File))
            return;
        Ui::openOrSayNoProgram(path, m_box->window());
    }
    void openFolder()
    {
        const QString folder = GetPath(text().trimmed());
        if (!folder.isEmpty() && present(folder, Item::Folder))
            Ui::backend().openWithAssociatedProgram(folder);
    }
    // whether the file or folder is there; a missing one is named to the
    // clerk, and nothing is opened
    bool present(const QString& path, Item item) const
    {
        const QFileInfo info(path);
        if (item == Item::File ? info.isFile() : info.isDir())
            return true;
        Ui::msg((item == Item::File ? QStringLiteral("文件不存在:") : QStringLiteral("目录不存在:")) + path,
                Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), m_box->window());
        return false;
    }
};

// shown, never typed into
class AmountControl : public LineControl {
public:
    AmountControl(const Register::Description& d, int index, QWidget* page) : LineControl(d, index, page, 0)
    {
        edit()->setReadOnly(true);
    }
};

// ---- combos and memos ------------------------------------------------------------

class ComboControl : public EditFieldControl {
public:
    ComboControl(const Register::Description& d, int index, QWidget* page, const EditField::Combo& spec)
        : EditFieldControl(d, index, Named(new QComboBox(page), d.fields[index].control)), m_spec(spec)
    {
        SetComboEditable(edit(), !spec.choiceOnly);
        edit()->setInsertPolicy(QComboBox::NoInsert);
        // a long stored value widens the drop-down, not the box and its column
        edit()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(edit(), &QComboBox::currentTextChanged, this, &EditFieldControl::changed);
    }
    QString text() const override { return edit()->currentText(); }
    // an editable combo takes any text; a drop-down list shows nothing for
    // no text, and a text that none of its items holds joins them
    void setText(const QString& text) override
    {
        if (edit()->isEditable()) {
            ShowComboText(edit(), text);
            // a text longer than the box shows its beginning
            edit()->lineEdit()->setCursorPosition(0);
            return;
        }
        int at = text.isEmpty() ? -1 : edit()->findText(text);
        if (at < 0 && !text.isEmpty()) {
            edit()->addItem(text);
            at = edit()->count() - 1;
        }
        edit()->setCurrentIndex(at);
    }
    void load(bool adding) override
    {
        // a drop-down list opens on its first item
        FillValues(edit(), m_d, m_spec.list, m_field.column, m_spec.items, m_spec.choiceOnly);
        EditFieldControl::load(adding);
    }

private:
    QComboBox* edit() const { return static_cast<QComboBox*>(m_box); }
    const EditField::Combo& m_spec;
};

class MemoControl : public EditFieldControl {
public:
    MemoControl(const Register::Description& d, int index, QWidget* page)
        : EditFieldControl(d, index, Named(new QPlainTextEdit(page), d.fields[index].control))
    {
        edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit()->setTabChangesFocus(true);
        connect(edit(), &QPlainTextEdit::textChanged, this, &EditFieldControl::changed);
    }
    QString text() const override { return edit()->toPlainText(); }
    void setText(const QString& text) override { edit()->setPlainText(text); }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(m_box); }
};

// ---- dates and times ---------------------------------------------------------------------

class PickerControl : public EditFieldControl {
public:
    using EditFieldControl::EditFieldControl;
    // a new record's picker starts at the present minute: a time typed as
    // hours and minutes keeps no seconds of the clock
    void load(bool adding) override
    {
        if (adding)
            preset();
        EditFieldControl::load(adding);
    }
    void preset() override
    {
        const QDateTime now = Now();
        setText(DateTimeText(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()))));
    }
};

// a date (and time): the picker at its least date shows nothing: no date
// (Null); the time picker takes a time while the date picker holds a day
class DateControl : public PickerControl {
public:
    DateControl(const Register::Description& d, int index, QWidget* page, const QString& timePicker)
        : PickerControl(d, index, Named(new QDateEdit(page), d.fields[index].control))
    {
        edit()->setDisplayFormat(kDateForm);
        edit()->setCalendarPopup(true);
        edit()->setSpecialValueText(QStringLiteral(" "));
        edit()->setDate(edit()->minimumDate());
        // blank, its calendar opens at the present month, not at the least date
        QCalendarWidget* month = edit()->calendarWidget();
        month->installEventFilter(new EventWatcher(month, QEvent::Show, [this, month] {
            if (edit()->date() == edit()->minimumDate())
                month->setCurrentPage(Now().date().year(), Now().date().month());
        }));
        if (!timePicker.isEmpty()) {
            m_time = Named(new QTimeEdit(page), timePicker);
            m_time->setDisplayFormat(kTimeForm);
            m_time->setEnabled(false);
            line()->addWidget(m_time);
            connect(m_time, &QTimeEdit::timeChanged, this, &EditFieldControl::changed);
            connect(edit(), &QDateEdit::dateChanged, m_time,
                    [this](const QDate& date) { m_time->setEnabled(date != edit()->minimumDate()); });
        }
        connect(edit(), &QDateEdit::dateChanged, this, &EditFieldControl::changed);
    }
    QString text() const override
    {
        if (edit()->date() == edit()->minimumDate())
            return {};
        return m_time ? DateTimeText(QDateTime(edit()->date(), m_time->time())) : DateText(edit()->date());
    }
    // no date empties the picker; a stored date that cannot be read leaves
    // it as it is
    void setText(const QString& text) override
    {
        if (text.trimmed().isEmpty()) {
            edit()->setDate(edit()->minimumDate());
            return;
        }
        QDateTime t = ParseDateTime(text);
        if (!t.isValid())
            t = ParseDate(text.trimmed()).startOfDay();
        if (!t.isValid())
            return;
        edit()->setDate(t.date());
        if (m_time)
            m_time->setTime(t.time());
    }

private:
    QDateEdit* edit() const { return static_cast<QDateEdit*>(m_box); }
    QTimeEdit* m_time = nullptr;
};

// a time of day: the picker alone, always holding a time (a new record's
// the present minute). A stored record without one shows it blank, at the
// picker's least time, and keeps none until a time is picked.
class TimeControl : public PickerControl {
public:
    TimeControl(const Register::Description& d, int index, QWidget* page)
        : PickerControl(d, index, Named(new QTimeEdit(page), d.fields[index].control))
    {
        edit()->setDisplayFormat(kTimeForm);
        connect(edit(), &QTimeEdit::timeChanged, this, [this] {
            if (!m_setting)
                setNone(false);
            emit changed();
        });
    }
    QString text() const override { return m_none ? QString() : edit()->time().toString(kTimeForm); }
    // no time empties the picker; a time (or a date-time's) sets it, a text
    // that holds none leaves it as it is
    void setText(const QString& text) override
    {
        const QTime t = Register::TimeOfDay(text);
        if (!text.trimmed().isEmpty() && !t.isValid())
            return;
        m_setting = true;
        setNone(!t.isValid());
        edit()->setTime(t.isValid() ? t : edit()->minimumTime());
        m_setting = false;
    }

private:
    QTimeEdit* edit() const { return static_cast<QTimeEdit*>(m_box); }
    void setNone(bool none)
    {
        m_none = none;
        edit()->setSpecialValueText(none ? QStringLiteral(" ") : QString());
    }
    bool m_none = false;
    bool m_setting = false;
};

// a company's full name: an insurer's branch
const QString kLongName = QStringLiteral("中国人民财产保险股份有限公司深圳市分公司");

} // namespace

EditFieldControl::EditFieldControl(const Register::Description& d, int index, QWidget* box)
    : QObject(box), m_d(d), m_field(d.fields.at(index)), m_box(box)
{
}

EditFieldControl* EditFieldControl::make(const Register::Description& d, int index, QWidget* page)
{
    const EditField& f = d.fields.at(index);
    using Form = EditField::Form;
    switch (f.form()) {
    case Form::Line: return new TextControl(d, index, page, *f.as<EditField::Line>());
    case Form::Combo: return new ComboControl(d, index, page, *f.as<EditField::Combo>());
    case Form::Memo: return new MemoControl(d, index, page);
    case Form::Date: return new DateControl(d, index, page, QString());
    case Form::DateTime: return new DateControl(d, index, page, f.as<EditField::DateTime>()->time);
    case Form::Time: return new TimeControl(d, index, page);
    case Form::Number: return new NumberControl(d, index, page, *f.as<EditField::Number>());
    case Form::Calendar: return new CalendarControl(d, index, page, *f.as<EditField::Calendar>());
    case Form::Attachment: return new AttachmentControl(d, index, page, *f.as<EditField::Attachment>());
    case Form::Amount: return new AmountControl(d, index, page);
    }
    return nullptr;
}

void EditFieldControl::load(bool adding)
{
    // a new record's box with a text of its own ("0", "保管")
    if (adding && !m_field.initial.isEmpty())
        setText(m_field.initial());
}

QHBoxLayout* EditFieldControl::line()
{
    if (!m_row) {
        m_row = new QWidget(m_box->parentWidget());
        auto* line = new QHBoxLayout(m_row);
        line->setContentsMargins(0, 0, 0, 0);
        m_box->setParent(m_row);
        line->addWidget(m_box, 1);
    }
    return static_cast<QHBoxLayout*>(m_row->layout());
}

void FillValues(QComboBox* box, const Register::Description& d, Register::Values source, const QString& column,
                const QStringList& items, bool firstChosen)
{
    if (const std::optional<Register::ValuesStatement> s = Register::ValuesOf(d, source, column))
        LoadComboBox(s->sql, {}, box, s->column);
    if (items.isEmpty())
        return;
    box->addItems(items);
    box->setCurrentIndex(firstChosen ? 0 : -1);
}

EditFieldForm::EditFieldForm(const Register::Description& d, QWidget* page) : QObject(page), m_d(d), m_page(page)
{
    for (int i = 0; i < m_d.fields.size(); ++i)
        m_fields << EditFieldControl::make(m_d, i, page);
    // an amount box or a proposed box takes the product whenever a factor
    // changes
    for (int i = 0; i < m_d.fields.size(); ++i) {
        const EditField& f = m_d.fields[i];
        const Register::Product product = f.isComputed() ? f.as<EditField::Amount>()->of
                                          : f.as<EditField::Number>() ? f.as<EditField::Number>()->proposed
                                                                      : Register::Product();
        if (product.isEmpty())
            continue;
        for (const QString& column : product.columns())
            if (EditFieldControl* factor = m_fields.value(Register::FieldIndex(m_d, column)))
                connect(factor, &EditFieldControl::changed, this, [this, i] { followProduct(i); });
    }
}

int EditFieldForm::layOut(QGridLayout* grid)
{
    return layOut(grid, m_d.editSize.isEmpty() && !m_d.boxWidths ? BoxWidths::Shared : BoxWidths::Designed);
}

int EditFieldForm::layOut(QGridLayout* grid, BoxWidths widths)
{
    int row = 0;
    int column = 0;
    // the boxes of both columns as wide as each other, wide enough for an
    // 18-digit number or a company's full name in a drop-down box, in the
    // page's font; in a window of a designed size each box has its own
    // width (setDesignedWidth)
    const bool designed = widths == BoxWidths::Designed;
    QComboBox probe(m_page);
    SetComboEditable(&probe);
    const int boxWidth = std::max(TwipsToPixels(3000), WidthFor(&probe, kLongName));
    for (int i : Register::LayoutOrder(m_d)) {
        const EditField& f = m_d.fields[i];
        if (f.wide && column > 0) {
            ++row;
            column = 0;
        }
        QWidget* box = m_fields[i]->row();
        if (designed)
            m_fields[i]->setDesignedWidth();
        else if (!f.wide)
            box->setMinimumWidth(boxWidth);
        auto* caption = new QLabel(f.label, m_page);
        caption->setObjectName(m_d.labels.value(i));
        // the caption of a required field is blue (a plain one stays plain)
        if (f.markedRequired())
            MarkRequired(caption);
        const bool memo = f.form() == EditField::Form::Memo;
        grid->addWidget(caption, row, column, memo ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row, column + 1, 1, f.wide ? 4 : 1, designed ? Qt::AlignLeft : Qt::Alignment());
        if (f.markedRequired()) {
            const auto marked = std::count_if(m_d.fields.begin(), m_d.fields.begin() + i,
                                              [](const EditField& g) { return g.markedRequired(); });
            grid->addWidget(RequiredStar(m_page, m_d.stars.value(marked)), row, f.wide ? 5 : column + 2);
        }
        if (f.wide || column > 0) {
            ++row;
            column = 0;
        } else {
            column = 3;
        }
    }
    const int after = column > 0 ? row + 1 : row;
    if (designed) {
        // the boxes keep their widths: the room left over lies right of
        // them (and of what a window puts beside the rows) and below them
        grid->setColumnStretch(7, 1);
        grid->setRowStretch(after, 1);
    } else {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
    }
    return after;
}

void EditFieldControl::setDesignedWidth()
{
    // a box 3000 twips wide, one with a small button right against it 2700;
    // a line across both columns 7935, with its button 7620; the remark
    // 7935 × 2550, lower where the page has less room
    const bool beside = m_row != nullptr;
    if (beside)
        line()->setSpacing(0);
    if (m_field.form() == EditField::Form::Memo) {
        m_box->setFixedWidth(TwipsToPixels(kDesignedWideWidth));
        m_box->setMaximumHeight(TwipsToPixels(kDesignedMemoHeight));
        m_box->setMinimumHeight(0);
        m_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        return;
    }
    const int width = m_field.wide ? (beside ? kDesignedWideBesideWidth : kDesignedWideWidth)
                                   : (beside ? kDesignedBesideWidth : kDesignedBoxWidth);
    m_box->setFixedWidth(TwipsToPixels(width));
}

void EditFieldForm::load(bool adding)
{
    // the lists, a new record's first texts (its dates at the present time)
    for (EditFieldControl* f : m_fields)
        f->load(adding);
    for (int i = 0; i < m_d.fields.size(); ++i)
        if (m_d.fields[i].isComputed())
            followProduct(i);
}

void EditFieldForm::preset()
{
    for (EditFieldControl* f : m_fields)
        f->preset();
}

int EditFieldForm::field(const QString& name) const
{
    const int i = Register::FieldIndex(m_d, name);
    Q_ASSERT_X(i >= 0, "EditFieldForm", qPrintable(m_d.table + QStringLiteral(" names no field ") + name));
    return i;
}

QStringList EditFieldForm::values() const
{
    QStringList out;
    for (const EditFieldControl* f : m_fields)
        out << f->text();
    return out;
}

QString EditFieldForm::text(int field) const
{
    const EditFieldControl* f = m_fields.value(field);
    return f ? f->text() : QString();
}

void EditFieldForm::setText(int field, const QString& text)
{
    if (EditFieldControl* f = m_fields.value(field))
        f->setText(text);
}

QWidget* EditFieldForm::control(int field) const
{
    const EditFieldControl* f = m_fields.value(field);
    return f ? f->box() : nullptr;
}

void EditFieldForm::follow(QTableView* grid, const GridModel* records)
{
    m_grid = grid;
    m_records = records;
    // a click on a row (the current one too) shows it again
    OnItemChosen(grid, [this](const QModelIndex&) { showCurrent(); }, ChosenBy::CurrentRow);
}

void EditFieldForm::showCurrent()
{
    const int row = m_grid->currentIndex().row();
    if (m_records->recordId(row).isEmpty())
        return;
    for (int i = 0; i < m_d.fields.size(); ++i)
        setText(i, m_records->text(row, m_records->dataColumn(Register::ColumnIndex(m_d, m_d.fields[i].column))));
}

void EditFieldForm::followProduct(int field) { setText(field, Register::ProductText(m_d, field, values())); }
