/*
 * Loads and saves an employee's ten long texts and keeps the pictures of their certificates.
 * Sections() is the one list that fixes which columns exist and in what order; Load, Save and
 * LogText all match texts to sections by position in it. Certificates are addressed by employee
 * and name, and a name may occur more than once. Writes run in a transaction, and a row that has
 * gone is reported by throwing DbError.
 */
#include "RecordSections.h"

#include "common/LogMemo.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"

namespace RecordSections {

namespace {

const QString kEmployeeGone = QStringLiteral("该员工已经不存在");
const QString kCertificateGone = QStringLiteral("该证件已经不存在");

QVariant picValue(const QByteArray& bytes)
{
    // An empty picture is stored as null, and the null keeps the byte array type so that it is
    // still bound as binary data.
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

// the first certificate row of that name; 0 when there is none
qint64 certificateId(qint64 eid, const QString& name)
{
    // Min over no rows gives null, which converts to 0. With several rows of one name the lowest
    // ID wins, the same row FindCertificate shows.
    return Db::scalar(QStringLiteral("Select Min(ID) From Certificate Where EID=? And Name=?"), {eid, name})
        .toLongLong();
}

} // namespace

const std::vector<Section>& Sections()
{
    // The numbers skip 5, so they are not positions: 奖罚记录 has number 6 but stands at index 5, and
    // its text is at index 5 in the text lists.
    static const std::vector<Section> s = {
        {0, QStringLiteral("工作简历"), QStringLiteral("txtJob"), QStringLiteral("Job")},
        {1, QStringLiteral("教育简历"), QStringLiteral("txtStudy"), QStringLiteral("Study")},
        {2, QStringLiteral("家庭成员"), QStringLiteral("txtFamily"), QStringLiteral("Family")},
        {3, QStringLiteral("备用联系"), QStringLiteral("txtBaktel"), QStringLiteral("Baktel")},
        {4, QStringLiteral("卡证信息"), QStringLiteral("txtCard"), QStringLiteral("Card")},
        {6, QStringLiteral("奖罚记录"), QStringLiteral("txtAward"), QStringLiteral("Award")},
        {7, QStringLiteral("培训记录"), QStringLiteral("txtCultivate"), QStringLiteral("Cultivate")},
        {8, QStringLiteral("任职记录"), QStringLiteral("txtJobNote"), QStringLiteral("JobNote")},
        {9, QStringLiteral("调薪记录"), QStringLiteral("txtPayNote"), QStringLiteral("PayNote")},
        {10, QStringLiteral("其他备注"), QStringLiteral("txtMemo"), QStringLiteral("Memo")},
    };
    return s;
}

Loaded Load(qint64 eid)
{
    QStringList columns;
    for (const Section& s : Sections())
        columns << s.column;
    // The column names go into the statement as text, which works because they come from the fixed
    // list; the ID is bound. Status is added at the end and kept out of the texts.
    const auto rows = Db::rows(
        QStringLiteral("Select %1,Status From Employee Where ID=?").arg(columns.join(QLatin1Char(','))), {eid});
    if (rows.empty())
        throw DbError(kEmployeeGone);
    Loaded l;
    for (const QString& c : columns)
        l.texts << Db::text(rows.front(), c);
    const QVariant status = rows.front().value(QStringLiteral("Status"));
    // A null status means not departed; only a stored 0 does.
    l.departed = !status.isNull() && Db::integer(rows.front(), QStringLiteral("Status")) == 0;
    return l;
}

QString LogText(const QStringList& texts)
{
    LogPairs pairs;
    const auto& sections = Sections();
    // A list shorter than the sections gives an empty text for the rest instead of failing.
    for (size_t i = 0; i < sections.size(); ++i)
        pairs.append({sections[i].caption, texts.value(int(i))});
    return LogMemo(kLogChange, pairs);
}

void Save(qint64 eid, const QStringList& texts)
{
    QStringList sets;
    QVariantList values;
    const auto& sections = Sections();
    // All ten columns are written on each save, so the caller has to pass the unchanged texts too;
    // a missing entry is read as empty and overwrites what was stored.
    for (size_t i = 0; i < sections.size(); ++i) {
        sets << sections[i].column + QStringLiteral("=?");
        values << Db::notNull(texts.value(int(i)));
    }
    // Has to be appended last, as its placeholder follows the ten of the columns.
    values << eid;
    Db::Transaction tx;
    if (Db::execCount(QStringLiteral("Update Employee Set %1 Where ID=?").arg(sets.join(QLatin1Char(','))), values) == 0)
        throw DbError(kEmployeeGone);
    WriteLog(kModuleName, LogText(texts));
    tx.commit();
}

std::optional<Certificate> FindCertificate(qint64 eid, const QString& name)
{
    const auto rows = Db::rows(QStringLiteral("Select Name,pic From Certificate Where EID=? And Name=? Order By ID"),
                               {eid, name});
    if (rows.empty())
        return std::nullopt;
    return Certificate{Db::text(rows.front(), QStringLiteral("Name")),
                       rows.front().value(QStringLiteral("pic")).toByteArray()};
}

void AddCertificate(qint64 eid, const QString& name, const std::optional<QByteArray>& pic)
{
    Db::Transaction tx;
    // under the employee's lock, which their delete takes: no certificate
    // of an employee deleted meanwhile
    if (Db::LockRows(QStringLiteral("Employee"), QStringLiteral("ID=?"), {eid}) == 0)
        throw DbError(kEmployeeGone);
    // No picture and an empty picture both end up as null here.
    Db::exec(QStringLiteral("Insert Into Certificate (EID,Name,pic) Values (?,?,?)"),
             {eid, name, picValue(pic.value_or(QByteArray()))});
    tx.commit();
}

void ChangeCertificate(qint64 eid, const QString& name, const QString& newName, const std::optional<QByteArray>& pic)
{
    Db::Transaction tx;
    // Looked up before the rename, since the search goes by the old name. The updates then go by
    // ID, so further certificates of the same name are left alone.
    const qint64 id = certificateId(eid, name);
    if (id == 0)
        throw DbError(kCertificateGone);
    if (newName != name)
        Db::exec(QStringLiteral("Update Certificate Set Name=? Where ID=?"), {newName, id});
    // No value leaves the stored picture as it is, while a value with no bytes clears it to null.
    if (pic)
        Db::exec(QStringLiteral("Update Certificate Set pic=? Where ID=?"), {picValue(*pic), id});
    tx.commit();
}

void DeleteCertificates(qint64 eid, const QString& name)
{
    Db::Transaction tx;
    // Removes every certificate of that name, not just the first one that Find and Change work on.
    if (Db::execCount(QStringLiteral("Delete From Certificate Where EID=? And Name=?"), {eid, name}) == 0)
        throw DbError(kCertificateGone);
    tx.commit();
}

} // namespace RecordSections
