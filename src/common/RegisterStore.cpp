#include "RegisterStore.h"

#include "Money.h"
#include "Rights.h"
#include "mdlDbConn.h"
#include "mdlFunction.h"
#include "mdlProcess.h"
#include "mdlVariable.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace Register {

namespace {

QString rightString(const QString& column)
{
    for (const auto& [name, global] : RightStringGlobals())
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return *global;
    return {};
}

GridModel::Kind gridKind(Kind k)
{
    switch (k) {
    case Kind::Number: return GridModel::Kind::Number;
    case Kind::Money: return GridModel::Kind::Money;
    default: return GridModel::Kind::Text;
    }
}

QStringList fieldColumns(const Description& d)
{
    QStringList out;
    for (const EditField& f : d.fields)
        out << f.column;
    return out;
}

// "yyyy-MM-dd hh:mm:ss" by its shape
bool isDateTimeText(const QString& s)
{
    static constexpr char shape[] = "0000-00-00 00:00:00";
    if (s.size() != qsizetype(sizeof shape - 1))
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool digit = shape[i] == '0';
        if (digit ? !s[i].isDigit() : s[i] != QLatin1Char(shape[i]))
            return false;
    }
    return true;
}

QString logPair(const QString& label, const QString& text)
{
    return QLatin1Char(' ') + RemoveSpaces(label) + QLatin1Char(':') + text;
}

} // namespace

int AccessLevel(const Description& d)
{
    if (d.readRights.isEmpty() && d.writeRights.isEmpty())
        return 2;
    return ::AccessLevel(rightString(d.readRights), d.readCode, rightString(d.writeRights), d.writeCode);
}

QStringList GroupValues(const Description& d, const Grouping& g)
{
    if (g.values)
        return g.values();
    const QString value = QStringLiteral("COALESCE(%1, '')").arg(g.column);
    QString sql = QStringLiteral("SELECT %1 AS G FROM %2 GROUP BY %1").arg(value, d.table);
    switch (g.order) {
    case Grouping::Order::Value: sql += QStringLiteral(" ORDER BY ") + value; break;
    case Grouping::Order::Bytes:
        // SQLite compares texts byte by byte already
        sql += QStringLiteral(" ORDER BY ") + value + (Db::isServer() ? QStringLiteral(" COLLATE \"C\"") : QString());
        break;
    case Grouping::Order::Stored: break;
    }
    QStringList out;
    Db::forEachRow(sql, {}, [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

SqlCondition GroupCondition(const Grouping& g, const std::optional<QString>& value)
{
    if (!value)
        return {};
    if (g.condition)
        return g.condition(*value);
    if (value->isEmpty())
        return SqlCondition(QStringLiteral("%1 = '' OR %1 IS NULL").arg(g.column));
    return SqlCondition::equals(g.column, *value);
}

std::optional<SqlCondition> QueryCondition(const QueryField& f, const QString& typed)
{
    if (typed.isEmpty())
        return SqlCondition();
    if (f.kind == Kind::Text)
        return SqlCondition::contains(f.column, typed, SqlCondition::Wildcards::Kept);
    if (f.kind == Kind::Date) {
        const QDate day = ParseDate(typed);
        if (!day.isValid())
            return std::nullopt;
        return SqlCondition::dateRange(f.column, day, day);
    }
    const std::optional<QVariant> v = StoredValue(f.kind, typed);
    if (!v)
        return std::nullopt;
    return SqlCondition::equals(f.column, *v);
}

QString StoredValuesSql(const Description& d, const QString& column)
{
    return QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(column, d.table);
}

QList<GridModel::Column> GridColumns(const Description& d)
{
    QList<GridModel::Column> out;
    for (const Column& c : d.columns)
        out.append({c.caption, c.widthTwips, gridKind(c.kind)});
    return out;
}

Statement GridStatement(const Description& d, const SqlCondition& condition)
{
    QStringList columns;
    for (const Column& c : d.columns)
        columns << c.column;
    columns << d.key;
    Statement s;
    s.sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), d.table);
    condition.appendTo(s.sql, s.params);
    if (!d.orderBy.isEmpty())
        s.sql += QStringLiteral(" ORDER BY ") + d.orderBy.join(QStringLiteral(", "));
    return s;
}

void LoadGrid(const Description& d, const SqlCondition& condition, GridModel& model)
{
    const Statement s = GridStatement(d, condition);
    const int n = int(d.columns.size());
    QList<int> totalled;
    for (int i = 0; i < n; ++i)
        if (d.moneyTotals.contains(d.columns[i].column, Qt::CaseInsensitive))
            totalled << i;
    std::vector<Money> sums(static_cast<size_t>(n));
    QList<GridModel::Row> rows;
    Db::forEachRow(s.sql, s.params, [&](const QSqlQuery& q) {
        GridModel::Row row;
        row.cells.reserve(n);
        for (int i = 0; i < n; ++i)
            row.cells << ShowValue(d.columns[i].kind, q.value(i));
        for (int i : totalled)
            sums[size_t(i)] += Money::fromVariant(q.value(i));
        row.id = q.value(n).toString();
        rows.append(std::move(row));
    });
    std::optional<QStringList> totals;
    if (!totalled.isEmpty()) {
        QStringList t;
        for (int i = 0; i < n; ++i)
            t << (totalled.contains(i) ? sums[size_t(i)].toString() : QString());
        totals = t;
    }
    model.load(std::move(rows), std::move(totals));
}

QString ShowValue(Kind kind, const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (kind) {
    case Kind::Date: {
        const QDate day = Db::toDate(stored);
        return day.isValid() ? DateText(day) : stored.toString();
    }
    case Kind::DateTime: {
        // the text form that SQLite keeps is the form shown
        if (stored.metaType().id() == QMetaType::QString && isDateTimeText(stored.toString()))
            return stored.toString();
        const QDateTime time = Db::toDateTime(stored);
        return time.isValid() ? DateTimeText(time) : stored.toString();
    }
    case Kind::Money: return Money::fromVariant(stored).toString();
    default: return stored.toString();
    }
}

std::optional<QVariant> StoredValue(Kind kind, const QString& typed)
{
    if (kind == Kind::Text)
        return QVariant(Db::notNull(typed));
    if (typed.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    switch (kind) {
    case Kind::Date: {
        const QDate day = ParseDate(typed.trimmed());
        if (!day.isValid())
            return std::nullopt;
        return Db::dateValue(day);
    }
    case Kind::DateTime: {
        const QDateTime time = ParseDateTime(typed);
        if (!time.isValid())
            return std::nullopt;
        return Db::dateTimeValue(time);
    }
    case Kind::Money: {
        const std::optional<Money> m = Money::parse(typed);
        if (!m)
            return std::nullopt;
        return QVariant(m->toDecimalText());
    }
    default: {
        if (!IsNumeric(typed))
            return std::nullopt;
        bool whole = false;
        const qint64 n = typed.trimmed().toLongLong(&whole);
        return whole ? QVariant(n) : QVariant(Val(typed));
    }
    }
}

std::optional<QStringList> LoadRecord(const Description& d, qint64 id)
{
    const auto found = Db::rows(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(fieldColumns(d).join(QStringLiteral(", ")), d.table, d.key),
        {id});
    if (found.empty())
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < d.fields.size(); ++i)
        out << ShowValue(d.fields[i].kind, found.front().value(i));
    return out;
}

std::optional<InputProblem> CheckInput(const Description& d, const QStringList& values)
{
    for (int i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].requiredMessage.isEmpty() && RemoveSpaces(values.value(i)).isEmpty())
            return InputProblem{i, true, d.fields[i].requiredMessage};
    for (int i = 0; i < d.fields.size(); ++i)
        if (!StoredValue(d.fields[i].kind, values.value(i)))
            return InputProblem{i, false, RemoveSpaces(d.fields[i].label) + QLatin1Char(':') + values.value(i)};
    return std::nullopt;
}

QString EditLogText(const Description& d, bool adding, const QStringList& values)
{
    QString memo = adding ? QStringLiteral("【增加】") : QStringLiteral("【修改】");
    for (int i = 0; i < d.fields.size(); ++i)
        memo += logPair(d.fields[i].label, values.value(i));
    return memo;
}

QString DeleteLogText(const Description& d, const QStringList& cells, const QString& key)
{
    QString memo = QStringLiteral("【删除】");
    for (int i = 0; i < d.columns.size(); ++i) {
        const Column& c = d.columns[i];
        memo += logPair(c.logLabel.isEmpty() ? c.caption : c.logLabel, cells.value(i));
    }
    return d.deleteLogKey ? memo + logPair(QString(), key) : memo;
}

WriteResult SaveRecord(const Description& d, bool adding, qint64 id, const QStringList& values, qint64* savedId)
{
    QVariantList params;
    for (int i = 0; i < d.fields.size(); ++i) {
        const std::optional<QVariant> v = StoredValue(d.fields[i].kind, values.value(i));
        if (!v)
            throw DbError(RemoveSpaces(d.fields[i].label) + QLatin1Char(':') + values.value(i));
        params << *v;
    }
    QStringList columns = fieldColumns(d);
    if (!d.yearMonthFrom.isEmpty()) {
        const int from = int(columns.indexOf(d.yearMonthFrom));
        columns << QStringLiteral("YearMonth");
        params << YearMonthText(ParseDateTime(values.value(from)).date());
    }
    Db::Transaction tx;
    if (adding) {
        const bool counted = d.keyOrigin == KeyOrigin::LastID;
        if (counted) {
            id = Db::NextLastID(d.lastIdCounter);
            columns.prepend(d.key);
            params.prepend(id);
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(d.table, columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (counted)
            Db::exec(sql, params);
        else
            id = Db::insertReturningId(sql, params);
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        params << id;
        if (Db::execCount(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(d.table, sets.join(QStringLiteral(", ")), d.key),
                          params) == 0)
            return WriteResult::Missing;
    }
    WriteLog(d.logModule, EditLogText(d, adding, values));
    tx.commit();
    if (savedId)
        *savedId = id;
    return WriteResult::Done;
}

WriteResult DeleteRecord(const Description& d, qint64 id, const QString& logMemo)
{
    Db::Transaction tx;
    if (Db::execCount(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id}) == 0)
        return WriteResult::Missing;
    WriteLog(d.logModule, logMemo);
    tx.commit();
    return WriteResult::Done;
}

} // namespace Register
