// Account-set initialisation: what each edition empties and resets, the one
// log row, all-or-nothing on a failure, and the end of the program.
#include "TestSupport.h"
#include "Rows.h"

#include "admin/AccountSetInit.h"
#include "admin/frmInitialize.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "schema/Catalogue.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;
namespace Rows = Fixture::Rows;

namespace {

// Runs the account-set initialisation against a real database and compares row counts and LastID
// counters before and after. Some tests click cmdSave in frmInitialize, with RecordingUi answering
// and recording the messages; others call AccountSetInit directly to look at its statements or
// their effect. The helpers fill the catalogue's tables, take the counts and reopen the database
// after the program has closed it. The global Edition and the open connection are shared state, so
// a test creates its account set before it touches rows and sets Edition before it clicks.
const QStringList kCounters = {"Assets0", "Assets1", "Assets2", "Borrow",   "Uses", "Branch",
                               "Employee", "Files",  "Document", "Meeting", "Pact", "ExteriorFile"};

// one row in every table of the catalogue (its required columns filled)
void oneRowEverywhere()
{
    for (const TableDef& t : Catalogue()) {
        const QString table = QString::fromUtf8(t.name);
        // LastID has to hold a row already: setEveryCounter only updates, and counters reads the
        // first row.
        if (table == QLatin1String("LastID") || table == QLatin1String("UnitInfo"))
            continue;
        auto value = [](const ColumnDef& c) -> QVariant {
            switch (c.type) {
            case ColType::ProgramKey: return 900;
            case ColType::Date: return QDate(2024, 1, 2);
            case ColType::DateTime: return QDateTime(QDate(2024, 1, 2), QTime(8, 0));
            case ColType::Text:
            case ColType::LongText: return QStringLiteral("x");
            default: return 1;
            }
        };
        Rows::Columns values;
        // First pass: program keys, and required columns without a default. Database keys are left
        // for the database to assign.
        for (const ColumnDef& c : t.columns)
            if (c.type != ColType::DbKey && (c.type == ColType::ProgramKey || (c.notNull && !c.defaultValue)))
                values.insert(c.name, value(c));
        // Second pass, for tables where nothing was required. The isEmpty test sits inside the
        // loop, so it stops matching after the first suitable column and exactly one is filled.
        for (const ColumnDef& c : t.columns)
            if (values.isEmpty() && c.type != ColType::DbKey && c.type != ColType::Picture)
                values.insert(c.name, value(c));
        if (values.isEmpty())   // a table of its key alone
            values.insert(t.columns.front().name, 1);
        Rows::insert(table, values);
    }
}

// Gives the row count of each catalogue table by name. A count that fails is kept as -1 instead of
// ending the test, so a table dropped on purpose compares equal before and after.
QMap<QString, qint64> rowCounts()
{
    QMap<QString, qint64> out;
    for (const TableDef& t : Catalogue()) {
        qint64 n = -1;   // a table that is not there
        try {
            n = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(t.name))).toLongLong();
        } catch (const DbError&) {
        }
        out.insert(QString::fromUtf8(t.name), n);
    }
    return out;
}

// Needs a row in LastID, since front() on an empty result is undefined; the failure test, which
// deletes that row, therefore compares rowCounts only.
QMap<QString, qint64> counters()
{
    const auto r = Db::rows(QStringLiteral("SELECT * FROM LastID"));
    QMap<QString, qint64> out;
    for (const QString& c : kCounters)
        out.insert(c, Db::integer(r.front(), c));
    return out;
}

void setEveryCounter(qint64 value)
{
    QStringList sets;
    for (const QString& c : kCounters)
        sets << c + QStringLiteral(" = ?");
    // Column names cannot be bound, so they are joined into the text; the list repeats the value
    // once per counter to match the placeholders.
    Db::exec(QStringLiteral("UPDATE LastID SET ") + sets.join(QStringLiteral(", ")), QVariantList(kCounters.size(), value));
}

// Opens the same database again under the same connection name, which the Db calls in the helpers
// need once a successful run has closed it.
void reopen(const TestAccountSet& set)
{
    if (set.kind() == Fixture::DbKind::SQLite)
        Db::openSQLite(set.path(), Db::kConnectionName);
    else
        Db::openPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), set.database(), Db::kConnectionName);
}

} // namespace

class TestInitialize : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Fixture::loginWithAllRights();
        ComputerName = QStringLiteral("PC-7");
    }
    // Qt Test runs this after each test function and data row, failed ones too.
    // cancelChangesNothing and statisticsFollowTheEmptiedTables do not set Edition themselves and
    // would otherwise inherit 0 or 3 from an earlier row.
    void cleanup() { Edition = 1; }

    void statementsOfEachEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("resetAt");      // 0-based place of the counters' reset
        QTest::addColumn<QStringList>("reset");
        // Only here do statements follow the reset: it is at place 12 of 38, while in the other
        // editions it is the last one, such as place 11 of 12.
        QTest::newRow("full suite") << 0 << 38 << 12 << kCounters;
        QTest::newRow("asset edition 1")
            << 1 << 12 << 11 << QStringList{"Assets0", "Assets1", "Assets2", "Borrow", "Uses", "Branch", "Employee"};
        QTest::newRow("asset edition 2")
            << 2 << 12 << 11 << QStringList{"Assets0", "Assets1", "Assets2", "Borrow", "Uses", "Branch", "Employee"};
        QTest::newRow("personnel edition") << 3 << 5 << 4 << QStringList{"Branch", "Employee"};
    }
    void statementsOfEachEdition()
    {
        QFETCH(int, edition);
        QFETCH(int, entries);
        QFETCH(int, resetAt);
        QFETCH(QStringList, reset);
        const QStringList s = AccountSetInit::Statements(edition);
        // Has to come before s.at(resetAt): QCOMPARE leaves the function on a mismatch, so a list
        // that is too short never reaches the index.
        QCOMPARE(s.size(), entries);
        QStringList sets;
        for (const QString& c : reset)
            sets << c + QStringLiteral("=0");
        QCOMPARE(s.at(resetAt), QStringLiteral("UPDATE LastID SET ") + sets.join(QLatin1Char(',')));
        QCOMPARE(AccountSetInit::Counters(edition), reset);
        // Each name must be known to the catalogue, so a misspelt table shows up here without
        // running any SQL.
        for (const QString& table : AccountSetInit::Tables(edition))
            QVERIFY2(FindTable(table), qPrintable(table));
        QCOMPARE(s.first(), QStringLiteral("DELETE FROM ") + AccountSetInit::Tables(edition).first());
    }

    // every table of the edition emptied, the others untouched, the counters
    // of the emptied tables 0 and the rest kept, the log one row
    void initialisesTheEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("full suite") << 0;
        QTest::newRow("asset edition") << 1;
        QTest::newRow("personnel edition") << 3;
    }
    void initialisesTheEdition()
    {
        QFETCH(int, edition);
        TestAccountSet set;
        RecordingUi ui;
        Edition = edition;
        oneRowEverywhere();
        // Any value but 0 would do; it makes a counter that was reset differ from one that was
        // kept.
        setEveryCounter(5);
        const QMap<QString, qint64> before = rowCounts();

        frmInitialize w;
        w.show();
        w.cmdSave->click();
        // No answer is queued, and the recorder then lets the question pass as accepted, so both
        // texts appear in order.
        QCOMPARE(ui.texts(), (QStringList{"是否套帐初始化", "套帐初始化完毕,重启动软件"}));
        QCOMPARE(ui.messages.first().buttons, Ui::Buttons::OkCancel);
        QCOMPARE(ui.quits, QList<int>{0});
        QVERIFY(!Db::isOpen());   // the program has ended its connection

        reopen(set);
        const QStringList emptied = AccountSetInit::Tables(edition);
        const QMap<QString, qint64> after = rowCounts();
        for (auto it = before.begin(); it != before.end(); ++it) {
            const bool empties = emptied.contains(it.key(), Qt::CaseInsensitive);
            // Log held one row before the run, so a count of 1 means the old row was deleted
            // before the new entry was written; the other order would leave 0, and no deletion
            // would leave 2. The texts checked below show that the remaining row is the new one.
            const qint64 expected = it.key() == QLatin1String("Log") ? 1 : empties ? 0 : it.value();
            QVERIFY2(after.value(it.key()) == expected, qPrintable(it.key()));
        }
        const QMap<QString, qint64> reset = counters();
        for (auto it = reset.begin(); it != reset.end(); ++it)
            QVERIFY2(it.value() == (AccountSetInit::Counters(edition).contains(it.key()) ? 0 : 5), qPrintable(it.key()));
        const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
        QCOMPARE(Db::text(log.front(), "ModuleName"), QStringLiteral("套帐初始化"));
        QCOMPARE(Db::text(log.front(), "Memo"), QStringLiteral("【套帐初始化】初始化:清空套帐中所有数据,到达初始化状态"));
        QCOMPARE(Db::text(log.front(), "Type"), QStringLiteral("套帐"));
        QCOMPARE(Db::text(log.front(), "Users"), QStringLiteral("管理员"));
    }

    void editionOneKeepsTheOfficeTables()
    {
        TestAccountSet set;
        RecordingUi ui;
        Edition = 1;
        Rows::sampleCompany();
        for (const char* t : {"Pass", "Cash", "Seal"})
            Rows::insert(QString::fromLatin1(t), {{"Name", QStringLiteral("留")}});
        // Two different values, so that counters mixed up with each other would be noticed as well
        // as counters reset by mistake.
        Db::exec(QStringLiteral("UPDATE LastID SET Files = 7, Pact = 3"));
        // Called without the window, so nothing ends the program and the connection stays open for
        // the checks below.
        AccountSetInit::Run(1);
        for (const char* t : {"Pass", "Cash", "Seal"})
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(), 1);
        for (const char* t : {"Dictionary", "Branch", "Employee", "Borrow"})
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(), 0);
        QCOMPARE(counters().value("Files"), qint64(7));
        QCOMPARE(counters().value("Pact"), qint64(3));
        QCOMPARE(counters().value("Employee"), qint64(0));
    }

    // the emptied tables lose the statistics of the rows that are gone; the
    // kept tables keep theirs
    void statisticsFollowTheEmptiedTables()
    {
        // sqlite_stat1, queried below, exists only in SQLite.
        if (Fixture::currentKind() != Fixture::DbKind::SQLite)
            QSKIP("planner statistics of a stand-alone account set");
        TestAccountSet set;
        RecordingUi ui;
        Rows::sampleCompany();
        Rows::insert(QStringLiteral("Pass"), {{"Name", QStringLiteral("留")}});
        // ANALYZE fills sqlite_stat1 from the rows present now, so it must come after the inserts.
        // The loop below proves the entries exist; without it, a zero after the run would show
        // nothing.
        Db::exec(QStringLiteral("ANALYZE"));
        auto analysed = [](const char* table) {
            // The table name is compared without regard to case, as SQLite itself treats table
            // names.
            return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = ? COLLATE NOCASE"),
                              {QString::fromLatin1(table)})
                .toInt();
        };
        for (const char* t : {"Dictionary", "Borrow", "Employee", "Pass"})
            QVERIFY2(analysed(t) > 0, t);
        AccountSetInit::Run(1);
        for (const char* t : {"Dictionary", "Borrow", "Employee"})
            QVERIFY2(analysed(t) == 0, t);
        QVERIFY(analysed("Pass") > 0);
    }

    void cancelChangesNothing()
    {
        TestAccountSet set;
        RecordingUi ui;
        Rows::sampleCompany();
        setEveryCounter(4);
        const auto before = rowCounts();
        // Must be queued before the click, because the question is asked and answered inside it.
        ui.answers.enqueue(Ui::Answer::Cancel);
        frmInitialize w;
        w.cmdSave->click();
        QCOMPARE(ui.texts(), QStringList{"是否套帐初始化"});
        QCOMPARE(rowCounts(), before);
        QCOMPARE(counters().value("Branch"), qint64(4));
        QVERIFY(ui.quits.isEmpty());
    }

    // a failing statement rolls every one back; the window stays and says why
    void failureChangesNothing_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("a table missing") << "DROP TABLE Procure";
        // An UPDATE that matches no row is not an SQL error, so the initialisation has to notice
        // the missing counter row itself and treat it as a failure.
        QTest::newRow("no counter row") << "DELETE FROM LastID";
    }
    void failureChangesNothing()
    {
        QFETCH(QString, failing);
        TestAccountSet set;
        RecordingUi ui;
        Edition = 1;
        Rows::sampleCompany();
        // Gives Log a row to lose: after the rollback it must still be there, and no entry for the
        // failed run may have been added.
        Rows::insert(QStringLiteral("Log"), {{"Users", "甲"}, {"LTime", QDateTime(QDate(2024, 1, 2), QTime(8, 0))},
                                              {"ComputerName", "PC"}, {"ModuleName", "资产管理"}, {"Type", "增加"},
                                              {"Memo", "【增加】"}});
        Db::exec(failing);
        // Taken after the damage, so the dropped table counts as -1, or LastID as 0, on both sides
        // of the final comparison.
        const auto before = rowCounts();
        frmInitialize w;
        w.show();
        w.cmdSave->click();
        // The question and the error, without the closing message of a successful run.
        QCOMPARE(ui.messages.size(), 2);
        // Only the start is fixed, as the rest of the text depends on what failed.
        QVERIFY2(ui.lastText().startsWith(QStringLiteral("cmdSave_Click的错误为:")), qPrintable(ui.lastText()));
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
        QVERIFY(ui.quits.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(Db::isOpen());
        QCOMPARE(rowCounts(), before);
    }
};

LARKSPAN_DB_TEST_MAIN(TestInitialize)
#include "test_initialize.moc"
