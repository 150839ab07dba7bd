#include "AccountSetBackup.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace Backup {
namespace {

// pages copied between two progress reports
constexpr int kPagesPerStep = 1024;
// how long the copy waits for another clerk's write lock before it gives up
constexpr int kBusyWaitMs = 5000;

QString sqliteText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

void removeCopy(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The part a backup is written to, held locked (flock) while the backup runs,
// so the next backup can tell a part that is being written from one that a
// killed backup left behind.
class Part {
public:
    explicit Part(const QString& path) : m_file(path) {}
    // "" once the part is made empty and locked, else why not
    QString open()
    {
        // a stale part of this name went with the sweep before; one that is
        // still there belongs to a backup that is running
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly) ||
            ::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0)
            return QStringLiteral("不能建立文件: ") + m_file.fileName();
        return QString();
    }
    // the written data on the disk, not only in the system's cache
    bool flush() { return ::fsync(m_file.handle()) == 0; }
    QString path() const { return m_file.fileName(); }

private:
    QFile m_file;   // closing it releases the lock
};

// The parts that backups of one kind left behind when they were killed: in
// the folder of the new backup, named with the kind's part suffix, and not
// locked by a backup that is still running. What a killed part holds says
// nothing (a SQLite copy writes its first page last, a dump may not have
// begun), so the name and the lock decide. Other files stay.
void removeStaleParts(const QString& backupFile, const QString& kind)
{
    const QDir folder = QFileInfo(backupFile).absoluteDir();
    for (const QFileInfo& fi : folder.entryInfoList({QLatin1Char('*') + kind}, QDir::Files | QDir::Hidden)) {
        QFile f(fi.absoluteFilePath());
        // a running backup holds its part locked
        if (!f.open(QIODevice::ReadOnly) || ::flock(f.handle(), LOCK_EX | LOCK_NB) != 0)
            continue;
        removeCopy(f.fileName());
    }
}

// Runs work on a thread of its own while this thread's event loop turns, so
// the window stays alive and paints; the progress that work reports reaches
// progress in this thread, in order and before the result is returned.
QString offThread(const std::function<QString(const Progress&)>& work, const Progress& progress)
{
    QObject here;   // progress is queued to this thread through it
    const Progress report = [&here, progress](qint64 done, qint64 total) {
        if (progress)
            QMetaObject::invokeMethod(&here, [progress, done, total] { progress(done, total); },
                                      Qt::QueuedConnection);
    };
    QString result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(report); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    QCoreApplication::sendPostedEvents(&here);
    return result;
}

class SQLiteCopy : public AccountSetCopy {
public:
    QString backup(const QString& file, const Progress& progress) override
    {
        QSqlDatabase db = Db::link();
        const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return QStringLiteral("套帐没有打开");
        // the copy reads the file through a connection of its own, in its thread
        const char* name = sqlite3_db_filename(*static_cast<sqlite3* const*>(handle.constData()), "main");
        const QString source = QString::fromUtf8(name ? name : "");
        if (source.isEmpty())
            return QStringLiteral("套帐没有打开");

        removeStaleParts(file, kSQLitePart);
        Part part(file + kSQLitePart);
        QString error = part.open();
        if (error.isEmpty())
            error = offThread(
                [&](const Progress& report) {
                    QString e = copyInto(source, part.path(), report);
                    if (e.isEmpty() && !part.flush())
                        e = QStringLiteral("不能写入文件: ") + file;
                    if (e.isEmpty()) {
                        report(0, 0);   // checked: how far is not known
                        e = CheckSQLiteFile(part.path());
                        report(1, 1);
                    }
                    return e;
                },
                progress);
        if (!error.isEmpty()) {
            removeCopy(part.path());
            return error;
        }
        // the checked copy takes the place of an older backup of that name
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            removeCopy(part.path());
            return QStringLiteral("不能覆盖文件: ") + file;
        }
        if (!QFile::rename(part.path(), file)) {
            removeCopy(part.path());
            return QStringLiteral("不能写入文件: ") + file;
        }
        return QString();
    }

    QString restore(const QString&, const Progress&) override
    {
        return QStringLiteral("单机版套帐不能恢复");
    }

private:
    // copies the account set at source into the empty file at path; runs in
    // a thread of its own
    static QString copyInto(const QString& source, const QString& path, const Progress& progress)
    {
        sqlite3* from = nullptr;
        if (sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            const QString e = from ? sqliteText(from) : QStringLiteral("不能打开文件: ") + source;
            sqlite3_close(from);
            return e;
        }
        sqlite3* target = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const QString e = target ? sqliteText(target) : QStringLiteral("不能建立文件: ") + path;
            sqlite3_close(target);
            sqlite3_close(from);
            return e;
        }
        // the copy is written under a name of its own and thrown away unless it
        // is whole and checks out: no journal and no flush per step, one flush
        // once it is written
        sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(target, "main", from, "main");
        if (!b) {
            const QString e = sqliteText(target);
            sqlite3_close(target);
            sqlite3_close(from);
            return e;
        }
        int rc = SQLITE_OK;
        int waited = 0;
        while (true) {
            rc = sqlite3_backup_step(b, kPagesPerStep);
            const qint64 total = sqlite3_backup_pagecount(b);
            if (progress)
                progress(total - sqlite3_backup_remaining(b), total);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (waited >= kBusyWaitMs)
                    break;
                QThread::msleep(50);
                waited += 50;
                continue;
            }
            if (rc != SQLITE_OK)
                break;
            waited = 0;
        }
        sqlite3_backup_finish(b);
        QString error;
        if (rc != SQLITE_DONE)
            error = sqlite3_errcode(target) != SQLITE_OK ? sqliteText(target) : QString::fromUtf8(sqlite3_errstr(rc));
        if (sqlite3_close(target) != SQLITE_OK && error.isEmpty())
            error = QStringLiteral("不能关闭文件: ") + path;
        sqlite3_close(from);
        return error;
    }
};

// a value of a libpq connection string, quoted
QString connValue(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

class PostgresCopy : public AccountSetCopy {
public:
    PostgresCopy(const QSqlDatabase& server, const QString& database)
        : m_host(server.hostName()), m_port(server.port()), m_user(server.userName()), m_password(server.password()),
          m_database(database)
    {
    }

    QString backup(const QString& file, const Progress& progress) override
    {
        // written beside the target and checked before it takes its name, so
        // a failed backup never leaves half a file under the chosen name
        removeStaleParts(file, kDumpPart);
        Part held(file + kDumpPart);
        const QString part = held.path();
        QString error = held.open();
        if (error.isEmpty())
            error = failure(run(QStringLiteral("pg_dump"),
                                {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part}, progress));
        if (error.isEmpty()) {
            const ToolResult list = ListBackup(part);
            if (failure(list).isEmpty() && DumpedDatabase(list.output).isNull())
                error = QStringLiteral("备份文件无效");
            else
                error = failure(list);
        }
        if (error.isEmpty() && QFileInfo::exists(file) && !QFile::remove(file))
            error = QStringLiteral("不能覆盖文件: ") + file;
        if (error.isEmpty() && !QFile::rename(part, file))
            error = QStringLiteral("不能写入文件: ") + file;
        if (!error.isEmpty())
            removeCopy(part);
        return error;
    }

    QString restore(const QString& file, const Progress& progress) override
    {
        return failure(run(QStringLiteral("pg_restore"),
                           {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                            QStringLiteral("--single-transaction"), QFileInfo(file).absoluteFilePath()},
                           progress));
    }

    // pg_restore --list of a backup file (no server needed)
    ToolResult ListBackup(const QString& file) const
    {
        return runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()});
    }

    // the source database named in a --list output; null when none
    static QString DumpedDatabase(const QByteArray& listing)
    {
        static const QRegularExpression line(QStringLiteral("^;\\s*dbname:(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(listing));
        return m.hasMatch() ? m.captured(1).trimmed() : QString();
    }

    static QString failure(const ToolResult& r)
    {
        if (r.started && r.exitCode == 0)
            return QString();
        const QString text = r.errorText.trimmed();
        return text.isEmpty() ? QStringLiteral("exit code %1").arg(r.exitCode) : text;
    }

private:
    static QString program(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? name : found;
    }

    // runs a tool with the password in its own environment, which lives as
    // long as the tool and is readable by its user alone (as a 0600 file
    // would be): never in an argument, which every user sees, nor in a file,
    // which a killed run would leave behind
    ToolResult runTool(const QString& tool, const QStringList& args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PGPASSWORD"));
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("20"));
        if (!m_password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), m_password);
        return PgToolRunner()({program(tool), args, env});
    }

    ToolResult run(const QString& tool, const QStringList& args, const Progress& progress) const
    {
        if (progress)
            progress(0, 0);
        QStringList all = {QStringLiteral("--no-password"), QStringLiteral("--host=") + m_host,
                           QStringLiteral("--port=") + QString::number(m_port > 0 ? m_port : 5432),
                           QStringLiteral("--username=") + m_user,
                           // a connection string, so no character of the name is taken for an option
                           QStringLiteral("--dbname=dbname=") + connValue(m_database)};
        all += args;
        const ToolResult r = runTool(tool, all);
        if (progress)
            progress(1, 1);
        return r;
    }

    QString m_host;
    int m_port;
    QString m_user;
    QString m_password;
    QString m_database;
};

// the step texts of a restore, reported with a failure
const QString kSystemError = QStringLiteral("System Error");

} // namespace

std::unique_ptr<AccountSetCopy> CopyOfSQLite() { return std::make_unique<SQLiteCopy>(); }

std::unique_ptr<AccountSetCopy> CopyOfPostgres(const QSqlDatabase& server, const QString& database)
{
    return std::make_unique<PostgresCopy>(server, database);
}

QString CheckSQLiteFile(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString e = db ? sqliteText(db) : QStringLiteral("不能打开文件: ") + path;
        sqlite3_close(db);
        return e;
    }
    QString verdict;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        verdict = sqliteText(db);
    } else {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            verdict = QString::fromUtf8(text ? text : "");
            if (verdict == QLatin1String("ok"))
                verdict.clear();
        } else {
            verdict = sqliteText(db);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return verdict;
}

ToolRunner& PgToolRunner()
{
    static ToolRunner runner = RunTool;
    return runner;
}

ToolResult RunTool(const ToolCall& call)
{
    ToolResult r;
    QProcess p;
    p.setProcessEnvironment(call.environment);
    p.setProgram(call.program);
    p.setArguments(call.arguments);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    p.start();
    if (p.state() != QProcess::NotRunning || p.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (p.error() == QProcess::FailedToStart) {
        r.errorText = call.program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    r.started = true;
    r.output = p.readAllStandardOutput();
    r.errorText = QString::fromLocal8Bit(p.readAllStandardError());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QString SQLBackupRestore(QSqlDatabase& server, int action, const QString& database, const QString& file,
                         const Progress& progress, QWidget* parent)
{
    auto refuse = [&](const QString& text) {
        Ui::msg(text, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("错误"), parent);
    };
    QString step;
    try {
        // the database as the server spells it
        const QVariant name = Db::scalar(QStringLiteral("SELECT datname FROM pg_database WHERE lower(datname) = "
                                                        "lower(?) ORDER BY datname = ? DESC LIMIT 1"),
                                         {database, database}, server);
        if (action == 10) {
            if (!name.isValid()) {
                refuse(QStringLiteral("指定的套帐不存在, 不能进行备份！"));
                return QStringLiteral("No exist the database:") + database;
            }
            const QString error = PostgresCopy(server, name.toString()).backup(file, progress);
            if (!error.isEmpty())
                return kSystemError + QLatin1Char('=') + step + QStringLiteral("\r\n") + error;
            return QString();
        }
        if (!QFileInfo(file).isFile()) {
            refuse(QStringLiteral("备份文件不存在, 不能进行恢复！"));
            return QStringLiteral("No exist the file:") + file;
        }
        step = QStringLiteral("ParamSet...");
        PostgresCopy copy(server, name.isValid() ? name.toString() : database);
        step = QStringLiteral("ReadInfo...");
        const ToolResult list = copy.ListBackup(file);
        const QString source = PostgresCopy::failure(list).isEmpty() ? PostgresCopy::DumpedDatabase(list.output)
                                                                     : QString();
        if (source.isNull()) {
            refuse(QStringLiteral("备份文件无效, 不能进行恢复！"));
            return QStringLiteral("InvalID backup file!");
        }
        step = QStringLiteral("GetColumnString...");
        if (source.compare(database.trimmed(), Qt::CaseInsensitive) != 0) {
            refuse(QStringLiteral("此备份不是当前套帐的备份, 不能进行恢复！"));
            return QStringLiteral("Error Not Hers");
        }
        step = QStringLiteral("Replace...");
        step = QStringLiteral("SQLRestore...");
        const QString error = copy.restore(file, progress);
        if (!error.isEmpty())
            return kSystemError + QLatin1Char('=') + step + QStringLiteral("\r\n") + error;
        return QString();
    } catch (const DbError& e) {
        return kSystemError + QLatin1Char('=') + step + QStringLiteral("\r\n") + e.text;
    }
}

bool IsRefusal(const QString& result) { return !result.isEmpty() && !result.startsWith(kSystemError); }

} // namespace Backup
