#include "CompanyData.h"

#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"

namespace {
const QString kNoRow = QStringLiteral("UnitInfo 中没有记录");
}

CompanyRecord LoadCompanyRecord()
{
    const auto r = Db::rows(QStringLiteral("SELECT Unit, Address, Tel, Post, Email FROM UnitInfo"));
    if (r.empty())
        throw DbError(kNoRow);
    return {SetPwd1(Db::text(r[0], QStringLiteral("Unit")), QStringLiteral("R")), Db::text(r[0], QStringLiteral("Address")),
            Db::text(r[0], QStringLiteral("Tel")), Db::text(r[0], QStringLiteral("Post")),
            Db::text(r[0], QStringLiteral("Email"))};
}

void SaveCompanyContact(const QString& address, const QString& tel, const QString& post, const QString& email)
{
    Db::Transaction t;
    const qint64 n = Db::execCount(QStringLiteral("UPDATE UnitInfo SET Address = ?, Tel = ?, Post = ?, Email = ?"),
                                   {Db::notNull(address), Db::notNull(tel), Db::notNull(post), Db::notNull(email)});
    if (n == 0)
        throw DbError(kNoRow);
    t.commit();
}
