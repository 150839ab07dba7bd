/*
 * Carries an employee's master data between the texts of the page and the Employee row. One column
 * table drives the work: loading, checking, the bound values, the SQL column lists and the log
 * memo walk it in the same order, so names and values line up by position. The check and the two
 * writers share one conversion, so a text that passes CheckEmployeeTexts also binds later. The
 * seniority part works apart from these texts: it reads the stored start dates, groups the rows by
 * result and updates them in batches.
 */
#include "EmployeeRecord.h"

#include "AssetRules.h"
#include "EditorCounters.h"

#include "common/Money.h"
#include "common/TypedAmount.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QMap>
#include <stdexcept>

namespace {

QVariant nullValue() { return QVariant(QMetaType::fromType<QString>()); }

// a typed number without a fraction that a 64-bit integer holds
std::optional<qint64> wholeNumber(const QString& text)
{
    // Without a plain number ok stays false and the result is nullopt. toLongLong also refuses a
    // decimal point and anything above 9223372036854775807, so nothing is rounded or cut to fit.
    const std::optional<QString> plain = NumericText(text);
    bool ok = false;
    const qint64 n = plain ? plain->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// the value bound for a box's text; nullopt when the column cannot take it
std::optional<QVariant> boundValue(const QString& text, EmployeeKind kind)
{
    // Text leaves before the blank test, so an empty text box goes through Db::notNull, while an
    // empty date, money or integer box becomes Null.
    if (kind == EmployeeKind::Text)
        return QVariant(Db::notNull(text));
    if (text.trimmed().isEmpty())
        return nullValue();
    switch (kind) {
    case EmployeeKind::Date: {
        const QDate d = ParseDate(text);
        if (!d.isValid())
            return std::nullopt;
        return Db::dateValue(d);
    }
    case EmployeeKind::Money: {
        const auto m = StoredMoney(text);
        if (!m)
            return std::nullopt;
        // Bound as decimal text, not as a double, so the amount picks up no binary rounding on its
        // way to the database.
        return QVariant(m->toDecimalText());
    }
    case EmployeeKind::Integer: {
        const auto n = wholeNumber(text);
        if (!n)
            return std::nullopt;
        return QVariant(*n);
    }
    case EmployeeKind::Text:
        break;
    }
    return std::nullopt;
}

// why a box's text cannot be bound: an amount beyond what the program writes
// (its caption and "超出范围"), else any other text the column cannot take
// (its caption, ":" and the text)
QString faultOf(const EmployeeColumn& c, const QString& text)
{
    if (c.kind == EmployeeKind::Money && BeyondStored(text))
        return BeyondText(RemoveSpaces(c.caption));
    // The captions are padded for the page, so the blanks go first: "abc" in the Birthday box
    // gives "生日:abc".
    return RemoveSpaces(c.caption) + QLatin1Char(':') + text;
}

// One value per column, in table order. A column missing from texts counts as an empty box, and
// the first text that cannot be bound throws before the callers have sent any SQL.
QVariantList boundValues(const EmployeeTexts& texts)
{
    QVariantList values;
    for (const EmployeeColumn& c : EmployeeColumns()) {
        const auto v = boundValue(texts.value(c.column), c.kind);
        if (!v)
            throw DbError(faultOf(c, texts.value(c.column)));
        values << *v;
    }
    return values;
}

// Must keep the order of boundValues, since the placeholders are matched by position only.
QStringList columnNames()
{
    QStringList names;
    for (const EmployeeColumn& c : EmployeeColumns())
        names << c.column;
    return names;
}

} // namespace

// Built on the first call and kept until the program ends, so references into it stay valid. A new
// entry joins loading, checking, Insert, Update and memo at once, so its column must exist in
// Employee. The names are put into the SQL unquoted and have to be plain identifiers.
const QList<EmployeeColumn>& EmployeeColumns()
{
    static const QList<EmployeeColumn> columns = [] {
        using K = EmployeeKind;
        static const struct {
            const char* column;
            const char* caption;
            const char* label;
            const char* control;
            K kind;
        } table[] = {
            {"Name", "姓    名", "Label200", "txtName", K::Text},
            {"GID", "工    号", "Label201", "txtGid", K::Text},
            {"Sex", "性    别", "Label202", "cmbSex", K::Text},
            {"Birthday", "生    日", "Label203", "txtBirthday", K::Date},
            {"Number", "身 份 证", "Label204", "txtRnumber", K::Text},
            {"Marriage", "婚    否", "Label205", "cmbMarriage", K::Text},
            {"Folk", "民    族", "Label206", "cmbFolk", K::Text},
            {"Native", "籍    贯", "Label207", "txtNative", K::Text},
            {"Tel", "电    话", "Label208", "txtTel", K::Text},
            {"Email", "电子邮件", "Label209", "txtEmail", K::Text},
            {"Handset", "手    机", "Label210", "txtHandset", K::Text},
            {"Branch", "部    门", "Label211", "txtBid", K::Integer},
            {"School", "毕业院校", "Label212", "txtSchool", K::Text},
            {"Speciality", "专    业", "Label213", "txtSpeciality", K::Text},
            {"Kultur", "文化程度", "Label214", "cmbKultur", K::Text},
            {"Duty", "职    务", "Label215", "cmbDuty", K::Text},
            {"Excellence", "社 保 号", "Label216", "txtExcellence", K::Text},
            {"Excellence1", "社保缴费基数", "Label9", "txtExcellence1", K::Money},
            {"Bank", "工资帐号", "Label228", "txtBank", K::Text},
            {"Bank1", "银    行", "Label12", "cmbBank1", K::Text},
            {"Duty1", "职业级别", "Label13", "cmbDuty1", K::Text},
            {"Fund", "公 积 金", "Label229", "txtFund", K::Text},
            {"Fund1", "公积金缴费基数", "Label8", "txtFund1", K::Money},
            {"Worktype", "职业状态", "Label217", "cmbWorktype", K::Text},
            {"PactStartDate", "合同开始日期", "Label11", "txtPactStartDate", K::Date},
            {"PactEndDate", "合同结束日期", "Label10", "txtPactEndDate", K::Date},
            {"Jobtime", "毕业时间", "Label218", "txtJobtime", K::Date},
            {"Workyear", "本公司工龄", "Label219", "txtWorkyear", K::Integer},
            {"TempWorktime", "试用时间", "Label220", "txtTempWorktime", K::Date},
            {"TempPay", "试用工资", "Label221", "txtTempPay", K::Money},
            {"Worktime", "转正时间", "Label222", "txtWorktime", K::Date},
            {"Pay", "转正工资", "Label223", "txtPay", K::Money},
            {"Address", "联系地址", "Label224", "txtAddress", K::Text},
        };
        QList<EmployeeColumn> list;
        for (const auto& r : table)
            list.append({QString::fromLatin1(r.column), QString::fromUtf8(r.caption), QString::fromLatin1(r.label),
                         QString::fromLatin1(r.control), r.kind});
        return list;
    }();
    return columns;
}

// An unknown name is a programming error, so it throws std::invalid_argument, which a handler for
// DbError does not catch.
const EmployeeColumn& EmployeeColumnOf(const QString& column)
{
    for (const EmployeeColumn& c : EmployeeColumns())
        if (c.column == column)
            return c;
    throw std::invalid_argument("no such employee column");
}

std::optional<EmployeeFault> CheckEmployeeTexts(const EmployeeTexts& texts)
{
    for (const EmployeeColumn& c : EmployeeColumns()) {
        const QString text = texts.value(c.column);
        if (!boundValue(text, c.kind))
            return EmployeeFault{c.column, faultOf(c, text)};
    }
    return std::nullopt;
}

QString EmployeeValueText(const QVariant& v, EmployeeKind kind)
{
    // Null has to leave before the conversions: toLongLong would turn it into 0, and an empty box
    // would then show a figure nobody entered.
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return {};
    switch (kind) {
    case EmployeeKind::Date:
        return DateCellText(v);
    case EmployeeKind::Money:
        return MoneyText(Money::fromVariant(v));
    case EmployeeKind::Integer:
        return QString::number(v.toLongLong());
    case EmployeeKind::Text:
        break;
    }
    return v.toString();
}

std::optional<EmployeeRecord> LoadEmployee(qint64 id)
{
    const auto rows = Db::rows(QStringLiteral("Select * From Employee Where ID=?"), {id});
    if (rows.empty())
        return std::nullopt;
    const QSqlRecord& r = rows.front();
    EmployeeRecord e;
    for (const EmployeeColumn& c : EmployeeColumns())
        e.texts.insert(c.column, EmployeeValueText(Db::field(r, c.column), c.kind));
    // Status and the departure fields are outside the column table, so they are read here one by
    // one and ChangeEmployee never writes them.
    e.status = Db::integer(r, QStringLiteral("Status"));
    e.dimissionDate = EmployeeValueText(Db::field(r, QStringLiteral("DimissionDate")), EmployeeKind::Date);
    e.dimissionType = Db::text(r, QStringLiteral("DimissionType"));
    e.dimissionWhys = Db::text(r, QStringLiteral("DimissionWhys"));
    e.pic = Db::field(r, QStringLiteral("Pic")).toByteArray();
    return e;
}

qint64 AddEmployee(const EmployeeTexts& texts, const std::optional<QByteArray>& picture)
{
    // Converted before the key is drawn, so a text that cannot be bound throws without touching
    // the counter.
    QVariantList values = boundValues(texts);
    const qint64 id = ReadLastID(QStringLiteral("Employee"));
    QStringList columns = columnNames();
    columns << QStringLiteral("ID") << QStringLiteral("Status") << QStringLiteral("Job") << QStringLiteral("Study")
            << QStringLiteral("Family") << QStringLiteral("Baktel") << QStringLiteral("Card") << QStringLiteral("Award")
            << QStringLiteral("Cultivate") << QStringLiteral("JobNote") << QStringLiteral("PayNote");
    // Same order as the eleven names appended just above; a name added there needs its value at
    // the same place here.
    values << id << 1 << Db::notNull(ManJob) << Db::notNull(ManStudy) << Db::notNull(ManFamily)
           << Db::notNull(ManBaktel) << Db::notNull(ManCard) << Db::notNull(ManAward) << Db::notNull(ManCultivate)
           << Db::notNull(ManJobNote) << Db::notNull(ManPayNote);
    // Without a picture Pic is not named at all. A picture that is present but empty is still
    // written.
    if (picture) {
        columns << QStringLiteral("Pic");
        values << *picture;
    }
    // One mark per column: 33 + 11 = 44, or 45 with a picture.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    Db::exec(QStringLiteral("Insert Into Employee (%1) Values (%2)").arg(columns.join(QLatin1Char(',')),
                                                                         marks.join(QLatin1Char(','))),
             values);
    return id;
}

void ChangeEmployee(qint64 id, const EmployeeTexts& texts, const std::optional<QByteArray>& picture)
{
    QVariantList values = boundValues(texts);
    QStringList sets;
    for (const QString& c : columnNames())
        sets << c + QStringLiteral("=?");
    // Leaving Pic out keeps the stored picture when none is given.
    if (picture) {
        sets << QStringLiteral("Pic=?");
        values << *picture;
    }
    // The key goes last because the mark in the Where clause follows those of the Set list.
    values << id;
    // An Update that matches no row is no SQL error, so the row count is what reveals that the
    // employee is gone.
    if (Db::execCount(QStringLiteral("Update Employee Set %1 Where ID=?").arg(sets.join(QLatin1Char(','))), values) == 0)
        throw DbError(QStringLiteral("该员工已经不存在"));
}

// The Branch text is a key, so the memo takes the name passed in instead. Empty boxes get a pair
// too.
LogPairs EmployeeLogPairs(const EmployeeTexts& texts, const QString& branchName)
{
    LogPairs pairs;
    for (const EmployeeColumn& c : EmployeeColumns())
        pairs.append({c.caption, c.column == QLatin1String("Branch") ? branchName : texts.value(c.column)});
    return pairs;
}

std::optional<qint64> WorkyearOf(const QString& tempWorktime, int currentYear)
{
    const QDate d = ParseDate(tempWorktime);
    if (!d.isValid())
        return std::nullopt;
    // Only the years count: for 2024, both 2020-01-01 and 2020-12-31 give 4. A start in a later
    // year gives a negative number.
    return qint64(currentYear) - d.year();
}

// Only reads and builds; nothing is written until the caller runs the statements. For 2024, starts
// on 2020-03-01 and 2020-11-30 both fall under key 4 and share a statement.
QList<Register::Statement> WorkyearStatements(int currentYear)
{
    // the rows grouped by their new seniority: one statement per group
    QMap<qint64, QVariantList> byYears;
    Db::forEachRow(QStringLiteral("Select ID, TempWorktime From Employee"), {}, [&](const QSqlQuery& q) {
        const QVariant start = q.value(1);
        // A row without a start date enters no group, so no statement touches its Workyear.
        if (start.isNull())
            return;
        const QDate d = Db::toDate(start);
        if (d.isValid())
            byYears[qint64(currentYear) - d.year()] << q.value(0).toLongLong();
    });
    // Databases limit the bound values of one statement; this keeps each at 501 or fewer. A group
    // of 1200 rows becomes three statements with 500, 500 and 200 keys.
    constexpr qsizetype kChunk = 500;
    QList<Register::Statement> out;
    for (auto it = byYears.cbegin(); it != byYears.cend(); ++it) {
        const QVariantList& ids = it.value();
        for (qsizetype from = 0; from < ids.size(); from += kChunk) {
            const QVariantList chunk = ids.mid(from, kChunk);
            QStringList marks;
            for (qsizetype i = 0; i < chunk.size(); ++i)
                marks << QStringLiteral("?");
            // The years come first, for the mark after Workyear=, and the keys of the chunk are
            // appended behind them.
            Register::Statement s{
                QStringLiteral("Update Employee Set Workyear=? Where ID In (%1)").arg(marks.join(QLatin1Char(','))),
                {it.key()}};
            s.params += chunk;
            out << std::move(s);
        }
    }
    return out;
}

// The statements run one after another, so when one throws the earlier ones have already run; the
// caller's transaction is what can undo them.
qint64 UpdateWorkyears(int currentYear)
{
    qint64 written = 0;
    for (const Register::Statement& s : WorkyearStatements(currentYear))
        written += Db::execCount(s.sql, s.params);
    return written;
}

// A missing department and one whose name is Null both give "", so the result cannot tell them
// apart.
QString DepartmentName(qint64 id)
{
    return NullToEmpty(Db::scalar(QStringLiteral("Select Name From Branch Where ID=?"), {id})).toString();
}
