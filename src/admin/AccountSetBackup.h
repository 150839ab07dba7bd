// Backing up the account set on DataLink, and restoring a PostgreSQL one.
//
// Both kinds of account set sit behind one interface:
//   - SQLite: SQLite's online backup copies the open file page by page into
//     a new file beside the target, the copy must pass PRAGMA integrity_check,
//     and only then takes the target's name (a failing copy is deleted). The
//     copy and the check run on a thread of their own while the window's
//     event loop turns;
//   - PostgreSQL: pg_dump -Fc writes the backup, pg_restore --clean --if-exists
//     --single-transaction reads one back, so a failed restore leaves the
//     account set as it was. The tools run without a shell; the password
//     reaches them in their own environment (PGPASSWORD), nowhere else, so
//     nothing of it outlives them.
// A backup is written to the file's name with its kind's part suffix until it
// is whole; the part is locked while the backup runs, and the next backup of
// the same kind removes the unlocked parts of that suffix in its folder, which
// killed backups left behind.
#pragma once
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace Backup {

// the suffixes of the parts that backups are written to
inline const QString kSQLitePart = QStringLiteral(".larkspan-copy.part");
inline const QString kDumpPart = QStringLiteral(".larkspan-dump.part");

// how far a copy has come (done of total); total 0 while it is unknown.
// Called in the thread that started the copy; the window shows it and keeps
// painting meanwhile.
using Progress = std::function<void(qint64 done, qint64 total)>;

class AccountSetCopy {
public:
    virtual ~AccountSetCopy() = default;
    // writes a backup of the open account set to file; "" when the backup is
    // whole and checked, else why not
    virtual QString backup(const QString& file, const Progress& progress) = 0;
    // replaces the open account set with the backup in file; "" on success
    virtual QString restore(const QString& file, const Progress& progress) = 0;
};

// the copy of the SQLite account set open on DataLink
std::unique_ptr<AccountSetCopy> CopyOfSQLite();
// the copy of a PostgreSQL database, with the host, port and login of a
// connection to its server
std::unique_ptr<AccountSetCopy> CopyOfPostgres(const QSqlDatabase& server, const QString& database);

// "" when the SQLite file at path opens and passes PRAGMA integrity_check,
// else the reason
QString CheckSQLiteFile(const QString& path);

// One run of a PostgreSQL client tool: the program, its arguments (never a
// password) and its environment. Tests wrap the runner to see every call.
struct ToolCall {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};
struct ToolResult {
    bool started = false;
    int exitCode = -1;
    QByteArray output;       // standard output
    QString errorText;       // standard error, or why it did not start
};
using ToolRunner = std::function<ToolResult(const ToolCall&)>;
// the runner in use; by default RunTool
ToolRunner& PgToolRunner();
// runs the program with QProcess and keeps the event loop turning until it ends
ToolResult RunTool(const ToolCall& call);

// The backup (action 10) or restore (any other action) of a PostgreSQL
// database through the connected server: "" on success, else a text saying
// why. Refusals are shown here ("错误"):
//   backup:  "指定的套帐不存在, 不能进行备份！"  → "No exist the database:" + database
//   restore: "备份文件不存在, 不能进行恢复！"    → "No exist the file:" + file
//            "备份文件无效, 不能进行恢复！"      → "InvalID backup file!"
//            "此备份不是当前套帐的备份, 不能进行恢复！" → "Error Not Hers"
// A failing tool is not shown: "System Error=" + the step + "\r\n" + its text.
// The database is looked up in pg_database, and a backup's source read from
// pg_restore --list ("dbname:"), both without regard to case.
QString SQLBackupRestore(QSqlDatabase& server, int action, const QString& database,
                         const QString& file, const Progress& progress = {}, QWidget* parent = nullptr);

// true for a result of SQLBackupRestore that refused before any tool ran
bool IsRefusal(const QString& result);

} // namespace Backup
