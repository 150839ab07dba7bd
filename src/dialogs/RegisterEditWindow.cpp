#include "RegisterEditWindow.h"
#include "RegisterErrors.h"

#include "PendingPicture.h"
#include "frmScan.h"
#include "frmQuery2.h"

#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "widgets/Controls.h"
#include "widgets/NumberKeys.h"
#include "widgets/TabOrder.h"
#include "widgets/WidgetHelpers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimeEdit>
#include <QToolButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using Register::EditField;

namespace {

bool isMoment(const EditField& f) { return f.kind == Register::Kind::Date || f.kind == Register::Kind::DateTime; }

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

void limitTyping(QLineEdit* box, int limit)
{
    if (limit > 0)
        new TypingLimit(box, limit);
}

QWidget* makeControl(const EditField& f, QWidget* parent)
{
    QWidget* w = nullptr;
    if (f.kind == Register::Kind::Time) {
        auto* time = new QTimeEdit(parent);
        time->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        time->setObjectName(f.control);
        return time;
    }
    if (isMoment(f)) {
        // the picker at its least date shows nothing: no date (Null)
        auto* day = new QDateEdit(parent);
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        day->setCalendarPopup(true);
        day->setSpecialValueText(QStringLiteral(" "));
        day->setDate(day->minimumDate());
        day->setObjectName(f.control);
        return day;
    }
    switch (f.type) {
    case EditField::Control::Line: {
        auto* box = new QLineEdit(parent);
        if (f.keptWhole)
            limitTyping(box, f.maxLength);
        else if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        box->setReadOnly(f.isComputed());
        if (f.numberBox)
            FilterNumberKeys(box);
        w = box;
        break;
    }
    case EditField::Control::Combo: {
        auto* box = new QComboBox(parent);
        box->setEditable(!f.choiceOnly);
        box->setInsertPolicy(QComboBox::NoInsert);
        // a long stored value widens the drop-down, not the box and its column
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w = box;
        break;
    }
    case EditField::Control::Memo: {
        auto* box = new QPlainTextEdit(parent);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setTabChangesFocus(true);
        w = box;
        break;
    }
    }
    w->setObjectName(f.control);
    return w;
}

// runs its work each time the watched widget hides
class HideWatcher : public QObject {
public:
    HideWatcher(QObject* parent, std::function<void()> work) : QObject(parent), m_work(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_work();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};
// an editable combo takes any text; a drop-down list shows nothing for no
// text, and a text that none of its items holds joins them
void setComboText(QComboBox* box, const QString& text)
{
    if (box->isEditable()) {
        box->setEditText(text);
        // a text longer than the box shows its beginning
        box->lineEdit()->setCursorPosition(0);
        return;
    }
    int at = text.isEmpty() ? -1 : box->findText(text);
    if (at < 0 && !text.isEmpty()) {
        box->addItem(text);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

// Tab visits the named controls first, in the given order, a field's box
// with the controls of its line beside it; the rest follow in the rows' order
// (the tab bar, walked before its page's boxes, last)
void orderTabs(QWidget* window, const QWidget* page, const QStringList& names)
{
    if (names.isEmpty())
        return;
    QList<QWidget*> walk = TabOrderOf(window);
    const auto first = std::find_if(walk.begin(), walk.end(), [&](const QWidget* w) { return names.contains(w->objectName()); });
    std::rotate(walk.begin(), first, walk.end());
    QList<QWidget*> order;
    for (const QString& name : names) {
        for (QWidget* w : walk) {
            if (w->objectName() != name || order.contains(w))
                continue;
            const QWidget* line = w->parentWidget();
            if (!line || line->parentWidget() != page) {
                order << w;
                continue;
            }
            for (QWidget* beside : walk)
                if (beside->parentWidget() == line && (beside == w || !names.contains(beside->objectName())) &&
                    !order.contains(beside))
                    order << beside;
        }
    }
    for (QWidget* w : walk)
        if (!order.contains(w))
            order << w;
    for (QWidget*& w : order)
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            w = tabs->tabBar();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QLabel* redStar(QWidget* parent)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    star->setStyleSheet(QStringLiteral("color: red"));
    return star;
}

} // namespace

RegisterEditWindow::RegisterEditWindow(const Register::Description& description, QWidget* parent)
    : QDialog(parent), m_d(description)
{
    setWindowTitle(m_d.editCaption.isEmpty() ? m_d.caption : m_d.editCaption);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    SSTab1->addTab(page, m_d.editTab);

    for (const EditField& f : m_d.fields) {
        m_controls << makeControl(f, page);
        QTimeEdit* time = nullptr;
        if (f.kind == Register::Kind::DateTime) {
            time = new QTimeEdit(page);
            time->setObjectName(f.timeControl);
            time->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        }
        m_times << time;
        QCheckBox* set = nullptr;
        if (isMoment(f)) {
            // checked while the field holds a date; picking a date checks it,
            // unchecking it empties the field
            set = new QCheckBox(page);
            set->setObjectName(QStringLiteral("chk") + f.control);
            auto* day = static_cast<QDateEdit*>(m_controls.last());
            connect(day, &QDateEdit::dateChanged, set, [set, day, time](const QDate& d) {
                const bool has = d != day->minimumDate();
                set->setChecked(has);
                if (time)
                    time->setEnabled(has);
            });
            connect(set, &QCheckBox::toggled, day, [day](bool on) {
                if (!on)
                    day->setDate(day->minimumDate());
                else if (day->date() == day->minimumDate())
                    day->setDate(Now().date());
            });
            if (time)
                time->setEnabled(false);
        } else if (f.kind == Register::Kind::Time) {
            // checked while the field holds a time; unchecked, the picker
            // rests and the field holds none
            set = new QCheckBox(page);
            set->setObjectName(QStringLiteral("chk") + f.control);
            QWidget* picker = m_controls.last();
            connect(set, &QCheckBox::toggled, picker, &QWidget::setEnabled);
            picker->setEnabled(false);
        }
        m_checks << set;
        m_calendars << nullptr;
    }

    // label, box (with its time picker or its picker button) and the red star
    // of a required field; two fields a row, a wide one across both
    auto* grid = new QGridLayout(page);
    int row = 0;
    int column = 0;
    QList<int> order = m_d.layout;
    for (int i = 0; i < m_d.fields.size(); ++i)
        if (!order.contains(i))
            order << i;
    for (int i : order) {
        const EditField& f = m_d.fields[i];
        if (f.wide && column > 0) {
            ++row;
            column = 0;
        }
        QWidget* box = m_controls[i];
        if (m_checks[i] || !f.picker.isEmpty() || !f.browse.isEmpty() || !f.command.isEmpty() ||
            !f.calendar.isEmpty()) {
            auto* pair = new QWidget(page);
            auto* line = new QHBoxLayout(pair);
            line->setContentsMargins(0, 0, 0, 0);
            if (m_checks[i]) {
                m_checks[i]->setParent(pair);
                line->addWidget(m_checks[i]);
            }
            box->setParent(pair);
            line->addWidget(box, 1);
            if (m_times[i]) {
                m_times[i]->setParent(pair);
                line->addWidget(m_times[i]);
            } else if (!f.picker.isEmpty()) {
                auto* pick = new QToolButton(pair);
                pick->setObjectName(f.picker);
                pick->setText(QStringLiteral("..."));
                line->addWidget(pick);
                connect(pick, &QToolButton::clicked, this, [this, i] { pickEmployees(i); });
            }
            if (!f.browse.isEmpty())
                addAttachmentButtons(i, line);
            if (!f.calendar.isEmpty())
                addCalendar(i, line);
            // a register's own button beside the box
            if (!f.command.isEmpty())
                line->addWidget(CommandButton(f.commandCaption, f.command, pair));
            box = pair;
        }
        // the boxes of both columns as wide as each other, wide enough for a
        // long name or an 18-digit number
        if (!f.wide)
            box->setMinimumWidth(TwipsToPixels(3000));
        auto* caption = new QLabel(f.label, page);
        // the caption of a required field is blue (a plain one stays plain)
        if (f.markedRequired())
            caption->setStyleSheet(QStringLiteral("color: blue"));
        grid->addWidget(caption, row, column, f.type == EditField::Control::Memo ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row, column + 1, 1, f.wide ? 4 : 1);
        if (f.markedRequired())
            grid->addWidget(redStar(page), row, f.wide ? 5 : column + 2);
        if (f.wide || column > 0) {
            ++row;
            column = 0;
        } else {
            column = 3;
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // the pictures: on a page of their own, a tab of SSTab2 each with the
    // buttons under them, or in a row below the fields with the buttons
    // beside the box; the buttons act on the picture shown
    if (!m_d.pictures.isEmpty()) {
        QString select, save;
        for (const Register::PictureButton& b : m_d.pictureButtons) {
            if (b.act == Register::PictureButton::Select)
                select = b.name;
            else if (b.act == Register::PictureButton::Save)
                save = b.name;
        }
        const auto picture = [&](const Register::PictureField& p, QWidget* parent) {
            auto* field = new PendingPicture({p.box, select, {}, {}, save, {}, false}, parent,
                                             PendingPicture::Buttons::Elsewhere);
            m_pictures << field;
            return field;
        };
        if (!m_d.picturesTab.isEmpty()) {
            auto* pictures = new QWidget;
            SSTab1->addTab(pictures, m_d.picturesTab);
            SSTab2 = new QTabWidget(pictures);
            SSTab2->setObjectName(QStringLiteral("SSTab2"));
            for (const Register::PictureField& p : m_d.pictures)
                SSTab2->addTab(picture(p, nullptr), p.caption);
            auto* v = new QVBoxLayout(pictures);
            v->addWidget(SSTab2, 1);
            QHBoxLayout* buttons = ButtonRow({});
            for (QPushButton* b : pictureButtons(pictures))
                buttons->addWidget(b);
            v->addLayout(buttons);
        } else {
            if (column > 0)
                ++row;
            for (const Register::PictureField& p : m_d.pictures) {
                auto* area = new QWidget(page);
                auto* line = new QHBoxLayout(area);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(picture(p, area), 1);
                if (m_pictures.size() == 1) {
                    auto* buttons = new QVBoxLayout;
                    for (QPushButton* b : pictureButtons(area))
                        buttons->addWidget(b);
                    buttons->addStretch(1);
                    line->addLayout(buttons);
                }
                grid->addWidget(new QLabel(p.caption, page), row, 0, Qt::AlignTop);
                grid->addWidget(area, row, 1, 1, 4);
                grid->setRowStretch(row, 1);
                ++row;
            }
        }
    }

    cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    buttonRow = ButtonRow({cmdSave, cmdCancel});
    layout->insertLayout(m_d.buttonsAbove ? 0 : 1, buttonRow);
    connect(cmdSave, &QPushButton::clicked, this, &RegisterEditWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectAmounts();
    // at least as wide as the register windows' frame, its two columns
    // sharing the room
    setMinimumWidth(TwipsToPixels(10815));
}

bool RegisterEditWindow::Form_Load()
{
    if (Level < 2)
        cmdSave->hide();
    // the date pickers of a new record start at today and the present time;
    // a stored record shows its own, no date where it holds none
    if (bAddMode) {
        const QDateTime now = Now();
        for (int i = 0; i < m_d.fields.size(); ++i)
            if (m_checks[i])
                setText(i, DateTimeText(now));
    }
    for (int i = 0; i < m_d.fields.size(); ++i) {
        const EditField& f = m_d.fields[i];
        auto* combo = qobject_cast<QComboBox*>(m_controls[i]);
        if (!combo)
            continue;
        switch (f.list) {
        case EditField::List::Fixed:
            combo->addItems(f.items);
            // a drop-down list opens on its first item
            combo->setCurrentIndex(f.choiceOnly ? 0 : -1);
            if (!f.choiceOnly)
                combo->setEditText(QString());
            break;
        case EditField::List::Grouped:
            LoadComboBox(Register::StoredValuesSql(m_d, f.column), {}, combo, f.column);
            break;
        case EditField::List::Departments:
            LoadComboBox(Register::kDepartmentNamesSql, {}, combo, QStringLiteral("Name"));
            break;
        case EditField::List::Sorted:
            LoadComboBox(Register::SortedValuesSql(m_d, f.column), {}, combo, f.column);
            break;
        case EditField::List::Keys:
            LoadComboBox(Register::KeyValuesSql(m_d), {}, combo, m_d.keyList.column);
            break;
        case EditField::List::None: break;
        }
    }
    // a new record's boxes with a text of their own ("0", "保管"); every
    // calendar button starts at today
    for (int i = 0; i < m_d.fields.size(); ++i) {
        if (bAddMode && !m_d.fields[i].initial.isEmpty())
            setText(i, m_d.fields[i].initial());
        if (QDateEdit* calendar = m_calendars.value(i))
            calendar->setDate(Today());
    }
    refreshAmounts();
    m_loaded = true;
    // Tab walks the rows as laid out (a register's own buttons included), and
    // the window opens in its first box
    ArrangeTabOrder(this);
    orderTabs(this, SSTab1->widget(0), m_d.tabOrder);
    FocusFirstBox(this);
    if (bAddMode)
        return true;
    try {
        const std::optional<QStringList> record = Register::LoadRecord(m_d, ID);
        if (!record)
            throw DbError(Register::kRecordGone);
        for (int i = 0; i < record->size(); ++i)
            setText(i, record->at(i));
        if (!m_pictures.isEmpty()) {
            const std::optional<QList<QByteArray>> stored = Register::LoadPictures(m_d, ID);
            if (!stored)
                throw DbError(Register::kRecordGone);
            for (int i = 0; i < m_pictures.size(); ++i)
                m_pictures[i]->reset(stored->value(i));
        }
    } catch (const std::exception& e) {
        m_loaded = false;
        cmdSave->hide();
        RegisterUi::errorMsg(m_d, QStringLiteral("Form_Load"), e, this);
    }
    return m_loaded;
}

QString RegisterEditWindow::text(int field) const
{
    QWidget* w = m_controls.value(field);
    if (auto* time = qobject_cast<QTimeEdit*>(w)) {
        const bool holds = static_cast<QCheckBox*>(m_checks[field])->isChecked();
        return holds ? time->time().toString(QStringLiteral("hh:mm:ss")) : QString();
    }
    if (auto* day = qobject_cast<QDateEdit*>(w)) {
        if (day->date() == day->minimumDate())
            return {};
        const auto* time = qobject_cast<QTimeEdit*>(m_times.value(field));
        return time ? DateTimeText(QDateTime(day->date(), time->time())) : DateText(day->date());
    }
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        return box->toPlainText();
    return {};
}

void RegisterEditWindow::setText(int field, const QString& text)
{
    QWidget* w = m_controls.value(field);
    if (auto* time = qobject_cast<QTimeEdit*>(w)) {
        // no time clears the check; a time (or a date-time's) sets the
        // picker, a text that holds none leaves it as it is
        const QTime t = Register::TimeOfDay(text);
        if (text.trimmed().isEmpty() || t.isValid())
            static_cast<QCheckBox*>(m_checks[field])->setChecked(t.isValid());
        if (t.isValid())
            time->setTime(t);
    } else if (auto* day = qobject_cast<QDateEdit*>(w)) {
        // no date empties the picker; a stored date that cannot be read
        // leaves it as it is
        if (text.trimmed().isEmpty()) {
            day->setDate(day->minimumDate());
            return;
        }
        QDateTime t = ParseDateTime(text);
        if (!t.isValid())
            t = ParseDate(text.trimmed()).startOfDay();
        if (!t.isValid())
            return;
        day->setDate(t.date());
        if (auto* time = qobject_cast<QTimeEdit*>(m_times.value(field)))
            time->setTime(t.time());
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        // the limit is for typing: a stored or picked text is kept whole
        if (box->maxLength() < text.size())
            box->setMaxLength(int(text.size()));
        box->setText(text);
        // a text longer than the box shows its beginning
        box->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QComboBox*>(w))
        setComboText(box, text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->setPlainText(text);
}

QStringList RegisterEditWindow::values() const
{
    QStringList out;
    for (int i = 0; i < m_controls.size(); ++i)
        out << text(i);
    return out;
}

bool RegisterEditWindow::DataValid()
{
    const std::optional<Register::InputProblem> problem = Register::CheckInput(m_d, values());
    if (!problem || !problem->required) {
        // a combo that must hold one of its items, after the required fields
        for (int i = 0; i < m_d.fields.size(); ++i) {
            auto* combo = qobject_cast<QComboBox*>(m_controls[i]);
            if (combo && !m_d.fields[i].holdCaption.isEmpty() && !CheckComboText(combo, m_d.fields[i].holdCaption))
                return false;
        }
    }
    if (!problem)
        return true;
    if (problem->required)
        Ui::msg(problem->message, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    else if (problem->plain)
        Ui::msg(problem->message, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    else
        RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), problem->message, this);
    if (QWidget* w = control(problem->field))
        w->setFocus();
    return false;
}

void RegisterEditWindow::pickEmployees(int field)
{
    const QString names = frmQuery2::PickNames(this);
    if (!names.isEmpty()) {
        setText(field, names);
    } else if (m_d.pickerCancelKeepsFocus) {
        // the focus stays on the picker's button, clicked or pressed
        if (auto* button = findChild<QWidget*>(m_d.fields[field].picker))
            button->setFocus();
        return;
    }
    if (QWidget* w = control(field))
        w->setFocus();
}

void RegisterEditWindow::cmdSave_Click()
{
    // a read-only user never saves, even through a button that is reachable
    if (Level < 2) {
        NoRight(this);
        return;
    }
    if (!m_loaded || !DataValid())
        return;
    const std::optional<Register::SaveExtras> extras = SaveExtras();
    if (!extras)
        return;
    try {
        if (Register::SaveRecord(m_d, bAddMode, ID, values(), *extras) == Register::WriteResult::Missing) {
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), Register::kRecordGone, this);
            return;
        }
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), e, this);
        return;
    }
    Saved();
    blnChange = true;
    if (!m_d.savedMessage.isEmpty())
        Ui::msg(m_d.savedMessage, Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    accept();
}

std::optional<Register::SaveExtras> RegisterEditWindow::SaveExtras()
{
    Register::SaveExtras extras;
    for (int i = 0; i < m_pictures.size(); ++i) {
        try {
            if (const std::optional<QByteArray> bytes = m_pictures[i]->bytesToStore())
                extras.columns.append({m_d.pictures[i].column, *bytes});
        } catch (const std::exception& e) {
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), e, this);
            return std::nullopt;
        }
    }
    return extras;
}

void RegisterEditWindow::Saved()
{
    for (PendingPicture* p : m_pictures)
        p->committed();
}

PendingPicture* RegisterEditWindow::currentPicture() const
{
    return m_pictures.value(SSTab2 ? SSTab2->currentIndex() : 0);
}

QList<QPushButton*> RegisterEditWindow::pictureButtons(QWidget* parent)
{
    using B = Register::PictureButton;
    static const char* const captions[] = {"上传图片", "图片另存", "原始显示", "扫描图片"};
    QList<QPushButton*> out;
    for (const B& b : m_d.pictureButtons) {
        out << CommandButton(QString::fromUtf8(captions[b.act]), b.name, parent);
        connect(out.last(), &QPushButton::clicked, this, [this, act = b.act] {
            switch (act) {
            case B::Select: currentPicture()->selectPicture(); break;
            case B::Save: currentPicture()->savePicture(); break;
            case B::See: currentPicture()->seePicture(); break;
            case B::Scan: {
                // the scanner window hands nothing back: a scan saved there
                // as a file reaches the record through 上传图片
                frmScan scan(this);
                scan.exec();
                break;
            }
            }
        });
    }
    return out;
}

// attachment, choice-only combo, computed box

void RegisterEditWindow::addAttachmentButtons(int field, QHBoxLayout* line)
{
    QWidget* pair = line->parentWidget();
    auto* browse = new QToolButton(pair);
    browse->setObjectName(m_d.fields[field].browse);
    browse->setText(QStringLiteral("浏览"));
    auto* cmdFile = CommandButton(QStringLiteral("打开文件"), QStringLiteral("cmdFile"), pair);
    auto* cmdDir = CommandButton(QStringLiteral("打开目录"), QStringLiteral("cmdDir"), pair);
    for (QWidget* b : {static_cast<QWidget*>(browse), static_cast<QWidget*>(cmdFile), static_cast<QWidget*>(cmdDir)})
        line->addWidget(b);
    connect(browse, &QToolButton::clicked, this, [this, field] { browseAttachment(field); });
    connect(cmdFile, &QPushButton::clicked, this, [this, field] { openAttachment(field); });
    connect(cmdDir, &QPushButton::clicked, this, [this, field] { openAttachmentFolder(field); });
}

void RegisterEditWindow::browseAttachment(int field)
{
    Ui::FileDialogSpec spec;
    spec.title = QStringLiteral("选择文件");
    spec.filter = QStringLiteral("所有文件 (*)");
    const QString path = Ui::backend().openFileName(this, spec);
    if (!path.trimmed().isEmpty())
        setText(field, path);
}

void RegisterEditWindow::openAttachment(int field)
{
    // a path that names no file opens nothing and says nothing
    const QString path = text(field);
    if (path.isEmpty() || !FileExists(path))
        return;
    if (!Ui::backend().openWithAssociatedProgram(path))
        Ui::msg(QStringLiteral("没有关联程序"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}

void RegisterEditWindow::openAttachmentFolder(int field)
{
    const QString folder = GetPath(text(field).trimmed());
    if (!folder.isEmpty())
        Ui::backend().openWithAssociatedProgram(folder);
}

// preset and calendar button

void RegisterEditWindow::addCalendar(int field, QHBoxLayout* line)
{
    const EditField& f = m_d.fields[field];
    auto* calendar = new QDateEdit(line->parentWidget());
    calendar->setObjectName(f.calendar);
    calendar->setCalendarPopup(true);
    calendar->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // little more than its drop-down button shows, and no sliver of its
    // date: the day is the box's, not the button's
    calendar->setFixedWidth(TwipsToPixels(300) + 6);
    calendar->setStyleSheet(QStringLiteral("QDateEdit { color: transparent; selection-color: transparent; "
                                           "selection-background-color: transparent; }"));
    calendar->setDate(Today());
    line->addWidget(calendar);
    m_calendars[field] = calendar;
    const auto write = [this, field, calendar](const QDate& day) {
        setText(field, DateText(day.isValid() ? day : calendar->date()));
    };
    QCalendarWidget* month = calendar->calendarWidget();
    if (!f.calendarOnClose) {
        connect(month, &QCalendarWidget::clicked, this, write);
        connect(month, &QCalendarWidget::activated, this, write);
        return;
    }
    // the drop-down's own window: each time it hides, the calendar's day
    // (the one picked, or the one it held) goes into the box
    month->window()->installEventFilter(new HideWatcher(calendar, [write] { write(QDate()); }));
}

void RegisterEditWindow::connectAmounts()
{
    for (int i = 0; i < m_d.fields.size(); ++i) {
        if (!m_d.fields[i].isComputed())
            continue;
        for (const QString& column : m_d.fields[i].product) {
            QWidget* factor = m_controls.value(Register::FieldIndex(m_d, column));
            if (auto* box = qobject_cast<QLineEdit*>(factor))
                connect(box, &QLineEdit::textChanged, this, &RegisterEditWindow::refreshAmounts);
            else if (auto* box = qobject_cast<QComboBox*>(factor))
                connect(box, &QComboBox::currentTextChanged, this, &RegisterEditWindow::refreshAmounts);
        }
    }
    // a proposed box takes the product whenever a factor changes
    for (int i = 0; i < m_d.fields.size(); ++i)
        for (const QString& column : m_d.fields[i].proposedFrom)
            if (auto* box = qobject_cast<QLineEdit*>(m_controls.value(Register::FieldIndex(m_d, column))))
                connect(box, &QLineEdit::textChanged, this,
                        [this, i] { setText(i, Register::ProposedText(m_d, i, values())); });
}

void RegisterEditWindow::refreshAmounts()
{
    const QStringList texts = values();
    for (int i = 0; i < m_d.fields.size(); ++i)
        if (m_d.fields[i].isComputed())
            setText(i, Register::AmountText(m_d, i, texts));
}
