// Backing up the account set: the SQLite copy into the Backup folder with its
// questions, check and log row; the PostgreSQL backup and restore through
// pg_dump and pg_restore on the test cluster, with the password kept out of
// every argument list and off the disk; the parts that killed backups left.
#include "ReadBack.h"
#include "TestSupport.h"
#include "Rows.h"

#include "admin/AccountSetBackup.h"
#include "admin/frmBachup.h"
#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

#include <sys/file.h>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;
using ReadBack::logRows;
namespace Rows = Fixture::Rows;

namespace {

const QDateTime kNow(QDate(2024, 5, 10), QTime(9, 8, 7));
const QString kPassword = QStringLiteral("秘密pw'1:\\x");

qint64 departments() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Branch")).toLongLong(); }

// the files under the temporary folder that hold the password
QStringList filesHolding(const QString& password)
{
    QStringList out;
    QDirIterator it(QDir::tempPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(password.toUtf8()))
            out << f.fileName();
    }
    return out;
}

// every run of a client tool, recorded on its way to the real one, with the
// files that hold the password while it runs: what a run killed then leaves
struct ToolCalls {
    QList<Backup::ToolCall> calls;
    QList<QStringList> passwordOnDisk;
    Backup::ToolRunner saved = Backup::PgToolRunner();
    ToolCalls()
    {
        Backup::PgToolRunner() = [this](const Backup::ToolCall& c) {
            calls.append(c);
            passwordOnDisk.append(filesHolding(kPassword));
            return Backup::RunTool(c);
        };
    }
    ~ToolCalls() { Backup::PgToolRunner() = saved; }
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool isSQLite() { return Fixture::currentKind() == Fixture::DbKind::SQLite; }

// the start window's server login of the account set, as config.ini holds it
void loginToServer(const TestAccountSet& set, const QString& password)
{
    DbType = set.dbType();
    SqlServer = Fixture::pgServer();
    SqlDatabase = set.database();
    SqlLoginName = SetPwd(Fixture::pgUser(), QStringLiteral("W"));
    SqlLoginPassword = password;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    QTemporaryDir m_app;
    std::unique_ptr<QTemporaryDir> m_temp;

private slots:
    void initTestCase()
    {
        // a temporary folder of this test's own, searched for what a run
        // leaves (made once for both backends' runs)
        if (!m_temp) {
            m_temp = std::make_unique<QTemporaryDir>();
            QVERIFY(m_temp->isValid());
            qputenv("TMPDIR", m_temp->path().toLocal8Bit());
        }
        QCOMPARE(QDir::tempPath(), m_temp->path());
    }

    void init()
    {
        Fixture::loginWithAllRights();
        ComputerName = QStringLiteral("PC-3");
        QVERIFY(m_app.isValid());
        AppPath = m_app.path() + QLatin1Char('/');
        QDir(AppPath + QStringLiteral("Backup")).removeRecursively();
    }

    void opensOnTheTabOfTheAccountSet()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        AccessPath = set.path();
        SqlServer = QStringLiteral("db.example:5433");
        SqlDatabase = QStringLiteral("office");
        DbType = set.dbType();
        frmBachup w;
        if (isSQLite()) {
            QCOMPARE(w.S->currentIndex(), 0);
            QVERIFY(!w.S->isTabEnabled(1));
            QCOMPARE(w.txtaDatabase->text(), set.path());
            QCOMPARE(w.txtaBackupDatabase->text(), AppPath + QStringLiteral("Backup/20240510090807.db"));
            QVERIFY(w.cmdBackup->isHidden() && w.cmdResume->isHidden());
        } else {
            QCOMPARE(w.S->currentIndex(), 1);
            QVERIFY(!w.S->isTabEnabled(0));
            QCOMPARE(w.txtsServer->text(), SqlServer);
            QCOMPARE(w.txtsDatabase->text(), SqlDatabase);
            QVERIFY(w.cmdOk->isHidden() && w.cmdCancel->isHidden());
            QVERIFY(w.optBackup->isChecked() && w.cmdBackup->isEnabled() && !w.cmdResume->isEnabled());
            w.optResume->setChecked(true);
            QVERIFY(!w.cmdBackup->isEnabled() && w.cmdResume->isEnabled());
        }
    }

    // no folder: asked to make it (Cancel: nothing); the copy opens with the
    // same rows; a second 备份 asks to overwrite (Cancel keeps the first)
    void sqliteBackup()
    {
        if (!isSQLite())
            QSKIP("a SQLite account set");
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        AccessPath = set.path();
        DbType = set.dbType();
        Rows::sampleCompany();
        frmBachup w;
        const QString target = w.txtaBackupDatabase->text();
        int bar = -1;
        connect(w.PB, &QProgressBar::valueChanged, this, [&](int v) { bar = std::max(bar, v); });

        ui.answers.enqueue(Ui::Answer::Cancel);
        w.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{AppPath + QStringLiteral("Backup目录不存在,是否建立")});
        QCOMPARE(ui.messages.first().buttons, Ui::Buttons::OkCancel);
        QVERIFY(!QFileInfo::exists(AppPath + QStringLiteral("Backup")));
        QVERIFY(logRows().isEmpty());

        ui.clear();
        w.cmdOk->click();
        QCOMPARE(ui.texts(), (QStringList{AppPath + QStringLiteral("Backup目录不存在,是否建立"), "文件备份成功"}));
        QCOMPARE(bar, w.PB->maximum());
        QVERIFY(w.PB->isHidden());
        const QList<QStringList> log = logRows();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0][0], QStringLiteral("数据备份"));
        QCOMPARE(log[0][1], QStringLiteral("备份"));
        QCOMPARE(log[0][2], QStringLiteral("【备份】Access套帐备份文件: ") + set.path() + QStringLiteral(" 备份至 ") + target);
        QVERIFY(Backup::CheckSQLiteFile(target).isEmpty());
        {
            // opened as an account set like any other
            QSqlDatabase c = Db::openSQLite(target, QStringLiteral("the-copy"));
            for (const char* t : {"Dictionary", "Branch", "Employee", "Borrow", "Users"})
                QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t), {}, c),
                         Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("the-copy"));

        // the second backup in the same opening targets the same file
        Rows::department({.name = QStringLiteral("新部门")});
        ui.clear();
        ui.answers.enqueue(Ui::Answer::Cancel);
        w.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{target + QStringLiteral(" 文件存在,是否覆盖")});
        QCOMPARE(logRows().size(), 1);
        ui.clear();
        w.cmdOk->click();
        QCOMPARE(ui.texts(), (QStringList{target + QStringLiteral(" 文件存在,是否覆盖"), "文件备份成功"}));
        QCOMPARE(logRows().size(), 2);
        QSqlDatabase c = Db::openSQLite(target, QStringLiteral("the-copy"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Branch"), {}, c).toLongLong(), departments());
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("the-copy"));
    }

    // a missing account-set file, or a copy that cannot be made: no log row,
    // no file under the backup's name
    void sqliteBackupFails()
    {
        if (!isSQLite())
            QSKIP("a SQLite account set");
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        DbType = set.dbType();
        AccessPath = set.path() + QStringLiteral(".gone");
        {
            frmBachup w;
            w.cmdOk->click();
            QCOMPARE(ui.texts(), QStringList{AccessPath + QStringLiteral("文件错误或丢失")});
            QCOMPARE(ui.messages.first().icon, Ui::Icon::Critical);
        }
        AccessPath = set.path();
        frmBachup w;
        const QString target = w.txtaBackupDatabase->text();
        // the copy is written beside the target first: a folder in its way
        QVERIFY(QDir().mkpath(target + Backup::kSQLitePart));
        ui.clear();
        w.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{"文件备份失败"});
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(logRows().isEmpty());
    }

    void integrityCheckFindsADamagedCopy()
    {
        if (!isSQLite())
            QSKIP("a SQLite account set");
        TestAccountSet set;
        RecordingUi ui;
        Rows::sampleCompany();
        const QString copy = AppPath + QStringLiteral("copy.db");
        QCOMPARE(Backup::CopyOfSQLite()->backup(copy, {}), QString());
        QCOMPARE(Backup::CheckSQLiteFile(copy), QString());
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // the pages after the first are overwritten
        f.seek(4096);
        f.write(QByteArray(int(size - 4096), '\x5a'));
        f.close();
        QVERIFY(!Backup::CheckSQLiteFile(copy).isEmpty());
    }

    // the copy and its check run off the window's thread: the event loop
    // turns all along, and every progress report arrives in the window's thread
    void sqliteBackupKeepsTheWindowAlive()
    {
        if (!isSQLite())
            QSKIP("a SQLite account set");
        TestAccountSet set;
        RecordingUi ui;
        {
            // megabytes for the check to read
            Db::Transaction tx;
            const QString memo(40000, QLatin1Char('x'));
            for (int i = 0; i < 300; ++i)
                Db::exec(QStringLiteral("INSERT INTO Log (Users, LTime, ComputerName, ModuleName, Type, Memo) "
                                        "VALUES ('t', ?, 'PC', 'm', 't', ?)"),
                         {Db::dateTimeValue(QDateTime(QDate(2024, 1, 2), QTime(8, 0))), memo});
            tx.commit();
        }
        int ticks = 0, ticksWhileChecked = 0;
        bool checking = false, checked = false, elsewhere = false;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            ticksWhileChecked += checking ? 1 : 0;
        });
        timer.start();
        const QString copy = AppPath + QStringLiteral("alive.db");
        const QString error = Backup::CopyOfSQLite()->backup(copy, [&](qint64 done, qint64 total) {
            elsewhere |= QThread::currentThread() != qApp->thread();
            checking = total == 0;
            checked |= checking;
            Q_UNUSED(done);
        });
        QCOMPARE(error, QString());
        QVERIFY(!elsewhere);
        QVERIFY(checked && !checking);
        QVERIFY2(ticksWhileChecked > 0, qPrintable(QString::number(ticks)));
        QVERIFY(Backup::CheckSQLiteFile(copy).isEmpty());
        QVERIFY(!QFileInfo::exists(copy + Backup::kSQLitePart));
    }

    // the parts that killed backups left go with the next backup of their
    // kind, whatever they hold: a copy killed before it wrote its first page
    // (the header still zero), a dump killed before it began (empty), one
    // killed late (a whole header). A part that is still being written
    // (locked), the other kind's parts and other files stay.
    void staleParts()
    {
        TestAccountSet set;
        RecordingUi ui;
        const QString folder = AppPath + QStringLiteral("Backup/");
        QVERIFY(QDir().mkpath(folder));
        auto write = [&](const QString& name, const QByteArray& content) {
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
        QByteArray whole;
        if (isSQLite()) {
            QFile setFile(set.path());
            QVERIFY(setFile.open(QIODevice::ReadOnly));
            whole = setFile.read(16384);
        } else {
            whole = QByteArrayLiteral("PGDMP") + QByteArray(4000, 'd');
        }
        QByteArray headless = whole;
        headless.replace(0, 4096, QByteArray(4096, '\0'));
        const QString kind = isSQLite() ? Backup::kSQLitePart : Backup::kDumpPart;
        const QString other = isSQLite() ? Backup::kDumpPart : Backup::kSQLitePart;
        write(QStringLiteral("20240101000000.db") + kind, headless);
        write(QStringLiteral("20240101000001.db") + kind, QByteArray());
        write(QStringLiteral("20240101000002.db") + kind, whole);
        write(QStringLiteral("20240101000003.db") + kind, headless);
        write(QStringLiteral("20240101000004.db") + other, headless);
        write(QStringLiteral("notes.part"), "not a backup");
        write(QStringLiteral("20231231000000.db"), whole);
        QFile running(folder + QStringLiteral("20240101000003.db") + kind);
        QVERIFY(running.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(running.handle(), LOCK_EX | LOCK_NB), 0);

        const QString target = folder + QStringLiteral("20240510090807.db");
        if (isSQLite()) {
            QCOMPARE(Backup::CopyOfSQLite()->backup(target, {}), QString());
        } else {
            Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), set.database(), [&](QSqlDatabase& s) {
                QCOMPARE(Backup::CopyOfPostgres(s, set.database())->backup(target, {}), QString());
            });
        }
        QCOMPARE(filesIn(folder), (QStringList{"20231231000000.db", "20240101000003.db" + kind,
                                               "20240101000004.db" + other, "20240510090807.db", "notes.part"}));
    }

    // backed up and restored on the test cluster; the password reaches the
    // tools in their own environment only, never an argument or a file
    void postgresBackupAndRestore()
    {
        if (isSQLite())
            QSKIP("a PostgreSQL account set");
        TestAccountSet set;
        RecordingUi ui;
        ToolCalls tools;
        loginToServer(set, SetPwd(kPassword, QStringLiteral("W")));
        Rows::sampleCompany();
        const qint64 before = departments();
        const QString file = AppPath + QStringLiteral("office.backup");
        QFile::remove(file);

        frmBachup w;
        ui.saveFiles.enqueue(file);
        w.cmdBackup->click();
        QCOMPARE(ui.texts(), QStringList{"备份成功"});
        QCOMPARE(ui.fileDialogs.first().title, QStringLiteral("保存备份文件"));
        QVERIFY(QFileInfo(file).size() > 0);
        const QString memo = QStringLiteral("SQLServer套帐备份 服务器:") + SqlServer + QStringLiteral(" 套帐:") + SqlDatabase;
        QCOMPARE(logRows().last()[2], QStringLiteral("【备份】") + memo);

        Rows::department({.name = QStringLiteral("备份后的部门")});
        QCOMPARE(departments(), before + 1);
        ui.clear();
        ui.openFiles.enqueue(file);
        w.optResume->setChecked(true);
        w.cmdResume->click();
        QCOMPARE(ui.texts(), QStringList{"恢复成功"});
        QCOMPARE(ui.fileDialogs.first().title, QStringLiteral("打开备份文件"));
        QCOMPARE(departments(), before);
        QCOMPARE(logRows().last()[2], QStringLiteral("【恢复】") + memo);
        QCOMPARE(logRows().last()[0], QStringLiteral("数据备份"));

        QVERIFY(tools.calls.size() >= 3);
        for (qsizetype i = 0; i < tools.calls.size(); ++i) {
            const Backup::ToolCall& c = tools.calls[i];
            for (const QString& a : c.arguments)
                QVERIFY2(!a.contains(kPassword), qPrintable(a));
            // nothing on the disk that a run killed while the tool works
            // would leave behind: the tool's own environment has it
            QCOMPARE(tools.passwordOnDisk[i], QStringList());
            QCOMPARE(c.environment.value(QStringLiteral("PGPASSWORD")), kPassword);
        }
        // the program's own environment never holds it
        QVERIFY(!qEnvironmentVariableIsSet("PGPASSWORD"));
        QCOMPARE(filesHolding(kPassword), QStringList());
        QVERIFY(tools.calls.first().arguments.contains(QStringLiteral("--format=custom")));
        const QStringList restore = tools.calls.last().arguments;
        for (const char* a : {"--clean", "--if-exists", "--single-transaction"})
            QVERIFY2(restore.contains(QString::fromLatin1(a)), a);

        // the part of a killed dump goes with the next backup; other files stay
        QVERIFY(QFile::copy(file, AppPath + QStringLiteral("killed.backup") + Backup::kDumpPart));
        QFile notes(AppPath + QStringLiteral("notes.part"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a backup") > 0);
        notes.close();
        ui.clear();
        ui.saveFiles.enqueue(file);
        w.optBackup->setChecked(true);
        w.cmdBackup->click();
        QCOMPARE(ui.texts(), QStringList{"备份成功"});
        QVERIFY(!QFileInfo::exists(AppPath + QStringLiteral("killed.backup") + Backup::kDumpPart));
        QVERIFY(QFileInfo::exists(notes.fileName()));
        QVERIFY(!QFileInfo::exists(file + Backup::kDumpPart));
    }

    // refusals: a blank in the backup path, a backup of another database
    void postgresRefusals()
    {
        if (isSQLite())
            QSKIP("a PostgreSQL account set");
        TestAccountSet set;
        RecordingUi ui;
        ToolCalls tools;
        loginToServer(set, QString());
        Rows::sampleCompany();
        frmBachup w;

        ui.saveFiles.enqueue(AppPath + QStringLiteral("my backup"));
        w.cmdBackup->click();
        QCOMPARE(ui.texts(), QStringList{"备份文件和保存路径不能有空格 "});
        QVERIFY(tools.calls.isEmpty());
        QVERIFY(logRows().isEmpty());

        // the maintenance database's backup is not this account set's
        const QString other = AppPath + QStringLiteral("other.backup");
        QString made;
        Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("postgres"),
                         [&](QSqlDatabase& s) { made = Backup::SQLBackupRestore(s, 10, QStringLiteral("POSTGRES"), other); });
        QCOMPARE(made, QString());
        ui.clear();
        ui.openFiles.enqueue(other);
        w.optResume->setChecked(true);
        w.cmdResume->click();
        QCOMPARE(ui.texts(), (QStringList{"此备份不是当前套帐的备份, 不能进行恢复！", "恢复失败"}));
        QCOMPARE(ui.messages.first().title, QStringLiteral("错误"));
        QCOMPARE(ui.messages.first().icon, Ui::Icon::Exclamation);
        QCOMPARE(logRows().size(), 1);
        QCOMPARE(logRows().last()[2], QStringLiteral("【恢复】SQLServer套帐备份 服务器:") + SqlServer +
                                            QStringLiteral(" 套帐:") + SqlDatabase);
        QCOMPARE(departments(), qint64(3));
    }

    // the procedure's own refusals and results
    void sqlBackupRestoreResults()
    {
        if (isSQLite())
            QSKIP("a PostgreSQL account set");
        TestAccountSet set;
        RecordingUi ui;
        const QString file = AppPath + QStringLiteral("x.backup");
        QFile junk(AppPath + QStringLiteral("junk.backup"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no backup at all");
        junk.close();
        QStringList results;
        Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), set.database(), [&](QSqlDatabase& s) {
            results << Backup::SQLBackupRestore(s, 10, QStringLiteral("no_such_set"), file);
            results << Backup::SQLBackupRestore(s, 0, set.database(), AppPath + QStringLiteral("missing"));
            results << Backup::SQLBackupRestore(s, 0, set.database(), junk.fileName());
            // names are compared without regard to case
            results << Backup::SQLBackupRestore(s, 10, set.database().toUpper(), file);
            results << Backup::SQLBackupRestore(s, 0, set.database().toUpper(), file);
        });
        QCOMPARE(results, (QStringList{"No exist the database:no_such_set", "No exist the file:" + AppPath + "missing",
                                       "InvalID backup file!", "", ""}));
        QCOMPARE(ui.texts(), (QStringList{"指定的套帐不存在, 不能进行备份！", "备份文件不存在, 不能进行恢复！",
                                          "备份文件无效, 不能进行恢复！"}));
        for (const auto& m : ui.messages)
            QCOMPARE(m.title, QStringLiteral("错误"));
        QVERIFY(Backup::IsRefusal(results[0]));
    }

    // a restore that fails leaves the account set as it was and logs nothing;
    // a server that cannot be reached ends before any tool runs
    void postgresFailures()
    {
        if (isSQLite())
            QSKIP("a PostgreSQL account set");
        TestAccountSet set;
        RecordingUi ui;
        loginToServer(set, QString());
        Rows::sampleCompany();
        const QString file = AppPath + QStringLiteral("good.backup");
        frmBachup w;
        ui.saveFiles.enqueue(file);
        w.cmdBackup->click();
        QCOMPARE(ui.texts(), QStringList{"备份成功"});
        const qint64 logged = logRows().size();

        // something of the current set that the backup's drops cannot pass
        Db::exec(QStringLiteral("CREATE VIEW branch_names AS SELECT Name FROM Branch"));
        Rows::department({.name = QStringLiteral("之后")});
        ui.clear();
        ui.openFiles.enqueue(file);
        w.optResume->setChecked(true);
        w.cmdResume->click();
        QCOMPARE(ui.texts(), QStringList{"恢复失败"});
        QCOMPARE(departments(), qint64(4));
        QCOMPARE(logRows().size(), logged);

        ToolCalls tools;
        SqlServer = QStringLiteral("127.0.0.1:1");
        frmBachup away;
        ui.clear();
        ui.saveFiles.enqueue(file);
        away.cmdBackup->click();
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.lastText().startsWith(QStringLiteral("cmdBackup_Click的错误为:")), qPrintable(ui.lastText()));
        QVERIFY(tools.calls.isEmpty());
        QCOMPARE(logRows().size(), logged);
    }
};

LARKSPAN_DB_TEST_MAIN(TestBackup)
#include "test_backup.moc"
