// The connection, the transaction guard, the log and the lookups over a fresh
// account set, on SQLite and on PostgreSQL.
#include "TestSupport.h"

#include "assets/QuickLane.h"
#include "common/AccountSet.h"
#include "common/SqlCondition.h"
#include "common/Money.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "schema/Catalogue.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QAtomicInt>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

using BuildCondition = std::function<SqlCondition()>;
// addColumn and QFETCH carry a test's values through Qt's meta-type system, and a std::function is
// unknown to it until declared. The macro specialises a Qt template, so it has to stand at global
// scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(BuildCondition)

using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
// The argument is pasted behind FROM as it stands, so a caller may add a WHERE to it, as twoClerks
// does with pg_stat_activity. For the same reason only fixed text may be passed, never a value.
qint64 count(const QString& table)
{
    // A missing table makes the query throw a DbError rather than count as 0, so a count of 0 in
    // the tests below means the table is there and empty.
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// a stand-alone set as a clerk fills it: a catalogue of `items` items in ten
// major and a hundred minor classes, two hundred staff and `loans` loans of
// every status, written through DataLink
void fillItemsAndLoans(int items, int loans)
{
    // One transaction covers the several thousand inserts, so they are committed once and not one
    // by one. An insert that throws leaves the guard uncommitted, and the set stays as it was.
    Db::Transaction tx;
    // Keys are built by nesting: major class 3 is "3A", and its seventh minor class is "3A7B". The
    // items further down work out the same keys by arithmetic and do not look them up, so both
    // places must keep the same form.
    for (int a = 1; a <= 10; ++a) {
        const QString id1 = QStringLiteral("%1A").arg(a);
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, Name) VALUES (1, ?, ?)"), {id1, id1});
        for (int b = 1; b <= 10; ++b)
            Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name) VALUES (2, ?, ?, ?)"),
                     {id1, id1 + QStringLiteral("%1B").arg(b), id1});
    }
    // The last digit of i picks the major class and the tens digit the minor one, which spreads
    // the items evenly over the hundred classes. Item 25 gets 25 % 10 + 1 = 6 and 25 / 10 % 10 + 1
    // = 3, so ID1 is "6A", ID2 "6A3B", ID3 "6A3B25C" and the item number "ZC25".
    for (int i = 0; i < items; ++i) {
        const QString id2 = QStringLiteral("%1A%2B").arg(i % 10 + 1).arg(i / 10 % 10 + 1);
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, ID3, ID, Name, BuyPrice) "
                                "VALUES (4, ?, ?, ?, ?, ?, 100)"),
                 {id2.left(id2.indexOf(QLatin1Char('A')) + 1), id2, id2 + QStringLiteral("%1C").arg(i),
                  QStringLiteral("ZC%1").arg(i), QStringLiteral("资产%1").arg(i)});
    }
    for (int d = 1; d <= 10; ++d)
        Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name) VALUES (?, ?)"), {d, QStringLiteral("部门%1").arg(d)});
    // e % 10 + 1 stays within the ten branches written above: employee 9 goes to branch 10 and
    // employee 10 to branch 1, twenty people in each.
    for (int e = 1; e <= 200; ++e)
        Db::exec(QStringLiteral("INSERT INTO Employee (ID, Name, Branch, Status) VALUES (?, ?, ?, 1)"),
                 {e, QStringLiteral("员工%1").arg(e), e % 10 + 1});
    // The remainders keep each loan pointing at rows that exist: l * 7 % items is an item number
    // and l % 200 + 1 an employee. With 2000 items loan 286 gives 2002 % 2000, which is ZC2. The
    // status l % 3 splits the loans into equal thirds when their number is a multiple of 3;
    // statisticsAreKept counts on that. items must not be 0.
    for (int l = 1; l <= loans; ++l)
        Db::exec(QStringLiteral("INSERT INTO Borrow (ID, AID, EID, EID1, BorrowNumber, BorrowStatus, BorrowDate, "
                                "ReturnDate) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                 {l, QStringLiteral("ZC%1").arg(l * 7 % items), l % 200 + 1, l % 200 + 1, l % 3,
                  Db::dateValue(QDate(2024, 1, 2)), Db::dateValue(QDate(2024, 2, 2))});
    tx.commit();
}

// the tables that have statistics rows in the set on DataLink
QStringList analysedTables()
{
    // SQLite creates sqlite_stat1 with the first ANALYZE. Before that, a query on it would fail,
    // so its presence is looked up first and a set without the table counts as having no
    // statistics.
    if (!Db::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")).isValid())
        return {};
    QStringList out;
    // The names are lowered because the callers compare them with lower-case words, whatever
    // spelling the schema uses.
    for (const auto& r : Db::rows(QStringLiteral("SELECT DISTINCT lower(tbl) FROM sqlite_stat1 ORDER BY 1")))
        out << r.value(0).toString();
    return out;
}

// Works on the closed file through a connection of its own, so that the program's connect, which
// writes statistics itself, has no part in removing them.
void dropStatistics(const QString& path)
{
    {
        // The inner block ends the life of db and of the query before removeDatabase is called. Qt
        // warns that a connection is still in use when a QSqlDatabase or QSqlQuery on it is alive
        // at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}
}

// Qt Test runs the private slots one after another. A slot with a partner named with _data runs
// once for each row the partner adds, and QFETCH reads that row. Tests that need an account set
// hold it as a local object, so rows written by one test are not there for the next.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. The globals must be set anew
    // every time because a test may leave them changed: writeLogInsideTransactions ends with a
    // UserName of 300 letters.
    void init()
    {
        UserName = QStringLiteral("管理员");
        ComputerName = QStringLiteral("PC-1");
    }

    // Walks the whole catalogue first, so a table that the set's creation left out is reported by
    // name, and then checks the rows a new set comes with.
    void deliveredRows()
    {
        TestAccountSet set(QStringLiteral("北京某某公司"));
        for (const auto& t : Catalogue())
            QVERIFY2(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(t.name)).isValid(), t.name);
        // There must be exactly one counter row. counterRefusals shows that NextLastID refuses to
        // work with none or with two.
        QCOMPARE(count(QStringLiteral("LastID")), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM LastID")).toLongLong(), 0);
        const auto users = Db::rows(QStringLiteral("SELECT * FROM Users"));
        QCOMPARE(users.size(), size_t(1));
        QCOMPARE(Db::integer(users[0], QStringLiteral("ID")), 1);
        QCOMPARE(Db::text(users[0], QStringLiteral("Name")), QStringLiteral("管理员"));
        // A null and an empty QString compare equal, so this accepts either form of no password.
        QCOMPARE(Db::text(users[0], QStringLiteral("PassWord")), QString());
        QCOMPARE(Db::text(users[0], QStringLiteral("ReportPopedom")), AllRights(QStringLiteral("ReportPopedom")));
        QVERIFY(Db::text(users[0], QStringLiteral("OfficePopedomRead")).contains(QStringLiteral("25,")));
        QCOMPARE(count(QStringLiteral("PostPhone")), 368);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Post FROM PostPhone WHERE City = ?"), {QStringLiteral("石家庄市")})
                     .toString(),
                 QStringLiteral("050000"));
        ReadUnitInfo();
        QCOMPARE(UnitName, QStringLiteral("北京某某公司"));
        QCOMPARE(UnitAddress, QString());
        // a new user gets the next key after the administrator
        Db::exec(QStringLiteral("INSERT INTO Users (Name) VALUES (?)"), {QStringLiteral("张三")});
        // The insert names no ID, so the database picks the key. The administrator already holds
        // 1, and the key generator has to stand behind that row for the next user to get 2.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ID FROM Users WHERE Name = ?"), {QStringLiteral("张三")}).toLongLong(), 2);
    }

    // Goes through the ways a connect can fail, from a missing file to a sound file with the wrong
    // contents, and then connects properly under the same connection name. That last step would
    // suffer if a failed attempt left something behind.
    void connectFailures()
    {
        // Messages and quits are recorded here and not shown or carried out, which is what lets
        // the test read the text of an error box and the exit code.
        RecordingUi ui;
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nope.db"));
        QVERIFY(!aDBConnect(missing));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
        // SQLite creates a missing file by default when it opens one, so a mistyped path could
        // otherwise turn into a new empty database.
        QVERIFY(!QFile::exists(missing));   // no empty file left in its place
        QVERIFY(!Db::isOpen());

        const QString junk = dir.filePath(QStringLiteral("junk.db"));
        QFile f(junk);
        f.open(QIODevice::WriteOnly);
        f.write("this is no database at all, just text");
        f.close();
        // Opening alone does not reveal a text file: SQLite reads the header only when a statement
        // first needs it. The refusal therefore depends on something being read from the file
        // during the connect.
        QVERIFY(!aDBConnect(junk));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));

        // an SQLite file without the account-set tables
        const QString empty = dir.filePath(QStringLiteral("empty.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
            db.setDatabaseName(empty);
            db.open();
            // One table makes this a valid SQLite file that opens and answers queries, so the
            // connect can refuse it only because the account set's tables are missing.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mk"));
        QVERIFY(!aDBConnect(empty));
        // A refused set must not stay open, or later statements would run against a file that has
        // none of the expected tables.
        QVERIFY(!Db::isOpen());

        // then a good one on the same name succeeds
        const QString good = dir.filePath(QStringLiteral("good.db"));
        AccountSet::createSQLiteFile(good, QStringLiteral("公司"));
        QVERIFY(aDBConnect(good));
        QVERIFY(Db::isOpen());
        // newset refuses to overwrite
        QVERIFY_THROWS_EXCEPTION(DbError, AccountSet::createSQLiteFile(good, QStringLiteral("x")));
        Db::close();
        ExitSystem();
        // ExitSystem runs here with the connection already closed and still has to quit exactly
        // once, with code 0.
        QCOMPARE(ui.quits, QList<int>{0});
        QVERIFY(!Db::isOpen());

        // The server connect can be tried only where a server is at hand. The database name does
        // not exist there, and the message must begin with the name of the function that failed.
        if (Fixture::currentKind() == Fixture::DbKind::PostgreSQL) {
            QVERIFY(!sDBConnect(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("no_such_db")));
            QVERIFY(ui.lastText().startsWith(QStringLiteral("sDBConnect的错误为:")));
            QVERIFY(!Db::isOpen());
        }
    }

    void writeLog()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
        // The memo starts with a word in 【】, which ends up in the Type column while Memo keeps the
        // full text, brackets included. The quote, the square brackets and the comma show that the
        // text reaches the table unchanged.
        const QString memo = QStringLiteral("【删除】 资产名称:O'Brien [x], y");
        WriteLog(QStringLiteral("资产管理"), memo);
        // Two edge cases: a memo without a leading 【】 gives an empty Type, and an empty memo still
        // writes a row, which makes three rows in all.
        WriteLog(QStringLiteral("m"), QStringLiteral("x"));
        WriteLog(QStringLiteral("m"), QString());
        const auto r = Db::rows(QStringLiteral("SELECT * FROM Log ORDER BY ID"));
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(Db::text(r[0], QStringLiteral("Users")), QStringLiteral("管理员"));
        QCOMPARE(Db::text(r[0], QStringLiteral("ComputerName")), QStringLiteral("PC-1"));
        QCOMPARE(Db::text(r[0], QStringLiteral("ModuleName")), QStringLiteral("资产管理"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Type")), QStringLiteral("删除"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Memo")), memo);
        QVERIFY(Db::toDateTime(Db::field(r[0], QStringLiteral("LTime"))).isValid());
        QCOMPARE(Db::text(r[1], QStringLiteral("Type")), QString());
        QCOMPARE(Db::text(r[2], QStringLiteral("Memo")), QString());
        QVERIFY(ui.messages.isEmpty());
    }

    // WriteLog called inside a transaction has to do three things: share the fate of the caller's
    // change, keep its own failure from harming that change, and hold back its error box until the
    // transaction is over.
    void writeLogInsideTransactions()
    {
        TestAccountSet set;
        RecordingUi ui;
        {
            // rolled back with the caller's change
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 a"));
            tx.rollback();
        }
        // Both counts are 0, so the log row was written within the caller's transaction. A row
        // committed separately would report an addition that never took place.
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(count(QStringLiteral("Branch")), 0);
        {
            // a failing log insert does not spoil the caller's transaction
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            UserName = QString(300, QLatin1Char('x'));
            // Renaming the table away makes the log insert fail for certain on both backends. Both
            // can also undo a rename in a rollback, which the last block of this test relies on.
            Db::exec(QStringLiteral("ALTER TABLE Log RENAME TO Log2"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 a"));
            // no box waits while the transaction holds the account set
            QVERIFY(ui.messages.isEmpty());
            // PostgreSQL refuses further statements after an error until a rollback, at least to a
            // savepoint. That this rename and the next insert work shows that the failed log
            // insert was contained.
            Db::exec(QStringLiteral("ALTER TABLE Log2 RENAME TO Log"));
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (2, 'b', '1')"));
            tx.commit();
            // The message held back during the transaction appears with the commit, once, and
            // before the guard's scope ends.
            QCOMPARE(ui.messages.size(), 1);
            QVERIFY(ui.lastText().startsWith(QStringLiteral("WriteLog的错误为:")));
        }
        QCOMPARE(count(QStringLiteral("Branch")), 2);
        {
            // a rolled-back caller still hears of the failed log row, after the rollback
            ui.clear();
            // No commit follows, so the guard rolls back at the closing brace. That also undoes
            // the rename, and the Log table can be counted again under its own name.
            Db::Transaction tx;
            Db::exec(QStringLiteral("ALTER TABLE Log RENAME TO Log2"));
            WriteLog(QStringLiteral("m"), QStringLiteral("【增加】 b"));
            QVERIFY(ui.messages.isEmpty());
        }
        // The held message comes out after a rollback too, so it is tied to the end of the
        // transaction and not to its success.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(count(QStringLiteral("Log")), 0);
    }

    // Checks the guard's three endings: an error that leaves the block, a plain commit, and a
    // commit after an error that was caught inside.
    void transactionGuard()
    {
        TestAccountSet set;
        try {
            Db::Transaction tx;
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 1);
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 2);
            // Throws, so the commit below is not reached. The guard is destroyed while the
            // exception leaves the try block, which means the rollback is over before the handler
            // runs.
            Db::exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            tx.commit();
            QFAIL("the insert should have failed");
        } catch (const DbError& e) {
            QVERIFY(!e.text.isEmpty());
        }
        // An open transaction left over here would swallow the writes that follow and keep other
        // users waiting.
        QVERIFY(!Db::inTransaction());
        // the counters were rolled back with the failed write
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM LastID")).toLongLong(), 0);
        {
            Db::Transaction tx;
            QCOMPARE(Db::NextLastID(QStringLiteral("Employee")), 1);
            tx.commit();
        }
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Employee FROM LastID")).toLongLong(), 1);
        bool committed = true;
        {
            // a statement failed and its error was handled inside the
            // transaction: SQLite goes on with the rest and stores it;
            // PostgreSQL has aborted the transaction, and its commit says so
            // instead of storing nothing in silence
            Db::Transaction tx;
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (1, 'a', '')"));
            try {
                Db::exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            } catch (const DbError&) {
            }
            // The commit needs a try of its own because it may throw on PostgreSQL. A caller that
            // handles a statement's error inside a transaction cannot take the commit for granted.
            try {
                tx.commit();
            } catch (const DbError&) {
                committed = false;
            }
        }
        // Only SQLite may report success. The row count on the next line has to agree with that
        // report: 1 row when committed, otherwise 0.
        QCOMPARE(committed, Fixture::currentKind() == Fixture::DbKind::SQLite);
        QCOMPARE(count(QStringLiteral("Branch")), committed ? 1 : 0);
        QVERIFY(!Db::inTransaction());
        // the connection goes on after either outcome
        Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (2, 'b', '')"));
        QCOMPARE(count(QStringLiteral("Branch")), committed ? 2 : 1);
    }

    // Follows the numbers through commit, savepoint and rollback. The rule behind it is that a
    // number counts as used only if the transaction that took it commits.
    void counters()
    {
        TestAccountSet set;
        // The first class starts with 41 numbers used, so 42 is next. The second leaves LastID
        // unset and must start at 1, so a null counter is read as 0.
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name, AutoID, LastID) "
                                "VALUES (2, '1A', '1A1B', '电脑', 'BG', 41)"));
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name) VALUES (2, '1A', '1A2B', '打印机')"));
        // an item carries its class's key in ID2 and is no counter
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, ID3, ID, Name) "
                                "VALUES (4, '1A', '1A1B', '1A1B1C', 'BG-000041', '联想')"));
        // Returns the QVariant itself and limits the search to Grade 2, because the item below
        // carries the same ID2 and would otherwise be a second match.
        const auto classSerial = [](const QString& key) {
            return Db::scalar(QStringLiteral("SELECT LastID FROM Dictionary WHERE ID2 = ? AND Grade = 2"), {key});
        };
        {
            Db::Transaction tx;
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 1);
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 2);
            // The counter's name is accepted in any case: "employee" raises the Employee column,
            // as the check on lastId shows further down.
            QCOMPARE(Db::NextLastID(QStringLiteral("employee")), 1);
            QCOMPARE(Db::NextClassSerial(QStringLiteral("1A1B")), 42);
            QCOMPARE(Db::NextClassSerial(QStringLiteral("1A1B")), 43);
            // a class whose counter was never written starts at 1
            QCOMPARE(Db::NextClassSerial(QStringLiteral("1A2B")), 1);
            {
                // a nested guard is a savepoint: its numbers go back with it
                Db::Transaction inner;
                // The inner guard hands out 3 and ends without a commit, so 3 is given back and
                // the outer transaction takes it again. The 1 and 2 taken before the savepoint
                // stay used.
                QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 3);
            }
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 3);
            tx.commit();
        }
        const auto lastId = [](const char* column) {
            return Db::scalar(QStringLiteral("SELECT %1 FROM LastID").arg(QLatin1String(column))).toLongLong();
        };
        QCOMPARE(lastId("Borrow"), 3);
        QCOMPARE(lastId("Employee"), 1);
        // A counter that nobody asked for stays at 0, so taking a number raises its own column
        // only.
        QCOMPARE(lastId("Assets0"), 0);
        QCOMPARE(classSerial(QStringLiteral("1A1B")).toLongLong(), 43);
        QCOMPARE(classSerial(QStringLiteral("1A2B")).toLongLong(), 1);
        // The item shares the key 1A1B with its class, yet its LastID is still null. Raising the
        // class serial must touch the class row alone.
        QVERIFY(Db::scalar(QStringLiteral("SELECT LastID FROM Dictionary WHERE Grade = 4")).isNull());
        {
            // a rollback gives the numbers back
            Db::Transaction tx;
            // Takes 4 and 44 and leaves without a commit. The stored values are 3 and 43 again
            // afterwards, and the next caller would get the same two numbers.
            QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 4);
            QCOMPARE(Db::NextClassSerial(QStringLiteral("1A1B")), 44);
        }
        QCOMPARE(lastId("Borrow"), 3);
        QCOMPARE(classSerial(QStringLiteral("1A1B")).toLongLong(), 43);
    }

    // Each row is a case in which no number may be handed out. setup is SQL that first brings the
    // set into the wanted state, and inTransaction tells whether the attempt is made inside a
    // guard.
    void counterRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<QString>("counter");   // a LastID column, or "class:" and a minor-class key
        // A number taken outside a transaction could not be given back if the write it was meant
        // for failed, so the call is refused before anything changes.
        QTest::newRow("outside a transaction") << QString() << false << "Borrow";
        QTest::newRow("class outside a transaction") << QString() << false << "class:1A1B";
        QTest::newRow("unknown counter") << QString() << true << "Nope";
        // A column name cannot be bound as a value, so it ends up in the statement's text. Only
        // known counter names may pass, and the test later counts Users to see that the table
        // survived.
        QTest::newRow("a name that is SQL") << QString() << true << "Borrow = 0; DROP TABLE Users; --";
        QTest::newRow("no LastID row") << "DELETE FROM LastID" << true << "Borrow";
        // With a second row it is unclear which counter holds, and an update without a condition
        // would raise both.
        QTest::newRow("two LastID rows") << "INSERT INTO LastID (Borrow) VALUES (7)" << true << "Borrow";
        // -1 + 1 is 0, while the numbers start at 1. A result below 1 is treated as a damaged
        // counter and not handed out.
        QTest::newRow("counter that would give 0") << "UPDATE LastID SET Borrow = -1" << true << "Borrow";
        QTest::newRow("class that does not exist") << QString() << true << "class:9A9B";
        // The key 2A5B occurs only on a Grade 4 item and has no class row of its own, so there is
        // no serial to raise although the key is found in the table.
        QTest::newRow("key of an item's class only") << QString() << true << "class:2A5B";
        QTest::newRow("class of a major key") << QString() << true << "class:1A";
    }
    void counterRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(bool, inTransaction);
        QFETCH(QString, counter);
        TestAccountSet set;
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name, LastID) VALUES (2, '1A', '1A1B', 'a', 5)"));
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, ID3, ID, Name) "
                                "VALUES (4, '2A', '2A5B', '2A5B1C', 'X1', 'b')"));
        if (!setup.isEmpty())
            Db::exec(setup);
        // Captures the counters of LastID and the serial of each Dictionary row as text, in a
        // fixed order. Comparing it before and after shows that a refusal changed nothing, a null
        // turned into 0 included.
        const auto snapshot = [] {
            QStringList out;
            for (const auto& r : Db::rows(QStringLiteral("SELECT Borrow, Employee FROM LastID ORDER BY Borrow")))
                out << Db::text(r, QStringLiteral("Borrow")) + QLatin1Char('/') + Db::text(r, QStringLiteral("Employee"));
            for (const auto& r : Db::rows(QStringLiteral("SELECT XID, LastID FROM Dictionary ORDER BY XID")))
                out << Db::text(r, QStringLiteral("LastID"));
            return out;
        };
        const QStringList before = snapshot();
        // Turns the counter column into a call: "class:1A1B" drops its first six characters and
        // asks for the serial of 1A1B, anything else is passed on as a LastID name.
        const auto take = [&] {
            if (counter.startsWith(QStringLiteral("class:")))
                Db::NextClassSerial(counter.mid(6));
            else
                Db::NextLastID(counter);
        };
        if (inTransaction) {
            // The guard is left uncommitted and ends with the block. The snapshot can then be read
            // on PostgreSQL too, where a failed statement blocks the transaction until it is
            // rolled back.
            Db::Transaction tx;
            QVERIFY_THROWS_EXCEPTION(DbError, take());
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, take());
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(count(QStringLiteral("Users")), 1);
    }

    // two clerks take a number at the same moment: the second waits for the
    // first one's transaction (SQLite's busy time-out, PostgreSQL's row lock)
    // and gets the next number, never the same
    void twoClerks_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::newRow("LastID") << "Borrow";
        QTest::newRow("class serial") << "class:1A1B";
    }
    void twoClerks()
    {
        QFETCH(QString, counter);
        TestAccountSet set;
        Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name, LastID) VALUES (2, '1A', '1A1B', 'a', 0)"));
        const auto take = [&](QSqlDatabase db) {
            return counter.startsWith(QStringLiteral("class:")) ? Db::NextClassSerial(counter.mid(6), db)
                                                                : Db::NextLastID(counter, db);
        };
        // Held by pointer so that the transaction can be ended before the function is left, both
        // in the normal course and in the clean-up below.
        auto first = std::make_unique<Db::Transaction>();
        QCOMPARE(take(Db::link()), 1);

        // Tells the main thread that the second connection is up and the request is about to
        // start. second and error need no such care: they are read only after wait has reported
        // the thread's end.
        QAtomicInt asking;
        qint64 second = 0;
        QString error;
        std::unique_ptr<QThread> clerk(QThread::create([&] {
            try {
                // The second connection is opened inside the thread because Qt allows a database
                // connection to be used only in the thread that created it.
                Fixture::SecondClerk other(set);
                asking.storeRelease(1);
                Db::Transaction tx(other.db());
                second = take(other.db());
                tx.commit();
            } catch (const DbError& e) {
                // An exception must not leave the thread's function, so the text is kept here and
                // compared in the main thread, where a failed check counts.
                error = e.text;
            }
        }));
        clerk->start();
        // a failed check ends the first transaction and waits for the clerk
        const auto join = qScopeGuard([&] {
            // The order matters: ending the first transaction frees the counter, and only then can
            // the clerk finish. The thread must have stopped before clerk is destroyed, since Qt
            // aborts the program when a running QThread is deleted.
            first.reset();
            clerk->wait();
        });
        QTRY_VERIFY_WITH_TIMEOUT(asking.loadAcquire() == 1, 10000);
        if (Fixture::currentKind() == Fixture::DbKind::PostgreSQL) {
            // the server shows the second clerk waiting for the counter's lock
            const auto waitingForLock = [] {
                // The poll runs inside the first clerk's transaction, where PostgreSQL keeps
                // showing the activity it read first. Without clearing that snapshot each try
                // would see the same old picture.
                Db::exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
                return count(QStringLiteral("pg_stat_activity WHERE wait_event_type = 'Lock' "
                                            "AND datname = current_database()")) == 1;
            };
            QTRY_VERIFY_WITH_TIMEOUT(waitingForLock(), 10000);
        }
        // still waiting, not failed at once
        QVERIFY(!clerk->wait(300));
        // The commit lets the waiting clerk go on. It must then read the stored 1 and return 2; a
        // value read before the wait would give 1 a second time.
        first->commit();
        QVERIFY(clerk->wait(10000));
        QCOMPARE(error, QString());
        QCOMPARE(second, 2);
        first.reset();
        Db::Transaction tx;
        // The main connection gets 3, so it sees the number the other clerk has committed
        // meanwhile.
        QCOMPARE(take(Db::link()), 3);
    }

    // a clerk who waits longer than the time-out is told so after waiting,
    // and gets no number; once the first clerk is done the next try succeeds
    void secondClerkTimesOut()
    {
        TestAccountSet set;
        Fixture::SecondClerk other(set);
        const bool sqlite = Fixture::currentKind() == Fixture::DbKind::SQLite;
        // Both settings are in milliseconds and hold for this connection only. The first clerk
        // keeps the usual waiting time.
        Db::exec(sqlite ? QStringLiteral("PRAGMA busy_timeout = 300") : QStringLiteral("SET lock_timeout = 300"), {},
                 other.db());
        auto first = std::make_unique<Db::Transaction>();
        QCOMPARE(Db::NextLastID(QStringLiteral("Borrow")), 1);
        QElapsedTimer waited;
        waited.start();
        try {
            // The guard is created inside the try block, so the failed transaction is already
            // rolled back when the handler runs and the connection can be used again.
            Db::Transaction tx(other.db());
            Db::NextLastID(QStringLiteral("Borrow"), other.db());
            QFAIL("the second clerk got a number while the first one held the counter");
        } catch (const DbError& e) {
            // The limit of 250 leaves some room below the 300 set above for timer inaccuracy, yet
            // is far longer than an immediate refusal would take.
            QVERIFY2(waited.elapsed() >= 250, qPrintable(QString::number(waited.elapsed())));
            QVERIFY(!e.text.isEmpty());
        }
        QVERIFY(!Db::inTransaction(other.db()));
        first->commit();
        Db::Transaction tx(other.db());
        // The first clerk took 1 and the timed-out attempt used up nothing, so the next number is
        // 2 and the counter has no gap.
        QCOMPARE(Db::NextLastID(QStringLiteral("Borrow"), other.db()), 2);
        tx.commit();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM LastID")).toLongLong(), 2);
    }

    // an error while the rows are read is reported, never taken for their end
    void rowErrors()
    {
        TestAccountSet set;
        for (int id = 1; id <= 5; ++id)
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (?, 'd', '')"), {id});
        // the third row's value overflows on both backends
        const QString failsAtThree = QStringLiteral(
            "SELECT ID, CASE WHEN ID = 3 THEN ABS(ID - ID + CAST(-9223372036854775808 AS BIGINT)) ELSE ID END "
            "FROM Branch");
        // The failing expression asks for ABS of the smallest 64-bit integer, whose positive
        // counterpart does not fit into 64 bits. ID - ID ties it to the row, so it cannot be
        // worked out in advance and fail before the first row is read.
        QList<qint64> seen;
        QVERIFY_THROWS_EXCEPTION(DbError, Db::forEachRow(failsAtThree, {}, [&](const QSqlQuery& q) {
            seen << q.value(0).toLongLong();
        }));
        // The reader has already been given rows 1 and 2 when the exception arrives. Code that
        // acts on rows inside forEachRow must be ready to undo or discard that part.
        QCOMPARE(seen, QList<qint64>({1, 2}));
        QVERIFY_THROWS_EXCEPTION(DbError, Db::rows(failsAtThree));
        // The condition drops the two good rows, so the value scalar asks for is the one that
        // overflows. It must throw and not return an invalid value, which stands for no row.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::scalar(failsAtThree + QStringLiteral(" WHERE ID >= 3")));
        // a reader that returns false stops; bound values reach the statement
        seen.clear();
        // The bound 1 starts the list at 2. After 3 the size is 2, the reader returns false and
        // rows 4 and 5 are not read. A reader without a return value, as above, gets all the rows.
        Db::forEachRow(QStringLiteral("SELECT ID FROM Branch WHERE ID > ? ORDER BY ID"), {1}, [&](const QSqlQuery& q) {
            seen << q.value(0).toLongLong();
            return seen.size() < 2;
        });
        QCOMPARE(seen, QList<qint64>({2, 3}));
        QVERIFY(!Db::scalar(QStringLiteral("SELECT ID FROM Branch WHERE ID > 9")).isValid());
        // another statement while the rows are read: SQLite reads on, on
        // PostgreSQL the rest of the rows are gone and that is an error, not
        // a short list
        seen.clear();
        // Runs a second statement on the same connection from within the reader. Collect the rows
        // with Db::rows first when a loop has to query again, because the two backends differ
        // here.
        const auto nested = [&] {
            Db::forEachRow(QStringLiteral("SELECT ID FROM Branch ORDER BY ID"), {}, [&](const QSqlQuery& q) {
                seen << q.value(0).toLongLong();
                Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Users"));
            });
        };
        if (Fixture::currentKind() == Fixture::DbKind::SQLite) {
            nested();
            QCOMPARE(seen, QList<qint64>({1, 2, 3, 4, 5}));
        } else {
            // The driver's warning is expected. Qt Test also fails the test if an announced
            // message does not come, so this checks the cause of the error as well.
            QTest::ignoreMessage(QtWarningMsg, "QPSQLDriver::getResult: Query results lost - probably discarded on "
                                               "executing another SQL query.");
            QVERIFY_THROWS_EXCEPTION(DbError, nested());
            QCOMPARE(seen, QList<qint64>({1}));
        }
    }

    void datesAndMoneyRoundTrip()
    {
        TestAccountSet set;
        // The price is bound as decimal text, so it does not pass through a binary floating-point
        // number on its way in and all four decimals can be compared exactly.
        Db::exec(QStringLiteral("INSERT INTO Procure (DID, BuyNumber, BuyPrice, BuyDate) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("A001"), 3, QStringLiteral("1234.5678"), Db::dateValue(QDate(2026, 2, 3))});
        Db::exec(QStringLiteral("INSERT INTO Procure (DID, BuyNumber, BuyPrice, BuyDate) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("A001"), 1, QStringLiteral("0.1"), Db::dateValue(QDate(2026, 2, 28))});
        const auto r = Db::rows(QStringLiteral("SELECT BuyPrice, BuyDate FROM Procure WHERE BuyDate BETWEEN ? AND ? "
                                               "ORDER BY ID"),
                                {Db::dateValue(QDate(2026, 2, 1)), Db::dateValue(QDate(2026, 2, 10))});
        // The second purchase is dated 28 February and lies outside 1 to 10 February, so one row
        // is left. A wrongly stored date would show up as a different count.
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(Money::fromVariant(Db::field(r[0], QStringLiteral("BuyPrice")))->toDecimalText(),
                 QStringLiteral("1234.5678"));
        QCOMPARE(Db::toDate(Db::field(r[0], QStringLiteral("BuyDate"))), QDate(2026, 2, 3));
        // a typed quote or bracket is plain text in a search
        Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, ?)"),
                 {QStringLiteral("it's [50%] off"), QStringLiteral("T")});
        const QString like = QStringLiteral("SELECT COUNT(*) FROM Web WHERE Name %1 ?%2").arg(Db::likeOp(), Db::likeEscape());
        // likeLiteral escapes what was typed, while the two outer percent signs are added
        // afterwards and stay wildcards. The search is for "'s [50%" anywhere in the name.
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("'s [50%")) + QLatin1Char('%')}).toInt(), 1);
        // Upper case finds the lower-case name, so a text search ignores case on both backends.
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("IT'S")) + QLatin1Char('%')}).toInt(), 1);
        // As a live pattern, "5_%" would match the "50%" in the stored name: a 5, any character,
        // then anything. The 0 proves that both signs were taken literally.
        QCOMPARE(Db::scalar(like, {QLatin1Char('%') + Db::likeLiteral(QStringLiteral("5_%")) + QLatin1Char('%')}).toInt(), 0);
        // a typed U+0000 is dropped from the value, on both backends alike
        const QString withNul = QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后");
        Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, ?)"), {withNul, QStringLiteral("T")});
        // The search value still contains the U+0000 and finds the row, and so does the plain text
        // on the next line. The character is therefore dropped from bound values in queries as
        // well as in inserts.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web WHERE Name = ?"), {withNul}).toInt(), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web WHERE Name = ?"), {QStringLiteral("前后")}).toInt(), 1);
    }

    void listFilling()
    {
        TestAccountSet set;
        RecordingUi ui;
        // The four names are a text, a null, an empty text and another text. The variant built
        // from a type alone binds as SQL NULL, whereas the empty string is a value of its own.
        for (const QVariant& v : {QVariant(QStringLiteral("A")), QVariant(QMetaType::fromType<QString>()),
                                  QVariant(QString(QLatin1String(""))), QVariant(QStringLiteral("B"))})
            Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, 'x')"), {v});
        QComboBox combo;
        LoadComboBox(QStringLiteral("SELECT Name FROM Web WHERE Type = ? ORDER BY ID"), {QStringLiteral("x")}, &combo,
                     QStringLiteral("Name"));
        // The combo box leaves out the null and the empty name, so B moves up to index 1. The list
        // box below keeps all four rows and shows the null as an empty line.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(1), QStringLiteral("B"));
        QListWidget list;
        // The column is asked for as "name" although the query says Name, so the field lookup
        // ignores case.
        LoadListBox(QStringLiteral("SELECT Name FROM Web ORDER BY ID"), {}, &list, QStringLiteral("name"));
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.item(1)->text(), QString());
        QVERIFY(ui.messages.isEmpty());
        LoadComboBox(QStringLiteral("SELECT Nope FROM Web"), {}, &combo, QStringLiteral("Nope"));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("LoadComboBox的错误为:")));
        // A failed query leaves the combo box empty and not with its earlier entries, which could
        // be taken for the result of the new query.
        QCOMPARE(combo.count(), 0);

        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Name FROM Web WHERE Name = ?"), {QStringLiteral("B")}),
                 QStringLiteral("B"));
        // No matching row and, on the next line, a null field both give an empty string. A caller
        // who must tell the two apart cannot use GetFieldValue.
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Name FROM Web WHERE Name = ?"), {QStringLiteral("Z")}), QString());
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT Memo FROM Web WHERE Name = ?"), {QStringLiteral("B")}), QString());
        QCOMPARE(GetFieldValue(QStringLiteral("SELECT COUNT(*) FROM Web")), QStringLiteral("4"));
    }

    void stockSums()
    {
        TestAccountSet set;
        RecordingUi ui;
        auto borrow = [](int id, const QString& aid, int n, int status) {
            Db::exec(QStringLiteral("INSERT INTO Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, "
                                    "BorrowStatus) VALUES (?, ?, 1, 0, ?, ?, ?, ?)"),
                     {id, aid, Db::dateValue(QDate(2026, 1, 1)), n, Db::dateValue(QDate(2026, 2, 1)), status});
        };
        borrow(1, QStringLiteral("A1"), 2, 1);
        borrow(2, QStringLiteral("A1"), 3, 2);
        borrow(3, QStringLiteral("A1"), 4, 0);
        borrow(4, QStringLiteral("A2"), 40000, 1);
        borrow(5, QStringLiteral("A3"), 7, 0);
        // Loans with status 1 and 2 count and those with status 0 do not: for A1 that is 2 + 3 =
        // 5, without the 4.
        QCOMPARE(GetBorrowNumber(QStringLiteral("A1")), std::optional<qint64>(5));
        // 40000 does not fit into a signed 16-bit number, so this catches a sum that is cut down
        // to one.
        QCOMPARE(GetBorrowNumber(QStringLiteral("A2")), std::optional<qint64>(40000));
        QCOMPARE(GetBorrowNumber(QStringLiteral("A3")), std::optional<qint64>(0));
        // SUM over no rows is null in SQL. For an item without loans that has to become 0, because
        // an empty optional is reserved for a failed query.
        QCOMPARE(GetBorrowNumber(QStringLiteral("none")), std::optional<qint64>(0));
        Db::exec(QStringLiteral("INSERT INTO Bad (DID, BuyNumber, BuyPrice, BuyDate) VALUES ('A1', 2, 0, ?)"),
                 {Db::dateValue(QDate(2026, 1, 1))});
        Db::exec(QStringLiteral("INSERT INTO Bad (DID, BuyNumber, BuyPrice, BuyDate) VALUES ('A1', 1, 0, ?)"),
                 {Db::dateValue(QDate(2026, 1, 1))});
        QCOMPARE(GetBadNumber(QStringLiteral("A1")), std::optional<qint64>(3));
        QCOMPARE(GetBadNumber(QStringLiteral("A2")), std::optional<qint64>(0));
        QVERIFY(ui.messages.isEmpty());
        // a failed query is reported and is no stock of 0
        Db::exec(QStringLiteral("ALTER TABLE Borrow RENAME TO Borrow2"));
        // The caller must be able to tell an unknown number from 0. Taken as 0, a failed query
        // would make lent pieces look available.
        QCOMPARE(GetBorrowNumber(QStringLiteral("A1")), std::nullopt);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("GetBorrowNumber的错误为:")));
        Db::exec(QStringLiteral("ALTER TABLE Borrow2 RENAME TO Borrow"));
    }

    void branchSubtree_data()
    {
        QTest::addColumn<int>("department");
        QTest::addColumn<QList<qint64>>("keys");
        // The expected order is the walk down the tree, the department itself first and then 5, 8
        // and 2. It is not sorted by key, which matters in the comparison with the staff below.
        QTest::newRow("top") << 3 << QList<qint64>{3, 5, 8, 2};
        QTest::newRow("middle") << 5 << QList<qint64>{5, 8, 2};
        QTest::newRow("leaf") << 7 << QList<qint64>{7};
        // deleted while a filter names it, its former child still naming it
        QTest::newRow("deleted") << 4 << QList<qint64>{};
        QTest::newRow("never existed") << 99 << QList<qint64>{};
    }
    void branchSubtree()
    {
        QFETCH(int, department);
        QFETCH(QList<qint64>, keys);
        TestAccountSet set;
        // 3 > 5 > 8 > 2: the grandchild 2 has a smaller key than its parent
        const QList<QPair<int, QString>> rows = {{2, QStringLiteral("8")}, {3, QString()},           {5, QStringLiteral("3")},
                                                 {6, QStringLiteral("4")}, {7, QString()},           {8, QStringLiteral("5")},
                                                 {9, QStringLiteral("x")}};
        for (const auto& r : rows) {
            // Father holds the parent's key as text. An empty string marks a top department, and
            // the "x" of department 9 is no key at all and must not disturb the walk.
            Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (?, 'd', ?)"), {r.first, r.second});
            // Each department gets one employee whose ID is ten times its key, so dividing by 10
            // later tells which departments the filter let through.
            Db::exec(QStringLiteral("INSERT INTO Employee (ID, Name, Branch, Status) VALUES (?, 'e', ?, 1)"),
                     {r.first * 10, r.first});
        }
        QCOMPARE(GetBranchKeys(department), keys);
        const SqlCondition c = GetBranchCondition(department, QStringLiteral("E.Branch"));
        QVariantList values;
        for (qint64 k : keys)
            values << k;
        QCOMPARE(c.values(), values);
        // Three keys give "E.Branch IN (?, ?, ?)", one placeholder more than the repeated part. No
        // keys give "1=0", since PostgreSQL rejects an empty IN list and leaving the condition out
        // would select the staff of all departments.
        QCOMPARE(c.sql(), keys.isEmpty() ? QStringLiteral("1=0")
                                         : QStringLiteral("E.Branch IN (?") + QStringLiteral(", ?").repeated(keys.size() - 1) +
                                               QLatin1Char(')'));
        // the filter runs on both backends and gives the subtree's staff
        QString sql = QStringLiteral("SELECT E.ID FROM Employee E");
        QVariantList params;
        (c && SqlCondition::equals(QStringLiteral("E.Status"), 1)).appendTo(sql, params);
        sql += QStringLiteral(" ORDER BY E.Branch");
        QList<qint64> staff;
        Db::forEachRow(sql, params, [&](const QSqlQuery& q) { staff << q.value(0).toLongLong() / 10; });
        // The query sorts by department, so the keys must be sorted too: 3, 5, 8, 2 becomes 2, 3,
        // 5, 8.
        QList<qint64> expected = keys;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(staff, expected);
        // The column name goes into the SQL text and cannot be bound, so anything but a plain name
        // is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, GetBranchCondition(3, QStringLiteral("Branch; DROP TABLE Users")));
    }

    // conditions built from parts, run on both backends over the same rows
    // (built once the account set is open: a text search takes its operator
    // from the connection)
    void conditions_data()
    {
        QTest::addColumn<BuildCondition>("build");
        QTest::addColumn<QStringList>("names");   // matching Web rows, in ID order
        const auto row = [](const char* tag, BuildCondition build, const QStringList& names) {
            QTest::newRow(tag) << build << names;
        };
        // This helper and type below are copied into the builders with [=]. The builders run in
        // conditions(), after this function has returned, so a capture by reference would point at
        // objects that are gone.
        const auto contains = [](const char* text) {
            return SqlCondition::contains(QStringLiteral("Name"), QString::fromUtf8(text));
        };
        const auto type = [](const char* t) { return SqlCondition::equals(QStringLiteral("Type"), QString::fromUtf8(t)); };
        const QStringList all{"it's", "50%", "5x0", "O'Brien [x]", "王五"};
        // An empty condition restricts nothing, while never() in the next row matches nothing.
        // Mixing them up would turn "no filter set" into an empty list or the reverse.
        row("none", [] { return SqlCondition(); }, all);
        row("never", [] { return SqlCondition::never(); }, {});
        row("equals", [=] { return type("b"); }, {"50%", "5x0"});
        row("contains quote", [=] { return contains("'"); }, {"it's", "O'Brien [x]"});
        row("contains other case", [=] { return contains("o'b"); }, {"O'Brien [x]"});
        row("contains bracket", [=] { return contains("[x"); }, {"O'Brien [x]"});
        // As a wildcard, "0%" would also find "5x0", which contains a 0. Only the name with a real
        // percent sign may come back.
        row("contains percent literally", [=] { return contains("0%"); }, {"50%"});
        row("underscore literally", [=] { return contains("5_0"); }, {});
        row("wildcards kept", [] {
            return SqlCondition::contains(QStringLiteral("Name"), QStringLiteral("5_0"), SqlCondition::Wildcards::Kept);
        }, {"5x0"});
        // With wildcards kept the backslash is an ordinary character, so a name would need to
        // contain one. If it worked as an escape, the text would mean a literal percent sign and
        // find "50%".
        row("wildcards kept, backslash plain", [] {
            return SqlCondition::contains(QStringLiteral("Name"), QStringLiteral("\\%"), SqlCondition::Wildcards::Kept);
        }, {});
        // ID is a number column and is searched as text. The fresh set numbers the rows from 1 in
        // the order of insertion, so the 4 is O'Brien's row.
        row("contains number's text", [] { return SqlCondition::contains(QStringLiteral("ID"), QStringLiteral("4")); },
            {"O'Brien [x]"});
        row("and", [=] { return type("b") && contains("%"); }, {"50%"});
        row("or", [=] { return type("a") || contains("王"); }, {"it's", "王五"});
        row("and of ors", [=] { return (type("a") || type("b")) && (contains("5") || contains("'")); },
            {"it's", "50%", "5x0"});
        row("and with none", [=] { return SqlCondition() && type("a"); }, {"it's"});
        // An empty part counts as true: joined with "and" it drops out, joined with "or" it lets
        // all rows through. Parts of an "or" must therefore be left out by the caller when they
        // are not set.
        row("or with none", [=] { return SqlCondition() || type("a"); }, all);
        row("in", [] { return SqlCondition::in(QStringLiteral("Type"), {QStringLiteral("a"), QStringLiteral("c")}); },
            {"it's", "O'Brien [x]"});
        row("in nothing", [] { return SqlCondition::in(QStringLiteral("Type"), {}); }, {});
        row("compare", [] { return SqlCondition::compare(QStringLiteral("ID"), QStringLiteral(">="), 4); },
            {"O'Brien [x]", "王五"});
    }
    void conditions()
    {
        QFETCH(BuildCondition, build);
        QFETCH(QStringList, names);
        TestAccountSet set;
        // The condition is built only now, with the set open, because contains asks the connection
        // for its LIKE operator.
        const SqlCondition condition = build();
        const QList<QPair<QString, QString>> rows = {{QStringLiteral("it's"), QStringLiteral("a")},
                                                     {QStringLiteral("50%"), QStringLiteral("b")},
                                                     {QStringLiteral("5x0"), QStringLiteral("b")},
                                                     {QStringLiteral("O'Brien [x]"), QStringLiteral("c")},
                                                     {QStringLiteral("王五"), QStringLiteral("d")}};
        for (const auto& r : rows)
            Db::exec(QStringLiteral("INSERT INTO Web (Name, Type) VALUES (?, ?)"), {r.first, r.second});
        QString sql = QStringLiteral("SELECT Name FROM Web");
        QVariantList params;
        // appendTo writes the WHERE itself when there is something to restrict and adds the values
        // to params in the order of their placeholders.
        condition.appendTo(sql, params);
        sql += QStringLiteral(" ORDER BY ID");
        QStringList got;
        Db::forEachRow(sql, params, [&](const QSqlQuery& q) { got << q.value(0).toString(); });
        QCOMPARE(got, names);
        // after a WHERE of the statement's own
        sql = QStringLiteral("SELECT COUNT(*) FROM Web WHERE ID > ?");
        // Placeholders are filled by position, so the statement's own value must be in the list
        // before the condition adds its values. ID > 0 holds for all the rows, and the count has
        // to equal the number of names expected.
        params = {0};
        condition.appendTo(sql, params, SqlCondition::Clause::And);
        QCOMPARE(Db::scalar(sql, params).toLongLong(), names.size());
    }

    // whole days on a date and on a date-time column; an invalid date leaves
    // its end open
    void storedDates_data()
    {
        // The column is a QVariant because a stored date may arrive as text in several forms, as a
        // real date or as null. Whatever cannot be read must give an invalid QDate and not a
        // guessed day, 30 February included.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << QVariant(QStringLiteral("2024-03-05")) << QDate(2024, 3, 5);
        QTest::newRow("date and time") << QVariant(QStringLiteral("2024-03-05 10:20:30")) << QDate(2024, 3, 5);
        QTest::newRow("iso date and time") << QVariant(QStringLiteral("2024-03-05T10:20:30")) << QDate(2024, 3, 5);
        QTest::newRow("no such day") << QVariant(QStringLiteral("2024-02-30")) << QDate();
        QTest::newRow("blanks around") << QVariant(QStringLiteral(" 2024-12-31 ")) << QDate(2024, 12, 31);
        QTest::newRow("a date value") << QVariant(QDate(2020, 1, 2)) << QDate(2020, 1, 2);
        QTest::newRow("null") << QVariant() << QDate();
        QTest::newRow("no date") << QVariant(QStringLiteral("20240305xx")) << QDate();
    }
    void storedDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        QCOMPARE(Db::toDate(stored), date);
    }

    void dateRanges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("rows");
        QTest::newRow("one day") << QDate(2026, 3, 2) << QDate(2026, 3, 2) << 1;
        QTest::newRow("two days") << QDate(2026, 3, 1) << QDate(2026, 3, 2) << 2;
        // An invalid QDate stands for an open end. From 2 March onwards leaves days 2 and 3.
        QTest::newRow("from only") << QDate(2026, 3, 2) << QDate() << 2;
        QTest::newRow("to only") << QDate() << QDate(2026, 3, 1) << 1;
        QTest::newRow("open") << QDate() << QDate() << 3;
        // Ends in the wrong order give no rows; they are not swapped.
        QTest::newRow("reversed") << QDate(2026, 3, 3) << QDate(2026, 3, 1) << 0;
    }
    void dateRanges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, rows);
        TestAccountSet set;
        for (int day = 1; day <= 3; ++day) {
            // The log entry is placed in the last second of its day. If the upper end were
            // compared with midnight at the start of that day, entries of the final day would be
            // lost.
            const QDateTime t(QDate(2026, 3, day), QTime(23, 59, 59));
            Db::exec(QStringLiteral("INSERT INTO Procure (DID, BuyNumber, BuyPrice, BuyDate) VALUES ('A', 1, 0, ?)"),
                     {Db::dateValue(t.date())});
            Db::exec(QStringLiteral("INSERT INTO Log (Users, LTime, ComputerName, ModuleName, Type, Memo) "
                                    "VALUES ('u', ?, 'c', 'm', '', 'm')"), {Db::dateTimeValue(t)});
        }
        // Runs the same range over a date column and a date-time column and expects the same count
        // from both, so the caller need not know which kind it has.
        for (const auto& [table, column] : {std::pair{"Procure", "BuyDate"}, std::pair{"Log", "LTime"}}) {
            QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
            QVariantList params;
            SqlCondition::dateRange(QLatin1String(column), from, to).appendTo(sql, params);
            QCOMPARE(Db::scalar(sql, params).toInt(), rows);
        }
    }

    // a stand-alone set filled through the program gets planner statistics:
    // at connect for the tables that have rows and none, at close for the
    // tables this run used that grew
    void statisticsAreKept()
    {
        if (Fixture::currentKind() != Fixture::DbKind::SQLite)
            QSKIP("planner statistics of a stand-alone account set");
        RecordingUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clerk.db"));
        AccountSet::createSQLiteFile(path, QStringLiteral("公司"));
        QVERIFY(aDBConnect(path));
        // A new set already holds a user but no items. That makes users a table with rows to
        // analyse and dictionary an empty one that is left alone until it fills.
        QVERIFY(analysedTables().contains(QStringLiteral("users")));
        QVERIFY(!analysedTables().contains(QStringLiteral("dictionary")));
        fillItemsAndLoans(2000, 600);
        // The 600 loans are spread over three statuses, so each list has 200. The call also makes
        // the program read these tables in this run, which counts when the statistics are
        // refreshed at close.
        QCOMPARE(qsizetype(QuickLane::ListRows(QuickLane::List::Lent, 0, {}).size()), 200);
        ExitSystem();

        // Reopening with aDBConnect could write the missing statistics itself and hide a failure
        // of ExitSystem. The plain open shows what the close left in the file.
        Db::openSQLite(path, Db::kConnectionName);   // opened without a look at the statistics
        for (const char* t : {"borrow", "dictionary", "employee"})
            QVERIFY2(analysedTables().contains(QString::fromLatin1(t)), t);
        Db::close();

        // With the statistics gone from a filled set, the next connect alone has to bring them
        // back. This is the case of a file that was filled without them.
        dropStatistics(path);
        QVERIFY(aDBConnect(path));
        for (const char* t : {"borrow", "dictionary", "employee", "users"})
            QVERIFY2(analysedTables().contains(QString::fromLatin1(t)), t);
        Db::close();
        QVERIFY(ui.messages.isEmpty());
    }

    // the quick lane's lists find each loan's item by its number also where
    // the planner has no statistics: no walk of the items per loan
    void listsNeedNoStatistics_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("queryType");
        QTest::addColumn<QString>("text");
        // Each of the three lists is tried without a search and with a search by name, since the
        // added text condition could lead the planner to a different order of tables.
        for (int l : {int(QuickLane::List::Lent), int(QuickLane::List::Returned), int(QuickLane::List::Issued)}) {
            QTest::addRow("list %d", l) << l << 0 << QString();
            QTest::addRow("list %d by name", l) << l << 1 << QStringLiteral("资产1");
        }
    }
    void listsNeedNoStatistics()
    {
        if (Fixture::currentKind() != Fixture::DbKind::SQLite)
            QSKIP("planner statistics of a stand-alone account set");
        QFETCH(int, list);
        QFETCH(int, queryType);
        QFETCH(QString, text);
        TestAccountSet set;
        fillItemsAndLoans(3000, 900);
        // The drop makes sure that no statistics help the planner, whatever the set was created
        // with. It comes after the filling, so the tables have their full size.
        Db::exec(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1"));
        const Register::Statement s = QuickLane::ListStatement(QuickLane::List(list), queryType, text);
        QSqlDatabase db = Db::link();
        db.close();   // the planner forgets what it read of the statistics
        QVERIFY(db.open());
        // EXPLAIN QUERY PLAN returns one row for each step, and its fourth column, index 3, holds
        // the readable text that the checks below search.
        QStringList plan;
        for (const auto& r : Db::rows(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params))
            plan << r.value(3).toString();
        const QString shown = plan.join(QLatin1Char('\n'));
        // The blanks around the letter pick out the step for the alias B in the plan's text.
        // Exactly one step means that the table is visited in a single place, which the next check
        // then examines.
        QVERIFY2(plan.filter(QStringLiteral(" B ")).size() == 1, qPrintable(shown));
        QVERIFY2(plan.filter(QStringLiteral(" B ")).front().contains(QStringLiteral("IX_Dictionary_ID (ID=?)")),
                 qPrintable(shown));
        // There is no blank after the B here because a plain scan can end the line with the
        // table's alias. Such a step would read the whole table, possibly once per loan.
        QVERIFY2(plan.filter(QStringLiteral("SCAN")).filter(QStringLiteral(" B")).isEmpty(), qPrintable(shown));
    }

    void conditionRefusals()
    {
        // names outside a fixed list's form, and operators outside the list
        QVERIFY_THROWS_EXCEPTION(DbError, SqlCondition::equals(QStringLiteral("Name; DROP TABLE Users"), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, SqlCondition::in(QStringLiteral("1=1 OR Name"), {1}));
        QVERIFY_THROWS_EXCEPTION(DbError, SqlCondition::compare(QStringLiteral("ID"), QStringLiteral("= 1 OR 1 ="), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, SqlCondition::contains(QStringLiteral("Name)"), QStringLiteral("x")));
        // A name with a table alias and a dot is a valid form and must still pass the check that
        // refuses the names above.
        QCOMPARE(SqlCondition::equals(QStringLiteral("D.ID"), 1).sql(), QStringLiteral("D.ID = ?"));
        QString sql = QStringLiteral("SELECT 1");
        QVariantList params{7};
        // An empty condition adds no WHERE and leaves the values already in the list alone, so it
        // can be appended without asking first whether it is empty.
        SqlCondition().appendTo(sql, params);
        QCOMPARE(sql, QStringLiteral("SELECT 1"));
        QCOMPARE(params, QVariantList{7});
    }

    // a debug build refuses an INSERT, UPDATE or DELETE on DataLink outside a
    // transaction and writes nothing; inside one, and reads, go through
    void writesOutsideATransaction()
    {
#ifdef NDEBUG
        QSKIP("a release build does not check");
#else
        Fixture::TestAccountSet set;
        // Strict checking lasts as long as this object, so it needs a name and must live to the
        // end of the test. Other tests write outside a transaction on purpose and run without it.
        const Fixture::StrictWrites strict;
        const QString insert = QStringLiteral("INSERT INTO Web (Name, Type) VALUES ('a', 'b')");
        // The second statement has leading blanks and a lower-case verb, so the check has to
        // recognise a write however it is spelled.
        for (const QString& sql : {insert, QStringLiteral("  update Web SET Name = 'x'"), QStringLiteral("DELETE FROM Web")})
            QVERIFY_THROWS_EXCEPTION(DbError, Db::exec(sql));
        // insertReturningId is a second way to write and has to refuse in the same manner as exec.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::insertReturningId(insert, {}));
        // A read is allowed outside a transaction even under strict checking. The 0 shows that the
        // refused inserts were stopped before they ran.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web")).toInt(), 0);
        {
            Db::Transaction tx;
            Db::exec(insert);
            tx.commit();
        }
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web")).toInt(), 1);
#endif
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated meta-object code has to be
// included after it. Without the .moc line the program does not link.
LARKSPAN_DB_TEST_MAIN(TestDatabase)
#include "test_database.moc"
