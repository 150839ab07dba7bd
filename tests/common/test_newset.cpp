// larkspan-newset, the tool that makes a new account set.
#include "TestSupport.h"

#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestNewset : public QObject {
    Q_OBJECT
    static QString tool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../larkspan-newset"); }
    static int run(const QStringList& args, QByteArray* err = nullptr)
    {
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
        QVERIFY(aDBConnect(path));
        ReadUnitInfo();
        QCOMPARE(UnitName, QStringLiteral("上海某某有限公司"));
        // the stored company name is the scrambled form, not the plain text
        QVERIFY(Db::scalar(QStringLiteral("SELECT Unit FROM UnitInfo")).toString() != UnitName);
        Db::close();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray before = f.readAll();
        f.close();
        QByteArray err;
        QCOMPARE(run({path}, &err), 1);
        QVERIFY(!err.isEmpty());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before);
        QCOMPARE(run({}), 2);
        QVERIFY(ui.messages.isEmpty());
    }

    void makesAPostgresDatabase()
    {
        if (!Fixture::postgresConfigured())
            QSKIP("no test PostgreSQL server");
        const QString name = QStringLiteral("lk_newset_%1").arg(QCoreApplication::applicationPid());
        QStringList args{QStringLiteral("--pg-server"), Fixture::pgServer(), QStringLiteral("--pg-user"),
                         Fixture::pgUser(), QStringLiteral("--pg-database"), name, QStringLiteral("--company"),
                         QStringLiteral("公司")};
        QCOMPARE(run(args), 0);
        QCOMPARE(run(args), 1);   // never over an existing database
        Db::openPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), name, Db::kConnectionName);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone")).toInt(), 368);
        Db::close();
        args[5] = QStringLiteral("bad-name; drop");
        QCOMPARE(run(args), 1);
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("drop"));
        Db::configurePostgres(admin, Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("postgres"));
        QVERIFY(admin.open());
        Db::exec(QStringLiteral("DROP DATABASE %1").arg(name), {}, admin);
        admin.close();
    }
};

QTEST_MAIN(TestNewset)
#include "test_newset.moc"
