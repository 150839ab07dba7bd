// Every register of the list/edit window family, held to the table catalogue
// and run through the same cases on both backends: add, change and delete
// with their log rows, the read-only level, typed ' % _ [ in texts, groups and
// searches, values that are no date or number, required fields, and a record
// that another clerk deleted meanwhile. A new register adds a row to
// registers(), not a test.
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "admin/WebRegister.h"
#include "admin/frmWeb.h"
#include "assets/PurveyRegister.h"
#include "assets/frmPurvey.h"
#include "personnel/LeaveRegisters.h"
#include "personnel/frmAddClass.h"
#include "personnel/frmAttendance.h"
#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "schema/Catalogue.h"

#include <QApplication>
#include <QSqlRecord>
#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace Fixture;
using Controls::button;
using Controls::child;
using Register::EditField;
using Register::Kind;

namespace {

// One register under test. The name becomes the tag of its data row, and the other members let a
// test body work without knowing which register it has.
struct RegisterCase {
    const char* name;
    // A pointer to the register's own function, called as c.description(). It returns a reference
    // that the tests hold as d for their whole run.
    const Register::Description& (*description)();
    // the member's list window, loaded at the current PopedomLevel
    std::function<RegisterListWindow*()> open;
    // a stored row with these columns; returns its key
    std::function<qint64(const Rows::Columns&)> row;
};

// The list is built on the first call and then stays fixed. A register's position in it is the
// number that addRegisterRows() hands out and current() looks up. Leave and overtime share
// Rows::absence; overtime only names another table.
const QList<RegisterCase>& registers()
{
    static const QList<RegisterCase> t = {
        {"suppliers", &PurveyRegister, [] { return new frmPurvey; },
         [](const Rows::Columns& c) { return Rows::supplier({.more = c}); }},
        {"web addresses", &WebRegister, [] { return new frmWeb; },
         [](const Rows::Columns& c) { return Rows::webAddress({.more = c}); }},
        {"leave", &AttendanceRegister, [] { return new frmAttendance; },
         [](const Rows::Columns& c) { return Rows::absence({.more = c}); }},
        {"overtime", &AddClassRegister, [] { return new frmAddClass; },
         [](const Rows::Columns& c) { return Rows::absence({.table = QStringLiteral("AddClass"), .more = c}); }},
    };
    return t;
}

// Works only inside a test whose _data function called addRegisterRows(), because QFETCH reads the
// column "index" of the running data row, and its type must stay int.
const RegisterCase& current()
{
    QFETCH(int, index);
    return registers()[index];
}

// Called by each _data function, so that every test runs once for every register. The data row
// carries only the position, not the RegisterCase itself.
void addRegisterRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < registers().size(); ++i)
        QTest::newRow(registers()[i].name) << i;
}

// a text as a clerk may type it into a field, with the characters that SQL
// and LIKE treat specially; within the field's length
QString sample(const EditField& f, const QString& salt)
{
    // The figures and dates are written exactly as LoadRecord gives them back ("3.50", with
    // seconds in a date-time), since the tests compare stored texts with typed ones. Date, number
    // and money ignore the salt, so rows with different salts differ only in their texts.
    switch (f.kind) {
    case Kind::Date: return QStringLiteral("2024-03-05");
    // Salt 乙 moves the date-time from March to April 2024. The change step in addChangeDelete uses
    // it, so a YearMonth left over from the first save would show up there.
    case Kind::DateTime: return salt == QStringLiteral("乙") ? QStringLiteral("2024-04-06 18:30:05")
                                                              : QStringLiteral("2024-03-05 09:00:00");
    case Kind::Number: return QStringLiteral("12");
    case Kind::Money: return QStringLiteral("3.50");
    case Kind::Text: break;
    }
    // Salt 甲 and a column Name give 甲'%_[Name; with a maxLength of 6 that is cut to 甲'%_[N. The
    // salt stands first so that it survives the cut, and the column name at the end tells fields
    // apart where there is room for it. A maxLength of 0 means no limit here.
    const QString text = salt + QStringLiteral("'%_[") + f.column;
    return f.maxLength > 0 ? text.left(f.maxLength) : text;
}

// One text for each field in the order of d.fields. type(), shown(), stored() and EditLogText all
// meet on this order, so index i means the same field everywhere.
QStringList samples(const Register::Description& d, const QString& salt)
{
    QStringList out;
    for (const EditField& f : d.fields)
        out << sample(f, salt);
    return out;
}

// the stored columns of a row, from the description's samples
Rows::Columns rowColumns(const Register::Description& d, const QString& salt)
{
    Rows::Columns c;
    for (const EditField& f : d.fields) {
        const QString text = sample(f, salt);
        // Dates and date-times go in as date values, while numbers and amounts stay texts. These
        // rows bypass the edit window, so nothing else converts them.
        c.insert(f.column, f.kind == Kind::Date       ? QVariant(ParseDate(text))
                           : f.kind == Kind::DateTime ? QVariant(ParseDateTime(text))
                                                      : QVariant(text));
    }
    return c;
}


// types the texts into the edit window's fields, by the controls' names; a
// date-time goes into its date and time pickers
void type(QWidget* window, const Register::Description& d, const QStringList& texts)
{
    // Needs one text for each field. The class of the control decides how the text goes in, not
    // the field's kind, so a date that is kept in a line edit is typed as plain text.
    for (int i = 0; i < d.fields.size(); ++i) {
        QWidget* c = child<QWidget>(window, d.fields[i].control);
        if (auto* day = qobject_cast<QDateEdit*>(c)) {
            // One text feeds two pickers: 2024-04-06 18:30:05 puts 2024-04-06 into the date edit
            // and 18:30:05 into the time edit named by timeControl.
            const QDateTime t = ParseDateTime(texts[i]);
            day->setDate(t.date());
            child<QTimeEdit>(window, d.fields[i].timeControl)->setTime(t.time());
        } else if (auto* box = qobject_cast<QLineEdit*>(c))
            box->setText(texts[i]);
        else if (auto* box = qobject_cast<QComboBox*>(c))
            box->setEditText(texts[i]);
        else if (auto* box = qobject_cast<QPlainTextEdit*>(c))
            box->setPlainText(texts[i]);
    }
}

// The reverse of type(): reads the controls back as one text for each field, comparable with
// samples() and stored(). A control of none of the four classes adds no entry, and the list then
// comes out shorter than d.fields.
QStringList shown(QWidget* window, const Register::Description& d)
{
    QStringList out;
    for (const EditField& f : d.fields) {
        QWidget* c = child<QWidget>(window, f.control);
        if (auto* day = qobject_cast<QDateEdit*>(c))
            out << DateTimeText(QDateTime(day->date(), child<QTimeEdit>(window, f.timeControl)->time()));
        else if (auto* box = qobject_cast<QLineEdit*>(c))
            out << box->text();
        else if (auto* box = qobject_cast<QComboBox*>(c))
            out << box->currentText();
        else if (auto* box = qobject_cast<QPlainTextEdit*>(c))
            out << box->toPlainText();
    }
    return out;
}

// A record that cannot be loaded gives the single entry <gone>, so a comparison fails with a
// readable text instead of reading an empty optional.
QStringList stored(const Register::Description& d, qint64 id)
{
    const std::optional<QStringList> r = Register::LoadRecord(d, id);
    return r ? *r : QStringList{QStringLiteral("<gone>")};
}

// Counts the whole table, without a condition. The expected figures therefore rest on each test
// starting with an empty register table.
qint64 rowCount(const Register::Description& d)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.table)).toLongLong();
}

// module, type and memo of every log row
QList<QStringList> logRows()
{
    QList<QStringList> out;
    // Ordered by ID, so last() is the newest entry and the whole list can be compared in the order
    // in which the actions were made.
    for (const auto& r : Db::rows(QStringLiteral("SELECT ModuleName, Type, Memo FROM Log ORDER BY ID")))
        out << QStringList{Db::text(r, QStringLiteral("ModuleName")), Db::text(r, QStringLiteral("Type")),
                           Db::text(r, QStringLiteral("Memo"))};
    return out;
}

// The keys as texts, in the order the grid shows them. Callers that don't care about the order
// sort the list first.
QStringList gridIds(const GridModel& grid)
{
    QStringList out;
    for (int r = 0; r < grid.recordCount(); ++r)
        out << grid.recordId(r);
    return out;
}

void selectRecord(QWidget* list, qint64 id)
{
    auto* M = child<QTableView>(list, QStringLiteral("M"));
    // An unchecked cast: the view must hold the GridModel itself. With a sorting or filtering
    // model in between, the cast would be wrong and record r would no longer be model row r.
    auto* model = static_cast<const GridModel*>(M->model());
    for (int r = 0; r < model->recordCount(); ++r)
        if (model->recordId(r) == QString::number(id)) {
            M->setCurrentIndex(model->index(r, 1));
            return;
        }
    // Ends the whole run. Going on without a selection would let the next click act on some other
    // record or on none.
    qFatal("record %lld not in the grid", id);
}

// the grouping list item whose value column shows the text (全部 is "全部")
void chooseGroup(QWidget* list, const QString& shownText)
{
    auto* L = child<QTreeWidget>(list, QStringLiteral("L"));
    // The first item may be taken only when 全部 is asked for. Since the loop starts there, a stored
    // value that happens to read 全部 is never picked in its place.
    for (int i = 0; i < L->topLevelItemCount(); ++i)
        if (L->topLevelItem(i)->text(1) == shownText && (i > 0 || shownText == QStringLiteral("全部"))) {
            L->setCurrentItem(L->topLevelItem(i));
            return;
        }
    qFatal("no group %s", qPrintable(shownText));
}

void setRights(const QString& column, const QString& rights)
{
    // Writes through the pointer into the global right string of that column, so AccessLevel()
    // sees the change at once, without a new login. A name that is not in the list changes
    // nothing.
    for (const auto& [name, global] : RightStringGlobals())
        if (name == column)
            *global = rights;
}

// True for Date, DateTime, Number and Money alike. badValues() leaves out the pickers separately.
bool isDateOrFigure(const EditField& f) { return f.kind != Kind::Text; }
// the date and time pickers hold nothing but a date and a time
bool isPicker(const EditField& f) { return f.kind == Kind::DateTime; }

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each register gets its own account
// set and message recorder in each test. No test may count on rows, log entries or rights left by
// another.
class TestRegisters : public QObject {
    Q_OBJECT

    RecordingUi* ui = nullptr;
    // Created after ui and released before it, so that the recorder exists for the whole life of
    // the account set.
    std::unique_ptr<TestAccountSet> set;

    std::unique_ptr<RegisterListWindow> openList(const RegisterCase& c, int level = 2)
    {
        // Must be set before c.open(), because the window takes its level while it loads. The
        // caller owns the window, which goes away at the end of the caller's scope.
        PopedomLevel = level;
        std::unique_ptr<RegisterListWindow> w(c.open());
        w->show();
        return w;
    }

private slots:
    void init()
    {
        ui = new RecordingUi;
        set = std::make_unique<TestAccountSet>();
        loginWithAllRights();
    }
    // Also runs after a failed test, so messages and queued answers never reach the next data row.
    void cleanup()
    {
        set.reset();
        delete ui;
        ui = nullptr;
    }

    // every name a description gives is a table, column or right of the
    // account set, with the kind the column holds
    void descriptionsMatchTheCatalogue_data() { addRegisterRows(); }
    void descriptionsMatchTheCatalogue()
    {
        const Register::Description& d = current().description();
        const TableDef* t = FindTable(d.table);
        QVERIFY2(t, qPrintable(d.table));
        // Returns null for an unknown name and prints that name first, as some of the checks below
        // would not tell which column was meant.
        const auto column = [t](const QString& name) {
            const ColumnDef* c = FindColumn(*t, name);
            if (!c)
                qWarning("no column %s", qPrintable(name));
            return c;
        };
        const ColumnDef* key = column(d.key);
        QVERIFY(key);
        // A key given by the database needs a DbKey column. Any other key needs a ProgramKey
        // column and also its counter as a column of the LastID table.
        if (d.keyOrigin == Register::KeyOrigin::Database) {
            QCOMPARE(int(key->type), int(ColType::DbKey));
        } else {
            QCOMPARE(int(key->type), int(ColType::ProgramKey));
            QVERIFY(FindColumn(*FindTable(QStringLiteral("LastID")), d.lastIdCounter));
        }
        // A Date field may sit on a DateTime column, but a DateTime field needs a DateTime column,
        // since a pure date column has no room for the time. Money fits only Money, not Integer or
        // Real.
        const auto kindFits = [](Kind k, ColType type) {
            switch (k) {
            case Kind::Text: return type == ColType::Text || type == ColType::LongText;
            case Kind::Number: return type == ColType::Integer || type == ColType::Real;
            case Kind::Money: return type == ColType::Money;
            case Kind::Date: return type == ColType::Date || type == ColType::DateTime;
            case Kind::DateTime: return type == ColType::DateTime;
            }
            return false;
        };
        for (const Register::Column& c : d.columns) {
            const ColumnDef* def = column(c.column);
            QVERIFY2(def, qPrintable(c.column));
            QVERIFY2(kindFits(c.kind, def->type), qPrintable(c.column));
        }
        // a column, newest first with " DESC"
        for (const QString& o : d.orderBy)
            QVERIFY2(column(o.section(QLatin1Char(' '), 0, 0)) &&
                         QStringList({QString(), QStringLiteral("DESC")}).contains(o.section(QLatin1Char(' '), 1)),
                     qPrintable(o));
        // A grouping that brings its own values is not bound to a column, so only the others are
        // looked up.
        for (const Register::Grouping& g : d.groupings)
            QVERIFY2(g.values || column(g.column), qPrintable(g.column));
        for (const Register::QueryField& q : d.queryFields) {
            const ColumnDef* def = column(q.column);
            QVERIFY2(def && kindFits(q.kind, def->type), qPrintable(q.column));
        }
        // A total must name a column that the list shows and that is of kind Money there; being a
        // money column of the table is not enough.
        for (const QString& m : d.moneyTotals) {
            QVERIFY2(std::any_of(d.columns.cbegin(), d.columns.cend(),
                                 [&m](const Register::Column& c) { return c.column == m && c.kind == Kind::Money; }),
                     qPrintable(m));
        }
        for (const EditField& f : d.fields) {
            const ColumnDef* def = column(f.column);
            QVERIFY2(def, qPrintable(f.column));
            QVERIFY2(kindFits(f.kind, def->type), qPrintable(f.column));
            // a box never takes more than its column holds
            if (def->type == ColType::Text && f.type != EditField::Control::Combo)
                QVERIFY2(f.maxLength > 0 && f.maxLength <= def->length, qPrintable(f.column));
            QVERIFY2(!f.control.isEmpty(), qPrintable(f.column));
        }
        // the edit window lays out every field once; a date-time has its
        // time picker; YearMonth comes from a date-time field
        if (!d.layout.isEmpty()) {
            // Sorting a copy and comparing it with 0, 1, 2 and so on finds missing, doubled and
            // out-of-range entries in one step. For three fields {2, 0, 1} passes, while {0, 0, 2}
            // and {0, 1} fail.
            QList<int> laid = d.layout;
            std::sort(laid.begin(), laid.end());
            QList<int> all;
            for (int i = 0; i < d.fields.size(); ++i)
                all << i;
            QCOMPARE(laid, all);
        }
        // Checks both directions: a date-time without a time picker fails, and so does a time
        // picker named on any other kind of field.
        for (const EditField& f : d.fields)
            QVERIFY2((f.kind == Kind::DateTime) == !f.timeControl.isEmpty(), qPrintable(f.column));
        if (!d.yearMonthFrom.isEmpty()) {
            QVERIFY(column(QStringLiteral("YearMonth")));
            QVERIFY(std::any_of(d.fields.cbegin(), d.fields.cend(), [&d](const EditField& f) {
                return f.column == d.yearMonthFrom && f.kind == Kind::DateTime;
            }));
        }
        QVERIFY(!d.caption.isEmpty() && !d.logModule.isEmpty() && !d.thing.isEmpty());
        // Skips the rest only when both names are empty. A description that names just one right
        // goes on and has to pass the lookup of both.
        if (d.readRights.isEmpty() && d.writeRights.isEmpty())
            return;   // a small tool that no right guards
        const RightColumn* read = FindRightColumn(d.readRights);
        const RightColumn* write = FindRightColumn(d.writeRights);
        QVERIFY(read && write);
        QVERIFY(std::any_of(read->codes.cbegin(), read->codes.cend(), [&d](const RightCode& r) { return r.code == d.readCode; }));
        QVERIFY(std::any_of(write->codes.cbegin(), write->codes.cend(), [&d](const RightCode& r) { return r.code == d.writeCode; }));
    }

    void addChangeDelete_data() { addRegisterRows(); }
    // Takes a single record through its whole life. The steps build on each other: the key found
    // after adding serves all later ones, and the number of log rows grows from one to two and
    // then to three.
    void addChangeDelete()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        const QStringList added = samples(d, QStringLiteral("甲"));
        // Has to be set up before the click, because the click opens a modal window and returns
        // only when that window has closed. The captured variables are therefore filled by the
        // time the line after the click runs.
        onNextModal([&](QWidget* w) {
            type(w, d, added);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(rowCount(d), 1);
        // The table holds one row at this point, so the highest key is the key of the new record.
        const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
        QCOMPARE(stored(d, id), added);
        // Finds the field that YearMonth is taken from and formats the date in its text. Call it
        // only when yearMonthFrom is set; otherwise the search ends behind the last field and
        // texts.at() is out of range.
        const auto yearMonth = [&](const QStringList& texts) {
            const int from = int(std::find_if(d.fields.cbegin(), d.fields.cend(),
                                              [&d](const EditField& e) { return e.column == d.yearMonthFrom; }) -
                                 d.fields.cbegin());
            return YearMonthText(ParseDateTime(texts.at(from)).date());
        };
        if (!d.yearMonthFrom.isEmpty())
            QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM %1").arg(d.table)).toString(), yearMonth(added));
        // The list must have reloaded by itself after the edit window closed; the test does not
        // refresh it.
        QCOMPARE(gridIds(list->grid()), QStringList{QString::number(id)});
        // The memo is compared with EditLogText itself, so this proves that it was logged with the
        // right texts, not how it is worded. The memo of a deletion is put together by hand
        // further down.
        QCOMPARE(logRows(), (QList<QStringList>{{d.logModule, QStringLiteral("增加"), Register::EditLogText(d, true, added)}}));

        // 修改 shows the stored texts and stores the changed ones
        const QStringList changed = samples(d, QStringLiteral("乙"));
        QStringList seen;
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            type(w, d, changed);
            button(w, "cmdSave")->click();
        });
        // Both windows have a button named cmdSave. In the list it opens the selected record for
        // changing, in the edit window it stores, so the first argument of button() matters.
        button(list.get(), "cmdSave")->click();
        QCOMPARE(seen, added);
        QCOMPARE(stored(d, id), changed);
        if (!d.yearMonthFrom.isEmpty())
            QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM %1").arg(d.table)).toString(), yearMonth(changed));
        QCOMPARE(logRows().size(), 2);
        QCOMPARE(logRows().last(), (QStringList{d.logModule, QStringLiteral("修改"), Register::EditLogText(d, false, changed)}));

        // 退出 after typing stores nothing
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            type(w, d, added);
            button(w, "cmdCancel")->click();
        });
        // The signal is sent by hand with an invalid index, so the list has to go by its current
        // row and not by the index it receives.
        child<QTableView>(list.get(), QStringLiteral("M"))->doubleClicked({});
        QCOMPARE(stored(d, id), changed);

        // a cancelled delete question deletes and logs nothing
        selectRecord(list.get(), id);
        // Answers only the next question. The second click on cmdDel below has nothing queued, and
        // the recorder's default answer lets the deletion go ahead.
        ui->answers.enqueue(Ui::Answer::Cancel);
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->lastText(), QStringLiteral("是否删除这个") + d.thing);
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(logRows().size(), 2);

        button(list.get(), "cmdDel")->click();
        QCOMPARE(rowCount(d), 0);
        const QString memo = logRows().last().at(2);
        QCOMPARE(logRows().last().mid(0, 2), (QStringList{d.logModule, QStringLiteral("删除")}));
        // the grid's cells of the deleted row, each under its column's label
        QString expected = QStringLiteral("【删除】");
        // Follows the order of the grid's columns, not of the edit fields, and fetches each value
        // from the field of the same column. A caption 金额 with the value 3.50 and no logLabel adds
        // " 金额:3.50". Every grid column must therefore also be an edit field.
        for (const Register::Column& col : d.columns) {
            const auto f = std::find_if(d.fields.cbegin(), d.fields.cend(),
                                        [&col](const EditField& e) { return e.column == col.column; });
            QVERIFY2(f != d.fields.cend(), qPrintable(col.column));
            expected += QLatin1Char(' ') + RemoveSpaces(col.logLabel.isEmpty() ? col.caption : col.logLabel) +
                        QLatin1Char(':') + changed.at(int(f - d.fields.cbegin()));
        }
        // For a record with key 7 this adds " :7" at the end.
        if (d.deleteLogKey)
            expected += QStringLiteral(" :") + QString::number(id);
        QCOMPARE(memo, expected);
        QCOMPARE(list->grid().recordCount(), 0);
        // With no record left there is nothing to delete or change, so both buttons must be
        // disabled.
        QVERIFY(!button(list.get(), "cmdDel")->isEnabled());
        QVERIFY(!button(list.get(), "cmdSave")->isEnabled());
    }

    // a user with the read right alone sees the list and the records and
    // changes nothing, even through buttons that are not shown
    void levelOne_data() { addRegisterRows(); }
    void levelOne()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const QStringList texts = samples(d, QStringLiteral("丙"));
        // Stored directly and not through the window, so the log stays empty and the last check of
        // this test can demand that nothing was logged.
        const qint64 id = c.row(rowColumns(d, QStringLiteral("丙")));
        loginWithNoRights();
        if (d.readRights.isEmpty() && d.writeRights.isEmpty()) {
            // no right guards it: every user works at level 2, whatever
            // level another opener left
            QCOMPARE(Register::AccessLevel(d), 2);
            auto list = openList(c, 0);
            QCOMPARE(list->level(), 2);
            for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"})
                QVERIFY2(!button(list.get(), name)->isHidden(), name);
            return;
        }
        // Goes through the levels in turn: read right alone gives 1, read and write give 2,
        // neither gives 0. The read right is then put back, because the list below has to open at
        // level 1.
        setRights(d.readRights, MakeRightString({d.readCode}));
        QCOMPARE(Register::AccessLevel(d), 1);
        setRights(d.writeRights, MakeRightString({d.writeCode}));
        QCOMPARE(Register::AccessLevel(d), 2);
        setRights(d.writeRights, QString());
        setRights(d.readRights, QString());
        QCOMPARE(Register::AccessLevel(d), 0);
        setRights(d.readRights, MakeRightString({d.readCode}));
        QCOMPARE(Register::AccessLevel(d), 1);

        auto list = openList(c, Register::AccessLevel(d));
        PopedomLevel = 2;   // another window opened meanwhile changes nothing here
        QCOMPARE(list->level(), 1);
        // isHidden() asks about the button itself, whereas isVisible() would also depend on
        // whether its parents are shown.
        for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"})
            QVERIFY2(button(list.get(), name)->isHidden(), name);
        for (const char* name : {"cmdRefresh", "cmdCancel"})
            QVERIFY2(!button(list.get(), name)->isHidden(), name);
        QCOMPARE(gridIds(list->grid()), QStringList{QString::number(id)});

        selectRecord(list.get(), id);
        QStringList seen;
        // A failed check in here leaves only the lambda, not the test function, which carries on
        // after the click that opened the window.
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            QVERIFY(button(w, "cmdSave")->isHidden());
            type(w, d, samples(d, QStringLiteral("丁")));
            // click() works on a hidden button as long as it is enabled, so this reaches the save
            // handler and proves that it checks the level itself. The window stays open after the
            // refusal and has to be closed with cmdCancel.
            button(w, "cmdSave")->click();
            QCOMPARE(ui->lastText(), NoRightMsg);
            button(w, "cmdCancel")->click();
        });
        child<QTableView>(list.get(), QStringLiteral("M"))->doubleClicked({});
        QCOMPARE(seen, texts);

        // Drops the refusal from the edit window, so that the next check sees only what cmdDel
        // reports.
        ui->clear();
        button(list.get(), "cmdDel")->click();
        // Exactly one message: the refusal comes before the delete question, which must not be
        // asked at all.
        QCOMPARE(ui->texts(), QStringList{NoRightMsg});
        QCOMPARE(stored(d, id), texts);
        QCOMPARE(logRows(), QList<QStringList>());
    }

    // each required field left blank (blanks only) is refused with its own
    // message before anything is written; leading blanks are kept
    void requiredFields_data() { addRegisterRows(); }
    void requiredFields()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        // One round for each required field. Only that field is blank and the others hold good
        // samples, so the single message expected can come from no other field.
        for (int i = 0; i < d.fields.size(); ++i) {
            if (d.fields[i].requiredMessage.isEmpty())
                continue;
            QStringList texts = samples(d, QStringLiteral("戊"));
            texts[i] = QStringLiteral("   ");
            ui->clear();
            QString focused;
            onNextModal([&](QWidget* w) {
                type(w, d, texts);
                button(w, "cmdSave")->click();
                // Read while the window is still open. focusWidget() gives the child that was last
                // given the focus, even if the window is not the active one.
                focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                QVERIFY(w->isVisible());
                button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
            QCOMPARE(ui->texts(), QStringList{d.fields[i].requiredMessage});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Exclamation);
            QCOMPARE(focused, d.fields[i].control);
            QCOMPARE(rowCount(d), 0);
        }
        QStringList texts = samples(d, QStringLiteral("己"));
        // The text is shortened by two characters to make room for the two blanks: with a
        // maxLength of 10, two blanks and 8 characters fill the field exactly. Without the cut the
        // box would drop the end and the comparison below would fail. A field without a limit gets
        // at most 40 characters after the blanks.
        for (int i = 0; i < d.fields.size(); ++i)
            if (d.fields[i].kind == Kind::Text && !d.fields[i].requiredMessage.isEmpty())
                texts[i] = QStringLiteral("  ") + texts[i].left(d.fields[i].maxLength > 0 ? d.fields[i].maxLength - 2 : 40);
        // An empty result means that the input is accepted.
        QCOMPARE(Register::CheckInput(d, texts).has_value(), false);
        onNextModal([&](QWidget* w) {
            type(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(rowCount(d), 1);
        // Equality with the typed texts shows that the leading blanks were neither trimmed nor
        // counted as an empty field.
        QCOMPARE(stored(d, Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong()), texts);
    }

    // a text that is no date, number or amount is refused in such a field
    // before the transaction; in a text field it is stored as typed
    void badValues_data() { addRegisterRows(); }
    void badValues()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        // Has the form of a date, but February has no 30th, so a check of the pattern alone would
        // let it through. It is 10 characters long, and a text field must hold them all for the
        // comparison below to succeed.
        const QString junk = QStringLiteral("2024-02-30");
        for (int i = 0; i < d.fields.size(); ++i) {
            if (isPicker(d.fields[i]))
                continue;
            QStringList texts = samples(d, QStringLiteral("庚"));
            texts[i] = junk;
            ui->clear();
            // Taken anew in every round, because the rounds for text fields do store a row and the
            // table keeps growing.
            const qint64 before = rowCount(d);
            onNextModal([&](QWidget* w) {
                type(w, d, texts);
                button(w, "cmdSave")->click();
                // A successful save closes the window by itself; only a refused one is still open
                // and needs cmdCancel.
                if (w->isVisible())
                    button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
            if (isDateOrFigure(d.fields[i])) {
                // For a field labelled 金额 the whole message is cmdSave_Click的错误为:金额:2024-02-30, so
                // the clerk sees both the field and the text that was refused.
                QCOMPARE(ui->texts(), QStringList{QStringLiteral("cmdSave_Click的错误为:") +
                                                  RemoveSpaces(d.fields[i].label) + QStringLiteral(":") + junk});
                QCOMPARE(rowCount(d), before);
            } else {
                QCOMPARE(ui->texts(), QStringList());
                QCOMPARE(rowCount(d), before + 1);
                const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
                QCOMPARE(stored(d, id).at(i), junk);
            }
        }
        // Asks the conversion directly. This also covers the date-time fields, which the loop
        // above skips because a picker cannot hold such a text.
        for (const EditField& f : d.fields)
            if (isDateOrFigure(f))
                QVERIFY(!Register::StoredValue(f.kind, QStringLiteral("x")).has_value());
    }

    // the grouping list: 全部 restricts nothing; a value with ' % _ [ takes
    // exactly its rows; the group of empty values takes the empty and the
    // Null rows. A text search matches ' % _ [ literally.
    void groupingAndSearch_data() { addRegisterRows(); }
    void groupingAndSearch()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (const Register::Grouping& g : d.groupings) {
            if (g.values)
                continue;   // a register's own grouping has its own test
            const QString odd = QStringLiteral("O'Neil %_[");
            // Stores a full sample row in which only the grouped column is replaced, and returns
            // its key as text, since the grid gives its keys as texts too.
            const auto withValue = [&](const QVariant& v, const QString& salt) {
                Rows::Columns cols = rowColumns(d, salt);
                cols.insert(g.column, v);
                return QString::number(c.row(cols));
            };
            const QString a = withValue(odd, QStringLiteral("1"));
            const QString b = withValue(QStringLiteral("O'Neil x_[a"), QStringLiteral("2"));
            const QString e = withValue(QStringLiteral(""), QStringLiteral("3"));
            const QString n = withValue(QVariant(), QStringLiteral("4"));
            const QString z = withValue(QStringLiteral("%"), QStringLiteral("5"));

            auto list = openList(c);
            auto* cmbType = child<QComboBox>(list.get(), QStringLiteral("cmbType"));
            cmbType->setCurrentIndex(cmbType->findData(g.kind));
            // Setting the index from code does not send activated(), which Qt keeps for a choice
            // made by the user. Without this line the list would stay on its old grouping.
            cmbType->activated(cmbType->currentIndex());
            auto* L = child<QTreeWidget>(list.get(), QStringLiteral("L"));
            // Five rows but only four groups, since the empty text and Null share one. With 全部 on
            // top that makes five items.
            QCOMPARE(L->topLevelItemCount(), 5);   // 全部 and four groups
            QCOMPARE(L->headerItem()->text(1), g.caption);
            const auto idsOf = [&](const QString& group) {
                chooseGroup(list.get(), group);
                QStringList ids = gridIds(list->grid());
                // Both sides are sorted as texts, because only the set of rows matters here and
                // not their order in the grid.
                ids.sort();
                return ids;
            };
            const auto sorted = [](QStringList l) {
                l.sort();
                return l;
            };
            QCOMPARE(idsOf(QStringLiteral("全部")), sorted({a, b, e, n, z}));
            QCOMPARE(idsOf(odd), QStringList{a});
            // Used as a LIKE pattern, % would take every row whose value is not Null. Getting z
            // alone shows that the group is compared for equality.
            QCOMPARE(idsOf(QStringLiteral("%")), QStringList{z});
            // A null QString equals an empty one in Qt, so this finds the group whose value column
            // is blank.
            QCOMPARE(idsOf(QString()), sorted({e, n}));
            // Empties the table for the next grouping, whose counts would otherwise include these
            // five rows.
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
        // a text search: ' and [ are plain text, a typed % or _ keeps its
        // wildcard meaning
        for (const Register::QueryField& q : d.queryFields) {
            if (q.kind != Kind::Text)
                continue;
            const auto withText = [&](const QString& text) {
                Rows::Columns cols = rowColumns(d, QStringLiteral("v"));
                cols.insert(q.column, text);
                return c.row(cols);
            };
            // The three texts differ only between x and [: a quote alone, a quote with ab, and ab
            // without a quote. Each search below is told apart by that stretch.
            const qint64 quote = withText(QStringLiteral("x'[y"));
            const qint64 wild = withText(QStringLiteral("x'ab[y"));
            const qint64 plain = withText(QStringLiteral("xab[y"));
            // Runs the condition in a query of its own, without a window. appendTo() adds to both
            // the SQL and the parameters and must come before ORDER BY. Sorting by key gives the
            // rows in the order they were stored, so the lists compare directly.
            const auto found = [&](const QString& typed) {
                const std::optional<SqlCondition> like = Register::QueryCondition(q, typed);
                QVariantList params;
                QString sql = QStringLiteral("SELECT %1 FROM %2").arg(d.key, d.table);
                like->appendTo(sql, params);
                sql += QStringLiteral(" ORDER BY ") + d.key;
                QList<qint64> ids;
                for (const QSqlRecord& r : Db::rows(sql, params))
                    ids << r.value(0).toLongLong();
                return ids;
            };
            // '[ needs the two characters side by side, which only the first text has. In '%[ the
            // % stands for nothing in the first text and for ab in the second. x_b[ takes one
            // character between x and b, so only xab[y fits. An empty search still yields a
            // condition, and it lets all three through.
            QCOMPARE(found(QStringLiteral("'[")), QList<qint64>{quote});
            QCOMPARE(found(QStringLiteral("'%[")), (QList<qint64>{quote, wild}));
            QCOMPARE(found(QStringLiteral("x_b[")), (QList<qint64>{plain}));
            QCOMPARE(found(QString()), (QList<qint64>{quote, wild, plain}));
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // a record that another clerk deleted: its edit window reports it and
    // offers no 保存; a save or delete that finds no row says so and logs
    // nothing
    void deletedMeanwhile_data() { addRegisterRows(); }
    void deletedMeanwhile()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const qint64 id = c.row(rowColumns(d, QStringLiteral("辛")));
        const QString gone = QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(d.table, d.key).arg(id);
        // Opened before the row is deleted, so that the grid still shows the record.
        // selectRecord() below relies on the list not having refreshed since.
        auto list = openList(c);

        // deleted before the edit window loads
        Db::exec(gone);
        selectRecord(list.get(), id);
        // Starts as true so that the check after the click fails if no edit window ever opened.
        // stillOpen further down starts as false for the same reason.
        bool offered = true;
        onNextModal([&](QWidget* w) {
            offered = !button(w, "cmdSave")->isHidden();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QVERIFY(!offered);
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("Form_Load的错误为:") + Register::kRecordGone});

        // deleted while the edit window is open
        const qint64 id2 = c.row(rowColumns(d, QStringLiteral("壬")));
        // The new row was stored behind the list's back, so the list has to be reloaded before the
        // row can be selected. No group value is passed, which leaves the rows unrestricted.
        list->M_Show(d.groupings.isEmpty() ? 0 : d.groupings.first().kind, std::nullopt);
        selectRecord(list.get(), id2);
        ui->clear();
        bool stillOpen = false;
        onNextModal([&](QWidget* w) {
            // Runs when the edit window has already loaded the record, so this time the loss can
            // only be noticed by the save.
            Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id2});
            type(w, d, samples(d, QStringLiteral("癸")));
            button(w, "cmdSave")->click();
            stillOpen = w->isVisible();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QVERIFY(stillOpen);
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("cmdSave_Click的错误为:") + Register::kRecordGone});
        QCOMPARE(rowCount(d), 0);

        // deleted while the delete question waits
        const qint64 id3 = c.row(rowColumns(d, QStringLiteral("子")));
        list->M_Show(d.groupings.isEmpty() ? 0 : d.groupings.first().kind, std::nullopt);
        selectRecord(list.get(), id3);
        ui->clear();
        // Called while the delete question is being asked, after the list has picked its record
        // and before the deletion runs. The deletion then finds no row and has to report that
        // instead of passing it off as done.
        ui->whileAsking = [&] { Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id3}); };
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("是否删除这个") + d.thing,
                                           QStringLiteral("cmdDel_Click的错误为:") + Register::kRecordGone}));
        // Covers all three parts: neither the failed save nor the failed deletion may leave a log
        // row, and the test's own SQL writes none.
        QCOMPARE(logRows(), QList<QStringList>());
    }
};

LARKSPAN_DB_TEST_MAIN(TestRegisters)
#include "test_registers.moc"
