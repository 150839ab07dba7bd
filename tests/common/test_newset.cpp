// larkspan-newset, the tool that makes a new account set.
#include "TestSupport.h"

#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

// Starts the built command-line tool as a separate process and checks its exit code, its error
// text and what it leaves behind in a file or on a PostgreSQL server. The file test needs no
// server, while the PostgreSQL tests skip themselves when none is configured. Those build their
// command line with pgArgs, then look at the result over a connection of their own. Scope guards
// set before the tool first runs drop what it made, since a failed check leaves the slot at once.
class TestNewset : public QObject {
    Q_OBJECT
    static QString tool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../larkspan-newset"); }
    static int run(const QStringList& args, QByteArray* err = nullptr)
    {
        // Both outputs are buffered by QProcess, so the error text can be read whole after the
        // process has ended.
        QProcess p;
        p.start(tool(), args);
        p.waitForFinished(60000);
        if (err)
            *err = p.readAllStandardError();
        return p.exitCode();
    }

private slots:
    void makesAFileAndRefusesToOverwrite()
    {
        Fixture::RecordingUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.db"));
        QCOMPARE(run({path, QStringLiteral("--company"), QStringLiteral("上海某某有限公司")}), 0);
        // The connection opened here is the one ReadUnitInfo and Db::scalar then read from, so it
        // has to come first.
        QVERIFY(aDBConnect(path));
        ReadUnitInfo();
        QCOMPARE(UnitName, QStringLiteral("上海某某有限公司"));
        // the stored company name is the scrambled form, not the plain text
        QVERIFY(Db::scalar(QStringLiteral("SELECT Unit FROM UnitInfo")).toString() != UnitName);
        Db::close();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // The whole content is kept, so that the refused second run can be shown to have changed
        // no byte.
        const QByteArray before = f.readAll();
        f.close();
        QByteArray err;
        QCOMPARE(run({path}, &err), 1);
        QVERIFY(!err.isEmpty());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before);
        // A call without arguments ends with 2, which sets wrong usage apart from the 1 of a
        // refused job.
        QCOMPARE(run({}), 2);
        QVERIFY(ui.messages.isEmpty());
    }

    void makesAPostgresDatabase_data()
    {
        // The process id in the name keeps two test runs on one server from meeting in the same
        // database.
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << QStringLiteral("lk_newset_%1").arg(QCoreApplication::applicationPid());
        // kept as typed, so the start window finds it by the same name
        QTest::newRow("mixed case") << QStringLiteral("ReviewCase_%1").arg(QCoreApplication::applicationPid());
    }
    void makesAPostgresDatabase()
    {
        if (!Fixture::postgresConfigured())
            QSKIP("no test PostgreSQL server");
        QFETCH(QString, name);
        Fixture::RecordingUi ui;
        const auto drop = qScopeGuard([&] { dropDatabase(name); });
        QCOMPARE(run(pgArgs(Fixture::pgUser(), name)), 0);
        QCOMPARE(run(pgArgs(Fixture::pgUser(), name)), 1);   // never over an existing database
        QVERIFY(sDBConnect(Fixture::pgServer(), Fixture::pgUser(), QString(), name));
        // PostgreSQL folds an unquoted name to lower case, so the mixed case row fails here if the
        // tool creates the database without quoting.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT current_database()")).toString(), name);
        // Shows that the tables come with their starting rows. A change to the rows loaded into
        // PostPhone changes this count too.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone")).toInt(), 368);
        Db::close();
        QVERIFY(ui.messages.isEmpty());
    }

    void refusesNamesItCannotUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("punctuation") << QStringLiteral("bad-name; drop");
        QTest::newRow("quote") << QStringLiteral("a\"b");
        QTest::newRow("leading digit") << QStringLiteral("1set");
        // PostgreSQL cuts an identifier to 63 bytes, so a name of 64 letters would otherwise
        // become a different one without an error.
        QTest::newRow("longer than PostgreSQL keeps") << QString(64, QLatin1Char('a'));
        QTest::newRow("not ASCII") << QStringLiteral("公司");
    }
    void refusesNamesItCannotUse()
    {
        if (!Fixture::postgresConfigured())
            QSKIP("no test PostgreSQL server");
        QFETCH(QString, name);
        QByteArray err;
        QCOMPARE(run(pgArgs(Fixture::pgUser(), name), &err), 1);
        // Exit code 1 also stands for other failures. The start of the message shows that the name
        // was the reason.
        QVERIFY2(QString::fromUtf8(err).startsWith(QStringLiteral("数据库名称只能由字母、数字和下划线组成")), err.constData());
        QCOMPARE(databases(name), 0);
    }

    // tables that cannot be made (here: a login whose search path names no
    // schema) leave no empty database behind
    void failedCreationDropsTheDatabase()
    {
        if (!Fixture::postgresConfigured())
            QSKIP("no test PostgreSQL server");
        const QString role = QStringLiteral("lk_newset_role_%1").arg(QCoreApplication::applicationPid());
        const QString name = QStringLiteral("FailedSet_%1").arg(QCoreApplication::applicationPid());
        // CREATEDB lets this login get past creating the database, so the failure comes later, at
        // the tables.
        admin(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB").arg(role));
        // The database goes before the role, because PostgreSQL does not drop a role that still
        // owns a database.
        const auto dropRole = qScopeGuard([&] {
            dropDatabase(name);
            tidy(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        });
        // The setting takes effect in sessions begun afterwards, so it has to be in place before
        // the tool logs in.
        admin(QStringLiteral("ALTER ROLE %1 SET search_path = no_such_schema").arg(role));
        QByteArray err;
        QCOMPARE(run(pgArgs(role, name), &err), 1);
        QVERIFY(!err.isEmpty());
        QCOMPARE(databases(name), 0);
    }

private:
    static QStringList pgArgs(const QString& user, const QString& name)
    {
        return {QStringLiteral("--pg-server"), Fixture::pgServer(), QStringLiteral("--pg-user"), user,
                QStringLiteral("--pg-database"), name, QStringLiteral("--company"), QStringLiteral("公司")};
    }
    // Works from the "postgres" database, as PostgreSQL cannot drop the database a session is
    // connected to.
    static void admin(const QString& sql, const QVariantList& params = {})
    {
        Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("postgres"),
                         [&](QSqlDatabase& db) { Db::exec(sql, params, db); });
    }
    // how many databases have exactly this name
    static int databases(const QString& name)
    {
        // Starts at -1, so a query that never ran cannot pass for "no such database".
        int n = -1;
        Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("postgres"),
                         [&](QSqlDatabase& db) {
                             n = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                                            {name}, db)
                                     .toInt();
                         });
        return n;
    }
    // clearing up after a test, which may have failed half-way: never throws
    static void tidy(const QString& sql)
    {
        // This runs inside scope guards, where an exception leaving the destructor would end the
        // whole test program. The failure becomes a warning instead.
        try {
            admin(sql);
        } catch (const DbError& e) {
            qWarning("%s", qPrintable(e.text));
        }
    }
    static void dropDatabase(const QString& name)
    {
        // names of letters, digits and "_" only, quoted to keep their case
        tidy(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    }
};

QTEST_MAIN(TestNewset)
#include "test_newset.moc"
