// The one connection of the run, "DataLink", on a SQLite account-set file or
// a PostgreSQL database, with the helpers every query goes through: bound
// values, the two dialects' small differences, and the transaction guard.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// a failed statement; what() holds the database's description (UTF-8)
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), text(description) {}
    QString text;
};

// the kind of account set a connection speaks to
enum class Backend { SQLite, PostgreSQL };

// opens DataLink on a SQLite account-set file; on failure shows
// "aDBConnect的错误为:" with the reason and leaves DataLink closed
bool aDBConnect(const QString& path);
// opens DataLink on a PostgreSQL database ("host" or "host:port")
bool sDBConnect(const QString& server, const QString& loginName, const QString& password, const QString& database);
// closes DataLink and ends the program
void ExitSystem();

namespace Db {

inline const QString kConnectionName = QStringLiteral("DataLink");

// opens a named connection without any message; throws DbError.
// The file must exist and hold the account-set tables; it is never created.
QSqlDatabase openSQLite(const QString& path, const QString& connectionName);
QSqlDatabase openPostgres(const QString& server, const QString& loginName, const QString& password,
                          const QString& database, const QString& connectionName);
// sets host ("host" or "host:port"), login, password, database and the
// 20-second connection time-out on a QPSQL connection
void configurePostgres(QSqlDatabase& db, const QString& server, const QString& loginName, const QString& password,
                       const QString& database);
// runs work on a PostgreSQL connection of its own, closed and removed
// afterwards whatever happens; throws DbError (also when it cannot connect)
void withPostgres(const QString& server, const QString& loginName, const QString& password, const QString& database,
                  const std::function<void(QSqlDatabase&)>& work);
// true when the database holds the account-set tables
bool hasAccountSetTables(QSqlDatabase& db);

QSqlDatabase link();              // DataLink (may be closed)
bool isOpen();
Backend backend(const QSqlDatabase& db = link());
bool isServer();                  // DataLink is PostgreSQL
// closes DataLink; a stand-alone account set first brings the planner
// statistics of the tables this run used up to date (PRAGMA optimize)
void close();

// Planner statistics of a stand-alone account set. Without them SQLite may
// walk a whole table of items for every loan (a kind column such as Grade
// looks as selective as a key), so they are kept current: at connect every
// table that has rows but no statistics is analysed, at close PRAGMA optimize
// runs, and a change that empties tables analyses them afterwards. ANALYZE
// reads a bounded sample of each index, so it takes milliseconds on any size
// of set. Nothing happens on PostgreSQL, whose server keeps its own; a
// failure (another clerk holding the write lock) is ignored, the statistics
// are then brought up to date another time.
//
// analyses the tables of the account set that have rows but no statistics
void analyzeUnanalysed(QSqlDatabase db = link());
// analyses the named tables afresh (names from fixed lists in code)
void analyzeTables(const QStringList& tables, QSqlDatabase db = link());

// the case-insensitive text match of the account set ("LIKE" or "ILIKE")
QString likeOp();
// escapes % _ and \ for a literal contains-search; use with likeEscape()
QString likeLiteral(const QString& text);
QString likeEscape();             // " ESCAPE '\\'"
// the text form of a column for a contains-search on numbers and dates
QString asText(const QString& column);

// values as bound into statements
QVariant dateValue(const QDate& d);
QVariant dateTimeValue(const QDateTime& t);
// an empty text that binds as '' (a null QString binds as Null)
QString notNull(const QString& s);
// values as read back (either backend's form)
QDate toDate(const QVariant& v);
QDateTime toDateTime(const QVariant& v);

// runs a statement with bound values; throws DbError
QSqlQuery exec(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = link());
// steps a query from Db::exec to its next row: false after the last one;
// throws DbError when the step itself failed, so an error in the middle of the
// rows is never taken for their end
bool nextRow(QSqlQuery& q);
// runs a statement and hands each row to `row`, read straight from the
// forward-only query (no copy of the rows: use it for long lists); a `row` that
// returns bool stops the reading by returning false. No other statement may
// run on the connection while the rows are read (on PostgreSQL that ends the
// reading, which is then reported as an error). Throws DbError.
template <typename Row>
void forEachRow(const QString& sql, const QVariantList& params, Row&& row, QSqlDatabase db = link());
// Row-by-row readings in progress. A forEachRow counts as reading from its
// statement to its last row; its callback may let the program handle events
// (a progress dialog), and then a grid being scrolled in another window wants
// a page of rows. On PostgreSQL a statement run then would end the reading, so
// such a page waits: waitForRows keeps the work to run once no reading is in
// progress on DataLink any more and answers true (false, keeping nothing, when
// none is). The work runs from the event loop after the last reading ends.
//
// true while a forEachRow reads rows on the connection (DataLink by default)
bool readingRows(const QSqlDatabase& db = link());
bool waitForRows(std::function<void()> work);
namespace detail {
// counts a forEachRow as reading while it lives
class RowReading {
public:
    explicit RowReading(const QSqlDatabase& db);
    ~RowReading();
    RowReading(const RowReading&) = delete;
    RowReading& operator=(const RowReading&) = delete;

private:
    QString m_connection;
};
} // namespace detail
// runs a statement and reads every row; throws DbError
std::vector<QSqlRecord> rows(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = link());
// the first column of the first row, or an invalid QVariant when there is none
QVariant scalar(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = link());
// rows touched by an update or delete
qint64 execCount(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = link());
// an insert returning the key the database gave the new row
qint64 insertReturningId(const QString& sql, const QVariantList& params, QSqlDatabase db = link());

// a field of a record by case-insensitive name; Null or a missing field gives ""
QVariant field(const QSqlRecord& r, const QString& name);
QString text(const QSqlRecord& r, const QString& name);
qint64 integer(const QSqlRecord& r, const QString& name);

// Transaction guard: begins on construction (SQLite takes the write lock at
// once), rolls back on destruction unless commit() ran. Nested guards become
// savepoints.
//
// Checks that guard a write: a look-up that decides whether a write may go on
// (a duplicate number, a child that must not exist, the stock, a parent that
// must exist) runs inside the writing transaction, after LockRows on the one
// row that every competing write locks first, and the writes that compete
// take that same lock before their own check or write. PostgreSQL runs at
// READ COMMITTED: a plain SELECT does not stop another clerk's transaction
// from writing a moment later, so a check made without the lock passes on
// both sides and both write. SQLite's BEGIN IMMEDIATE serialises writers and
// hides the fault; every such pair has a second-clerk test on PostgreSQL.
// The rows locked so far (a new check adds its own here):
// - an asset item (Dictionary Grade 4): its movements, its delete, its change on the asset page;
// - a class (Dictionary Grade 1 or 2): adds under it, its delete;
// - the LastID row: every add of an asset item, before the duplicate look-up
//   of its asset number (numbers are unique across every class); every save
//   of a proposed document number, before it reads the counter;
// - an employee: a lending or issue to them, their departure, their delete, a
//   certificate added to them;
// - a department (Branch): departments and employees added or moved under it,
//   its delete;
// - a vehicle (Car, by its plate): the save of a cost, trip, insurance or
//   repair record under its plate, 删除车辆所有信息 with those records.
// Rows are locked in the order class, item, department, employee, LastID, so
// that two clerks never wait for each other in a circle.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = link());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    QSqlDatabase m_db;
    QString m_savepoint;
    bool m_active = false;
};

// true while a Transaction on the connection (DataLink by default) is open
// in this thread
bool inTransaction(const QSqlDatabase& db = link());
// A debug build refuses an INSERT, UPDATE or DELETE on DataLink while no
// Transaction is open: exec throws DbError ("写入不在事务中: " and the
// statement), so a write that skips the guard fails the first time it runs.
// On by default; a test that arranges rows with plain statements turns it off.
// A release build never checks.
void setWritesNeedTransaction(bool on);
bool writesNeedTransaction();
// how many Transactions (not the savepoints inside them) have committed on
// the connection in this thread: one press of a button that writes commits
// one
qint64 committedTransactions(const QSqlDatabase& db = link());
// the same by the connection's name, also after it was closed and removed
qint64 committedTransactions(const QString& connectionName);
// runs work once no Transaction on DataLink is open any more (at once when
// none is): messages wait for the commit or rollback, so no box ever holds the
// account set while it waits for the user
void afterTransaction(std::function<void()> work);

// locks the rows of `table` (a table of the catalogue) that match `condition`
// (fixed text of the caller with ? for the bound `params`; "" for every row)
// for the rest of the caller's Transaction on that connection (refused outside
// one) and returns how many there are: SELECT … FOR UPDATE on PostgreSQL; on
// SQLite the transaction holds the write lock of the whole file already, so
// the rows are only counted. 0 means the row has gone: a competing delete that
// held the lock has committed. Throws DbError.
qint64 LockRows(const QString& table, const QString& condition, const QVariantList& params = {},
                QSqlDatabase db = link());

// Counters: every key and serial number is taken through these two, inside
// the caller's Transaction on that connection (refused outside one), in one
// statement that raises the stored value and returns it, so two clerks never
// get the same number and a rollback gives the number back. A counter that is
// missing (no row, unknown name) or that would hand out 0 or less throws
// DbError; Null counts as 0, so the first number is 1.
//
// the next number of a LastID column ("Assets0", "Branch", "Borrow", …; only
// the columns of the table catalogue)
qint64 NextLastID(const QString& counter, QSqlDatabase db = link());
// the next serial of the asset numbers of a minor class (Dictionary.LastID of
// the Grade 2 row whose ID2 is minorClassKey, e.g. "3A12B")
qint64 NextClassSerial(const QString& minorClassKey, QSqlDatabase db = link());

template <typename Row>
void forEachRow(const QString& sql, const QVariantList& params, Row&& row, QSqlDatabase db)
{
    const detail::RowReading reading(db);
    QSqlQuery q = exec(sql, params, db);
    while (nextRow(q)) {
        if constexpr (std::is_same_v<std::invoke_result_t<Row&, const QSqlQuery&>, bool>) {
            if (!row(std::as_const(q)))
                return;
        } else {
            row(std::as_const(q));
        }
    }
}

} // namespace Db
