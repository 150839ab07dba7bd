/*
 * Turns the search fields of a report window into SQL conditions, each paired with a readable
 * text. Each condition class creates its own controls, and all of them follow one pattern: load
 * fills the combo boxes, clear sets the starting values, place hands labels and controls to
 * ConditionCells, and gather adds to a QueryGather unless the field is unused. load has to come
 * before clear, because clear picks combo items by position. The pick slots catch exceptions and
 * show them, while gather lets a DbError through to its caller. The free functions at the end
 * build ready-made conditions from these classes.
 */
#include "QueryConditions.h"

#include "frmQuery.h"
#include "frmQuery1.h"
#include "frmQuery2.h"
#include "frmQuery4.h"

#include "common/Money.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"
#include "widgets/NumberKeys.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// NumberTest and DateCompare accept these operators only, compared exactly. An operator becomes
// part of the SQL text and cannot be bound like a value, so this list decides what may get there.
const QStringList kCompareOps = {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">"),
                                 QStringLiteral(">=")};

// Read-only stops typing, not setText, so the pickers can still fill the box. The button colour as
// background shows the user that it takes no input.
void lockBox(QLineEdit* box)
{
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

QDateEdit* dateBox(const char* name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    // Affects the display only; the conditions take the QDate from the control, not its text.
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QComboBox* comboBox(const char* name, bool editable, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    SetComboEditable(c, editable);
    c->setMinimumWidth(120);
    return c;
}

// the name of a Dictionary row found by one key column
std::optional<QString> dictionaryName(const QString& sql, const QString& code)
{
    // The code is bound as the statement's one parameter. A code without a row gives nullopt,
    // which CodedChoice::lookUp shows as an empty name, not as an error.
    const auto rows = Db::rows(sql, {code});
    if (rows.empty())
        return std::nullopt;
    return Db::text(rows.front(), QStringLiteral("Name"));
}

} // namespace

// Uses the same parser as NumberTest, so a text accepted here cannot be refused there as no
// number.
bool IsConditionNumber(const QString& typed) { return NumericMoney(typed).has_value(); }

// Column "Price", operator ">=" and the text "100" give "Price >= Cast(? As Numeric)" with 100
// bound. The column name goes into the SQL as it stands, so it has to be a name fixed by the
// program, not something typed.
std::optional<SqlCondition> NumberTest(const QString& column, const QString& op, const QString& typed)
{
    // A blank operator means the condition is unused. This comes before the number is read, so a
    // bad number beside a blank operator raises no error.
    if (op.trimmed().isEmpty())
        return std::nullopt;
    // The operator is not trimmed here: " >" with a blank before it is refused.
    if (!kCompareOps.contains(op))
        throw DbError(QStringLiteral("无效的比较符 ") + op);
    const std::optional<Money> number = NumericMoney(typed);
    if (!number)
        throw DbError(QStringLiteral("请输入数字"));
    // the number is bound; the cast lets an integer column meet a decimal
    // number on either backend
    return SqlCondition(column + QLatin1Char(' ') + op + QStringLiteral(" Cast(? As Numeric)"), {number->toDouble()});
}

// Opens a new pair; the controls added afterwards belong to this label until the next call.
void ConditionCells::label(const QString& text, const QString& name)
{
    auto* label = new QLabel(text, m_window);
    label->setObjectName(name);
    m_pairs.append(Pair{label, {}});
}

void ConditionCells::add(QWidget* control, int stretch)
{
    // A control needs a label to stand beside, so label has to be called before the first add.
    Q_ASSERT(!m_pairs.isEmpty());
    m_pairs.last().controls.append({control, stretch});
}

// The window becomes the parent and deletes the condition, which is why the functions below can
// return bare pointers.
QueryCondition::QueryCondition(QWidget* window) : QObject(window), m_window(window) {}

ColumnCondition::ColumnCondition(QWidget* window, const QString& formLabel, const QString& text, const QString& column)
    : QueryCondition(window), m_formLabel(formLabel), m_text(text), m_column(column)
{
}

// Number 0 names the first label of a condition; DateRange names its second with 1.
void ColumnCondition::placeLabel(ConditionCells& row) const { row.label(m_formLabel, labelName(0)); }

// ---- coded choice ----

CodedChoice::CodedChoice(QWidget* window, const Names& names, CodeBox codeBox, const QString& formLabel,
                         const QString& text, Picker picker, LookUp lookUp, Test test)
    : QueryCondition(window), m_formLabel(formLabel), m_text(text),
      m_lookUpHandler(names.lookUpHandler ? QString::fromLatin1(names.lookUpHandler)
                                          : QString::fromLatin1(names.code) + QStringLiteral("_Validate")),
      m_lookUpUntitled(names.lookUpUntitled), m_picker(std::move(picker)),
      m_lookUp(std::move(lookUp)), m_test(std::move(test))
{
    code = new QLineEdit(window);
    code->setObjectName(QString::fromLatin1(names.code));
    lockBox(code);
    // An explicit hide lasts when the window is shown, and place reads it through isHidden to
    // choose the order of the controls.
    if (codeBox == CodeBox::Hidden)
        code->setVisible(false);
    name = new QLineEdit(window);
    name->setObjectName(QString::fromLatin1(names.name));
    lockBox(name);
    button = new QPushButton(window);
    button->setObjectName(QString::fromLatin1(names.button));
    PickerLook(button);
    // Connected to this object, so the connection ends when the condition is deleted.
    connect(button, &QPushButton::clicked, this, &CodedChoice::pick);
}

void CodedChoice::clear()
{
    code->clear();
    name->clear();
}

void CodedChoice::gather(QueryGather& g) const
{
    // The code alone decides whether the condition is used; the name only serves the readable
    // text.
    if (code->text().isEmpty())
        return;
    // The SQL tests the code while the text shows the name: m_text "Dept " and the name "Sales"
    // read "Dept Sales".
    g.add(m_test(code->text()), m_text + name->text());
}

void CodedChoice::place(ConditionCells& row)
{
    row.label(m_formLabel, labelName(0));
    // a code the clerk sees stands first, its picker button between it and
    // the name; a hidden code lies beneath its name box, the button after it
    if (code->isHidden()) {
        row.add(name, 1);
        row.add(button);
        return;
    }
    row.add(code);
    row.add(button);
    row.add(name, 1);
}

void CodedChoice::pick()
{
    try {
        // The present code goes to RunPicker along with a function that makes the dialog. An empty
        // result leaves both code and name as they were.
        const auto picked = RunPicker(code->text(), [this] { return m_picker(window()); });
        if (picked) {
            ShowWhole(code, *picked);
            // Filling the code box from here does not look the name up by itself. lookUp handles
            // its own exceptions, so the catch below reports only what the picker or the filling
            // of the box raised.
            lookUp();
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(button->objectName() + QStringLiteral("_Click"), e, window());
    }
}

void CodedChoice::lookUp()
{
    try {
        // Without a code there is nothing to ask the database, and an earlier name must not
        // remain.
        if (code->text().isEmpty()) {
            name->clear();
            return;
        }
        ShowWhole(name, m_lookUp(code->text()).value_or(QString()));
    } catch (const std::exception& e) {
        // Names the look-up rather than the button as the source. For a code box "txtA" with no
        // handler name given, the message begins "txtA_Validate的错误为:".
        Ui::msg(m_lookUpHandler + QStringLiteral("的错误为:") + Ui::errorDescription(e), Ui::Icon::Critical,
                Ui::Buttons::Ok, m_lookUpUntitled ? ProgramTitle() : QStringLiteral("提示"), window());
    }
}

// Assets are the Grade 4 rows, found by ID; major classes are Grade 1 by ID1 and minor classes
// Grade 2 by ID2. Picker and look-up must agree on grade and key column, or a picked code finds no
// name.
CodedChoice* AssetChoice(QWidget* window, const CodedChoice::Names& names, const QString& text, const QString& column)
{
    return new CodedChoice(
        window, names, CodedChoice::CodeBox::ReadOnly, QStringLiteral("资产名称"), text,
        [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<frmQuery1>(QString(), parent); },
        [](const QString& code) {
            return dictionaryName(QStringLiteral("Select Name From Dictionary Where Grade=4 And ID=?"), code);
        },
        [column](const QString& code) { return SqlCondition::equals(column, code); });
}

CodedChoice* MajorClassChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column)
{
    return new CodedChoice(
        window, names, CodedChoice::CodeBox::Hidden, QStringLiteral("资产大类"), text,
        [](QWidget* parent) -> std::unique_ptr<QDialog> {
            auto picker = std::make_unique<frmQuery>(
                QStringLiteral("Select ID1 As 编号,Name As 名称 From Dictionary Where Grade=1 Order By XID"),
                QVariantList{}, parent);
            // Called on the concrete frmQuery before the picker is returned as a plain QDialog,
            // through which it could not be reached.
            picker->SetLeastColumnWidth(0, 600);
            return picker;
        },
        [](const QString& code) {
            return dictionaryName(QStringLiteral("Select Name From Dictionary Where Grade=1 And ID1=?"), code);
        },
        [column](const QString& code) { return SqlCondition::equals(column, code); });
}

// Keeps the pointer to the major class choice and reads it at each press of the button, so major
// must not be null and has to live as long as this choice.
CodedChoice* MinorClassChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column, const CodedChoice* major)
{
    return new CodedChoice(
        window, names, CodedChoice::CodeBox::Hidden, QStringLiteral("资产小类"), text,
        [major](QWidget* parent) -> std::unique_ptr<QDialog> {
            QString sql = QStringLiteral("Select ID2 As 编号,Name As 名称 From Dictionary Where Grade=2");
            QVariantList values;
            // Read when the picker opens, not when the choice is built, so the list follows the
            // major class chosen at that moment. With none chosen, the minor classes of all major
            // classes are offered.
            if (!major->code->text().isEmpty()) {
                sql += QStringLiteral(" And ID1=?");
                values << major->code->text();
            }
            // The order clause is joined last, because the optional test on ID1 still belongs to
            // the Where clause.
            auto picker = std::make_unique<frmQuery>(sql + QStringLiteral(" Order By XID"), values, parent);
            picker->SetLeastColumnWidth(0, 800);
            return picker;
        },
        [](const QString& code) {
            return dictionaryName(QStringLiteral("Select Name From Dictionary Where Grade=2 And ID2=?"), code);
        },
        [column](const QString& code) { return SqlCondition::equals(column, code); });
}

// Differs from the class choices in two ways: the code is turned into a number before use, and the
// condition comes from GetBranchCondition instead of a plain SqlCondition::equals.
CodedChoice* DepartmentChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column)
{
    return new CodedChoice(
        window, names, CodedChoice::CodeBox::Hidden, QStringLiteral("部    门"), text,
        [](QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<frmQuery>(QStringLiteral("Select ID As 编号,Name As 名称 From Branch Order By ID"),
                                              QVariantList{}, parent);
        },
        [](const QString& code) -> std::optional<QString> {
            const auto rows = Db::rows(QStringLiteral("Select Name From Branch Where ID=?"), {qint64(Val(code))});
            // A missing department is an error here, unlike a missing Dictionary row; lookUp
            // catches it and shows the message.
            if (rows.empty())
                throw DbError(QStringLiteral("该部门已经不存在"));
            return Db::text(rows.front(), QStringLiteral("Name"));
        },
        [column](const QString& code) { return GetBranchCondition(qint64(Val(code)), column); });
}

// ---- fixed list ----

FixedList::FixedList(QWidget* window, const char* comboName, const QString& formLabel, const QString& text,
                     const QString& column, const QStringList& items, int startItem)
    : ColumnCondition(window, formLabel, text, column), m_items(items),
      m_startItem(startItem)
{
    // Not editable, so the current index says which item was chosen.
    combo = comboBox(comboName, false, window);
}

void FixedList::load()
{
    combo->clear();
    combo->addItems(m_items);
    // The blank goes to the end, not the front, so that the positions of the real items still
    // equal the stored values.
    if (m_startItem < 0)
        combo->addItem(QString());
}

// With three items and a negative start the blank sits at index 3, which is count() - 1. Before
// load the combo is empty and this gives -1, no choice.
void FixedList::clear() { combo->setCurrentIndex(m_startItem < 0 ? combo->count() - 1 : m_startItem); }

void FixedList::gather(QueryGather& g) const
{
    const int i = combo->currentIndex();
    // Leaves out both no selection and the blank item, whose index equals m_items.size().
    if (i < 0 || i >= m_items.size())
        return;
    // The item's position is the value compared: choosing the second item tests the column against
    // 1.
    g.add(SqlCondition::equals(m_column, i), m_text + m_items[i]);
}

void FixedList::place(ConditionCells& row)
{
    placeLabel(row);
    row.add(combo, 1);
}

// ---- number ----

NumberCondition::NumberCondition(QWidget* window, const char* opName, const char* boxName, const QString& formLabel,
                                 const QString& text, const QString& column, bool decimals, Checked checked)
    : ColumnCondition(window, formLabel, text, column), m_decimals(decimals),
      m_checked(checked), m_checkAlways(checked == Checked::ByBuild)
{
    op = comboBox(opName, false, window);
    op->setMinimumWidth(60);
    box = new QLineEdit(window);
    box->setObjectName(QString::fromLatin1(boxName));
    // Only this mode limits the keys while typing; in the others any text can stand in the box
    // until it is checked.
    if (checked == Checked::OnLeave)
        FilterNumberKeys(box, decimals ? NumberKeys::Decimals : NumberKeys::Whole);
}

void NumberCondition::load() { LoadCompareOps(op); }

void NumberCondition::clear()
{
    op->setCurrentIndex(0);
    // A number rather than an empty text, so a box left untouched passes invalidInput in every
    // mode.
    box->setText(QStringLiteral("0"));
}

void NumberCondition::gather(QueryGather& g) const
{
    // An empty result means no operator was chosen. Text that is no number makes NumberTest throw,
    // which invalidInput lets a caller find out beforehand.
    if (const auto test = NumberTest(m_column, op->currentText(), box->text()))
        g.add(*test, m_text + op->currentText() + box->text());
}

// Returns the box that needs correcting, or nullptr when the input can be used, so the caller can
// lead the user to it.
QWidget* NumberCondition::invalidInput() const
{
    // With a blank operator and "abc" in the box the result is nullptr, but with m_checkAlways set
    // it is the box.
    const bool unused = !m_checkAlways && op->currentText().trimmed().isEmpty();
    return unused || IsConditionNumber(box->text()) ? nullptr : box;
}

void NumberCondition::place(ConditionCells& row)
{
    placeLabel(row);
    row.add(op);
    row.add(box, 1);
}

// ---- date range ----

DateRange::DateRange(QWidget* window, const Names& names, const QString& fromLabel, const QString& toLabel,
                     const QString& text, const QString& column, Boxes boxes, Start start)
    : ColumnCondition(window, fromLabel, text, column), m_toLabel(toLabel), m_start(start)
{
    check1 = new QCheckBox(window);
    check1->setObjectName(QString::fromLatin1(names.check1));
    check2 = new QCheckBox(window);
    check2->setObjectName(QString::fromLatin1(names.check2));
    from = dateBox(names.from, window);
    to = dateBox(names.to, window);
    if (boxes == Boxes::Coupled) {
        // the two boxes of a range always show the same state
        connect(check1, &QCheckBox::clicked, check2, &QCheckBox::setChecked);
        // clicked comes from the user and not from setChecked, so the two connections do not echo
        // each other. Code that ticks one box has to set the other itself, as clear does.
        connect(check2, &QCheckBox::clicked, check1, &QCheckBox::setChecked);
    }
}

void DateRange::clear()
{
    const QDate today = Today();
    // On a day in May the range starts on the first of May with Start::Month, otherwise on the
    // first of January. Today is read once, so both ends rest on the same day.
    from->setDate(QDate(today.year(), m_start == Start::Month ? today.month() : 1, 1));
    to->setDate(today);
    check1->setChecked(false);
    check2->setChecked(false);
}

void DateRange::gather(QueryGather& g) const
{
    // Both ends have to be ticked: with uncoupled boxes, one tick alone adds no condition.
    if (!check1->isChecked() || !check2->isChecked())
        return;
    g.add(SqlCondition::dateRange(m_column, from->date(), to->date()),
          m_text + DateText(from->date()) + QStringLiteral(" 至 ") + DateText(to->date()));
}

void DateRange::place(ConditionCells& row)
{
    placeLabel(row);
    row.add(check1);
    row.add(from, 1);
    // A second label opens a second pair, so the end date gets a cell of its own beside the start
    // date.
    row.label(m_toLabel, labelName(1));
    row.add(check2);
    row.add(to, 1);
}

// ---- typed text ----

TextCondition::TextCondition(QWidget* window, const char* boxName, const QString& formLabel, const QString& text,
                             const QString& column, Match match)
    : ColumnCondition(window, formLabel, text, column), m_match(match)
{
    // This constructor makes only the box and the next one only the combo. Methods that serve both
    // kinds test combo before touching either.
    box = new QLineEdit(window);
    box->setObjectName(QString::fromLatin1(boxName));
}

TextCondition::TextCondition(QWidget* window, const char* comboName, const QString& formLabel, const QString& text,
                             const QString& column, Match match, const Offer& offer)
    : ColumnCondition(window, formLabel, text, column), m_match(match), m_offer(offer)
{
    combo = comboBox(comboName, true, window);
}

QString TextCondition::typed() const { return combo ? combo->currentText() : box->text(); }

void TextCondition::load()
{
    if (!combo)
        return;
    // A query takes precedence over fixed items: when both are given, the items are not used.
    if (!m_offer.sql.isEmpty()) {
        LoadComboBox(m_offer.sql, {}, combo, m_offer.field);
        return;
    }
    combo->clear();
    combo->addItems(m_offer.items);
}

void TextCondition::clear()
{
    if (combo) {
        ShowComboText(combo, QString());
    } else {
        box->clear();
    }
}

void TextCondition::gather(QueryGather& g) const
{
    // a lone blank is a text too
    const QString text = typed();
    if (text.isEmpty())
        return;
    // Equals wants the whole text. The other kinds search within the column and differ in whether
    // wildcard characters in the typed text are taken literally or keep their meaning.
    g.add(m_match == Match::Equals
              ? SqlCondition::equals(m_column, text)
              : SqlCondition::contains(m_column, text,
                                       m_match == Match::ContainsAsTyped ? SqlCondition::Wildcards::Literal
                                                                         : SqlCondition::Wildcards::Kept),
          m_text + text);
}

void TextCondition::place(ConditionCells& row)
{
    placeLabel(row);
    // The cast gives both branches a common type; a QComboBox pointer and a QLineEdit pointer have
    // none that the compiler would find.
    row.add(combo ? static_cast<QWidget*>(combo) : box, 1);
}

// ---- name ----

NameCondition::NameCondition(QWidget* window, const Names& names, const QString& formLabel, const QString& text,
                             const QString& column, Match match, Picker picker)
    : TextCondition(window, names.box, formLabel, text, column, match), m_picker(picker),
      m_keyCheck(QString::fromLatin1(names.keyCheck ? names.keyCheck : ""))
{
    // The hidden key holds the ID of the picked employee, so the picker can be given it next time.
    // It is no part of the condition: gather still tests the name in the box. In the other mode
    // key stays unset, hence the test in clear.
    if (picker == Picker::OneEmployee) {
        key = new QLineEdit(window);
        key->setObjectName(QString::fromLatin1(names.key));
        key->setReadOnly(true);
        key->setVisible(false);
    }
    button = new QPushButton(window);
    button->setObjectName(QString::fromLatin1(names.button));
    PickerLook(button);
    connect(button, &QPushButton::clicked, this, &NameCondition::pick);
}

void NameCondition::clear()
{
    TextCondition::clear();
    if (key)
        key->clear();
}

void NameCondition::place(ConditionCells& row)
{
    TextCondition::place(row);
    // Joins the pair that TextCondition::place has just opened, so the button stands right after
    // the box.
    row.add(button);
}

void NameCondition::pick()
{
    if (m_picker == Picker::OneEmployee) {
        pickOneEmployee();
        return;
    }
    try {
        const QString names = frmQuery2::PickNames(window());
        // An empty result keeps the names already in the box.
        if (!names.isEmpty())
            ShowWhole(box, names);
    } catch (const std::exception& e) {
        Ui::errorMsg(button->objectName() + QStringLiteral("_Click"), e, window());
    }
    // Reached after a choice, a cancel and a reported error alike, so typing can go on in the box.
    box->setFocus();
}

void NameCondition::pickOneEmployee()
{
    QWidget* w = window();
    // Declared outside the try block because the look-up below needs it. The two steps are caught
    // apart so that each is reported under its own handler: the button's for the picker,
    // m_keyCheck for the look-up.
    std::optional<QString> picked;
    try {
        picked = RunPicker(key->text(), [w] { return std::make_unique<frmQuery4>(w); });
    } catch (const std::exception& e) {
        Ui::errorMsg(button->objectName() + QStringLiteral("_Click"), e, w);
        return;
    }
    // A cancelled dialog or a blank ID ends here with key and name untouched.
    if (!picked || picked->trimmed().isEmpty())
        return;
    ShowWhole(key, *picked);
    try {
        const auto rows = Db::rows(QStringLiteral("Select Name From Employee Where ID=?"), {qint64(Val(*picked))});
        // The employee may have been deleted between the picking and this query; the error is
        // shown by the catch below and the name box keeps its text.
        if (rows.empty())
            throw DbError(QStringLiteral("该员工已经不存在"));
        ShowWhole(box, Db::text(rows.front(), QStringLiteral("Name")));
    } catch (const std::exception& e) {
        Ui::errorMsg(m_keyCheck, e, w);
    }
}

// ---- date compare ----

DateCompare::DateCompare(QWidget* window, const char* opName, const char* dateName, const QString& formLabel,
                         const QString& text, const QString& column)
    : ColumnCondition(window, formLabel, text, column)
{
    op = comboBox(opName, false, window);
    op->setMinimumWidth(60);
    date = dateBox(dateName, window);
}

void DateCompare::load() { LoadCompareOps(op); }

void DateCompare::clear()
{
    op->setCurrentIndex(0);
    date->setDate(Today());
}

void DateCompare::gather(QueryGather& g) const
{
    const QString chosen = op->currentText();
    // A date box holds some date at all times, so only a blank operator can say that the condition
    // is unused.
    if (chosen.trimmed().isEmpty())
        return;
    // Checked as in NumberTest before the operator is handed on for the SQL.
    if (!kCompareOps.contains(chosen))
        throw DbError(QStringLiteral("无效的比较符 ") + chosen);
    g.add(SqlCondition::compare(m_column, chosen, Db::dateValue(date->date())),
          m_text + chosen + DateText(date->date()));
}

void DateCompare::place(ConditionCells& row)
{
    placeLabel(row);
    row.add(op);
    row.add(date, 1);
}

// ---- number list ----

NumberListCondition::NumberListCondition(QWidget* window, const char* opName, const char* listName,
                                         const QString& formLabel, const QString& text, const QString& column,
                                         qint64 first, qint64 last, Start start, OnClear onClear)
    : ColumnCondition(window, formLabel, text, column), m_first(first), m_last(last),
      m_start(std::move(start)), m_onClear(onClear)
{
    op = comboBox(opName, false, window);
    op->setMinimumWidth(60);
    list = comboBox(listName, false, window);
}

void NumberListCondition::load()
{
    LoadCompareOps(op);
    LoadNumberCombo(list, m_first, m_last);
    // Comes after the list is filled, because the start number is searched among its items.
    showStart();
}

void NumberListCondition::showStart()
{
    // m_start is called anew each time, so a start that depends on the current date stays right in
    // a window left open; without one, m_first is shown.
    const int i = list->findText(QString::number(m_start ? m_start() : m_first));
    // A start outside the list falls back on its first item: for a list of 1 to 12, a start of 15
    // shows 1.
    list->setCurrentIndex(i >= 0 ? i : 0);
}

void NumberListCondition::clear()
{
    op->setCurrentIndex(0);
    // The operator goes back to its first item in either case; without Reset the list keeps the
    // number last chosen.
    if (m_onClear == OnClear::Reset)
        showStart();
}

void NumberListCondition::gather(QueryGather& g) const
{
    // The chosen number is read as text and takes the same path as a typed one.
    if (const auto test = NumberTest(m_column, op->currentText(), list->currentText()))
        g.add(*test, m_text + op->currentText() + list->currentText());
}

void NumberListCondition::place(ConditionCells& row)
{
    placeLabel(row);
    row.add(op);
    row.add(list, 1);
}

qint64 FirstListedYear() { return 2006; }

// In the year 2010 this gives 2016, in 2030 it gives 2031. The template argument is needed because
// year() is an int and std::max wants both sides alike.
qint64 LastListedYear() { return std::max<qint64>(2016, Today().year() + 1); }

// ---- the conditions as a report window writes them ----

namespace {
void limit(QLineEdit* box, int maxLength)
{
    // Zero or less means no limit of its own, and the box keeps Qt's default length.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
}
} // namespace

TextCondition* TypedText(QWidget* window, const char* box, const QString& formLabel, const QString& text,
                         const QString& column, TextCondition::Match match, int maxLength)
{
    auto* c = new TextCondition(window, box, formLabel, text, column, match);
    // The box exists because the constructor with a Match and no Offer was used; a condition built
    // on a combo could not be limited this way.
    limit(c->box, maxLength);
    return c;
}

TextCondition* OfferedText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                           const QString& column, TextCondition::Match match, const QStringList& items)
{
    // The braces fill an Offer in the order items, query, field. Empty query text makes load take
    // the items.
    return new TextCondition(window, combo, formLabel, text, column, match, {items, {}, {}});
}

TextCondition* ListedText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                          const QString& column, TextCondition::Match match, const QString& sql, const QString& field)
{
    return new TextCondition(window, combo, formLabel, text, column, match, {{}, sql, field});
}

TextCondition* StoredText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                          const QString& column, TextCondition::Match match, const QString& table)
{
    // Column "Unit" and table "Goods" give "Select Unit From Goods Group By Unit", which offers
    // each stored value once. Both names become SQL text, so they have to be fixed by the program.
    return ListedText(window, combo, formLabel, text, column, match,
                      QStringLiteral("Select %1 From %2 Group By %1").arg(column, table), column);
}

NameCondition* PickedNames(QWidget* window, const NameCondition::Names& names, const QString& formLabel,
                           const QString& text, const QString& column, TextCondition::Match match, int maxLength)
{
    // In the Names mode no key box is made, and the picker's result goes into the box as text that
    // can still be edited.
    auto* c = new NameCondition(window, names, formLabel, text, column, match, NameCondition::Picker::Names);
    limit(c->box, maxLength);
    return c;
}

NumberCondition* PlainAmount(QWidget* window, const char* op, const char* box, const QString& formLabel,
                             const QString& text, const QString& column, int maxLength)
{
    // ByBuild leaves the keys unfiltered and makes invalidInput check the box even when the
    // operator is blank.
    auto* c = new NumberCondition(window, op, box, formLabel, text, column, true, NumberCondition::Checked::ByBuild);
    limit(c->box, maxLength);
    return c;
}
