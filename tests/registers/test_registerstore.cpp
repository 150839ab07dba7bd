// The plain functions of the register store over a small description of the
// ticket table, on both backends: the grid statement and its conditions, the
// 合计 row, and what a save or a delete reports.
#include "Rows.h"
#include "TestSupport.h"

#include "common/GridModel.h"
#include "common/RegisterBuilders.h"
#include "common/RegisterStore.h"
#include "common/mdlDbConn.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Fixture;
using Register::EditField;
using Register::Kind;

namespace {

// Builds the description once, on the first call, and hands out the same const object afterwards.
// A test that needs another table, other columns or other fields copies it into a local
// Description and changes the copy, so one test's changes can't reach the next. The grouping
// numbers 1, 2 and 3 are the "kind" values that the data tables below pass to grouping().
const Register::Description& Tickets()
{
    static const Register::Description d = [] {
        using namespace Register::Build;
        Register::Description r;
        r.table = QStringLiteral("Ticket");
        r.caption = r.logModule = QStringLiteral("票务管理");
        r.columns = {column("Name", "姓名", 1000), column("Number", "数量", 800, Kind::Number),
                     column("Money", "单价", 1000, Kind::Money), column("Mission", "事情", 1000)};
        // Ordering by the key makes rows come back in the order in which a test inserted them. The
        // expected id and name lists further down are written in insertion order and rest on this.
        r.orderBy = {QStringLiteral("ID")};
        r.groupings = {group(1, "数量", "Number", Register::Grouping::Order::Value, Kind::Number),
                       group(2, "购买时间", "BuyDate", Register::Grouping::Order::Value, Kind::Date),
                       group(3, "姓名", "Name")};
        // Three ways of adding up, one for each totalled column. totals() shows them apart: Whole
        // gives a plain 7, Money gives 0.30 with its two decimals, and Leading adds the number at
        // the start of a text, so "3.5 km" counts as 3.5.
        r.totals = {{QStringLiteral("Number"), GridTotals::Whole},
                    {QStringLiteral("Money"), GridTotals::Money},
                    {QStringLiteral("Mission"), GridTotals::Leading}};
        // The order of the fields is the order of the text lists that SaveRecord and CheckInput
        // take and LoadRecord returns: with this description, index 0 is the name and index 1 the
        // mission. An InputProblem's field number counts the same way, from 0.
        r.fields = {line("Name", "姓    名", "txtName"), line("Mission", "事    情", "txtMission")};
        return r;
    }();
    return d;
}

// Inserts a row directly, past SaveRecord, so it adds no log row and runs no hook; tests that
// count the log can set up tickets without disturbing the count. An invalid QVariant() stands for
// Null, and a mission left out is Null too. The returned key is what the expected id lists are
// built from.
qint64 ticket(const QVariant& name, const QVariant& number, const QVariant& money, const QVariant& day,
              const QVariant& mission = {})
{
    return Rows::insertReturningKey(QStringLiteral("Ticket"), {{QStringLiteral("Name"), name},
                                                              {QStringLiteral("Number"), number},
                                                              {QStringLiteral("Money"), money},
                                                              {QStringLiteral("BuyDate"), day},
                                                              {QStringLiteral("Mission"), mission}});
}

// tickets "n0", "n1", … bought on one day, in one transaction
void addTickets(int n)
{
    Db::Transaction tx;
    // Row i carries i in both its name and its number, so no two rows look alike and a page
    // shifted by even one row shows up when two grids are compared cell by cell.
    for (int i = 0; i < n; ++i)
        ticket(QStringLiteral("n%1").arg(i), i, QStringLiteral("1.00"), QDate(2024, 1, 1));
    tx.commit();
}

// Runs the condition through a real grid load and returns the record keys in the order shown, so a
// comparison checks both which rows match and how they are sorted.
QStringList ids(const SqlCondition& c)
{
    GridModel m;
    m.setColumns(Register::GridColumns(Tickets()));
    Register::LoadGrid(Tickets(), c, m);
    QStringList out;
    // The bound is recordCount(), not rowCount(): the 合计 row counts as a row of the model but is
    // no record and has no key to list.
    for (int r = 0; r < m.recordCount(); ++r)
        out << m.recordId(r);
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of a
// function that has a matching _data function. The tests rely on that: they count rows of Ticket
// and Log from zero and would disturb each other in a shared set. As the class carries Q_OBJECT
// inside a .cpp file, the .moc include at the end has to stay.
class TestRegisterStore : public AccountSetTest {
    Q_OBJECT
private slots:
    // Opens the account set anew for each data row. Tests such as writeResults() and hooks()
    // compare total row counts, so they need Ticket and Log to start out empty.
    void init()
    {
        openSet();
    }
    // Qt Test calls this after a failed test as well, so a check that returns early from a test
    // function still leaves the set closed for the next one.
    void cleanup()
    {
        closeSet();
    }

    // the statement of the grid: its columns and key, the condition's
    // values bound, the order
    void gridStatement()
    {
        // The value ends in a quote. It has to turn up unchanged among the parameters while the
        // statement holds only a question mark; a value pasted into the text would break the
        // statement at that quote.
        const Register::Statement s =
            Register::GridStatement(Tickets(), SqlCondition::equals(QStringLiteral("Name"), QStringLiteral("x'")));
        // The key is no column of the description. The statement adds ID after the four described
        // columns, and that is where the grid's record keys come from.
        QCOMPARE(s.sql, QStringLiteral("SELECT Name, Number, Money, Mission, ID FROM Ticket WHERE (Name = ?) ORDER BY ID"));
        QCOMPARE(s.params, QVariantList{QStringLiteral("x'")});
    }

    // the groups of a kind and the rows of each group, numbers and dates by
    // their text form
    void groups_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("values");
        // Null comes first, as the empty text, and then the numbers by value: 2 before 10. Sorted
        // by their text form they would stand the other way round, since "1" sorts before "2".
        QTest::newRow("a number") << 1 << QStringList{QString(), QStringLiteral("2"), QStringLiteral("10")};
        QTest::newRow("a date") << 2 << QStringList{QString(), QStringLiteral("2023-01-31"), QStringLiteral("2024-02-29")};
        // The second name holds a quote, both LIKE wildcards and an opening bracket, so a
        // condition that treated any of them as syntax or as a pattern would miss its row or fail.
        QTest::newRow("a text") << 3 << QStringList{QString(), QStringLiteral("O'Neil %_["), QStringLiteral("张三")};
    }
    void groups()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, values);
        // Four rows cover the cases: a and b have a value in every grouped column, n is Null in
        // all of them, and e has an empty name but shares a's number and date. So e belongs to a's
        // group by number or date, and to the blank group by name.
        const QString a = QString::number(ticket(QStringLiteral("张三"), 10, QStringLiteral("1.50"), QDate(2024, 2, 29)));
        const QString b = QString::number(ticket(QStringLiteral("O'Neil %_["), 2, QVariant(), QDate(2023, 1, 31)));
        const QString n = QString::number(ticket(QVariant(), QVariant(), QVariant(), QVariant()));
        const QString e = QString::number(ticket(QStringLiteral(""), 10, QVariant(), QDate(2024, 2, 29)));
        // grouping() returns a pointer, which is null for a kind that the description lacks;
        // pagedLoad() uses that with kind 0. Here kind is 1, 2 or 3, all of which Tickets()
        // defines, so it can be dereferenced.
        const Register::Grouping& g = *Tickets().grouping(kind);
        QCOMPARE(Register::GroupValues(Tickets(), g), values);
        // The blank key means Null for numbers and dates, but Null or "" for a text: grouped by
        // name it takes both n and e, while by number or date it takes n alone.
        const QMap<QString, QStringList> rows = {
            {QString(), kind == 3 ? QStringList{n, e} : QStringList{n}},
            {values[1], QStringList{b}},
            {values[2], kind == 3 ? QStringList{a} : QStringList{a, e}},
        };
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            QCOMPARE(ids(Register::GroupCondition(g, it.key())), it.value());
        // No key at all is not the same as the blank key: nullopt puts no limit on the rows and
        // gives all four, while an empty QString picks the blank group.
        QCOMPARE(ids(Register::GroupCondition(g, std::nullopt)), (QStringList{a, b, n, e}));
    }

    // the 合计 row adds each totalled column by its kind
    void totals()
    {
        // Each totalled column gets a value that can't simply be added: a Null number, a Null
        // price and a mission "x" without a leading number. Each must count as nothing rather than
        // spoil the sum of its column.
        ticket(QStringLiteral("a"), 3, QStringLiteral("0.10"), QVariant(), QStringLiteral("3.5 km"));
        ticket(QStringLiteral("b"), QVariant(), QStringLiteral("0.20"), QVariant(), QStringLiteral("x"));
        ticket(QStringLiteral("c"), 4, QVariant(), QVariant(), QStringLiteral("10"));
        GridModel m;
        m.setColumns(Register::GridColumns(Tickets()));
        Register::LoadGrid(Tickets(), {}, m);
        QCOMPARE(m.recordCount(), 3);
        // Rows count from 0, so with three records the 合计 row is row 3, right after the last
        // record.
        QVERIFY(m.isTotalsRow(3));
        QStringList total;
        // Column 0 holds the running number, so the described columns start at 1 and the four of
        // them are 1 to 4.
        for (int c = 1; c <= 4; ++c)
            total << m.text(3, c);
        // The name column has no total and stays blank. The others are 3 + 4 = 7, 0.10 + 0.20 =
        // 0.30, and 3.5 + 0 + 10 = 13.5, where "x" gives the 0.
        QCOMPARE(total, (QStringList{QString(), QStringLiteral("7"), QStringLiteral("0.30"), QStringLiteral("13.5")}));
    }

    // a computed column: its factors multiplied in the statement, Null where
    // one is Null, shown and added up by its kind
    void productColumn()
    {
        // A copy, so that replacing the columns and totals leaves the shared description as it was
        // for the other tests.
        Register::Description d = Tickets();
        d.columns = {Register::Build::product("总金额", 1000, "Number", "Money")};
        // The total finds its column by the name "Number*Money", without blanks, although the
        // statement writes the product as "Number * Money". The two spellings have to be kept
        // apart when either is changed.
        d.totals = {{QStringLiteral("Number*Money"), GridTotals::Money}};
        // An empty condition leaves out the WHERE clause altogether.
        QCOMPARE(Register::GridStatement(d, {}).sql, QStringLiteral("SELECT Number * Money, ID FROM Ticket ORDER BY ID"));
        // The products are 3 × 10.333 = 30.999, shown as 31.00, and 2 × -0.25 = -0.50. The two
        // rows with a missing factor show a blank rather than 0.00 and add nothing to the total,
        // which comes to 30.50.
        ticket(QStringLiteral("a"), 3, QStringLiteral("10.333"), QVariant());
        ticket(QStringLiteral("b"), 2, QVariant(), QVariant());
        ticket(QStringLiteral("c"), QVariant(), QStringLiteral("1.5"), QVariant());
        ticket(QStringLiteral("d"), 2, QStringLiteral("-0.25"), QVariant());
        GridModel m;
        m.setColumns(Register::GridColumns(d));
        Register::LoadGrid(d, {}, m);
        QStringList shown;
        // This loop runs to rowCount(), so the last text collected is the total under the four
        // records.
        for (int r = 0; r < m.rowCount(); ++r)
            shown << m.text(r, 1);
        QCOMPARE(shown, (QStringList{QStringLiteral("31.00"), QString(), QString(), QStringLiteral("-0.50"),
                                     QStringLiteral("30.50")}));
        // the list window's paged load shows the same
        GridModel paged;
        paged.setColumns(Register::GridColumns(d));
        Register::LoadGridPaged(d, {}, paged);
        QStringList pagedShown;
        for (int r = 0; r < paged.rowCount(); ++r)
            pagedShown << paged.text(r, 1);
        QCOMPARE(pagedShown, shown);
    }

    // the list window's paged load shows what the whole load shows: every
    // cell, key and the 合计 row, over several pages, with and without a
    // condition, and again when every row is read in one go
    void pagedLoad_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("group");
        // Tickets() has no grouping 0, so this row loads without any condition.
        QTest::newRow("every row") << 0 << QString();
        QTest::newRow("a number group") << 1 << QStringLiteral("3");
        QTest::newRow("a text group") << 3 << QStringLiteral("丙");
        QTest::newRow("no row") << 3 << QStringLiteral("无人");
    }
    void pagedLoad()
    {
        QFETCH(int, kind);
        QFETCH(QString, group);
        // The empty fourth name is stored as Null below, so every fourth ticket has no name.
        const QStringList names = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QString()};
        {
            Db::Transaction tx;
            // Two full pages and 37 rows more leave the last page partly filled. The columns
            // repeat at different intervals, and Nulls fall in Name, Number and Money at different
            // rows. Ticket 10, for example, has the name 丙 (10 % 4 = 2), number 0 (10 % 5), price
            // "10.10" and mission "10 km"; ticket 21 has neither number nor price, as 21 divides
            // by both 7 and 3.
            for (int i = 0; i < 2 * GridModel::kPageRows + 37; ++i)
                ticket(names[i % 4].isEmpty() ? QVariant() : QVariant(names[i % 4]), i % 7 ? QVariant(i % 5) : QVariant(),
                       i % 3 ? QVariant(QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'))) : QVariant(),
                       QDate(2024, 1, 1).addDays(i), QStringLiteral("%1 km").arg(i % 11));
            tx.commit();
        }
        // A null pointer here means the case without a group, and the line below then uses an
        // empty condition.
        const Register::Grouping* g = Tickets().grouping(kind);
        const SqlCondition c = g ? Register::GroupCondition(*g, group) : SqlCondition();
        GridModel whole;
        whole.setColumns(Register::GridColumns(Tickets()));
        Register::LoadGrid(Tickets(), c, whole);
        // Each turn builds a new paged model, so the turn that reads all rows at once can't profit
        // from pages which the first turn has already fetched.
        for (const bool readAll : {false, true}) {
            GridModel paged;
            paged.setColumns(Register::GridColumns(Tickets()));
            Register::LoadGridPaged(Tickets(), c, paged);
            if (readAll)
                paged.readAllRows();
            QCOMPARE(paged.rowCount(), whole.rowCount());
            QCOMPARE(paged.recordCount(), whole.recordCount());
            // the last page first, then every row in order
            QCOMPARE(paged.text(paged.rowCount() - 1, 3), whole.text(whole.rowCount() - 1, 3));
            for (int r = 0; r < whole.rowCount(); ++r)
                for (int col = 0; col < whole.columnCount(); ++col)
                    QCOMPARE(paged.text(r, col), whole.text(r, col));
        }
        // Guards the test itself: if the page size grew or the row count shrank, the comparison
        // above could pass within one or two pages and prove nothing about paging.
        if (group.isEmpty())
            QVERIFY(whole.recordCount() > 2 * GridModel::kPageRows);
    }

    // a page wanted while another window reads rows row by row (a report
    // build whose progress dialog lets the program handle events, so a grid
    // is scrolled) waits: the other reading still reads every row, the page
    // shows blank meanwhile and its real cells once that reading has ended
    void pageWantedDuringAReading()
    {
        // Five rows more than two pages make three pages: the first is read beforehand, the second
        // is the one wanted during the reading, and the third is used by the last part of the
        // test.
        const int n = 2 * GridModel::kPageRows + 5;
        addTickets(n);
        GridModel whole;
        whole.setColumns(Register::GridColumns(Tickets()));
        Register::LoadGrid(Tickets(), {}, whole);
        GridModel paged;
        paged.setColumns(Register::GridColumns(Tickets()));
        Register::LoadGridPaged(Tickets(), {}, paged);
        QCOMPARE(paged.text(0, 1), whole.text(0, 1));   // the first page is read
        // The spy is attached after the first page has been read, so it records just what the
        // model signals from here on.
        QSignalSpy changed(&paged, &QAbstractItemModel::dataChanged);

        // The fourth row of the second page. It isn't the page's first row, so the signal checked
        // below, which starts at kPageRows, shows that the whole page is refreshed and not just
        // the cell that was asked for.
        const int wanted = GridModel::kPageRows + 3;
        int outerRows = 0;
        // A start value that no cell holds. It keeps "the callback never got here" apart from "the
        // cell was blank", which is the result wanted.
        QString shownDuring = QStringLiteral("unset");
        QString refusedCopy;
        Db::forEachRow(QStringLiteral("SELECT ID, Name FROM Ticket ORDER BY ID"), {}, [&](const QSqlQuery&) {
            // Everything below happens once, at the seventh row, with rows read before it and many
            // still to come. The other calls just count.
            if (++outerRows != 7)
                return;
            QVERIFY(Db::readingRows());
            // The page of this row hasn't been read and can't be read now, as the outer statement
            // is still open. The model answers with a blank and remembers the page for later.
            shownDuring = paged.text(wanted, 1);
            // The running number is shown even for a page that hasn't been read: row index plus
            // one, so kPageRows + 4 here.
            QCOMPARE(paged.text(wanted, 0), QString::number(wanted + 1));   // the running number shows
            QCOMPARE(paged.text(0, 1), whole.text(0, 1));                   // a page read before too
            try {
                // Reading every row can't show a blank and try again later, since its caller wants
                // the rows now. It therefore throws a DbError while another reading is open; the
                // text is kept and checked after the loop.
                paged.readAllRows();
            } catch (const DbError& e) {
                refusedCopy = e.text;
            }
        });
        // The outer reading went through all n rows, so the page request and the refused copy in
        // the middle of it neither ended it early nor made it skip rows.
        QCOMPARE(outerRows, n);
        QCOMPARE(shownDuring, QString());
        QVERIFY(!refusedCopy.isEmpty());
        QVERIFY(!Db::readingRows());
        QVERIFY(changed.isEmpty());   // refreshed from the event loop, not inside the reading's end
        // QTRY_COMPARE lets the event loop run until the signal arrives. The check before it has
        // to come first and without any wait, because it proves that nothing was signalled
        // directly when the reading ended.
        QTRY_COMPARE(changed.size(), 1);
        // One signal covers the second page exactly, from row kPageRows to row 2 × kPageRows - 1.
        // The blank cell that was shown lies within that range, so a view draws it again.
        QCOMPARE(changed[0][0].toModelIndex().row(), GridModel::kPageRows);
        QCOMPARE(changed[0][1].toModelIndex().row(), 2 * GridModel::kPageRows - 1);
        for (int r = 0; r < whole.rowCount(); ++r)
            for (int col = 0; col < whole.columnCount(); ++col)
                QCOMPARE(paged.text(r, col), whole.text(r, col));

        // a retry kept for rows since replaced refreshes nothing
        Db::forEachRow(QStringLiteral("SELECT ID FROM Ticket"), {}, [&](const QSqlQuery&) {
            paged.text(2 * GridModel::kPageRows + 1, 1);
            return false;
        });
        // Loads the same model a second time, which replaces its rows. A retry still waiting from
        // before would then speak of rows that no longer exist.
        Register::LoadGridPaged(Tickets(), {}, paged);
        // The list is cleared after the load, so that the load's own signals don't count. The wait
        // that follows gives the event loop time to deliver a retry if one were left.
        changed.clear();
        QTest::qWait(20);
        QVERIFY(changed.isEmpty());
        // After the replacement the third page still reads normally when it is asked for.
        QCOMPARE(paged.text(2 * GridModel::kPageRows + 1, 1), whole.text(2 * GridModel::kPageRows + 1, 1));
    }

    // every row of the list read for a copy tells its progress as it reads;
    // a stop said there ends the statement's reading at once and leaves the
    // grid reading its pages as they are shown
    void readingEveryRowStopsWhenTold()
    {
        // Progress is told after every 256 rows, so 521 rows give two reports and leave 9 rows
        // over that are not reported.
        const int n = 2 * 256 + 9;
        addTickets(n);
        GridModel whole;
        whole.setColumns(Register::GridColumns(Tickets()));
        Register::LoadGrid(Tickets(), {}, whole);
        for (const bool stop : {true, false}) {
            GridModel paged;
            paged.setColumns(Register::GridColumns(Tickets()));
            Register::LoadGridPaged(Tickets(), {}, paged);
            QList<std::pair<qint64, qint64>> heard;
            bool readingWhenHeard = false;
            // The callback's answer decides whether reading goes on: true continues, false stops.
            // readAllRows() returns true if it got through to the end and false if it was stopped.
            const bool read = paged.readAllRows([&](qint64 done, qint64 total) {
                heard.append({done, total});
                readingWhenHeard = Db::readingRows();
                return !stop;
            });
            QCOMPARE(read, !stop);
            QVERIFY(readingWhenHeard);   // heard while the statement still reads
            QVERIFY(!Db::readingRows());
            // With a stop there is a single report, 256 of 521. Without one there is a second at
            // 512, but none at 521: the last report heard is not the end of the reading, and a
            // caller has to take the end from the return value.
            QCOMPARE(heard, stop ? (QList<std::pair<qint64, qint64>>{{256, n}})
                                 : (QList<std::pair<qint64, qint64>>{{256, n}, {512, n}}));
            // After a stop some rows are still unread. The loop below then asks for every cell and
            // must get the same texts as the full load, so a stopped copy leaves the model fully
            // usable.
            QCOMPARE(paged.hasUnreadRows(), stop);
            for (int r = 0; r < whole.rowCount(); ++r)
                for (int col = 0; col < whole.columnCount(); ++col)
                    QCOMPARE(paged.text(r, col), whole.text(r, col));
        }
    }

    // the query bar's conditions by the field's kind; nullopt for a text
    // that is no value of the kind
    void queryConditions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("matches");
        // An empty text is a valid condition that leaves the rows alone, so it finds both tickets.
        // That is not the same as nullopt, which refuses the text.
        QTest::newRow("empty") << int(Kind::Number) << QString() << true << 2;
        QTest::newRow("a number") << int(Kind::Number) << QStringLiteral("10") << true << 1;
        QTest::newRow("no number") << int(Kind::Number) << QStringLiteral("ten") << false << 0;
        // The month may be typed with one digit. The next date row has the right form but names a
        // day that February 2024 doesn't have, and is refused.
        QTest::newRow("a date") << int(Kind::Date) << QStringLiteral("2024-2-29") << true << 1;
        QTest::newRow("no date") << int(Kind::Date) << QStringLiteral("2024-02-30") << false << 0;
        // A text is searched for anywhere in the column, not compared whole: "张" finds 张三.
        QTest::newRow("a text") << int(Kind::Text) << QStringLiteral("张") << true << 1;
    }
    void queryConditions()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(int, matches);
        ticket(QStringLiteral("张三"), 10, QVariant(), QDate(2024, 2, 29));
        ticket(QStringLiteral("李四"), 2, QVariant(), QDate(2024, 3, 1));
        const QString column = Kind(kind) == Kind::Number ? QStringLiteral("Number")
                               : Kind(kind) == Kind::Date ? QStringLiteral("BuyDate")
                                                          : QStringLiteral("Name");
        // The kind comes from the field and not from the column, so the two must fit together; the
        // lines above pick the column that suits each kind.
        const std::optional<SqlCondition> c = Register::QueryCondition({QStringLiteral("x"), column, Kind(kind)}, typed);
        QCOMPARE(c.has_value(), valid);
        // Without a condition there is nothing to load; the expected count of 0 in the refused
        // rows is not compared.
        if (c)
            QCOMPARE(ids(*c).size(), matches);
    }

    // a stored date as the grid shows it, whichever form the backend hands
    // back: "yyyy-MM-dd"; a text that is no date as it is kept
    void shownDates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date") << QVariant(QDate(2024, 3, 5)) << "2024-03-05";
        QTest::newRow("a date-time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 30))) << "2024-03-05";
        QTest::newRow("SQLite's text") << QVariant(QStringLiteral("2024-03-05")) << "2024-03-05";
        QTest::newRow("a text with its time") << QVariant(QStringLiteral("2024-03-05 09:30:00")) << "2024-03-05";
        // Slashes are read as separators and come out as hyphens, so one column shows a single
        // form even where stored texts differ.
        QTest::newRow("other separators") << QVariant(QStringLiteral("2024/03/05")) << "2024-03-05";
        // February 30 has the form of a date but is none. It is shown as stored rather than moved
        // to March 1 or blanked, so the user can still see what the row holds.
        QTest::newRow("no such day") << QVariant(QStringLiteral("2024-02-30")) << "2024-02-30";
        // Full-width digits are not taken as digits, so the text counts as no date and stays as it
        // is.
        QTest::newRow("full-width digits") << QVariant(QStringLiteral("２０２４-03-05")) << "２０２４-03-05";
        // A Null that still carries the date type, not an invalid QVariant; it too is shown as an
        // empty text.
        QTest::newRow("Null") << QVariant(QMetaType::fromType<QDate>()) << "";
    }
    void shownDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(Register::ShowValue(Kind::Date, stored), shown);
    }

    // a key list: every value of the other table's column once (Null as
    // ""); a key takes the rows that hold it exactly, 全部 (also a stored
    // 全部) or none takes every row
    void keyConditions_data()
    {
        QTest::addColumn<QString>("key");
        // Needed beside the key, because QString() occurs twice: once for no choice at all, which
        // takes all five rows, and once for the empty key actually chosen.
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("matches");
        QTest::newRow("none") << QString() << false << 5;
        // One of the five rows is really named 全部, but choosing that text means "all" and gives
        // five rows, not one.
        QTest::newRow("全部") << QStringLiteral("全部") << true << 5;
        QTest::newRow("a key") << QStringLiteral("张三") << true << 2;
        QTest::newRow("' % _ [") << QStringLiteral("O'Neil %_[") << true << 1;
        // The key list shows the Null name as "", yet choosing "" compares exactly with an empty
        // text. Null doesn't equal that, and no row here holds an empty name, so nothing is found.
        QTest::newRow("empty") << QString() << true << 0;
    }
    void keyConditions()
    {
        QFETCH(QString, key);
        QFETCH(bool, chosen);
        QFETCH(int, matches);
        Register::Description d = Tickets();
        // The key list may come from any table; here it names Ticket itself, so the rows inserted
        // below serve both as the source of the keys and as the rows to be filtered.
        d.keyList = {QStringLiteral("姓名"), QStringLiteral("Ticket"), QStringLiteral("Name"), QStringLiteral("Name")};
        for (const QVariant& name : {QVariant(QStringLiteral("张三")), QVariant(QStringLiteral("张三")),
                                     QVariant(QStringLiteral("O'Neil %_[")), QVariant(QStringLiteral("全部")), QVariant()})
            ticket(name, 1, QVariant(), QVariant());
        QStringList keys = Register::KeyValues(d);
        // Sorted by the test, so the comparison doesn't depend on the order in which the keys come
        // back. 张三 is stored twice but appears once.
        keys.sort();
        QCOMPARE(keys, (QStringList{QString(), QStringLiteral("O'Neil %_["), QStringLiteral("全部"), QStringLiteral("张三")}));
        QCOMPARE(ids(Register::KeyCondition(d, chosen ? std::optional<QString>(key) : std::nullopt)).size(), matches);
    }

    // a save or delete of a row that is gone reports Missing and logs
    // nothing; a done one logs once
    void writeResults()
    {
        const StrictWrites strict;
        qint64 id = 0;
        // The key of the new row comes back through the last argument. The key given for an added
        // row is 0, as it has none yet.
        QCOMPARE(Register::SaveRecord(Tickets(), true, 0, {QStringLiteral("甲"), QStringLiteral("出差")}, &id),
                 Register::WriteResult::Done);
        // The table holds a single row, with key id, so id + 1 is sure to belong to no row.
        QCOMPARE(Register::SaveRecord(Tickets(), false, id + 1, {QStringLiteral("乙"), QString()}),
                 Register::WriteResult::Missing);
        QCOMPARE(Register::DeleteRecord(Tickets(), id + 1, QStringLiteral("memo")), Register::WriteResult::Missing);
        // Still one log row, from the first save; the two calls that reported Missing wrote none.
        // The delete that follows brings the count to two.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 1);
        QCOMPARE(Register::DeleteRecord(Tickets(), id, QStringLiteral("memo")), Register::WriteResult::Done);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket")).toInt(), 0);
    }

    // a time of day is stored on the day of its date field (a time alone on
    // 1899-12-30) and shown without its day; a text that is no time is refused
    void timesOfDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QString>("shown");
        const QDate day(2005, 3, 8);
        QTest::newRow("on its day") << "2005-03-08" << "14:00:00" << QDateTime(day, QTime(14, 0)) << "14:00:00";
        // A short time is accepted and filled up: "9:05" is stored as 09:05 on the given day and
        // reads back as "09:05:00".
        QTest::newRow("typed short") << "2005-03-08" << "9:05" << QDateTime(day, QTime(9, 5)) << "09:05:00";
        // Without a time, Null is stored even though the day is filled in. An invalid QDateTime
        // stands for that in the expected column.
        QTest::newRow("no time") << "2005-03-08" << "" << QDateTime() << "";
        QTest::newRow("no day") << "" << "14:00:00" << QDateTime(QDate(1899, 12, 30), QTime(14, 0)) << "14:00:00";
    }
    void timesOfDay()
    {
        QFETCH(QString, day);
        QFETCH(QString, time);
        QFETCH(QDateTime, stored);
        QFETCH(QString, shown);
        using namespace Register::Build;
        Register::Description d = Tickets();
        d.table = QStringLiteral("Meeting");
        // The time field names StarDate as the field its day is taken from. The texts are in field
        // order, so the day is at index 0 and the time at index 1.
        d.fields = {date("StarDate", "会议时间", "DTP1"), timeOfDay("StarTime", "会议时间", "DTP2", "StarDate")};
        const StrictWrites strict;
        qint64 id = 0;
        // CheckInput returns the first problem it finds, or nothing if the input can be saved; the
        // negation therefore means "accepted".
        QVERIFY(!Register::CheckInput(d, {day, time}));
        QCOMPARE(Register::SaveRecord(d, true, 0, {day, time}, &id), Register::WriteResult::Done);
        const QVariant value = Db::scalar(QStringLiteral("SELECT StarTime FROM Meeting WHERE ID = ?"), {id});
        QCOMPARE(value.isNull(), !stored.isValid());
        // Db::toDateTime brings the stored value to a QDateTime, whichever form the backend
        // returned, so one expected value serves both.
        if (stored.isValid())
            QCOMPARE(Db::toDateTime(value), stored);
        // The record's texts come back in field order. A time stored on 1899-12-30 still loads
        // with an empty day, because the day has a column of its own.
        QCOMPARE(*Register::LoadRecord(d, id), (QStringList{day, shown}));
        QCOMPARE(Register::ShowValue(Kind::Time, value), shown);
        // There is no hour 25. The problem names field 1, the time, and not the valid day in front
        // of it.
        QCOMPARE(Register::CheckInput(d, {day, QStringLiteral("25:00")})->field, 1);
    }

    // writes beyond the row: a save's hook runs after the row with its key,
    // its texts, the open transaction and the key-list values of the extras
    // (handed to the description's beforeSave too), beside the extra bound
    // columns; a
    // delete's hook runs before or after the row's delete. A hook's false or
    // exception rolls back the row, the hook's own writes and the log row.
    void hooks_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("outcome");   // 0 done, 1 false, 2 an exception
        // Four operations with three outcomes each give twelve cases, named for instance "change
        // 2" for a change whose hook throws.
        for (const char* op : {"add", "change", "delete before", "delete after"})
            for (int outcome : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(op)).arg(outcome))) << QString::fromLatin1(op)
                                                                                                      << outcome;
    }
    void hooks()
    {
        QFETCH(QString, op);
        QFETCH(int, outcome);
        // The row that is changed or deleted. The row 子 after it is what the delete hook removes,
        // which gives the hook a write of its own that can be rolled back.
        const qint64 parent = ticket(QStringLiteral("父"), 1, QVariant(), QVariant(), QStringLiteral("原"));
        ticket(QStringLiteral("子"), 2, QVariant(), QVariant());
        // Takes down key, name, mission and memo of every ticket. Comparing two such lists finds a
        // changed value or a lost or extra row, which a mere row count could miss.
        const auto snapshot = [] {
            QStringList out;
            for (const QSqlRecord& r : Db::rows(QStringLiteral("SELECT ID, Name, Mission, Memo FROM Ticket ORDER BY ID")))
                out << QStringLiteral("%1|%2|%3|%4").arg(r.value(0).toString(), r.value(1).toString(),
                                                        r.value(2).toString(), r.value(3).toString());
            return out;
        };
        const QStringList before = snapshot();
        const StrictWrites strict;
        std::optional<Register::SavedRow> seen;
        qint64 deletedSeen = 0;
        // The common end of both hooks. It sees outcome 0 as success, 1 as a refusal by returning
        // false, and 2 as an exception. The transaction is checked first, so a hook that ran
        // outside one would return false and fail the success case.
        const auto finish = [outcome](const QSqlDatabase& db) {
            if (!Db::inTransaction(db))
                return false;   // a hook outside the transaction fails the case
            if (outcome == 2)
                throw DbError(QStringLiteral("挂钩出错"));
            return outcome == 0;
        };
        Register::Description d = Tickets();
        QStringList keysBefore;
        // Copies the offered keys out at the time of the call, so that the end of the test can
        // show that beforeSave received the same list as the hook after the save.
        d.beforeSave = [&keysBefore](const Register::SavedRow& row) {
            keysBefore = row.offeredKeys;
            return true;
        };
        const Register::SaveHook onSave = [&](const Register::SavedRow& row) {
            seen = row;
            // The hook writes through row.db, the connection that has the transaction open. That
            // is what makes its row vanish together with the saved one when the hook then fails.
            Db::exec(QStringLiteral("INSERT INTO Ticket (Name) VALUES (?)"), {QStringLiteral("挂钩")}, row.db);
            return finish(row.db);
        };
        const Register::DeleteHook onDelete = [&](const Register::DeletedRow& row) {
            deletedSeen = row.id;
            Db::exec(QStringLiteral("DELETE FROM Ticket WHERE Name = ?"), {QStringLiteral("子")}, row.db);
            return finish(row.db);
        };
        const QStringList texts{QStringLiteral("甲"), QStringLiteral("出差")};
        const QStringList offered{QStringLiteral("京A1"), QStringLiteral("京B2")};
        // The extras are, in order, further columns with their values, the hook to run after the
        // row is written, and the key-list values handed on to the hooks.
        const Register::SaveExtras extras{{{QStringLiteral("Memo"), QStringLiteral("附加")}}, onSave, offered};
        qint64 id = 0;
        // The operation is wrapped up so that the failing and the succeeding path below run
        // exactly the same call. For a delete, the braces hold the hook before and the hook after
        // the row's delete, one of them left empty.
        const auto write = [&] {
            if (op == QStringLiteral("add"))
                Register::SaveRecord(d, true, 0, texts, extras, &id);
            else if (op == QStringLiteral("change"))
                Register::SaveRecord(d, false, parent, texts, extras, &id);
            else if (op == QStringLiteral("delete before"))
                Register::DeleteRecord(d, parent, QStringLiteral("memo"), {onDelete, {}});
            else
                Register::DeleteRecord(d, parent, QStringLiteral("memo"), {{}, onDelete});
        };
        const bool deleting = op.startsWith(QStringLiteral("delete"));
        if (outcome != 0) {
            QString error;
            try {
                write();
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            QCOMPARE(error, outcome == 1 ? Register::kHookRefused : QStringLiteral("挂钩出错"));
            // The tickets are exactly as before and the log is empty, although by then the hook
            // had inserted or deleted a row itself.
            QCOMPARE(snapshot(), before);
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
            return;
        }
        write();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 1);
        if (deleting) {
            QCOMPARE(deletedSeen, parent);
            // Two rows are gone: the parent through DeleteRecord and 子 through the hook. Both
            // deletes counting in one result shows that they were committed together.
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket")).toInt(), 0);
            return;
        }
        QVERIFY(seen);
        QCOMPARE(seen->adding, op == QStringLiteral("add"));
        // The id is filled in for a change as well as for an add, which is why it can be compared
        // with the hook's id in either case and, for a change, with the parent's key below.
        QCOMPARE(seen->id, id);
        QCOMPARE(seen->values, texts);
        QCOMPARE(seen->offeredKeys, offered);
        QCOMPARE(keysBefore, offered);
        if (op == QStringLiteral("change"))
            QCOMPARE(id, parent);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Memo FROM Ticket WHERE ID = ?"), {id}).toString(), QStringLiteral("附加"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket WHERE Name = ?"), {QStringLiteral("挂钩")}).toInt(), 1);
        // Two tickets existed before. An add brings the new row and the hook's row, which makes
        // four; a change brings the hook's row alone, which makes three.
        QCOMPARE(snapshot().size(), before.size() + (op == QStringLiteral("add") ? 2 : 1));
    }

    // the description's own hooks serve the plain save and delete; its
    // beforeSave runs in the save's transaction before the row is written,
    // and its exception's text is what the save fails with
    void descriptionHooks()
    {
        Register::Description d = Tickets();
        QStringList calls;
        // While this is empty beforeSave lets the save pass; once it holds a text, beforeSave
        // throws it. The test sets it between the successful saves and the refused ones.
        QString refusal;
        // Counts through the connection handed to the hook, so the number includes what the open
        // transaction has written so far. That is how the calls show whether the row was already
        // there.
        const auto rows = [](const QSqlDatabase& db) {
            return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket"), {}, db).toString();
        };
        d.beforeSave = [&](const Register::SavedRow& r) {
            calls << QStringLiteral("before %1, %2 rows, %3").arg(r.id).arg(rows(r.db), r.values.value(0));
            if (!refusal.isEmpty())
                throw DbError(refusal);
            return Db::inTransaction(r.db);
        };
        d.afterSave = [&](const Register::SavedRow& r) {
            calls << QStringLiteral("after %1, %2 rows").arg(r.id).arg(rows(r.db));
            return true;
        };
        // Returning false refuses the delete. DeleteRecord then throws instead of returning a
        // result, which the check further down expects.
        d.deleteHooks.before = [&calls](const Register::DeletedRow& r) {
            calls << QStringLiteral("delete %1").arg(r.id);
            return false;
        };
        qint64 id = 0;
        Register::SaveRecord(d, true, 0, {QStringLiteral("甲"), QString()}, &id);
        Register::SaveRecord(d, false, id, {QStringLiteral("乙"), QString()});
        refusal = QStringLiteral("该车辆已经不存在");
        // Tries a save and returns the text it failed with, or an empty text if it went through,
        // so a save that wrongly succeeds differs from the expected refusal.
        const auto failure = [&d](bool adding, qint64 key, const QString& name) {
            try {
                Register::SaveRecord(d, adding, key, {name, QString()});
            } catch (const DbError& e) {
                return e.text;
            }
            return QString();
        };
        QCOMPARE(failure(true, 0, QStringLiteral("丙")), refusal);
        QCOMPARE(failure(false, id, QStringLiteral("丁")), refusal);
        QVERIFY_THROWS_EXCEPTION(DbError, Register::DeleteRecord(d, id, QStringLiteral("memo")));
        const QString key = QString::number(id);
        // For the first add, beforeSave sees key 0 and no rows, and afterSave the new key and one
        // row. A change has its key and one row both times. The two refused saves leave a "before"
        // without an "after", and the refused delete leaves its own call.
        QCOMPARE(calls, (QStringList{QStringLiteral("before 0, 0 rows, 甲"), QStringLiteral("after ") + key + QStringLiteral(", 1 rows"),
                                     QStringLiteral("before ") + key + QStringLiteral(", 1 rows, 乙"),
                                     QStringLiteral("after ") + key + QStringLiteral(", 1 rows"),
                                     QStringLiteral("before 0, 1 rows, 丙"),
                                     QStringLiteral("before ") + key + QStringLiteral(", 1 rows, 丁"),
                                     QStringLiteral("delete ") + key}));
        // The one ticket still has the name from the second save; neither 丁 nor the refused delete
        // touched it. The log holds two rows, for the two saves that went through.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Ticket")).toString(), QStringLiteral("乙"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
    }

    // a text field matches typed % _ and the escape character as wildcards
    // (kept) or as themselves (literal), the same on both backends; ' is a
    // plain character either way
    void wildcards_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("literal");
        // The five stored names differ only in the middle character. They are listed in the order
        // wildcards() inserts them, which is also the order of the results found.
        const QStringList all{QStringLiteral("a%b"), QStringLiteral("a_b"), QStringLiteral("a\\b"), QStringLiteral("axb"),
                              QStringLiteral("a'b")};
        QTest::newRow("%") << QStringLiteral("%") << all << QStringList{QStringLiteral("a%b")};
        // As a wildcard the underscore takes any one character, so "a_b" finds all five names;
        // taken literally it finds the one that really holds an underscore.
        QTest::newRow("a_b") << QStringLiteral("a_b") << all << QStringList{QStringLiteral("a_b")};
        // One typed backslash, doubled only for C++. Even where wildcards are kept it is a plain
        // character and must not swallow what follows it in the pattern.
        QTest::newRow("\\") << QStringLiteral("\\") << QStringList{QStringLiteral("a\\b")}
                            << QStringList{QStringLiteral("a\\b")};
        // Typed as a, backslash, percent. With wildcards kept, the backslash stands for itself and
        // the percent still matches anything, which finds a\b. Taken literally, a stored name
        // would need a percent after the backslash, and none has one.
        QTest::newRow("a\\%") << QStringLiteral("a\\%") << QStringList{QStringLiteral("a\\b")} << QStringList();
        QTest::newRow("'") << QStringLiteral("a'") << QStringList{QStringLiteral("a'b")} << QStringList{QStringLiteral("a'b")};
        // The text would be true for every row if it became part of the statement. As a bound
        // value it is just a search text that no name contains, so nothing is found either way.
        QTest::newRow("%' OR '1'='1") << QStringLiteral("%' OR '1'='1") << QStringList() << QStringList();
    }
    void wildcards()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, literal);
        // Turns the keys that ids() returns back into names, so that a failed comparison shows the
        // names instead of numbers that mean little.
        QMap<QString, QString> names;
        for (const QString& name : {QStringLiteral("a%b"), QStringLiteral("a_b"), QStringLiteral("a\\b"), QStringLiteral("axb"),
                                    QStringLiteral("a'b")})
            names.insert(QString::number(ticket(name, 1, QVariant(), QVariant())), name);
        for (const bool asTyped : {false, true}) {
            Register::QueryField f{QStringLiteral("姓名"), QStringLiteral("Name")};
            f.literal = asTyped;
            const std::optional<SqlCondition> c = Register::QueryCondition(f, typed);
            // The typed text travels as one single bound value, whatever characters it holds.
            QVERIFY(c && c->values().size() == 1);
            QStringList found;
            for (const QString& id : ids(*c))
                found << names.value(id);
            QCOMPARE(found, asTyped ? literal : kept);
        }
    }

    // a computed box is neither written nor read: the record stores and loads
    // its stored fields, the box shows their amount; the log names it only
    // where it is logged
    void computedBox_data()
    {
        QTest::addColumn<bool>("logged");
        QTest::addColumn<QString>("memo");
        // The captions appear in the log without the blanks that spread them out on the form: "姓
        // 名" becomes 姓名. The amount is 3 × 0.35 = 1.05 and takes its place in field order, before
        // the price.
        QTest::newRow("logged") << true << QStringLiteral("【增加】 姓名:甲 数量:3 总金额:1.05 单价:0.35");
        QTest::newRow("not logged") << false << QStringLiteral("【增加】 姓名:甲 数量:3 单价:0.35");
    }
    void computedBox()
    {
        QFETCH(bool, logged);
        QFETCH(QString, memo);
        using namespace Register::Build;
        Register::Description d = Tickets();
        // The amount box stands third, between its two factors, so the text lists need an entry
        // for it at index 2 although no column belongs to it.
        d.fields = {line("Name", "姓    名", "txtName"), number(Kind::Number, "Number", "数    量", "cmbNumber"),
                    amount("总 金 额", "txtMcount", "Number", "Money", logged), number(Kind::Money, "Money", "单    价", "txtMoney")};
        const StrictWrites strict;
        qint64 id = 0;
        // "junk" stands in the amount box's place. Both the check and the save must pass over it;
        // were it read as a number, the input would be refused.
        const QStringList typed{QStringLiteral("甲"), QStringLiteral("3"), QStringLiteral("junk"), QStringLiteral("0.35")};
        QVERIFY(!Register::CheckInput(d, typed));
        QCOMPARE(Register::SaveRecord(d, true, 0, typed, &id), Register::WriteResult::Done);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Log.Memo FROM Log")).toString(), memo);
        // Index 2 comes back as 1.05, worked out from the stored number and price, not as the
        // "junk" that was handed in.
        QCOMPARE(*Register::LoadRecord(d, id),
                 (QStringList{QStringLiteral("甲"), QStringLiteral("3"), QStringLiteral("1.05"), QStringLiteral("0.35")}));
        QCOMPARE(Register::SaveRecord(d, false, id, {QStringLiteral("乙"), QStringLiteral("12"), QString(), QStringLiteral("2")}),
                 Register::WriteResult::Done);
        // ProductText works on the texts as they stand in the boxes, so a number still being typed
        // counts already: "12." times 2 gives 24.00.
        QCOMPARE(Register::ProductText(d, 2, {QString(), QStringLiteral("12."), QString(), QStringLiteral("2")}),
                 QStringLiteral("24.00"));
    }

    // a number box holds a number as every typed number is read: its save
    // refuses anything else with the field's message alone, its query takes
    // nothing else; a box proposed from two of them shows their product as
    // plain number text
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("matches");   // tickets of that quantity
        QTest::newRow("10") << QStringLiteral("10") << true << 1;
        QTest::newRow("10 within blanks") << QStringLiteral(" 10 ") << true << 1;
        QTest::newRow("10.") << QStringLiteral("10.") << true << 1;
        QTest::newRow("-2") << QStringLiteral("-2") << true << 0;
        QTest::newRow(".5") << QStringLiteral(".5") << true << 0;
        QTest::newRow("2.0") << QStringLiteral("2.0") << true << 1;
        QTest::newRow("1e1") << QStringLiteral("1e1") << true << 1;
        QTest::newRow("+10") << QStringLiteral("+10") << true << 1;
        // Commas may separate groups of three digits, so "0,010" reads as 10 and finds the ticket.
        // "1,0" in the list below has no such group and is refused.
        QTest::newRow("0,010") << QStringLiteral("0,010") << true << 1;
        // Texts that are no number here, among them full-width digits, a blank inside the number,
        // and values too large such as 1e309, which is more than a double can hold.
        for (const char* text : {"", "-", ".", "1,0", "10a", "1.2.3", "--2", "1 0", "１０", "1e309", "99999999999999999999"})
            QTest::newRow(text) << QString::fromUtf8(text) << false << 0;
    }
    void numberBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(int, matches);
        using namespace Register::Build;
        Register::Description d = Tickets();
        d.fields = {line("Name", "姓    名", "txtName"), numberBox(Kind::Number, line("Number", "数    量", "txtNumber"), "0"),
                    numberBox(Kind::Money, line("Money", "单    价", "txtMoney"), "0")};
        // The name and the price are valid, so any problem found must come from the number at
        // index 1.
        const std::optional<Register::InputProblem> problem = Register::CheckInput(d, {QStringLiteral("甲"), typed, QStringLiteral("2")});
        QCOMPARE(problem.has_value(), !number);
        if (problem) {
            QCOMPARE(problem->message, QStringLiteral("请输入数字"));
            QVERIFY(problem->told == Register::InputProblem::Told::Plain);
            QCOMPARE(problem->field, 1);
        }
        ticket(QStringLiteral("张三"), 10, QVariant(), QDate(2024, 2, 29));
        ticket(QStringLiteral("李四"), 2, QVariant(), QDate(2024, 3, 1));
        const std::optional<SqlCondition> c = Register::QueryCondition(query("数量", "Number", Kind::Number), typed);
        // The empty text is where the two uses part: a save refuses it in a number box, while a
        // query takes it as no limit on the rows.
        QCOMPARE(c.has_value(), number || typed.isEmpty());
        if (c && !typed.isEmpty())
            QCOMPARE(ids(*c).size(), matches);
    }

    // a combo that must hold one of its items refuses any other text, with
    // its caption, after the required fields and before the numbers; blanks
    // around an item pass, and so does no text where none is required
    void mustHoldItems_data()
    {
        QTest::addColumn<QString>("typed");   // 姓名|收发类型|邮件类型|单价
        QTest::addColumn<int>("field");       // the field refused; -1: none
        QTest::addColumn<int>("told");
        QTest::addColumn<QString>("message");
        using Told = Register::InputProblem::Told;
        const QString direction = QStringLiteral("收发类型不存在,请重新选择输入");
        QTest::newRow("an item") << "甲|收||1" << -1 << 0 << QString();
        // Blanks are cut off before the comparison, so " 发 " counts as the item 发.
        QTest::newRow("blanks around an item") << "甲| 发 |信件 |1" << -1 << 0 << QString();
        QTest::newRow("another text") << "甲|收x||1" << 1 << int(Told::NotAnItem) << direction;
        QTest::newRow("an item's part") << "甲|收发||1" << 1 << int(Told::NotAnItem) << direction;
        QTest::newRow("not required, none") << "甲|发||1" << -1 << 0 << QString();
        QTest::newRow("not required, another text")
            << "甲|发|包裹|1" << 2 << int(Told::NotAnItem) << QStringLiteral("邮件类型不存在,请重新选择输入");
        // Two fields are wrong here, the blank name and the unknown 收x. The one reported is the
        // missing required field.
        QTest::newRow("a blank name first") << " |收x||1" << 0 << int(Told::Required) << QStringLiteral("姓名不能为空");
        // A lone blank counts as empty. The field must be filled and must hold an item; the
        // message about the missing entry is the one given.
        QTest::newRow("a blank item is required") << "甲| ||1" << 1 << int(Told::Required)
                                                  << QStringLiteral("收发类型不能为空");
        // The item in field 1 is reported before the number in field 3; the row after this has a
        // valid item, and the number is reported then.
        QTest::newRow("before a number") << "甲|收x||abc" << 1 << int(Told::NotAnItem) << direction;
        QTest::newRow("a number after the items") << "甲|收||abc" << 3 << int(Told::Plain) << QStringLiteral("请输入数字");
    }
    void mustHoldItems()
    {
        QFETCH(QString, typed);
        QFETCH(int, field);
        QFETCH(int, told);
        QFETCH(QString, message);
        using namespace Register::Build;
        Register::Description d = Tickets();
        d.fields = {required(line("Name", "姓    名", "txtName"), "姓名不能为空"),
                    required(mustHold(combo("Type", "收发类型", "cmbType", {QStringLiteral("收"), QStringLiteral("发")}),
                                      "收发类型"),
                             "收发类型不能为空"),
                    mustHold(combo("eType", "邮件类型", "cmbeType", {QStringLiteral("信件"), QStringLiteral("快递")}),
                             "邮件类型"),
                    numberBox(Kind::Money, line("Money", "单    价", "txtMoney"))};
        // split() keeps empty parts, so "甲|收||1" still gives four texts and each stays at the
        // index of its field.
        const std::optional<Register::InputProblem> problem = Register::CheckInput(d, typed.split(QLatin1Char('|')));
        QCOMPARE(problem ? problem->field : -1, field);
        if (!problem)
            return;
        QCOMPARE(int(problem->told), told);
        QCOMPARE(problem->message, message);
    }

    // an amount is written only up to 9,999,999,999,999.99 (to the cent on
    // both backends): beyond it, typed or as the product that its box
    // shows, the check and the store itself refuse it with its caption,
    // writing nothing
    void amountsWrittenToTheCent_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");   // "" = written
        QTest::addColumn<int>("field");         // the field the check names
        QTest::newRow("the most") << "1" << "9999999999999.99" << "" << -1;
        QTest::newRow("the least") << "1" << "-9999999999999.99" << "" << -1;
        // The number is 0, so the product is 0 and well within range. The refusal can come only
        // from the price itself.
        QTest::newRow("a price beyond") << "0" << "99999999999999.99" << "单价超出范围" << 3;
        // Half a cent past the lower limit is refused, not brought back into range by dropping the
        // last digit.
        QTest::newRow("half a cent beyond") << "0" << "-9999999999999.995" << "单价超出范围" << 3;
        // The price alone would be accepted, but 2 × 5,000,000,000,000 is 10,000,000,000,000, just
        // over the limit. The message names the amount, while the field is 3, the price, a box the
        // user can type in, and not the computed box at 2.
        QTest::newRow("a product beyond") << "2" << "5000000000000" << "总金额超出范围" << 3;
        QTest::newRow("beyond the type") << "1" << "1e20" << "单价超出范围" << 3;
    }
    void amountsWrittenToTheCent()
    {
        QFETCH(QString, number);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        QFETCH(int, field);
        using namespace Register::Build;
        Register::Description d = Tickets();
        d.fields = {line("Name", "姓    名", "txtName"), numberBox(Kind::Number, line("Number", "数    量", "txtNumber")),
                    amount("总 金 额", "txtMcount", "Number", "Money", false), numberBox(Kind::Money, line("Money", "单    价", "txtMoney"))};
        const QStringList typed{QStringLiteral("甲"), number, QString(), price};
        const std::optional<Register::InputProblem> problem = Register::CheckInput(d, typed);
        QCOMPARE(problem ? problem->message : QString(), refusal);
        QCOMPARE(problem ? problem->field : -1, field);
        if (problem)
            QVERIFY(problem->told == Register::InputProblem::Told::Plain);
        qint64 id = 0;
        // The save is tried even when the check has already refused the input. The store has to
        // refuse it by itself, with the same text, for callers that skip the check.
        try {
            QCOMPARE(Register::SaveRecord(d, true, 0, typed, &id), Register::WriteResult::Done);
            // Reached only if the save did not throw, so it fails a case in which a refusal was
            // expected.
            QVERIFY2(refusal.isEmpty(), "written");
        } catch (const DbError& e) {
            QCOMPARE(e.text, refusal);
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket")).toLongLong(), 0);
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong(), 0);
            return;
        }
        // stored to the cent, and shown so
        const QVariant stored = Db::scalar(QStringLiteral("SELECT Money FROM Ticket WHERE ID = ?"), {id});
        // The largest and the smallest allowed amounts come back with every digit, from the column
        // itself and through LoadRecord, so nothing was rounded on the way in or out.
        QCOMPARE(MoneyText(Money::fromVariant(stored)), price);
        QCOMPARE((*Register::LoadRecord(d, id))[3], price);
    }

    // a box that shows a product shows the product of its factors, whatever
    // its size: a proposed box in plain figures, an amount box as money
    void proposedText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("shown");   // by an amount box
        QTest::newRow("3 at 2.5") << "3" << "2.5" << "7.5" << "7.50";
        QTest::newRow("no price") << "3" << "" << "0" << "0.00";
        QTest::newRow("3 at 1.2") << "3" << "1.2" << "3.6" << "3.60";
        QTest::newRow("a stored price") << "4" << "30.00" << "120" << "120.00";
        // For a product the number at the start of a text is enough: "2." gives 2 and "1.5元" gives
        // 1.5, hence 3. An empty price counts as 0 in the same way.
        QTest::newRow("leading numbers") << "2." << "1.5元" << "3" << "3.00";
        QTest::newRow("negative") << "-2" << "0.25" << "-0.5" << "-0.50";
        QTest::newRow("thousands read whole") << "1,000" << "2.5" << "2500" << "2500.00";
        // exact, however many decimals the factors have
        QTest::newRow("3 at 0.33333") << "3" << "0.33333" << "0.99999" << "1.00";
        QTest::newRow("2.5 at 0.12345") << "2.5" << "0.12345" << "0.308625" << "0.31";
        // beyond what the program writes, and beyond what an amount holds:
        // the amount as a column would keep it, then rounded to the cent
        QTest::newRow("beyond what is written") << "100" << "100000000000" << "10000000000000" << "10000000000000.00";
        QTest::newRow("20 at 999999999999") << "20" << "999999999999" << "19999999999980" << "19999999999980.00";
        QTest::newRow("beyond the type") << "1000000" << "999999999999" << "999999999999000000" << "999999999999000000.00";
        // The exact product ends in .005 and is rounded up to .01. A double has about 16
        // significant digits and would have lost the cents of a number this long.
        QTest::newRow("beyond the type, a cent up") << "3" << "333333333333333333.335" << "1000000000000000000.005"
                                                    << "1000000000000000000.01";
        // Rounding to the cent carries through all the nines to one digit more:
        // 999999999999999999.99995 becomes 1000000000000000000.00, with the sign kept.
        QTest::newRow("beyond the type, carried") << "-1" << "999999999999999999.99995" << "-999999999999999999.99995"
                                                  << "-1000000000000000000.00";
        QTest::newRow("beyond the type, below half") << "1" << "1e20" << "100000000000000000000" << "100000000000000000000.00";
    }
    void proposedText()
    {
        QFETCH(QString, number);
        QFETCH(QString, price);
        QFETCH(QString, proposal);
        QFETCH(QString, shown);
        using namespace Register::Build;
        Register::Description d = Tickets();
        // Boxes 2 and 3 have the same two factors, so one list of texts shows the difference
        // between a proposed number box and an amount box.
        d.fields = {numberBox(Kind::Number, line("Number", "数    量", "txtNumber")),
                    numberBox(Kind::Money, line("Money", "单    价", "txtMoney")),
                    proposed(numberBox(Kind::Money, line("Mission", "金    额", "txtMission")), "Number", "Money"),
                    amount("总 金 额", "txtMcount", "Number", "Money", false)};
        // The 9 in each product box must not matter; the result comes from the texts of the two
        // factors at index 0 and 1.
        const QStringList typed{number, price, QStringLiteral("9"), QStringLiteral("9")};
        QCOMPARE(Register::ProductText(d, 2, typed), proposal);
        QCOMPARE(Register::ProductText(d, 3, typed), shown);
    }

    // a whole number takes no fraction and no text; a blank is Null; a
    // number that need not be whole takes the fraction
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole") << QStringLiteral("12") << true;
        QTest::newRow("blanks around") << QStringLiteral(" 12 ") << true;
        QTest::newRow("negative") << QStringLiteral("-3") << true;
        QTest::newRow("fraction") << QStringLiteral("2.5") << false;
        // The form counts and not the value: "2.0" equals a whole number but is refused because it
        // is written with a fraction.
        QTest::newRow("point zero") << QStringLiteral("2.0") << false;
        QTest::newRow("text") << QStringLiteral("abc") << false;
        QTest::newRow("blank") << QStringLiteral(" ") << true;
    }
    void wholeNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        using namespace Register::Build;
        EditField f = wholeNumber(line("Number", "数    量", "txtNumber"));
        // The result has two levels: nullopt means the text is refused, while a value that is Null
        // means a blank was accepted and Null is to be stored.
        const std::optional<QVariant> v = Register::FieldValue(f, typed);
        QCOMPARE(v.has_value(), valid);
        if (v)
            QCOMPARE(v->isNull(), typed.trimmed().isEmpty());
        // as<EditField::Number>() gives access to the number settings inside f, so this changes
        // the field in place. Now "2.5" and "2.0" are accepted along with the whole numbers and
        // the blank, and "abc" is the one text still refused.
        f.as<EditField::Number>()->whole = false;
        QCOMPARE(Register::FieldValue(f, typed).has_value(), typed != QStringLiteral("abc"));
    }

    // a number column searched in its text form: "1" finds 1, 10 and 21;
    // any text is searched, none refused
    void numbersInTextForm()
    {
        QStringList all;
        for (int n : {1, 10, 21, 5})
            all << QString::number(ticket(QStringLiteral("甲"), n, QVariant(), QVariant()));
        using namespace Register::Build;
        // Without inTextForm the field would compare by value, and "1" would find just the ticket
        // with the number 1.
        const Register::QueryField q = inTextForm(query("数量", "Number", Kind::Number));
        QCOMPARE(ids(*Register::QueryCondition(q, QStringLiteral("1"))), (QStringList{all[0], all[1], all[2]}));
        // The text is no number, yet a condition comes back, as the dereference requires; it
        // simply finds no row. The quote in it does no harm to the statement.
        QCOMPARE(ids(*Register::QueryCondition(q, QStringLiteral("x'"))), QStringList());
        // An empty search text sets no limit, so all four tickets are listed, in the order they
        // were added.
        QCOMPARE(ids(*Register::QueryCondition(q, QString())), all);
    }
};

LARKSPAN_DB_TEST_MAIN(TestRegisterStore)
#include "test_registerstore.moc"
