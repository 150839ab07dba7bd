#include "mdlDbConn.h"

#include "UiSeam.h"
#include "mdlVariable.h"
#include "schema/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace Db {
namespace {

// open Transaction guards per connection; a connection lives in the thread
// that opened it, and so do its guards
QHash<QString, int>& depths()
{
    thread_local QHash<QString, int> d;
    return d;
}

// the transactions committed on each connection of the thread
QHash<QString, qint64>& commits()
{
    thread_local QHash<QString, qint64> c;
    return c;
}

QHash<QString, QList<std::function<void()>>>& deferred()
{
    static QHash<QString, QList<std::function<void()>>> d;
    return d;
}

// runs work that waited; a failure of one piece is reported under `where`
// and the rest still runs
void runWaiting(const QString& where, const QList<std::function<void()>>& work)
{
    for (const auto& w : work) {
        try {
            w();
        } catch (const DbError& e) {
            Ui::errorMsg(where, e.text);
        } catch (const std::exception& e) {
            Ui::errorMsg(where, QString::fromUtf8(e.what()));
        } catch (...) {
            Ui::errorMsg(where, QStringLiteral("未知错误"));
        }
    }
}

// the work that waited for the outermost transaction of a connection to end
void runDeferred(const QString& connection)
{
    runWaiting(QStringLiteral("runDeferred"), deferred().take(connection));
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}

void removeConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
    depths().remove(name);
}

// why the account-set file cannot be written (SQLite would open it read-only
// and fail at the first write), or "" when it can. The probes open files the
// way SQLite does, so they see what the clerk may do, a read-only mount included.
QString notWritable(const QFileInfo& fi)
{
    QFile file(fi.absoluteFilePath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return QStringLiteral("套帐文件不能写入: ") + fi.filePath();
    file.close();
    // the rollback journal is made beside the file
    QTemporaryFile journal(fi.absolutePath() + QStringLiteral("/.larkspan-XXXXXX"));
    if (!journal.open())
        return QStringLiteral("套帐文件所在的文件夹不能写入: ") + QDir::toNativeSeparators(fi.absolutePath());
    return QString();
}

} // namespace

bool hasAccountSetTables(QSqlDatabase& db)
{
    const QStringList tables = db.tables();
    for (const char* needed : {"Users", "LastID", "UnitInfo", "Log"}) {
        bool found = false;
        for (const QString& t : tables)
            if (t.compare(QLatin1String(needed), Qt::CaseInsensitive) == 0)
                found = true;
        if (!found)
            return false;
    }
    return true;
}

namespace {
// how long a clerk waits for another clerk's write lock on the file
constexpr int kBusyMs = 5000;
} // namespace

QSqlDatabase openSQLite(const QString& path, const QString& connectionName)
{
    removeConnection(connectionName);
    QFileInfo fi(path);
    if (path.trimmed().isEmpty() || !fi.exists())
        throw DbError(QStringLiteral("套帐文件不存在: ") + path);
    if (!fi.isFile())
        throw DbError(QStringLiteral("不是套帐文件: ") + path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(fi.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
    if (!db.open()) {
        const QString err = errorText(db.lastError());
        db = QSqlDatabase();
        removeConnection(connectionName);
        throw DbError(err);
    }
    QString err;
    {
        QSqlQuery q(db);
        // a file that is no SQLite database fails here
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
            err = errorText(q.lastError());
        else if (!hasAccountSetTables(db))
            err = QStringLiteral("不是套帐文件: ") + path;
        else
            q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }
    if (err.isEmpty())
        err = notWritable(fi);
    if (!err.isEmpty()) {
        db = QSqlDatabase();
        removeConnection(connectionName);
        throw DbError(err);
    }
    return db;
}

void configurePostgres(QSqlDatabase& db, const QString& server, const QString& loginName, const QString& password,
                       const QString& database)
{
    QString host = server.trimmed();
    int port = 5432;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host = host.left(colon);
        }
    }
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(loginName);
    db.setPassword(password);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("connect_timeout=20"));
}

void withPostgres(const QString& server, const QString& loginName, const QString& password, const QString& database,
                  const std::function<void(QSqlDatabase&)>& work)
{
    static int serial = 0;
    const QString name = QStringLiteral("side-connection-%1").arg(++serial);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        configurePostgres(db, server, loginName, password, database);
        if (!db.open()) {
            error = errorText(db.lastError());
        } else {
            try {
                work(db);
            } catch (const DbError& e) {
                error = e.text;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw DbError(error);
}

QSqlDatabase openPostgres(const QString& server, const QString& loginName, const QString& password,
                          const QString& database, const QString& connectionName)
{
    removeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    configurePostgres(db, server, loginName, password, database);
    if (!db.open()) {
        const QString err = errorText(db.lastError());
        db = QSqlDatabase();
        removeConnection(connectionName);
        throw DbError(err);
    }
    if (!hasAccountSetTables(db)) {
        db = QSqlDatabase();
        removeConnection(connectionName);
        throw DbError(QStringLiteral("数据库中没有套帐: ") + database);
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
    // a read-only server or login would fail at the login's first write
    QString err;
    if (!q.exec(QStringLiteral("SELECT current_setting('transaction_read_only') = 'on' OR "
                               "NOT has_table_privilege('log', 'INSERT')")) ||
        !q.next())
        err = errorText(q.lastError());
    else if (q.value(0).toBool())
        err = QStringLiteral("套帐数据库不能写入: ") + database;
    if (!err.isEmpty()) {
        q = QSqlQuery();
        db = QSqlDatabase();
        removeConnection(connectionName);
        throw DbError(err);
    }
    return db;
}

QSqlDatabase link() { return QSqlDatabase::database(kConnectionName, false); }

bool isOpen() { return QSqlDatabase::contains(kConnectionName) && link().isOpen(); }

Backend backend(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Backend::PostgreSQL : Backend::SQLite;
}

bool isServer() { return backend(link()) == Backend::PostgreSQL; }

namespace {

// the rows of each index that ANALYZE reads: enough for the planner to tell a
// key from a kind column, and quick on a set of any size
constexpr int kAnalysisLimit = 1000;
// how long the statistics wait for another clerk's write lock
constexpr int kStatisticsBusyMs = 200;

bool isStandAlone(const QSqlDatabase& db) { return db.isOpen() && backend(db) == Backend::SQLite; }

QString quotedName(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// runs statements that write statistics without ever keeping the clerk waiting
// on another clerk's lock; a failure leaves the statistics as they were
void writeStatistics(QSqlDatabase db, const QStringList& statements)
{
    if (statements.isEmpty())
        return;
    try {
        exec(QStringLiteral("PRAGMA analysis_limit=%1").arg(kAnalysisLimit), {}, db);
        exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kStatisticsBusyMs), {}, db);
        const auto restore = qScopeGuard([&] {
            try {
                exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyMs), {}, db);
            } catch (const DbError&) {
            }
        });
        Transaction tx(db);
        for (const QString& sql : statements)
            exec(sql, {}, db);
        tx.commit();
    } catch (const DbError&) {
        // brought up to date at the next connect or close
    }
}

} // namespace

void analyzeUnanalysed(QSqlDatabase db)
{
    if (!isStandAlone(db))
        return;
    QStringList statements;
    try {
        const bool anyStatistics =
            scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='sqlite_stat1'"), {}, db).toInt() > 0;
        // the tables with an index of their own and no statistics row
        const QString sql =
            QStringLiteral("SELECT DISTINCT tbl_name FROM sqlite_master m WHERE type='index' AND "
                           "tbl_name NOT LIKE 'sqlite%'") +
            (anyStatistics ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM sqlite_stat1 s WHERE "
                                            "s.tbl=m.tbl_name COLLATE NOCASE)")
                           : QString());
        for (const QSqlRecord& r : rows(sql, {}, db)) {
            const QString table = quotedName(r.value(0).toString());
            // an empty table has none after ANALYZE either
            if (scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table), {}, db).isValid())
                statements << QStringLiteral("ANALYZE ") + table;
        }
    } catch (const DbError&) {
        return;
    }
    writeStatistics(db, statements);
}

void analyzeTables(const QStringList& tables, QSqlDatabase db)
{
    if (!isStandAlone(db))
        return;
    QStringList statements;
    for (const QString& t : tables)
        statements << QStringLiteral("ANALYZE ") + quotedName(t);
    writeStatistics(db, statements);
}

void close()
{
    QSqlDatabase db = link();
    if (isStandAlone(db) && !inTransaction(db))
        writeStatistics(db, {QStringLiteral("PRAGMA optimize")});
    db = QSqlDatabase();
    removeConnection(kConnectionName);
}

QString likeOp() { return isServer() ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"); }

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likeEscape() { return QStringLiteral(" ESCAPE '\\'"); }

QString asText(const QString& column)
{
    return isServer() ? QStringLiteral("CAST(%1 AS text)").arg(column) : column;
}

QVariant dateValue(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (isServer())
        return d;
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant dateTimeValue(const QDateTime& t)
{
    if (!t.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (isServer())
        return t;
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString notNull(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

QDate toDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // "yyyy-MM-dd" read as ISO: the same dates, many times faster than a format
    QDate d = QDate::fromString(QStringView(s).left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate).date();
    return d;
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            t = d.startOfDay();
    }
    return t;
}

namespace {
bool g_writesNeedTransaction = true;

// an INSERT, UPDATE or DELETE on DataLink outside a Transaction (debug builds)
void refuseLooseWrite([[maybe_unused]] const QString& sql, [[maybe_unused]] const QSqlDatabase& db)
{
#ifndef NDEBUG
    if (!g_writesNeedTransaction || db.connectionName() != kConnectionName || inTransaction(db))
        return;
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (write.match(sql).hasMatch())
        throw DbError(QStringLiteral("写入不在事务中: ") + sql);
#endif
}
} // namespace

void setWritesNeedTransaction(bool on) { g_writesNeedTransaction = on; }
bool writesNeedTransaction() { return g_writesNeedTransaction; }

QSqlQuery exec(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("数据库连接没有打开"));
    refuseLooseWrite(sql, db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (backend(db) == Backend::PostgreSQL)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        // statements without values run unprepared (DDL and transaction
        // control cannot be prepared on PostgreSQL)
        if (!q.exec(sql))
            throw DbError(errorText(q.lastError()));
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()));
    for (int i = 0; i < params.size(); ++i) {
        // a typed U+0000 would end the value in PostgreSQL's driver: texts drop it
        const QVariant& v = params.at(i);
        if (v.metaType().id() == QMetaType::QString && v.toString().contains(QChar(u'\0')))
            q.bindValue(i, QString(v.toString()).remove(QChar(u'\0')));
        else
            q.bindValue(i, v);
    }
    if (!q.exec())
        throw DbError(errorText(q.lastError()));
    return q;
}

bool nextRow(QSqlQuery& q)
{
    if (q.next())
        return true;
    // exec cleared the error, so one found here came from stepping
    if (q.lastError().isValid())
        throw DbError(errorText(q.lastError()));
    return false;
}

std::vector<QSqlRecord> rows(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    std::vector<QSqlRecord> out;
    forEachRow(sql, params, [&](const QSqlQuery& q) { out.push_back(q.record()); }, db);
    return out;
}

QVariant scalar(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QVariant v;
    forEachRow(sql, params, [&](const QSqlQuery& q) {
        v = q.value(0);
        return false;
    }, db);
    return v;
}

qint64 execCount(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QSqlQuery q = exec(sql, params, db);
    return q.numRowsAffected();
}

qint64 insertReturningId(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    if (backend(db) == Backend::PostgreSQL) {
        const QVariant v = scalar(sql + QStringLiteral(" RETURNING ID"), params, db);
        return v.toLongLong();
    }
    QSqlQuery q = exec(sql, params, db);
    return q.lastInsertId().toLongLong();
}

QVariant field(const QSqlRecord& r, const QString& name)
{
    const int i = r.indexOf(name);
    if (i < 0)
        return QString();
    const QVariant v = r.value(i);
    if (v.isNull())
        return QString();
    return v;
}

QString text(const QSqlRecord& r, const QString& name) { return field(r, name).toString(); }

qint64 integer(const QSqlRecord& r, const QString& name) { return field(r, name).toLongLong(); }

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    int& depth = depths()[db.connectionName()];
    if (depth > 0) {
        m_savepoint = QStringLiteral("sp%1").arg(depth);
        exec(QStringLiteral("SAVEPOINT ") + m_savepoint, {}, m_db);
    } else if (backend(db) == Backend::SQLite) {
        exec(QStringLiteral("BEGIN IMMEDIATE"), {}, m_db);
    } else {
        exec(QStringLiteral("BEGIN"), {}, m_db);
    }
    ++depth;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (m_savepoint.isEmpty()) {
        // PostgreSQL answers COMMIT of a transaction spoilt by a failed
        // statement with a silent rollback; this probe fails there instead,
        // so the caller learns that nothing was stored
        if (backend(m_db) == Backend::PostgreSQL)
            exec(QStringLiteral("SELECT 1"), {}, m_db);
        exec(QStringLiteral("COMMIT"), {}, m_db);
    } else {
        exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, {}, m_db);
    }
    m_active = false;
    --depths()[m_db.connectionName()];
    if (m_savepoint.isEmpty()) {
        ++commits()[m_db.connectionName()];
        runDeferred(m_db.connectionName());
    }
}

qint64 committedTransactions(const QSqlDatabase& db) { return committedTransactions(db.connectionName()); }

qint64 committedTransactions(const QString& connectionName) { return commits().value(connectionName); }

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    --depths()[m_db.connectionName()];
    if (m_savepoint.isEmpty()) {
        try {
            exec(QStringLiteral("ROLLBACK"), {}, m_db);
        } catch (...) {
            runDeferred(m_db.connectionName());
            throw;
        }
        runDeferred(m_db.connectionName());
    } else {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint, {}, m_db);
        exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, {}, m_db);
    }
}

bool inTransaction(const QSqlDatabase& db) { return depths().value(db.connectionName()) > 0; }

namespace {
// readings in progress per connection, in the thread of the connection
QHash<QString, int>& readings()
{
    thread_local QHash<QString, int> r;
    return r;
}

// the work waiting for the readings of a connection to end
QHash<QString, QList<std::function<void()>>>& waitingForRows()
{
    thread_local QHash<QString, QList<std::function<void()>>> w;
    return w;
}

} // namespace

bool readingRows(const QSqlDatabase& db) { return readings().value(db.connectionName()) > 0; }

bool waitForRows(std::function<void()> work)
{
    if (!readingRows())
        return false;
    waitingForRows()[kConnectionName].append(std::move(work));
    return true;
}

namespace detail {

RowReading::RowReading(const QSqlDatabase& db) : m_connection(db.connectionName()) { ++readings()[m_connection]; }

RowReading::~RowReading()
{
    int& n = readings()[m_connection];
    if (--n > 0)
        return;
    QList<std::function<void()>> work = waitingForRows().take(m_connection);
    if (work.isEmpty())
        return;
    // not from here: the reading may be ending by an exception, and the work
    // may read rows itself; the event loop runs it once the caller is done
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [work = std::move(work)] { runWaiting(QStringLiteral("waitForRows"), work); }, Qt::QueuedConnection);
}

} // namespace detail

void afterTransaction(std::function<void()> work)
{
    if (inTransaction())
        deferred()[kConnectionName].append(std::move(work));
    else
        work();
}

namespace {
// runs a counter's UPDATE … RETURNING and gives the one number it returned
qint64 takeNumber(const QString& counter, const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    if (!inTransaction(db))
        throw DbError(QStringLiteral("编号只能在写入事务中取得: ") + counter);
    std::vector<qint64> numbers;
    bool valid = true;
    forEachRow(sql, params, [&](const QSqlQuery& q) {
        bool ok = false;
        numbers.push_back(q.value(0).toLongLong(&ok));
        valid = valid && ok;
    }, db);
    if (numbers.empty())
        throw DbError(QStringLiteral("编号计数器不存在: ") + counter);
    if (numbers.size() > 1)
        throw DbError(QStringLiteral("编号计数器不止一个: ") + counter);
    if (!valid || numbers.front() < 1)
        throw DbError(QStringLiteral("编号计数器的值无效: ") + counter);
    return numbers.front();
}
} // namespace

qint64 LockRows(const QString& table, const QString& condition, const QVariantList& params, QSqlDatabase db)
{
    // the table name comes from the catalogue, never from the caller's text
    const TableDef* t = FindTable(table);
    if (!t)
        throw DbError(QStringLiteral("没有这个表: ") + table);
    if (!inTransaction(db))
        throw DbError(QStringLiteral("行锁只能在写入事务中取得: ") + table);
    QString sql = QStringLiteral("SELECT 1 FROM ") + QString::fromUtf8(t->name);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (backend(db) == Backend::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    qint64 rows = 0;
    forEachRow(sql, params, [&](const QSqlQuery&) { ++rows; }, db);
    return rows;
}

qint64 NextLastID(const QString& counter, QSqlDatabase db)
{
    // the column name comes from the catalogue, never from the caller's text
    const TableDef* t = FindTable(QStringLiteral("LastID"));
    const ColumnDef* c = t ? FindColumn(*t, counter) : nullptr;
    if (!c)
        throw DbError(QStringLiteral("编号计数器不存在: ") + counter);
    const QString col = QString::fromUtf8(c->name);
    return takeNumber(QStringLiteral("LastID.") + col,
                      QStringLiteral("UPDATE LastID SET %1 = COALESCE(%1, 0) + 1 RETURNING %1").arg(col), {}, db);
}

qint64 NextClassSerial(const QString& minorClassKey, QSqlDatabase db)
{
    return takeNumber(QStringLiteral("Dictionary.LastID ") + minorClassKey,
                      QStringLiteral("UPDATE Dictionary SET LastID = COALESCE(LastID, 0) + 1 "
                                     "WHERE ID2 = ? AND Grade = 2 RETURNING LastID"),
                      {minorClassKey}, db);
}

} // namespace Db

bool aDBConnect(const QString& path)
{
    try {
        Db::openSQLite(path, Db::kConnectionName);
        // a set filled by the program has none until the first ANALYZE
        Db::analyzeUnanalysed();
        return true;
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("aDBConnect"), e.text);
        return false;
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("aDBConnect"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool sDBConnect(const QString& server, const QString& loginName, const QString& password, const QString& database)
{
    try {
        Db::openPostgres(server, loginName, password, database, Db::kConnectionName);
        return true;
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("sDBConnect"), e.text);
        return false;
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("sDBConnect"), QString::fromUtf8(e.what()));
        return false;
    }
}

void ExitSystem()
{
    Db::close();
    Ui::backend().quit(0);
}
