// Runs a page of the master-data editor as the editor's frame does: prepare,
// the input check, the store inside one transaction, and the tree change
// after the commit.
#pragma once
#include "assets/EditorPage.h"

#include "common/mdlDbConn.h"

#include <QString>
#include <QVariant>
#include <exception>

namespace PageRun {

enum class Saved { Refused, Failed, Done };

// the frame's save; a failed store rolls back and leaves its description in
// *error
inline Saved save(EditorPage& page, const EditorMembers& m, QString* error = nullptr)
{
    if (!page.DataValid(m))
        return Saved::Refused;
    std::function<void()> change;
    try {
        Db::Transaction tx;
        change = page.store(m);
        tx.commit();
    } catch (const DbError& e) {
        if (error)
            *error = e.text;
        return Saved::Failed;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return Saved::Failed;
    }
    if (change)
        change();
    return Saved::Done;
}

inline qint64 count(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toLongLong();
}

// the log rows of department and employee saves
inline qint64 peopleLogs()
{
    return count(QStringLiteral("Select Count(*) From Log Where ModuleName=?"), {QStringLiteral("员工管理")});
}

// module, type and memo of the newest log row, joined by "|"
inline QString lastLog()
{
    const auto rows = Db::rows(QStringLiteral("Select ModuleName, Type, Memo From Log Order By ID Desc"));
    if (rows.empty())
        return {};
    return Db::text(rows.front(), QStringLiteral("ModuleName")) + QLatin1Char('|') +
           Db::text(rows.front(), QStringLiteral("Type")) + QLatin1Char('|') + Db::text(rows.front(), QStringLiteral("Memo"));
}

} // namespace PageRun
