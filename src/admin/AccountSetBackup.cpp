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
#include <unistd.h>

namespace Backup {
namespace {

// pages copied between two looks at the event loop
constexpr int kPagesPerStep = 1024;
// how long the copy waits for another clerk's write lock before it gives up
constexpr int kBusyWaitMs = 5000;

QString sqliteText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// the name a copy is written under until it has checked out
QString partName(const QString& file) { return file + QStringLiteral(".part"); }

void removeCopy(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// the file's written data on the disk, not only in the system's cache
bool flushToDisk(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0;
}

class SQLiteCopy : public AccountSetCopy {
public:
    QString backup(const QString& file, const Progress& progress) override
    {
        QSqlDatabase db = Db::link();
        const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return QStringLiteral("套帐没有打开");
        sqlite3* source = *static_cast<sqlite3* const*>(handle.constData());

        const QString part = partName(file);
        removeCopy(part);
        const QString error = copyInto(source, part, progress);
        const QString checked = error.isEmpty() ? CheckSQLiteFile(part) : error;
        if (!checked.isEmpty()) {
            removeCopy(part);
            return checked;
        }
        // the checked copy takes the place of an older backup of that name
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            removeCopy(part);
            return QStringLiteral("不能覆盖文件: ") + file;
        }
        if (!QFile::rename(part, file)) {
            removeCopy(part);
            return QStringLiteral("不能写入文件: ") + file;
        }
        return QString();
    }

    QString restore(const QString&, const Progress&) override
    {
        return QStringLiteral("单机版套帐不能恢复");
    }

private:
    static QString copyInto(sqlite3* source, const QString& path, const Progress& progress)
    {
        sqlite3* target = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            const QString e = target ? sqliteText(target) : QStringLiteral("不能建立文件: ") + path;
            sqlite3_close(target);
            return e;
        }
        // the copy is written under a name of its own and thrown away unless it
        // is whole and checks out: no journal and no flush per step, one flush
        // once it is written
        sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(target, "main", source, "main");
        if (!b) {
            const QString e = sqliteText(target);
            sqlite3_close(target);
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
            QCoreApplication::processEvents();
        }
        sqlite3_backup_finish(b);
        QString error;
        if (rc != SQLITE_DONE)
            error = sqlite3_errcode(target) != SQLITE_OK ? sqliteText(target) : QString::fromUtf8(sqlite3_errstr(rc));
        if (sqlite3_close(target) != SQLITE_OK && error.isEmpty())
            error = QStringLiteral("不能关闭文件: ") + path;
        if (error.isEmpty() && !flushToDisk(path))
            error = QStringLiteral("不能写入文件: ") + path;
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
        const QString part = partName(file);
        QFile::remove(part);
        const ToolResult r = run(QStringLiteral("pg_dump"),
                                 {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part}, progress);
        QString error = failure(r);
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
            QFile::remove(part);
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
        return PgToolRunner()({program(QStringLiteral("pg_restore")),
                               {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()},
                               environment()});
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

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // the password travels to the child only, never as an argument
        env.remove(QStringLiteral("PGPASSWORD"));
        if (!m_password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), m_password);
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("20"));
        return env;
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
        const ToolResult r = PgToolRunner()({program(tool), all, environment()});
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
