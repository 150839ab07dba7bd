// The document registers as a clerk meets them: the numbers that
// 获取最新编号 proposes and the counter a save stores (never backwards, nothing
// on a failed save), the one-record sheets of dispatches and meetings, the
// contract's own checks and amount query, and the contract window opened on
// its own at the opener's level.
#include "GridCells.h"
#include "RegisterRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "admin/Reminder.h"
#include "admin/frmRemind.h"
#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/PendingPicture.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "dialogs/RegisterListWindow.h"
#include "documents/DocumentEditWindow.h"
#include "documents/RecordSheet.h"
#include "mainwindow/WindowTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QSqlRecord>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QCalendarWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;
using Fixture::RegisterRun::chooseGroup;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;

namespace {

// The instant that init hands to openSet as the present. The expected results rest on it: proposed
// numbers carry 200803, new date pickers and a dispatch's printed header show 2008-03-20.
const QDateTime kMarch2008(QDate(2008, 3, 20), QTime(10, 0, 0));

// Reads one counter out of LastID, which keeps a column for each register. There is no WHERE, so
// the table is taken to hold a single row; a Null would read as 0.
qint64 counter(const char* column)
{
    // A column name cannot be bound as a parameter, so it is spliced into the text. Pass fixed
    // names from this code, not values.
    return Db::scalar(QStringLiteral("SELECT %1 FROM LastID").arg(QString::fromLatin1(column))).toLongLong();
}

// Puts a counter at a known serial before a window proposes from it, or plays another clerk who
// moved it meanwhile. The new value is bound, the column name spliced, and the UPDATE has no WHERE
// because LastID is treated as one row.
void setCounter(const char* column, qint64 value)
{
    Db::exec(QStringLiteral("UPDATE LastID SET %1 = ?").arg(QString::fromLatin1(column)), {value});
}

// Counts all rows of a table. The set is opened anew for each test, so the checks can compare with
// plain totals such as 0 or 1.
qint64 count(const char* table)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

// a document register's edit window by its name, shown
std::unique_ptr<RegisterEditWindow> editWindow(const char* name, bool adding, qint64 id = 0, int level = 2)
{
    // An added record goes with the default id 0, an edited one needs its key. The window is shown
    // at once because later checks ask isVisible and follow the focus, which mean nothing for a
    // window that was not shown.
    auto w = RegisterRun::editRegister(QLatin1String(name), adding, id, level);
    w->show();
    return w;
}

// the contract's edit window: one that proposes numbers, named frmPact1
DocumentEditWindow* asPact(QWidget* w)
{
    // Both tests are needed: the class is shared with other registers' windows, so the object name
    // tells the contract apart. qobject_cast passes a null through, and callers check the result
    // with QVERIFY before they use it.
    auto* pact = qobject_cast<DocumentEditWindow*>(w);
    return pact && pact->objectName() == QLatin1String("frmPact1") ? pact : nullptr;
}

// Fills in name and type but leaves the number box alone, so that numbers() can fill it by click,
// by typing or by both.
void fillDispatch(QWidget* w)
{
    box(w, "txtName")->setText(QStringLiteral("通知"));
    combo(w, "cmbType")->setEditText(QStringLiteral("通知类"));
}

// Inserts a dispatch directly, past the edit window, and returns its key. The counter is not
// touched. dispatchSheet reads the date, Sender3 and Memo back from rows 7, 9 and 13 of the sheet;
// YearMonth is left unset for dispatchQueriesAndGroups to fill.
qint64 addDispatch(const QString& fno, const QString& type = QStringLiteral("通知类"))
{
    return Rows::insertReturningKey(QStringLiteral("Files"),
                                    {{QStringLiteral("Fno"), fno},
                                     {QStringLiteral("Type"), type},
                                     {QStringLiteral("Name"), QStringLiteral("放假通知")},
                                     {QStringLiteral("FileDate"), Db::dateValue(QDate(2008, 3, 5))},
                                     {QStringLiteral("Sender3"), QStringLiteral("张三")},
                                     {QStringLiteral("Memo"), QStringLiteral("全文")}});
}

// the edit windows that propose a number, with their number box, table,
// number column, counter and prefix
struct NumberedWindow {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The window is thus
    // built when a test calls it, after the counter has been set, and not when the table is
    // initialised.
    std::unique_ptr<RegisterEditWindow> (*open)();
    // Object names are matched with case: the meeting window has txtFNo where the others have
    // txtFno.
    const char* box;
    const char* table;
    const char* column;
    // The column of LastID, passed to counter() and setCounter().
    const char* counter;
    // Stands before year, month and serial: "HT-" with 200803 and serial 42 gives HT-200803042.
    const char* prefix;
};
// The order counts: twoClerksOneNumber_data takes its typed row from index 1, the meeting files,
// so a new entry belongs at the end.
const NumberedWindow kNumbered[] = {
    {"dispatches", [] { return editWindow("frmFile1", true); }, "txtFno", "Files",
     "Fno", "Files", "XZ-"},
    {"meeting files", [] { return editWindow("frmMeeting1", true); }, "txtFNo",
     "Meeting", "FNo", "Meeting", "HY-"},
    {"company files", [] { return editWindow("frmDocument1", true); }, "txtFno",
     "Document", "Fno", "Document", "WZ-"},
    {"contracts", [] { return editWindow("frmPact1", true); }, "txtFno", "Pact",
     "Fno", "Pact", "HT-"},
};

// The whole text of the refusal, with the handler's name in front. The tests compare the full list
// of messages with it, so a second message beside it would fail them too.
const QString kTakenMessage = QStringLiteral("cmdSave_Click的错误为:该编号已被其他用户使用,请重新获取最新编号");

// a meeting as another program wrote it
qint64 addMeeting(const QVariant& starTime, const QVariant& lastTime)
{
    // The two times come in as variants so that a caller can pass an empty QVariant for a Null
    // time. Day and YearMonth are fixed at 8 March 2005, which meetingSavedUnchanged expects to
    // find again after the save.
    return Rows::insertReturningKey(QStringLiteral("Meeting"),
                                    {{QStringLiteral("FNo"), QStringLiteral("HY-1")},
                                     {QStringLiteral("Type"), QStringLiteral("例会")},
                                     {QStringLiteral("Name"), QStringLiteral("周会")},
                                     {QStringLiteral("StarDate"), Db::dateValue(QDate(2005, 3, 8))},
                                     {QStringLiteral("YearMonth"), QStringLiteral("2005年3月")},
                                     {QStringLiteral("StarTime"), starTime},
                                     {QStringLiteral("LastTime"), lastTime}});
}

// Takes day and time apart, so that a row can hold times of day that stand on another date than
// the meeting's own.
QVariant stamp(const QDate& day, const QTime& time) { return Db::dateTimeValue(QDateTime(day, time)); }

// the row and the columns of the edit window's page in which a control sits
// (with the controls beside it)
std::pair<int, int> placeOf(QWidget* window, const char* name)
{
    // The control must lie on the first page of SSTab1, because the climb below ends only at a
    // direct child of that page.
    auto* page = child<QTabWidget>(window, QStringLiteral("SSTab1"))->widget(0);
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QWidget* w = child<QWidget>(window, QString::fromLatin1(name));
    // A grid layout knows just the widgets it holds itself. A box that shares its cell with a
    // button sits in a container, so climb to the container before asking indexOf.
    while (w->parentWidget() != page)
        w = w->parentWidget();
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    // The second number is the count of columns spanned, not the column's index: meetingTimes
    // takes a value above 1 as proof that a box runs across the page. The column itself is fetched
    // only because getItemPosition gives all four at once.
    return {row, columns};
}

// a one-record sheet's block, rows 3 to `last`, as the clerk sees it: every
// label bold and wrapped, its value wrapped too, the last one at the top; the
// first label, and in a dispatch every value, in 宋体 12, every other cell in
// the sheet's own font, Arial 10; in the saved workbook alike
void checkRecordBlock(const ReportSheet& s, int last, bool songValues)
{
    // Turns a cell's format into one line of text, so that a single comparison covers font, size,
    // weight, both alignments and wrapping, and a failure prints both sides whole. A size of 12.0
    // prints as 12; "bold" and "wrap" appear only when set, so a missing or an extra one shows as
    // a difference.
    const auto look = [&s](int r, int c) {
        const Report::CellFormat& f = s.format(r, c);
        return QStringLiteral("%1 %2%3 %4/%5%6")
            .arg(f.fontName)
            .arg(f.fontSize)
            .arg(f.bold ? QStringLiteral(" bold") : QString())
            .arg(int(f.hAlign))
            .arg(int(f.vAlign))
            .arg(f.wrap ? QStringLiteral(" wrap") : QString());
    };
    // The alignments as the text that look() writes, the number of the enum value, so the expected
    // strings follow the enum if it is renumbered.
    const QString left = QString::number(int(Report::HAlign::Left));
    const QString top = QString::number(int(Report::VAlign::Top));
    const QString centre = QString::number(int(Report::VAlign::Center));
    // A failed QCOMPARE returns from this helper alone. The test is marked as failed, yet its
    // caller goes on, so the modal callbacks still reach their close().
    for (int r = 3; r <= last; ++r) {
        const QString labelFont = r == 3 ? QStringLiteral("宋体 12") : QStringLiteral("Arial 10");
        const QString valueFont = songValues ? QStringLiteral("宋体 12") : QStringLiteral("Arial 10");
        QCOMPARE(look(r, 1), labelFont + QStringLiteral(" bold ") + left + u'/' + centre + QStringLiteral(" wrap"));
        // The value in the last row holds the long text and stands at the top of its tall cell;
        // those above are centred. With last = 13 that is the dispatch's 详细内容, with last = 12 the
        // meeting's 会议内容.
        QCOMPARE(look(r, 2), valueFont + u' ' + left + u'/' + (r == last ? top : centre) + QStringLiteral(" wrap"));
    }
    // The title ends without " wrap", so a title cell that wraps would fail here.
    QCOMPARE(look(1, 2), QStringLiteral("宋体 20 bold ") + left + u'/' + centre);
    // The helper returns the differences as text; an empty string means that the workbook, once
    // saved and read back, matches the sheet in memory.
    QCOMPARE(ReadBack::savedSheetDifferences(s), QString());
}

// Makes row 0 current, as a click would, before a button that works on the current record. Column
// 0 holds the running number, so the index is taken in column 1. It also works on an empty list,
// whose grid keeps one blank row; sheetOfTheBlankRow relies on that.
void selectFirstRow(QWidget* list)
{
    auto* M = child<QTableView>(list, QStringLiteral("M"));
    M->setCurrentIndex(M->model()->index(0, 1));
}

} // namespace

// Each test drives real windows against an account set and then reads the database back. Messages,
// file choices and answers pass through ui, which records or feeds them, so ui->clear() comes
// before a click whose messages are compared. Rights and the unit's name are globals, so a test
// sets them before it opens a window that depends on them.
class TestDocuments : public AccountSetTest {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and again for each data row, so no row sees
    // records or counters left by the one before.
    void init()
    {
        openSet(kMarch2008);
        // Edition is a global as well; setting it here gives each test the same start, whatever it
        // held.
        Edition = 0;
    }
    // QtTest calls this even when the test failed halfway, so the set is closed in that case too.
    void cleanup()
    {
        closeSet();
    }

    // a new record's date pickers hold today and offer no way to leave the
    // date out
    void datePickersAlwaysHoldADate_data()
    {
        // QtTest stores a string literal in a data row as a QString, so the column has to be
        // declared with that type for QFETCH to match.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("pickers");
        QTest::newRow("dispatches") << "frmFile1" << QStringList{QStringLiteral("DTP1")};
        QTest::newRow("meeting files") << "frmMeeting1" << QStringList{QStringLiteral("DTP1")};
        QTest::newRow("company files") << "frmDocument1" << QStringList{QStringLiteral("DTP1")};
        QTest::newRow("contracts") << "frmPact1"
                                   << QStringList{QStringLiteral("DTP1"), QStringLiteral("DTP2"), QStringLiteral("DTP3"),
                                                  QStringLiteral("DTP4")};
    }
    void datePickersAlwaysHoldADate()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, pickers);
        // The byte array is a temporary that lives to the end of the whole expression, long enough
        // for the call that takes its pointer.
        auto w = editWindow(window.toLatin1().constData(), true);
        for (const QString& name : pickers) {
            QCOMPARE(child<QDateEdit>(w.get(), name)->date(), kMarch2008.date());
            // findChild is called directly here because the expected result is null: a check box
            // named "chk" plus the picker's name would be the way to leave the date out.
            QVERIFY2(!w->findChild<QWidget*>(QStringLiteral("chk") + name), qPrintable(name));
        }
    }

    // each click proposes the next serial after the counter; the save stores
    // the last one, a window closed unsaved or a typed number stores none;
    // the year and month are the click's
    void numbers_data()
    {
        // The columns "stored" and "after" are qint64, and QtTest demands the exact type. That is
        // why the numbers in the rows below are written as qint64(5) and not as a bare 5.
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("after");
        // The serial counts up from the counter: 5 stored, the first click shows 006, the second
        // 007, and the save stores 7.
        QTest::newRow("two clicks, saved") << qint64(5) << 2 << QString() << true << "XZ-200803007" << qint64(7);
        // The window shows 006, but leaving it by cmdCancel keeps the counter at 5, so a proposal
        // alone uses up no serial.
        QTest::newRow("a click, 退出") << qint64(5) << 1 << QString() << false << "XZ-200803006" << qint64(5);
        QTest::newRow("typed") << qint64(5) << 0 << "自编-1" << true << "自编-1" << qint64(5);
        // The click has taken serial 6. Typing over the number does not give it back, so the save
        // stores 6 although the dispatch is called 自编-2.
        QTest::newRow("a click, then typed") << qint64(5) << 1 << "自编-2" << true << "自编-2" << qint64(6);
        // Three digits are the least width, not a limit: 999 + 1 gives 1000, and the number
        // becomes one character longer instead of being cut.
        QTest::newRow("four digits") << qint64(999) << 1 << QString() << true << "XZ-2008031000" << qint64(1000);
    }
    void numbers()
    {
        QFETCH(qint64, stored);
        QFETCH(int, clicks);
        QFETCH(QString, typed);
        QFETCH(bool, save);
        QFETCH(QString, number);
        QFETCH(qint64, after);
        setCounter("Files", stored);
        auto w = editWindow("frmFile1", true);
        fillDispatch(w.get());
        // A dispatch date in another year and month. The proposals below must still read 200803,
        // which shows that they follow the clock and not this picker.
        child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->setDate(QDate(2011, 7, 1));
        for (int i = 0; i < clicks; ++i) {
            button(w.get(), "cmdGetID")->click();
            // Pads to three places: with stored = 5 the first round expects 006 and the second
            // 007, with stored = 999 it expects 1000. The second click counts on from the first,
            // though nothing has been saved in between.
            QCOMPARE(box(w.get(), "txtFno")->text(),
                     QStringLiteral("XZ-200803%1").arg(stored + i + 1, 3, 10, QLatin1Char('0')));
        }
        // Typing comes after the clicks, so that it replaces the last proposal in the row that has
        // both.
        if (!typed.isEmpty())
            box(w.get(), "txtFno")->setText(typed);
        QCOMPARE(box(w.get(), "txtFno")->text(), number);
        if (save) {
            // pressed twice in a hurry: one dispatch, and no word of its
            // number being taken (by its own save)
            Controls::pressTwice(button(w.get(), "cmdSave"));
            // blnChange tells that the window saved. If it did not, the messages shown so far
            // become the failure's text.
            QVERIFY2(w->blnChange, qPrintable(ui->texts().join(QLatin1Char('|'))));
            QCOMPARE(ui->texts(), QStringList());
            QCOMPARE(count("Files"), qint64(1));
            QCOMPARE(Db::scalar(QStringLiteral("SELECT Fno FROM Files")).toString(), number);
        } else {
            button(w.get(), "cmdCancel")->click();
            QCOMPARE(count("Files"), qint64(0));
        }
        // Checked for both ways out: the last proposed serial after a save, the old value after
        // cmdCancel or a purely typed number.
        QCOMPARE(counter("Files"), after);
    }

    // another clerk stored a higher serial meanwhile: the proposal is
    // refused, and a number typed over it is saved with the counter kept
    void counterNeverMovesBack()
    {
        // With 41 stored the click proposes 42. The counter is then set to 50 without a contract
        // numbered 42 being inserted, so the refusal can only come from comparing the proposal
        // with the counter, not from finding a duplicate row.
        setCounter("Pact", 41);
        auto w = editWindow("frmPact1", true);
        box(w.get(), "txtName")->setText(QStringLiteral("采购合同"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("采购"));
        // A contract is not saved without a numeric amount; left empty, the save would stop at
        // that check and not reach the number.
        box(w.get(), "txtMoney")->setText(QStringLiteral("1000"));
        button(w.get(), "cmdGetID")->click();
        QCOMPARE(box(w.get(), "txtFno")->text(), QStringLiteral("HT-200803042"));
        setCounter("Pact", 50);
        // Drops earlier messages, so that the list compared below holds what this one click
        // showed.
        ui->clear();
        button(w.get(), "cmdSave")->click();
        QCOMPARE(ui->texts(), QStringList{kTakenMessage});
        QVERIFY(!w->blnChange);
        // The window stayed open after the refusal, so the same entry can be saved under a typed
        // number. Serial 42 from the earlier click is still behind, and the save must leave 50 in
        // place instead of writing the lower value.
        box(w.get(), "txtFno")->setText(QStringLiteral("HT-自编"));
        button(w.get(), "cmdSave")->click();
        QVERIFY(w->blnChange);
        QCOMPARE(counter("Pact"), qint64(50));
    }

    // two clerks proposed the same number: the one who saves second is
    // refused under the counter's lock and asked for a new number, which
    // the next click gives; a number typed by hand is the clerk's own
    void twoClerksOneNumber_data()
    {
        // The data row carries an index into kNumbered, since the table's entries hold function
        // pointers and character pointers that are simpler to look up than to pass.
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("typed");
        for (int i = 0; i < int(std::size(kNumbered)); ++i)
            QTest::newRow(kNumbered[i].name) << i << false;
        // Index 1 is the meeting files. The same collision is played with a typed number, which
        // the save has to accept.
        QTest::newRow("meeting files, typed by hand") << 1 << true;
    }
    void twoClerksOneNumber()
    {
        QFETCH(int, window);
        QFETCH(bool, typed);
        const NumberedWindow& n = kNumbered[window];
        // The counter stands at 7, so the proposal is serial 8: XZ-200803008 for the dispatches,
        // HT-200803008 for the contracts.
        setCounter(n.counter, 7);
        const std::unique_ptr<RegisterEditWindow> w = n.open();
        box(w.get(), "txtName")->setText(QStringLiteral("通知"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("通知类"));
        // The amount box is looked up with findChild and may be absent; where it exists it has to
        // hold a number before the save goes through.
        if (auto* money = w->findChild<QLineEdit*>(QStringLiteral("txtMoney")))
            money->setText(QStringLiteral("1000"));
        const QString number = QString::fromLatin1(n.prefix) + QStringLiteral("200803008");
        if (typed)
            box(w.get(), n.box)->setText(number);
        else
            button(w.get(), "cmdGetID")->click();
        QCOMPARE(box(w.get(), n.box)->text(), number);
        // Counts the rows that hold the contested number and is called again after each step.
        // Table and column come from kNumbered and are spliced in, the number is bound.
        const auto holding = [&] {
            return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                  .arg(QString::fromLatin1(n.table), QString::fromLatin1(n.column)),
                              {number})
                .toLongLong();
        };
        ui->clear();
        // Plays the other clerk's save of the same number against this window's own. Each
        // statement of the other clerk is given db, his own connection; without that argument it
        // would not run in his transaction, and the two saves could not get in each other's way.
        const Race race = raceSecondClerkFirst(
            *set,
            [&](QSqlDatabase db) {
                // the other clerk's save of the same proposal: its row, then
                // the counter under the counter's lock
                Db::exec(QStringLiteral("INSERT INTO %1 (%2, Name) VALUES (?, ?)")
                             .arg(QString::fromLatin1(n.table), QString::fromLatin1(n.column)),
                         {number, QStringLiteral("另一份")}, db);
                // The counter's row is locked before it is changed, as the program's own save
                // does. A save that wants the same lock has to wait until this one ends, and then
                // reads 8.
                Db::LockRows(QStringLiteral("LastID"), QString(), {}, db);
                Db::exec(QStringLiteral("UPDATE LastID SET %1 = 8").arg(QString::fromLatin1(n.counter)), {}, db);
            },
            [&] { button(w.get(), "cmdSave")->click(); });
        QCOMPARE(race.secondError, QString());
        // The wait itself is demanded only on PostgreSQL and only for a proposed number. The
        // outcome checked below holds for the other cases as well.
        if (set->kind() == DbKind::PostgreSQL && !typed)
            QVERIFY(race.firstWaited);
        // 8 in both cases: the refused save writes no counter, and a typed number has no serial to
        // store.
        QCOMPARE(counter(n.counter), qint64(8));
        // A typed number is not compared with those in the table, so two records now share it, the
        // other clerk's and this one.
        if (typed) {
            QCOMPARE(ui->texts(), QStringList());
            QVERIFY(w->blnChange);
            QCOMPARE(holding(), qint64(2));
            return;
        }
        QCOMPARE(ui->texts(), QStringList{kTakenMessage});
        QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
        QVERIFY(!w->blnChange);
        QVERIFY(w->isVisible());
        // The single row is the other clerk's; the refused save left none behind.
        QCOMPARE(holding(), qint64(1));
        button(w.get(), "cmdGetID")->click();
        // 010 and not 009: the counter is at 8 and this is the window's second click, so 8 + 2 =
        // 10, the same sum as in numbers(). Serial 9 is skipped.
        QCOMPARE(box(w.get(), n.box)->text(), QString::fromLatin1(n.prefix) + QStringLiteral("200803010"));
        button(w.get(), "cmdSave")->click();
        QVERIFY(w->blnChange);
        // Still one row with the old number, so the second save went in under the new one; the
        // counter follows to 10.
        QCOMPARE(holding(), qint64(1));
        QCOMPARE(counter(n.counter), qint64(10));
    }

    // a save whose row went meanwhile stores no row, no counter, no log row
    void failedSaveWritesNothing()
    {
        // The click leaves serial 6 waiting in an open edit window. The record is then deleted
        // behind it, so the save fails after it has begun, and nothing of its work may remain: no
        // new row, the counter still at 5, no log row.
        setCounter("Files", 5);
        const qint64 id = addDispatch(QStringLiteral("XZ-1"));
        auto w = editWindow("frmFile1", false, id);
        button(w.get(), "cmdGetID")->click();
        Db::exec(QStringLiteral("DELETE FROM Files WHERE ID = ?"), {id});
        // Taken after the deletion and right before the click, so that the later comparison
        // measures the save alone.
        const qint64 logs = count("Log");
        ui->clear();
        button(w.get(), "cmdSave")->click();
        // Only the handler's prefix is compared; the reason that follows is left open.
        QVERIFY(ui->lastText().startsWith(QStringLiteral("cmdSave_Click的错误为:")));
        QVERIFY(!w->blnChange);
        QVERIFY(w->isVisible());
        QCOMPARE(count("Files"), qint64(0));
        QCOMPARE(counter("Files"), qint64(5));
        QCOMPARE(count("Log"), logs);
    }

    // Opens the sheet from the list as a clerk does. The title joins UnitName with the row's own
    // type; both UnitName and PopedomLevel are set before the list opens.
    void dispatchSheet()
    {
        UnitName = QStringLiteral("测试公司");
        addDispatch(QStringLiteral("XZ-200803007"));
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmFile"));
        RegisterListWindow& list = *opened;
        list.show();
        selectFirstRow(&list);
        bool shown = false;
        // The callback has to be registered before the click, because the click opens a modal
        // window and returns when that is closed. QVERIFY inside it leaves only the callback, and
        // close() at its end lets the click return.
        onNextModal([&](QWidget* w) {
            auto* report = qobject_cast<frmReport2*>(w);
            QVERIFY(report);
            shown = true;
            const ReportSheet& s = report->F1Book1->sheet();
            QCOMPARE(report->windowTitle(), QStringLiteral("行政发文"));
            QCOMPARE(s.text(1, 2), QStringLiteral("测试公司 通知类"));
            QCOMPARE(s.format(1, 2).fontName, QStringLiteral("宋体"));
            QCOMPARE(s.format(1, 2).fontSize, 20.0);
            QVERIFY(s.format(1, 2).bold);
            QCOMPARE(s.text(3, 1), QStringLiteral("发文编号"));
            QCOMPARE(s.text(3, 2), QStringLiteral("XZ-200803007"));
            QCOMPARE(s.text(7, 2), QStringLiteral("2008-03-05"));
            QCOMPARE(s.text(9, 1), QStringLiteral("审核"));
            QCOMPARE(s.text(9, 2), QStringLiteral("张三"));
            QCOMPARE(s.text(13, 1), QStringLiteral("详细内容"));
            QCOMPARE(s.text(13, 2), QStringLiteral("全文"));
            QCOMPARE(s.rowHeight(13), 9000);
            QCOMPARE(s.format(13, 2).vAlign, Report::VAlign::Top);
            QCOMPARE(s.format(12, 2).vAlign, Report::VAlign::Center);
            // The number and the day follow each other without a gap: XZ-200803007, then
            // 2008-03-20. The day is the clock's, not the dispatch's own date of 2008-03-05.
            QCOMPARE(s.printHeader(), QStringLiteral("行政发文 XZ-2008030072008-03-20"));
            checkRecordBlock(s, 13, true);
            report->close();
        });
        button(&list, "cmdExcel")->click();
        // Without this flag the test would pass when no report window opened, since the checks in
        // the callback would not have run.
        QVERIFY(shown);
    }

    // The meeting's sheet takes 会议纪要 for its title whatever the row's type, here 例会. It has one
    // row less than the dispatch's, and its values keep the sheet's own font, hence the arguments
    // 12 and false.
    void meetingSheet()
    {
        UnitName = QStringLiteral("测试公司");
        Rows::insert(QStringLiteral("Meeting"),
                     {{QStringLiteral("FNo"), QStringLiteral("HY-1")},
                      {QStringLiteral("Type"), QStringLiteral("例会")},
                      {QStringLiteral("Name"), QStringLiteral("周会")},
                      {QStringLiteral("StarDate"), Db::dateValue(QDate(2005, 3, 8))},
                      {QStringLiteral("StarTime"), Db::dateTimeValue(QDateTime(QDate(2005, 3, 8), QTime(9, 0)))},
                      {QStringLiteral("LastTime"), Db::dateTimeValue(QDateTime(QDate(2005, 3, 8), QTime(11, 30)))}});
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmMeeting"));
        RegisterListWindow& list = *opened;
        list.show();
        selectFirstRow(&list);
        bool shown = false;
        onNextModal([&](QWidget* w) {
            auto* report = qobject_cast<frmReport2*>(w);
            QVERIFY(report);
            shown = true;
            const ReportSheet& s = report->F1Book1->sheet();
            QCOMPARE(report->windowTitle(), QStringLiteral("会议文件纪要"));
            QCOMPARE(s.text(1, 2), QStringLiteral("测试公司 会议纪要"));
            // The two stored timestamps become one text: day and time of the start, then the time
            // alone for the end.
            QCOMPARE(s.text(6, 2), QStringLiteral("2005-03-08 09:00:00 至 11:30:00"));
            QCOMPARE(s.text(12, 1), QStringLiteral("会议内容"));
            QCOMPARE(s.rowHeight(12), 9000);
            checkRecordBlock(s, 12, false);
            report->close();
        });
        button(&list, "cmdExcel")->click();
        QVERIFY(shown);
    }

    // 发布时间 offers today and finds that day's dispatches; a text that is
    // no date says so and leaves the grid; 年月 items in text order
    void dispatchQueriesAndGroups()
    {
        // Both dispatches start with 5 March as their date. Moving the second to the clock's day
        // leaves one match for the query on today, XZ-2.
        addDispatch(QStringLiteral("XZ-1"));
        const qint64 today = addDispatch(QStringLiteral("XZ-2"));
        Db::exec(QStringLiteral("UPDATE Files SET FileDate = ?, YearMonth = ? WHERE ID = ?"),
                 {Db::dateValue(kMarch2008.date()), QStringLiteral("2008年10月"), today});
        Db::exec(QStringLiteral("UPDATE Files SET YearMonth = ? WHERE ID <> ?"), {QStringLiteral("2008年1月"), today});
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmFile"));
        RegisterListWindow& list = *opened;
        list.show();
        auto* cmbField = combo(&list, "cmbField");
        cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("发布时间")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. The
        // test emits it itself, so that the list's handler runs and fills cmbContent.
        cmbField->activated(cmbField->currentIndex());
        QCOMPARE(combo(&list, "cmbContent")->currentText(), QStringLiteral("2008-03-20"));
        button(&list, "cmdQuery")->click();
        QCOMPARE(list.grid().recordCount(), 1);
        QCOMPARE(list.grid().text(0, 1), QStringLiteral("XZ-2"));
        // Month 13 and day 40 have the shape of a date but are none. The message must come, and
        // the one row found before has to stay.
        combo(&list, "cmbContent")->setEditText(QStringLiteral("2008-13-40"));
        ui->clear();
        button(&list, "cmdQuery")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("非法时间格式")});
        QCOMPARE(list.grid().recordCount(), 1);

        auto* cmbType = combo(&list, "cmbType");
        cmbType->setCurrentIndex(cmbType->findText(QStringLiteral("年月")));
        cmbType->activated(cmbType->currentIndex());
        auto* L = child<QTreeWidget>(&list, QStringLiteral("L"));
        QStringList groups;
        for (int i = 0; i < L->topLevelItemCount(); ++i)
            groups << L->topLevelItem(i)->text(1);
        // The order is that of the characters. After the shared "2008年1" comes "0" in one text and
        // "月" in the other; the digit sorts first, so October stands before January.
        QCOMPARE(groups, (QStringList{QStringLiteral("全部"), QStringLiteral("2008年10月"), QStringLiteral("2008年1月")}));

        // 刷新列表 refills the list alone: a new month shows, the grid stays
        chooseGroup(&list, QStringLiteral("2008年1月"));
        QCOMPARE(list.grid().recordCount(), 1);
        addDispatch(QStringLiteral("XZ-3"));
        Db::exec(QStringLiteral("UPDATE Files SET YearMonth = ? WHERE Fno = ?"), {QStringLiteral("2008年2月"), QStringLiteral("XZ-3")});
        button(&list, "cmdRefresh")->click();
        // The fixed 全部 and three months. 2008年2月 comes last, since "2" sorts after both texts that
        // go on with "1".
        QCOMPARE(L->topLevelItemCount(), 4);
        QCOMPARE(L->topLevelItem(3)->text(1), QStringLiteral("2008年2月"));
        QCOMPARE(list.grid().recordCount(), 1);
    }

    // 上传图片 and 保存 store the file's bytes; a later save without the
    // picture buttons keeps them; the media kinds in their order
    void companyFilePicture()
    {
        // The directory and the picture in it are removed when dir goes out of scope, so it must
        // outlive the windows that read the file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scan.bmp"));
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes on disk are kept for comparison: the database must hold the file as it is, not
        // a picture decoded and written anew.
        const QByteArray bytes = file.readAll();

        auto w = editWindow("frmDocument1", true);
        QCOMPARE(Controls::items(combo(w.get(), "cmbItem")),
                 (QStringList{QStringLiteral("光盘"), QStringLiteral("软盘"), QStringLiteral("DVD光盘"), QStringLiteral("硬盘"),
                              QStringLiteral("纸张"), QStringLiteral("优盘"), QStringLiteral("电子文件")}));
        box(w.get(), "txtName")->setText(QStringLiteral("章程"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("制度"));
        box(w.get(), "txtFno")->setText(QStringLiteral("WZ-1"));
        // Queues the path that the file dialog will return, so it has to come before the click on
        // cmdselect.
        ui->openFiles.enqueue(path);
        child<QAbstractButton>(w.get(), QStringLiteral("cmdselect"))->click();
        button(w.get(), "cmdSave")->click();
        QVERIFY(w->blnChange);
        const qint64 id = Db::scalar(QStringLiteral("SELECT ID FROM Document")).toLongLong();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Pic FROM Document")).toByteArray(), bytes);

        auto again = editWindow("frmDocument1", false, id);
        // the box stretches the 4 × 3 picture to its room inside its border
        const QLabel* Pic = again->picture(0)->box;
        // The pixmap is compared with the label's inner area, not with 4 × 3, so it must have been
        // scaled. contentsRect leaves out the frame.
        QCOMPARE(Pic->pixmap().size(), Pic->contentsRect().size());
        // Changes the name alone and saves without touching the picture. If the save wrote the
        // picture column regardless, the stored bytes would be lost here.
        box(again.get(), "txtName")->setText(QStringLiteral("新章程"));
        button(again.get(), "cmdSave")->click();
        QVERIFY(again->blnChange);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Document")).toString(), QStringLiteral("新章程"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Pic FROM Document")).toByteArray(), bytes);

        // a picture file emptied before 保存: its path and the message, the
        // save commits and the stored picture stays
        auto emptied = editWindow("frmDocument1", false, id);
        ui->openFiles.enqueue(path);
        child<QAbstractButton>(emptied.get(), QStringLiteral("cmdselect"))->click();
        // The file still has its content when it is chosen and is cut to zero length afterwards,
        // so it is the save, not the choice, that meets the empty file.
        QVERIFY(QFile::resize(path, 0));
        box(emptied.get(), "txtName")->setText(QStringLiteral("章程三"));
        ui->clear();
        button(emptied.get(), "cmdSave")->click();
        QCOMPARE(ui->texts(), QStringList{path + QStringLiteral("无内容或不存在!")});
        // The message about the picture does not stop the save: the new name is stored, and the
        // old bytes stay instead of being overwritten with nothing.
        QVERIFY(emptied->blnChange);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Document")).toString(), QStringLiteral("章程三"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Pic FROM Document")).toByteArray(), bytes);
    }

    // the blank row of an empty list has no record: a message, no sheet
    void sheetOfTheBlankRow()
    {
        // No dispatch is inserted, so the current row is the blank one that the grid keeps. No
        // callback is registered either, because no sheet may open.
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmFile"));
        RegisterListWindow& list = *opened;
        list.show();
        selectFirstRow(&list);
        ui->clear();
        button(&list, "cmdExcel")->click();
        QVERIFY(ui->lastText().startsWith(QStringLiteral("cmdExcel_Click的错误为:")));
    }

    // the running number stands in a column of 500 twips: "ID" and the
    // numbers fit it, also in a font whose widest glyph is wider
    void runningNumberColumn()
    {
        Rows::insert(QStringLiteral("Meeting"), {{QStringLiteral("Name"), QStringLiteral("周会")}});
        // The font belongs to the whole application. It is put back before the comparison, because
        // a failed QCOMPARE returns at once and would leave the wider font to the tests that
        // follow.
        const QFont font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 9));
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> list = RegisterRun::openRegister(QStringLiteral("frmMeeting"));
        list->show();
        // Read while the other font is still set; that is the width under test.
        const int width = child<QTableView>(list.get(), QStringLiteral("M"))->columnWidth(0);
        QApplication::setFont(font);
        QCOMPARE(width, TwipsToPixels(500));
    }

    // 1,200 meetings, the newest first: Ctrl+End brings the last rows into
    // view, and every cell there shows whole, the four-digit running numbers
    // and a long name met only there (the fifth meeting's)
    void lastRowsShownWhole()
    {
        const QString longName = QString(30, QChar(0x4F1A));
        {
            // One transaction holds all 1,200 inserts, so they are committed together instead of
            // one by one.
            Db::Transaction tx;
            // With the newest on top, the fifth meeting lands in row 1195 of 0 to 1199, far
            // outside the first view, so its long name cannot have counted in the first widths.
            for (int i = 1; i <= 1200; ++i)
                Rows::insert(QStringLiteral("Meeting"),
                             {{QStringLiteral("Name"), i == 5 ? longName : QStringLiteral("周会%1").arg(i)}});
            tx.commit();
        }
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> list = RegisterRun::openRegister(QStringLiteral("frmMeeting"));
        // A fixed size keeps most rows out of view, so reaching the end really scrolls the grid.
        list->resize(900, 600);
        list->show();
        auto* M = child<QTableView>(list.get(), QStringLiteral("M"));
        QCOMPARE(M->model()->rowCount(), 1200);
        // Checked before scrolling as well, so that a cut cell at the end can be told from one
        // that was cut from the start.
        QCOMPARE(CutCellsInView(M), QStringList());
        selectFirstRow(list.get());
        M->setFocus();
        QTest::keyClick(M, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(M->currentIndex().row(), 1199);
        // rowAt(0) is the topmost row in view. If its running number has four digits, the ones
        // below it have too, and the view lies wholly past row 999.
        QCOMPARE(M->model()->index(M->rowAt(0), 0).data().toString().size(), 4);
        QVERIFY(ShownInView(M, longName));
        QCOMPARE(CutCellsInView(M), QStringList());
        // runningNumberColumn holds this column at exactly 500 twips. Here it must have grown,
        // since four digits need more room.
        QVERIFY(M->columnWidth(0) > TwipsToPixels(500));
    }

    // the meeting's day and times in the save's log
    void meetingLog()
    {
        auto w = editWindow("frmMeeting1", true);
        box(w.get(), "txtName")->setText(QStringLiteral("周会"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("例会"));
        box(w.get(), "txtFNo")->setText(QStringLiteral("HY-1"));
        child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->setDate(QDate(2005, 3, 8));
        child<QTimeEdit>(w.get(), QStringLiteral("DTP2"))->setTime(QTime(9, 0));
        child<QTimeEdit>(w.get(), QStringLiteral("DTP3"))->setTime(QTime(11, 30));
        button(w.get(), "cmdSave")->click();
        QVERIFY(w->blnChange);
        // The newest log row comes first by ID, and scalar reads that one. The day is written once
        // and the two times follow it; the spaces at both ends make sure that nothing is attached
        // to the text.
        QVERIFY(Db::scalar(QStringLiteral("SELECT Memo FROM Log ORDER BY ID DESC"))
                    .toString()
                    .contains(QStringLiteral(" 会议时间:2005-03-08 09:00:00 11:30:00 ")));
        QCOMPARE(Db::toDate(Db::scalar(QStringLiteral("SELECT StarDate FROM Meeting"))), QDate(2005, 3, 8));
    }

    // a meeting another program wrote, saved unchanged: its day and 年月
    // stay, and so do its times of day (each on the meeting's day), a Null
    // time staying Null
    void meetingSavedUnchanged_data()
    {
        // The times go in as variants so that a row can hold a Null. In the expected columns an
        // invalid QTime stands for that Null.
        QTest::addColumn<QVariant>("starTime");
        QTest::addColumn<QVariant>("lastTime");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        const QDate other(2005, 3, 10);
        // Both times are stored on 10 March while the meeting is on the 8th. The save is expected
        // to move them: 2005-03-10 09:00 becomes 2005-03-08 09:00.
        QTest::newRow("times on another day") << stamp(other, QTime(9, 0)) << stamp(other, QTime(11, 30)) << QTime(9, 0)
                                              << QTime(11, 30);
        QTest::newRow("no times") << QVariant() << QVariant() << QTime() << QTime();
    }
    void meetingSavedUnchanged()
    {
        QFETCH(QVariant, starTime);
        QFETCH(QVariant, lastTime);
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        const qint64 id = addMeeting(starTime, lastTime);
        auto w = editWindow("frmMeeting1", false, id);
        QCOMPARE(child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->date(), QDate(2005, 3, 8));
        // Saved without an edit, so whatever differs afterwards was changed by loading and saving
        // alone.
        button(w.get(), "cmdSave")->click();
        QVERIFY2(w->blnChange, qPrintable(ui->texts().join(QLatin1Char('|'))));
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT StarDate, YearMonth, StarTime, LastTime FROM Meeting")).front();
        QCOMPARE(Db::toDate(r.value(0)), QDate(2005, 3, 8));
        QCOMPARE(r.value(1).toString(), QStringLiteral("2005年3月"));
        const QDate day(2005, 3, 8);
        for (const auto& [stored, time] : {std::pair{r.value(2), start}, std::pair{r.value(3), end}}) {
            // Null and invalid have to agree: a row without times must not come back with midnight
            // or the clock's time in it.
            QCOMPARE(stored.isNull(), !time.isValid());
            if (time.isValid())
                QCOMPARE(Db::toDateTime(stored), QDateTime(day, time));
        }
    }

    // one day and two times of day: both times are stored on the meeting's
    // day, and the minutes and the log show them; 缺席人员 beside 主持人,
    // 参加人员 across the page
    void meetingTimes()
    {
        auto w = editWindow("frmMeeting1", true);
        // QTimeEdit is not a QDateEdit, though both derive from QDateTimeEdit, so this counts DTP1
        // alone and the two time pickers do not disturb it.
        QCOMPARE(w->findChildren<QDateEdit*>().size(), 1);
        box(w.get(), "txtName")->setText(QStringLiteral("周会"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("例会"));
        box(w.get(), "txtFNo")->setText(QStringLiteral("HY-1"));
        child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->setDate(QDate(2005, 3, 8));
        child<QTimeEdit>(w.get(), QStringLiteral("DTP2"))->setTime(QTime(14, 0));
        child<QTimeEdit>(w.get(), QStringLiteral("DTP3"))->setTime(QTime(16, 0));
        // Compares rows only: start and end share one, and so do 缺席人员 and 主持人. 参加人员 has to stand
        // below them.
        QCOMPARE(placeOf(w.get(), "DTP2").first, placeOf(w.get(), "DTP3").first);
        QCOMPARE(placeOf(w.get(), "txtAbsentee").first, placeOf(w.get(), "txtProlocutor").first);
        QVERIFY(placeOf(w.get(), "txtAttendee").second > 1);
        QVERIFY(placeOf(w.get(), "txtAttendee").first > placeOf(w.get(), "txtAbsentee").first);
        button(w.get(), "cmdSave")->click();
        QVERIFY(w->blnChange);
        const qint64 id = Db::scalar(QStringLiteral("SELECT ID FROM Meeting")).toLongLong();
        QCOMPARE(Db::toDateTime(Db::scalar(QStringLiteral("SELECT StarTime FROM Meeting"))),
                 QDateTime(QDate(2005, 3, 8), QTime(14, 0)));
        QCOMPARE(Db::toDateTime(Db::scalar(QStringLiteral("SELECT LastTime FROM Meeting"))),
                 QDateTime(QDate(2005, 3, 8), QTime(16, 0)));
        // Entry 3 of the values is the text that meetingSheet finds in row 6, because the block of
        // the sheet begins at row 3.
        QCOMPARE(MeetingSheet(id).values.value(3), QStringLiteral("2005-03-08 14:00:00 至 16:00:00"));
        QVERIFY(Db::scalar(QStringLiteral("SELECT Memo FROM Log ORDER BY ID DESC"))
                    .toString()
                    .contains(QStringLiteral(" 会议时间:2005-03-08 14:00:00 16:00:00 ")));
    }

    // the pickers of a new meeting open on the clock's minute, the time
    // pickers alone (a meeting always has its times): saved as opened, its
    // times and its minutes carry none of the clock's seconds
    void meetingOnTheMinute()
    {
        // The clock has to be set before the window is built, since the pickers take their first
        // value then. Its 9:00:30.250 must come out as 9:00:00.
        ui->clock = QDateTime(kMarch2008.date(), QTime(9, 0, 30, 250));
        auto w = editWindow("frmMeeting1", true);
        for (const char* name : {"DTP2", "DTP3"}) {
            QVERIFY2(!w->findChild<QWidget*>(QStringLiteral("chk") + QLatin1String(name)), name);
            QVERIFY(child<QTimeEdit>(w.get(), QLatin1String(name))->isEnabled());
        }
        box(w.get(), "txtName")->setText(QStringLiteral("周会"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("例会"));
        box(w.get(), "txtFNo")->setText(QStringLiteral("HY-1"));
        button(w.get(), "cmdSave")->click();
        QVERIFY2(w->blnChange, qPrintable(ui->texts().join(QLatin1Char('|'))));
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT ID, StarTime, LastTime FROM Meeting")).front();
        // Start and end open on the same minute, so an untouched meeting is stored from 09:00:00
        // to 09:00:00, and its minutes read the same.
        const QDateTime minute(kMarch2008.date(), QTime(9, 0));
        QCOMPARE(Db::toDateTime(r.value(1)), minute);
        QCOMPARE(Db::toDateTime(r.value(2)), minute);
        QCOMPARE(MeetingSheet(r.value(0).toLongLong()).values.value(3), QStringLiteral("2008-03-20 09:00:00 至 09:00:00"));
    }

    // the contract's checks in their order, the amount last
    void contractChecks()
    {
        auto w = editWindow("frmPact1", true);
        // Presses save and returns the last message. The boxes are filled one after the other, so
        // each call shows which check comes next.
        const auto save = [&] {
            ui->clear();
            button(w.get(), "cmdSave")->click();
            return ui->lastText();
        };
        QCOMPARE(save(), QStringLiteral("合同名称不能为空"));
        box(w.get(), "txtName")->setText(QStringLiteral("采购合同"));
        QCOMPARE(save(), QStringLiteral("合同类型不能为空"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("采购"));
        QCOMPARE(save(), QStringLiteral("编号不能为空"));
        box(w.get(), "txtFno")->setText(QStringLiteral("HT-1"));
        // An empty amount and "12a" get the same message.
        QCOMPARE(save(), QStringLiteral("请输入数字"));
        box(w.get(), "txtMoney")->setText(QStringLiteral("12a"));
        QCOMPARE(save(), QStringLiteral("请输入数字"));
        // The spaces around the number are intended: the save has to accept them.
        box(w.get(), "txtMoney")->setText(QStringLiteral(" 1000 "));
        save();
        QVERIFY(w->blnChange);
        // Exactly one contract, so none of the refused attempts before it stored a row.
        QCOMPARE(count("Pact"), qint64(1));
    }

    // 合同金额 1000 finds 1000.00; a text that is no number says so and
    // leaves the grid
    void contractAmountQuery()
    {
        // The amount serves as the number too, which makes the two rows easy to tell apart.
        for (const char* money : {"1000", "25.5"})
            Rows::insert(QStringLiteral("Pact"), {{QStringLiteral("Fno"), QString::fromLatin1(money)},
                                                  {QStringLiteral("Money"), QString::fromLatin1(money)}});
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmPact"));
        RegisterListWindow& list = *opened;
        list.show();
        auto* cmbField = combo(&list, "cmbField");
        cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("合同金额")));
        cmbField->activated(cmbField->currentIndex());
        combo(&list, "cmbContent")->setEditText(QStringLiteral("1000"));
        button(&list, "cmdQuery")->click();
        QCOMPARE(list.grid().recordCount(), 1);
        // The query's text 1000 has no decimals while the grid shows two, so the match is by
        // amount and not by the displayed text.
        QCOMPARE(list.grid().text(0, 8), QStringLiteral("1000.00"));
        combo(&list, "cmbContent")->setEditText(QStringLiteral("12a"));
        ui->clear();
        button(&list, "cmdQuery")->click();
        QVERIFY(ui->lastText().startsWith(QStringLiteral("M_Show的错误为:")));
        QCOMPARE(list.grid().recordCount(), 1);
    }

    // the contract list: 17 columns, the hidden record ID in 15 before
    // 提醒时间 in 16; 修改 opens the record of column 15, and the delete memo
    // still names 合同编号 to 归档保管人
    void contractGrid()
    {
        const qint64 id = Rows::insertReturningKey(
            QStringLiteral("Pact"), {{QStringLiteral("Fno"), QStringLiteral("HT-3")},
                                     {QStringLiteral("Name"), QStringLiteral("租赁")},
                                     {QStringLiteral("Type"), QStringLiteral("租")},
                                     {QStringLiteral("Link"), QStringLiteral("/tmp/a.doc")},
                                     {QStringLiteral("Money"), 5},
                                     {QStringLiteral("RemindDate"), Db::dateValue(QDate(2008, 4, 1))}});
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmPact"));
        RegisterListWindow& list = *opened;
        list.show();
        const GridModel& g = list.grid();
        QCOMPARE(g.columnCount(), 17);
        QCOMPARE(g.headerText(14), QStringLiteral("附件"));
        QCOMPARE(g.headerText(15), QString());
        QCOMPARE(g.headerText(16), QStringLiteral("提醒时间"));
        QCOMPARE(g.text(0, 14), QStringLiteral("/tmp/a.doc"));
        // Column 15 has no caption and is hidden, yet it carries the key that the list's buttons
        // work with. Moving a column before it would send them to a wrong value.
        QCOMPARE(g.text(0, 15), QString::number(id));
        QCOMPARE(g.text(0, 16), QStringLiteral("2008-04-01"));
        auto* M = child<QTableView>(&list, QStringLiteral("M"));
        QVERIFY(M->isColumnHidden(15));
        QVERIFY(!M->isColumnHidden(16));

        selectFirstRow(&list);
        bool shown = false;
        onNextModal([&](QWidget* w) {
            auto* pact = asPact(w);
            QVERIFY(pact);
            shown = true;
            QCOMPARE(pact->ID, id);
            QCOMPARE(box(pact, "txtFno")->text(), QStringLiteral("HT-3"));
            pact->reject();
        });
        // On the list, the button named cmdSave opens the current record for editing; the window's
        // own button of that name is the one that saves.
        button(&list, "cmdSave")->click();
        QVERIFY(shown);

        // The row is made current again after the edit window has closed, so that the deletion
        // does not depend on what closing it did to the selection.
        selectFirstRow(&list);
        // The answer to the confirmation is queued first, because the question is asked while the
        // click is still running.
        ui->answers.enqueue(Ui::Answer::Ok);
        button(&list, "cmdDel")->click();
        QCOMPARE(count("Pact"), qint64(0));
        const QString memo = Db::scalar(QStringLiteral("SELECT Memo FROM Log ORDER BY ID DESC")).toString();
        QVERIFY2(memo.endsWith(QStringLiteral(" 是否归档: 归档保管人:")), qPrintable(memo));
        // None of this contract's values contains a colon, so 13 colons are 13 captions. Together
        // with the ending above this shows that 附件, the ID and 提醒时间 add nothing to the memo.
        QCOMPARE(memo.count(QLatin1Char(':')), 13);
    }

    // the window table's contract entry opens the record at the opener's
    // level: read-only has no 保存, and its handler refuses
    void contractOnItsOwn()
    {
        const qint64 id = Rows::insertReturningKey(QStringLiteral("Pact"), {{QStringLiteral("Fno"), QStringLiteral("HT-9")},
                                                                            {QStringLiteral("Name"), QStringLiteral("租赁")},
                                                                            {QStringLiteral("Type"), QStringLiteral("租")},
                                                                            {QStringLiteral("Money"), QStringLiteral("5")}});
        for (int level : {2, 1}) {
            PopedomLevel = level;
            // The window is created without a parent, so the unique_ptr is its sole owner.
            // PopedomLevel has to be set before, since the window takes its level from there.
            std::unique_ptr<QWidget> w(FindWindow(QStringLiteral("frmPact1"))->create(nullptr, id));
            auto* pact = asPact(w.get());
            QVERIFY(pact);
            pact->show();
            QCOMPARE(box(pact, "txtFno")->text(), QStringLiteral("HT-9"));
            QCOMPARE(button(pact, "cmdSave")->isVisible(), level == 2);
            if (level == 1) {
                box(pact, "txtName")->setText(QStringLiteral("改"));
                // The button is hidden at level 1, but click still runs its handler, because Qt
                // ignores it only for a disabled button. The handler must therefore check the
                // level itself, and the stored name stays.
                QMetaObject::invokeMethod(button(pact, "cmdSave"), "click");
                QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Pact")).toString(), QStringLiteral("租赁"));
            }
        }
    }

    // a name picker closed without a choice leaves the box's text and the
    // focus as they were, on the picker's button; names picked replace the
    // box's text and take the focus into it. Each row names every picker
    // button of its window with the box it fills.
    void namePickers_data()
    {
        QTest::addColumn<QString>("window");
        // Each entry is split at the space: before it the button's object name, after it the name
        // of the box.
        QTest::addColumn<QStringList>("pickers");   // "button box" each
        QTest::newRow("dispatches") << "frmFile1"
                                    << QStringList{"cmdQuery_1 txtSender1", "cmdQuery_2 txtSender2",
                                                   "cmdQuery_3 txtSender3", "cmdQuery_4 txtSender4"};
        QTest::newRow("meeting files") << "frmMeeting1"
                                       << QStringList{"cmdQuery_0 txtProlocutor", "cmdQuery_1 txtWriter",
                                                      "cmdQuery_2 txtAttendee", "cmdQuery_3 txtAbsentee"};
        // An empty list is a check too: a picker button that turned up in this window would make
        // the comparison with the buttons found fail.
        QTest::newRow("company files") << "frmDocument1" << QStringList{};
        QTest::newRow("contracts") << "frmPact1"
                                   << QStringList{"cmdQuery_1 txtFristMan1", "cmdQuery_2 txtSecondMan1",
                                                  "cmdQuery_3 txtSaveMan"};
    }
    void namePickers()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, pickers);
        Rows::employee({.name = QStringLiteral("张三")});
        Rows::employee({.name = QStringLiteral("李四")});
        auto w = editWindow(window.toLatin1().constData(), true);
        // Focus is part of what is compared, and it can be relied on only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QStringList buttons;
        for (QToolButton* b : w->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^cmdQuery_\\d$"))))
            buttons << b->objectName();
        buttons.sort();
        QStringList listed;
        for (const QString& p : pickers)
            listed << p.section(QLatin1Char(' '), 0, 0);
        // The buttons found in the window must be exactly those listed, so a new picker needs an
        // entry in its data row. Sorting as text works because the names end in a single digit.
        QCOMPARE(buttons, listed);
        const auto focused = [&w] { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); };
        for (const QString& p : pickers) {
            const QString name = p.section(QLatin1Char(' '), 0, 0), boxName = p.section(QLatin1Char(' '), 1, 1);
            auto* pick = child<QToolButton>(w.get(), name);
            QLineEdit* names = box(w.get(), boxName.toLatin1().constData());
            names->setText(QStringLiteral("旧"));
            // Puts the focus elsewhere before each round, so that the place where it ends up is a
            // result of this round.
            box(w.get(), "txtName")->setFocus();
            onNextModal([](QWidget* picker) { button(picker, "cmdCancel")->click(); });
            QTest::mouseClick(pick, Qt::LeftButton);
            QCOMPARE(names->text(), QStringLiteral("旧"));
            QCOMPARE(focused(), name);
            // 确定 with nobody marked is no choice either
            onNextModal([](QWidget* picker) { button(picker, "cmdOK")->click(); });
            QTest::mouseClick(pick, Qt::LeftButton);
            QCOMPARE(names->text(), QStringLiteral("旧"));
            QCOMPARE(focused(), name);
            box(w.get(), "txtName")->setFocus();
            // Like onNextModal, this has to be arranged before the click that opens the picker.
            Controls::pickEveryName();
            QTest::mouseClick(pick, Qt::LeftButton);
            QCOMPARE(names->text(), QStringLiteral("张三,李四"));
            QCOMPARE(focused(), boxName);
        }
        // None of the rounds, with or without a choice, may have raised a message.
        QCOMPARE(ui->texts(), QStringList());
    }

    // a stored contract without dates shows them blank; the calendar of a
    // blank picker opens at the present month
    void blankDateOpensItsCalendarAtToday()
    {
        // The row is inserted without dates, which the edit window would not leave out for a new
        // contract; here they are Null.
        const qint64 id = Rows::insertReturningKey(QStringLiteral("Pact"), {{QStringLiteral("Fno"), QStringLiteral("HT-9")},
                                                                            {QStringLiteral("Name"), QStringLiteral("租赁")},
                                                                            {QStringLiteral("Type"), QStringLiteral("租")},
                                                                            {QStringLiteral("Money"), QStringLiteral("5")}});
        auto w = editWindow("frmPact1", false, id);
        w->show();
        auto* day = child<QDateEdit>(w.get(), QStringLiteral("DTP2"));
        // Trimmed, because a picker may show a blank as its text for no date.
        QCOMPARE(day->text().trimmed(), QString());
        QTest::keyClick(day, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* month = day->calendarWidget();
        // The popup may take a few rounds of the event loop to appear, so the check is repeated
        // until it does.
        QTRY_VERIFY(month->isVisible());
        QCOMPARE(month->yearShown(), kMarch2008.date().year());
        QCOMPARE(month->monthShown(), kMarch2008.date().month());
        QTest::keyClick(month, Qt::Key_Escape);
        // Escape closes the calendar without a choice, and merely having opened it must not have
        // put a date into the box.
        QCOMPARE(day->text().trimmed(), QString());
    }

    // the reminder's 合同 row opens the contract on its row, at the level of
    // the contract right: with "14" only to read, without 保存
    void contractFromTheReminder()
    {
        // The reminder date is the clock's own day, which makes the contract due and gives the
        // reminder its one row.
        Rows::contract({.name = QStringLiteral("租赁"), .fno = QStringLiteral("HT-7"), .remindDate = kMarch2008.date(),
                        .more = {{QStringLiteral("Money"), 5}}});
        loginWithNoRights();
        // Given after the login without rights, so it is the one right held, and before the
        // reminder is built.
        FilePopedomRead = MakeRightString({14});
        frmRemind remind;
        const GridModel& g = remind.grid(Reminder::Contracts);
        const int keyColumn = Reminder::TabOf(Reminder::Contracts).keyColumn;
        QCOMPARE(g.recordCount(), 1);
        bool shown = false;
        onNextModal([&](QWidget* w) {
            auto* pact = asPact(w);
            QVERIFY(pact);
            shown = true;
            // The key is read from the reminder's own row, through the key column its table names,
            // so the test does not depend on where that column stands.
            QCOMPARE(pact->ID, g.text(0, keyColumn).toLongLong());
            QCOMPARE(box(pact, "txtFno")->text(), QStringLiteral("HT-7"));
            QVERIFY(!button(pact, "cmdSave")->isVisible());
            pact->reject();
        });
        remind.RowAction(Reminder::Contracts, 0);
        QVERIFY(shown);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code that moc makes for it has to be
// included below it; without that its meta-object would be missing when linking.
LARKSPAN_DB_TEST_MAIN(TestDocuments)
#include "test_documents.moc"
