/*
 * Reads and writes the Users table for login and for the rights editor, and converts the class
 * lists kept in it. UserRightColumns() fixes the order of the right texts, which loading,
 * inserting and updating all follow. SaveUser() and DeleteUser() each do their checks, the write
 * and the log row inside one transaction and commit last, so an early return leaves without a
 * commit.
 */
#include "UserRights.h"

#include "common/LogMemo.h"
#include "common/PasswordHash.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"

namespace {

// The module name under which both saving and deleting write their log rows.
const QString kModuleName = QStringLiteral("用户权限");

// the right columns joined for a SELECT or an UPDATE; names from the fixed list only
QString columnList(const QString& each)
{
    // The pattern is filled once per column: "%1" gives "AssetsPopedom, AssetsPopedom1, ...", and
    // "%1 = ?" gives "AssetsPopedom = ?, AssetsPopedom1 = ?, ...".
    QStringList parts;
    for (const QString& c : UserRightColumns())
        parts << each.arg(c);
    return parts.join(QStringLiteral(", "));
}

// One "?" per right column, so it grows with the list as rightValues() does.
QString rightPlaceholders() { return QStringList(UserRightColumns().size(), QStringLiteral("?")).join(QStringLiteral(", ")); }

// Gives exactly one value per right column. For a list that is too short, value(i) supplies an
// empty text; texts beyond the last column are dropped.
QVariantList rightValues(const UserSave& save)
{
    QVariantList out;
    for (int i = 0; i < UserRightColumns().size(); ++i)
        out << Db::notNull(save.rights.value(i));
    return out;
}

// on PostgreSQL the name check and the write must not interleave with another
// clerk's; SQLite's writing transaction holds the file already
void lockUsers()
{
    // This mode shuts out other writers and other holders of the same lock, while plain reads go
    // on. PostgreSQL keeps it until the transaction ends, so it must be taken inside one.
    if (Db::isServer())
        Db::exec(QStringLiteral("LOCK TABLE Users IN SHARE ROW EXCLUSIVE MODE"));
}

// The user's own row is left out by its ID; a new user has none yet, so SaveUser() passes 0.
bool nameTakenByOther(const QString& name, qint64 id)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Name = ? AND ID <> ?"), {name, id})
               .toLongLong() > 0;
}

} // namespace

const QStringList& UserRightColumns()
{
    // The position in this list is the index into the rights of UserRecord and UserSave; changing
    // the order here would put texts into the wrong columns unless the callers change with it.
    static const QStringList cols = {
        QStringLiteral("AssetsPopedom"),   QStringLiteral("AssetsPopedom1"),  QStringLiteral("ManPopedom"),
        QStringLiteral("FilePopedom"),     QStringLiteral("CarPopedom"),      QStringLiteral("OfficePopedom"),
        QStringLiteral("OtherPopedom"),    QStringLiteral("ReportPopedom"),   QStringLiteral("FilePopedomRead"),
        QStringLiteral("CarPopedomRead"),  QStringLiteral("OfficePopedomRead")};
    return cols;
}

std::vector<UserRecord> LoadUsers()
{
    std::vector<UserRecord> out;
    const auto rows = Db::rows(
        QStringLiteral("SELECT ID, Name, %1 FROM Users ORDER BY ID").arg(columnList(QStringLiteral("%1"))));
    out.reserve(rows.size());
    for (const auto& r : rows) {
        UserRecord u;
        u.id = Db::integer(r, QStringLiteral("ID"));
        u.name = Db::text(r, QStringLiteral("Name"));
        // Appended in list order, so rights[1] is the text of AssetsPopedom1.
        for (const QString& c : UserRightColumns())
            u.rights << Db::text(r, c);
        out.push_back(u);
    }
    return out;
}

std::optional<QSqlRecord> FindLoginUser(const QString& typed)
{
    static const QString sql = QStringLiteral("SELECT * FROM Users WHERE Name = ? ORDER BY ID");
    auto found = Db::rows(sql, {typed});
    // The second search runs only when trimming changed the text; otherwise it would repeat the
    // first.
    if (const QString bare = TrimBlanks(typed); found.empty() && bare != typed)
        found = Db::rows(sql, {bare});
    if (found.empty())
        return std::nullopt;
    // The lowest ID wins when several rows carry the name.
    return found.front();
}

std::vector<MajorClass> LoadMajorClasses()
{
    std::vector<MajorClass> out;
    const auto rows = Db::rows(QStringLiteral("SELECT ID1, Name FROM Dictionary WHERE Grade = 1 ORDER BY XID"));
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back({QStringLiteral("A") + Db::text(r, QStringLiteral("ID1")), Db::text(r, QStringLiteral("Name"))});
    return out;
}

// The comma also follows the last key, and ParseClassList() needs it there: A1 and A2 give
// "A1,A2,", and no keys give "".
QString MakeClassList(const QStringList& keys)
{
    QString out;
    for (const QString& k : keys)
        out += k + QLatin1Char(',');
    return out;
}

QStringList ParseClassList(const QString& text)
{
    // split() returns at least one piece even for an empty text, so removeLast() has something to
    // remove. "A1,A2," gives A1 and A2, "A1,A2" gives only A1.
    QStringList pieces = text.split(QLatin1Char(','));
    pieces.removeLast();   // what follows the last comma (all of it when there is none)
    return pieces;
}

bool RightPageTakenAway(int page, int edition)
{
    // Matched by the page's own index, not by its place in the list; a page that is not listed
    // counts as not taken away.
    for (const auto& p : RightPages())
        if (p.index == page)
            return p.takenAwayInEditions.contains(edition);
    return false;
}

bool RightBoxHidden(const RightCode& code, int edition) { return code.hiddenInEditions.contains(edition); }

QString UserLogText(const QString& tag, const QString& name)
{
    return LogMemo(tag, {{QStringLiteral("用户名称"), name}});
}

UserSaveResult SaveUser(const UserSave& save, qint64* savedId)
{
    // hashing takes a moment: done before the account set is locked
    const bool newPassword = save.adding || !save.password.isEmpty();
    // A new user gets a hash even for an empty password; for a changed user with an empty box the
    // hash stays empty and is not written.
    const QString hash = newPassword ? Db::notNull(HashPassword(save.password)) : QString();
    Db::Transaction tx;
    lockUsers();
    qint64 id = save.id;
    if (save.adding) {
        if (nameTakenByOther(save.name, 0))
            return UserSaveResult::NameTaken;
        // Name, hash, then the rights: the order of the columns in the INSERT.
        QVariantList values{save.name, hash};
        values += rightValues(save);
        id = Db::insertReturningId(QStringLiteral("INSERT INTO Users (Name, PassWord, %1) VALUES (?, ?, %2)")
                                       .arg(columnList(QStringLiteral("%1")), rightPlaceholders()),
                                   values);
    } else {
        const auto found = Db::rows(QStringLiteral("SELECT Name FROM Users WHERE ID = ?"), {id});
        if (found.empty())
            return UserSaveResult::Missing;
        // a rename may not take another user's name; an unchanged name stays
        if (Db::text(found.front(), QStringLiteral("Name")) != save.name && nameTakenByOther(save.name, id))
            return UserSaveResult::NameTaken;
        // The values must follow the placeholders: the name, eleven rights, the hash if there is
        // one, and the ID last, so 13 or 14 in all.
        QString sql = QStringLiteral("UPDATE Users SET Name = ?, %1").arg(columnList(QStringLiteral("%1 = ?")));
        QVariantList values{save.name};
        values += rightValues(save);
        if (newPassword) {
            sql += QStringLiteral(", PassWord = ?");
            values << hash;
        }
        values << id;
        if (Db::execCount(sql + QStringLiteral(" WHERE ID = ?"), values) != 1)
            return UserSaveResult::Missing;
    }
    // Written before the commit, so that the change and its log row are kept together.
    WriteLog(kModuleName, save.logMemo);
    tx.commit();
    // Set only after the commit; on any other result the caller's variable keeps its value.
    if (savedId)
        *savedId = id;
    return UserSaveResult::Saved;
}

UserDeleteResult DeleteUser(qint64 id, const QString& logMemo)
{
    // Refused before a transaction is opened, so nothing is locked or logged.
    if (id == 1)
        return UserDeleteResult::Administrator;
    Db::Transaction tx;
    // A row that is already gone gives Missing and leaves no log row.
    if (Db::execCount(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {id}) != 1)
        return UserDeleteResult::Missing;
    WriteLog(kModuleName, logMemo);
    tx.commit();
    return UserDeleteResult::Deleted;
}
