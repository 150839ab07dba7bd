/*
 * Creates account sets on SQLite or PostgreSQL. Both entry points first make an empty database,
 * then pass its connection to create, which writes the tables and delivered rows in one
 * transaction. If that throws a DbError, the entry point removes the file or database it has just
 * made and throws the error on with its text. Each therefore has to be sure that the target is its
 * own before it may remove it.
 */
#include "AccountSet.h"

#include "Rights.h"
#include "mdlDbConn.h"
#include "mdlSetPwd.h"
#include "schema/Catalogue.h"

#include <QFile>
#include <QSqlError>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function and cannot be used
// inside one. It has to run before a :/schema path is opened.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace AccountSet {

QList<QStringList> postPhoneRows()
{
    initSchemaResources();
    QFile f(QStringLiteral(":/schema/postphone.csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("缺少电话区号邮政编码数据"));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QList<QStringList> out;
    for (int i = 1; i < lines.size(); ++i) {   // the first line is the header
        QString line = lines[i];
        // Lines may end in CR LF; without this the CR would stay in the last cell.
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        QStringList cells = line.split(QLatin1Char(','));
        // Short lines are filled up to five cells because create reads r[0] to r[4] without a
        // test; longer ones are cut below. Cells are split at every comma, with no quoting.
        while (cells.size() < 5)
            cells << QString();
        out << cells.mid(0, 5);
    }
    return out;
}

void create(QSqlDatabase db, const QString& companyName)
{
    const Dialect d = Db::backend(db) == Backend::PostgreSQL ? Dialect::PostgreSQL : Dialect::SQLite;
    // Covers the tables as well as the rows. An error anywhere below, a missing postcode resource
    // included, leaves before the commit.
    Db::Transaction tx(db);
    for (const QString& stmt : SchemaStatements(d))
        Db::exec(stmt, {}, db);

    Db::exec(QStringLiteral("INSERT INTO LastID (Assets0, Assets1, Assets2, Branch, Employee, Borrow, Files, "
                            "Document, Meeting, Pact, Uses, ExteriorFile) VALUES (0,0,0,0,0,0,0,0,0,0,0,0)"),
             {}, db);
    Db::exec(QStringLiteral("INSERT INTO UnitInfo (Unit, Address, Tel, Post, Email) VALUES (?, '', '', '', '')"),
             {SetPwd1(companyName, QStringLiteral("W"))}, db);

    // the administrator: ID 1, empty password, every right of every page
    QStringList cols{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("PassWord"),
                     QStringLiteral("AssetsPopedom1")};
    QVariantList vals{1, QStringLiteral("管理员"), QString(), QString()};
    // Names and values are appended in pairs, since the insert matches them by position; the
    // question marks are counted from cols.
    for (const auto& rc : RightColumns()) {
        cols << rc.column;
        vals << AllRights(rc.column);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    Db::exec(QStringLiteral("INSERT INTO Users (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             vals, db);
    // The administrator was inserted with an explicit ID, which does not advance the PostgreSQL
    // sequence. Set to 1, it gives 2 next; otherwise the first user added without an ID would be
    // given 1 again.
    if (d == Dialect::PostgreSQL)
        Db::exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('users', 'id'), 1)"), {}, db);

    for (const QStringList& r : postPhoneRows())
        Db::exec(QStringLiteral("INSERT INTO PostPhone (Province, ProvinceShort, City, Phone, Post) VALUES (?,?,?,?,?)"),
                 {r[0], r[1], r[2], r[3], r[4]}, db);
    tx.commit();
}

void createSQLiteFile(const QString& path, const QString& companyName)
{
    if (path.trimmed().isEmpty())
        throw DbError(QStringLiteral("没有给出套帐文件"));
    // SQLite would simply open an existing file, and the clean-up below would then delete it.
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件已经存在,不能覆盖: ") + path);
    // A fresh name each time, because addDatabase replaces a connection that has the same name.
    const QString conn = QStringLiteral("newset-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        // The handle lives in this inner block so that it is gone before removeDatabase, which
        // expects no handle in use. Errors leave the block as text for the same reason.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = QStringLiteral("无法创建文件: ") + path;
        } else {
            try {
                // Runs before create opens its transaction, since SQLite does not switch to or
                // from WAL inside one.
                Db::exec(QStringLiteral("PRAGMA journal_mode=DELETE"), {}, db);
                create(db, companyName);
            } catch (const DbError& e) {
                error = e.text;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (!error.isEmpty()) {
        // Only after the connection is closed, as Windows does not delete an open file.
        QFile::remove(path);
        throw DbError(error);
    }
}

void createPostgresDatabase(const QString& server, const QString& loginName, const QString& password,
                            const QString& database, const QString& companyName)
{
    // One leading character and up to 62 more make 63, the length at which PostgreSQL cuts names.
    // The name goes into the statement text because an identifier cannot be bound as a parameter.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!name.match(database).hasMatch())
        throw DbError(QStringLiteral("数据库名称只能由字母、数字和下划线组成,以字母或下划线开头,最多63个字符: ") +
                      database);
    // the name was checked above: letters, digits and "_" only. Quoted, it is
    // stored exactly as given (ReviewCase stays ReviewCase), the name the
    // start window connects to
    const QString quoted = QLatin1Char('"') + database + QLatin1Char('"');
    // Stands outside the try: if the database already exists, CREATE DATABASE fails and the error
    // leaves without reaching the DROP below. template0 allows UTF8 whatever encoding template1
    // has.
    Db::withPostgres(server, loginName, password, QStringLiteral("postgres"), [&](QSqlDatabase& db) {
        Db::exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(quoted), {}, db);
    });
    try {
        Db::withPostgres(server, loginName, password, database, [&](QSqlDatabase& db) { create(db, companyName); });
    } catch (const DbError& e) {
        // no half-made account set is left behind
        QString text = e.text;
        // Dropped over a connection to postgres, since a database cannot be dropped from within
        // itself. If the drop fails too, its message is added to the first error instead of
        // replacing it.
        try {
            Db::withPostgres(server, loginName, password, QStringLiteral("postgres"), [&](QSqlDatabase& db) {
                Db::exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted), {}, db);
            });
        } catch (const DbError& dropError) {
            text += QStringLiteral("\n数据库 %1 没有删除: %2").arg(database, dropError.text);
        }
        throw DbError(text);
    }
}

} // namespace AccountSet
