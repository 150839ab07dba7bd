// The query conditions of the report windows: each kind is one piece with its
// controls (object names as the window gives them), its start value (清空查询)
// and what it adds, when filled, to the report's condition: a bound test on a
// column of the window's fixed list and a readable text for the sheet's
// 统计条件为 line.
//
//   coded choice      a code box, a read-only name box and a picker button;
//                     the test is the key column equal to the code (or the
//                     window's own test, e.g. a department with its subtree)
//   fixed list        a list whose last item is blank; the column equals the
//                     position of the chosen item
//   number            an operator list and a number box with its key filter,
//                     checked when left (or a plain box, checked by 显示报表);
//                     the column compares with the number as typed ("007" → 7)
//   date range        two check boxes (coupled, or apart) and two date boxes;
//                     the column lies between the dates when both are ticked
//   typed text        a text box or an editable combo (offering fixed items,
//                     or the values a statement reads); the column contains
//                     the text (typed % and _ as wildcards, or as typed) or
//                     equals it
//   name              a typed text box with a picker button: the employee
//                     picker's names replace the text, or one employee picked
//                     by key names himself in it
//   date compare      an operator list and a date box; the column compares
//                     with the date
//   number list       an operator list and a list of whole numbers (years,
//                     months, quantities) that always shows one; the column
//                     compares with the number only once an operator is chosen
//
// A condition may count only while another control says so (the departure
// fields only while 离职 is chosen): onlyWhile().
//
// A window writes its conditions with the functions at the end (TypedText,
// ListedText, StoredText, PickedNames, PlainAmount …) or with the kinds'
// constructors, and may add kinds of its own by deriving from QueryCondition.
#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// a row of the frame 查询条件 as its conditions fill it, pair by pair: a
// condition starts a pair with its form label and puts its controls, left
// to right, into the field beside it (a date range fills two pairs, its
// from and its to). The window lines the pairs of its rows up in columns.
class ConditionCells {
public:
    struct Pair {
        QWidget* label;
        QList<std::pair<QWidget*, int>> controls;   // with their stretch in the field
    };
    explicit ConditionCells(QWidget* window) : m_window(window) {}
    // starts the next pair with a label of this text and object name
    void label(const QString& text, const QString& name = QString());
    // a control of the field of the pair begun last
    void add(QWidget* control, int stretch = 0);
    const QList<Pair>& pairs() const { return m_pairs; }

private:
    QWidget* m_window;
    QList<Pair> m_pairs;
};

// the condition of one report as it is gathered: the bound test and the
// readable text, extended condition by condition
struct QueryGather {
    SqlCondition condition;
    QString condStr;
    void add(const SqlCondition& test, const QString& text)
    {
        condition &= test;
        condStr += text;
    }
};

// a number box's text makes a number as every typed number is read
// (NumericMoney): "1,000" is 1000; not "", "1,5" nor a number beyond what an
// amount can hold ("1e309", twenty nines)
bool IsConditionNumber(const QString& typed);
// the comparison of a number condition: the operator only from the fixed
// list (blank = no condition), the number parsed from the typed text; the
// text keeps what was typed. nullopt for a blank operator; throws DbError for
// an operator outside the list or a text that is no number.
std::optional<SqlCondition> NumberTest(const QString& column, const QString& op, const QString& typed);

class QueryCondition : public QObject {
    Q_OBJECT
public:
    explicit QueryCondition(QWidget* window);
    // fills what the condition lists from the account set (at opening)
    virtual void load() {}
    // the start value (清空查询)
    virtual void clear() = 0;
    // adds the test and the text when the condition is filled
    virtual void gather(QueryGather& g) const = 0;
    // a box whose input cannot make a condition (the number box of a chosen
    // operator that holds no number), nullptr when the input is sound
    virtual QWidget* invalidInput() const { return nullptr; }
    // puts the condition's form label and controls into a row of the frame
    virtual void place(ConditionCells& row) = 0;
    // the condition is gathered only while applies() holds
    void onlyWhile(std::function<bool()> applies) { m_applies = std::move(applies); }
    bool applies() const { return !m_applies || m_applies(); }
    // the object names of its form labels, in their order (a date range's
    // from and to), where the window names them; before the row is placed
    void nameLabels(const QStringList& names) { m_labelNames = names; }

protected:
    QWidget* window() const { return m_window; }
    // the object name of its form label i; "" where the window names none
    QString labelName(int i) const { return m_labelNames.value(i); }

private:
    QWidget* m_window;
    std::function<bool()> m_applies;
    QStringList m_labelNames;
};

// a condition on one column of the window's fixed list: its label on the
// form (first in its row) and the text before its value in the condition text
class ColumnCondition : public QueryCondition {
    Q_OBJECT
public:
    ColumnCondition(QWidget* window, const QString& formLabel, const QString& text, const QString& column);

protected:
    // the form label, first in the row
    void placeLabel(ConditionCells& row) const;
    const QString m_formLabel, m_text, m_column;
};

class CodedChoice : public QueryCondition {
    Q_OBJECT
public:
    // the picker for the box's current code (the row picker, the asset
    // picker, the employee picker …)
    using Picker = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;
    // the name of a code; nullopt when no row has it (the name box is
    // emptied); a look-up that throws is reported and the name box keeps
    // its text
    using LookUp = std::function<std::optional<QString>(const QString& code)>;
    using Test = std::function<SqlCondition(const QString& code)>;
    enum class CodeBox { ReadOnly, Hidden };

    struct Names {
        const char* code;
        const char* name;
        const char* button;
        // the name a failed look-up is told under; none: the code box's
        // name and "_Validate"
        const char* lookUpHandler = nullptr;
        // a failed look-up's message has no title of its own: the
        // program's title shows instead of "提示"
        bool lookUpUntitled = false;
    };
    CodedChoice(QWidget* window, const Names& names, CodeBox codeBox, const QString& formLabel, const QString& text,
                Picker picker, LookUp lookUp, Test test);

    QLineEdit* code;
    QLineEdit* name;
    QPushButton* button;

    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

    // the picker button: shows the picker and takes its choice
    void pick();
    // the code box left (and after a pick): shows the code's name
    void lookUp();

private:
    QString m_formLabel;
    QString m_text;
    QString m_lookUpHandler;
    bool m_lookUpUntitled;
    Picker m_picker;
    LookUp m_lookUp;
    Test m_test;
};

// the standard coded choices of the asset reports; text is the condition text's label
// (" 资产名称:"), column the key column tested
// the asset picker over every asset item; the code box is read-only
CodedChoice* AssetChoice(QWidget* window, const CodedChoice::Names& names, const QString& text, const QString& column);
// the major classes through the row picker; the code box is hidden
CodedChoice* MajorClassChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column);
// the minor classes, of the major class chosen in major when it holds one
CodedChoice* MinorClassChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column, const CodedChoice* major);
// a department through the row picker over Branch, with every department
// below it; the code box is hidden. One deleted since it was picked is
// reported when it is looked up again, its name kept, and matches nothing.
CodedChoice* DepartmentChoice(QWidget* window, const CodedChoice::Names& names, const QString& text,
                              const QString& column);

class FixedList : public ColumnCondition {
    Q_OBJECT
public:
    // items without the blank last one, which the list adds; with a start
    // item (its position) the list has no blank and always makes a condition
    FixedList(QWidget* window, const char* comboName, const QString& formLabel, const QString& text,
              const QString& column, const QStringList& items, int startItem = -1);
    QComboBox* combo;
    void load() override;
    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

private:
    QStringList m_items;
    int m_startItem;
};

class NumberCondition : public ColumnCondition {
    Q_OBJECT
public:
    // when the box is checked: OnLeave, it takes the keys of a number
    // without a sign (NumberKeys) and is checked when the focus leaves it;
    // ByBuild, a plain box that every key reaches, refused by 显示报表
    // alone, whatever its operator, while it holds no number
    enum class Checked { OnLeave, ByBuild };
    // column: a column or an expression of the window's fixed list
    // ("P.BuyNumber*P.BuyPrice"); decimals: a price or money box
    NumberCondition(QWidget* window, const char* opName, const char* boxName, const QString& formLabel,
                    const QString& text, const QString& column, bool decimals, Checked checked = Checked::OnLeave);
    QComboBox* op;
    QLineEdit* box;
    bool decimals() const { return m_decimals; }
    void load() override;
    void clear() override;
    void gather(QueryGather& g) const override;
    QWidget* invalidInput() const override;
    void place(ConditionCells& row) override;

    // the box must hold a number whatever its operator says: 显示报表
    // refuses an empty box even while the operator is blank
    void checkAlways() { m_checkAlways = true; }
    bool checkedOnLeave() const { return m_checked == Checked::OnLeave; }

private:
    bool m_decimals;
    Checked m_checked;
    bool m_checkAlways;
};

class DateRange : public ColumnCondition {
    Q_OBJECT
public:
    struct Names {
        const char* check1;
        const char* check2;
        const char* from;
        const char* to;
    };
    // Coupled: ticking one box ticks the other; Apart: each box by itself
    enum class Boxes { Coupled, Apart };
    // the first date at the start: the first day of the year or of the month
    enum class Start { Year, Month };
    DateRange(QWidget* window, const Names& names, const QString& fromLabel, const QString& toLabel, const QString& text,
              const QString& column, Boxes boxes = Boxes::Coupled, Start start = Start::Year);
    QCheckBox* check1;
    QCheckBox* check2;
    QDateEdit* from;
    QDateEdit* to;
    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

private:
    QString m_toLabel;
    Start m_start;
};

class TextCondition : public ColumnCondition {
    Q_OBJECT
public:
    enum class Match {
        Contains,          // the column contains the text; typed % and _ are wildcards
        ContainsAsTyped,   // the column contains the text as typed, % and _ too
        Equals,            // the column equals the text as typed
    };
    // what an editable combo offers: fixed items, or the stored values of
    // sql (one column of a fixed text), field its name
    struct Offer {
        QStringList items;
        QString sql;
        QString field;
    };
    // a text box
    TextCondition(QWidget* window, const char* boxName, const QString& formLabel, const QString& text,
                  const QString& column, Match match);
    // an editable combo
    TextCondition(QWidget* window, const char* comboName, const QString& formLabel, const QString& text,
                  const QString& column, Match match, const Offer& offer);
    QLineEdit* box = nullptr;
    QComboBox* combo = nullptr;
    // the text as typed, not trimmed
    QString typed() const;
    void load() override;
    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

private:
    Match m_match;
    Offer m_offer;
};

// a name: what is typed in the box, found as a typed text is; the button
// beside it picks
//   Names        through the employee picker frmQuery2: the chosen names,
//                joined by ",", replace the box's text; the focus goes back
//                to the box
//   OneEmployee  through the picker of one employee frmQuery4: the key goes
//                into the hidden key box, the employee's name into the box
class NameCondition : public TextCondition {
    Q_OBJECT
public:
    enum class Picker { Names, OneEmployee };
    struct Names {
        const char* box;
        const char* button;
        const char* key = nullptr;        // OneEmployee: the hidden key box
        const char* keyCheck = nullptr;   // OneEmployee: the name of the look-up in its error message
    };
    // match: Contains or ContainsAsTyped
    NameCondition(QWidget* window, const Names& names, const QString& formLabel, const QString& text,
                  const QString& column, Match match, Picker picker);
    QPushButton* button;
    QLineEdit* key = nullptr;

    void clear() override;
    void place(ConditionCells& row) override;
    // the picker button: shows the picker and takes its choice
    void pick();

private:
    void pickOneEmployee();
    Picker m_picker;
    QString m_keyCheck;
};

class DateCompare : public ColumnCondition {
    Q_OBJECT
public:
    DateCompare(QWidget* window, const char* opName, const char* dateName, const QString& formLabel,
                const QString& text, const QString& column);
    QComboBox* op;
    QDateEdit* date;
    void load() override;
    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

};

// an operator list and a drop-down list of the whole numbers first .. last;
// the list always shows a number, so only an operator other than the blank
// one makes a condition: the column, the operator and the number, with the
// text, the operator and the number as shown
class NumberListCondition : public ColumnCondition {
    Q_OBJECT
public:
    // the number shown at the start; 清空查询 shows it again (Reset) or
    // leaves the list as the user set it (Keep)
    using Start = std::function<qint64()>;
    enum class OnClear { Reset, Keep };
    NumberListCondition(QWidget* window, const char* opName, const char* listName, const QString& formLabel,
                        const QString& text, const QString& column, qint64 first, qint64 last, Start start,
                        OnClear onClear);
    QComboBox* op;
    QComboBox* list;
    void load() override;
    void clear() override;
    void gather(QueryGather& g) const override;
    void place(ConditionCells& row) override;

private:
    void showStart();
    qint64 m_first, m_last;
    Start m_start;
    OnClear m_onClear;
};

// the years a year list offers: from 2006 to the year after the current one
qint64 FirstListedYear();
qint64 LastListedYear();

// ---- the conditions as a report window writes them ----
// Each takes the window, the object name of its box (or its names), its
// label on the form, the text before its value in the condition text and the
// column it tests (a fixed name), in that order; maxLength 0 leaves the box's
// own limit.

// a text box
TextCondition* TypedText(QWidget* window, const char* box, const QString& formLabel, const QString& text,
                         const QString& column, TextCondition::Match match, int maxLength = 0);
// an editable combo offering fixed items
TextCondition* OfferedText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                           const QString& column, TextCondition::Match match, const QStringList& items);
// an editable combo offering the values of sql (one column of a fixed text, field its name)
TextCondition* ListedText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                          const QString& column, TextCondition::Match match, const QString& sql, const QString& field);
// an editable combo offering the values stored in the column of a table (a
// fixed name), each once
TextCondition* StoredText(QWidget* window, const char* combo, const QString& formLabel, const QString& text,
                          const QString& column, TextCondition::Match match, const QString& table);
// a text box of names with the employee picker beside it (NameCondition::Picker::Names)
NameCondition* PickedNames(QWidget* window, const NameCondition::Names& names, const QString& formLabel,
                           const QString& text, const QString& column, TextCondition::Match match, int maxLength = 0);
// an amount compared by its operator in a plain box (Checked::ByBuild)
NumberCondition* PlainAmount(QWidget* window, const char* op, const char* box, const QString& formLabel,
                             const QString& text, const QString& column, int maxLength = 0);
