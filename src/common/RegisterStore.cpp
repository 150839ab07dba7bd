#include "RegisterStore.h"

#include "LogMemo.h"
#include "Money.h"
#include "Rights.h"
#include "TypedAmount.h"
#include "mdlDbConn.h"
#include "mdlFunction.h"
#include "mdlProcess.h"
#include "mdlVariable.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace Register {

namespace {

// the field a description names for itself: a misspelt name is its fault
int namedField(const Description& d, const QString& name)
{
    const int i = FieldIndex(d, name);
    Q_ASSERT_X(i >= 0, "Register", qPrintable(d.table + QStringLiteral(" names no field ") + name));
    return i;
}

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
        if (!f.isComputed())
            out << f.column;
    return out;
}

// a text of the shape, where '0' stands for an ASCII digit
bool hasShape(const QString& s, QLatin1String shape)
{
    if (s.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool digit = shape[i] == QLatin1Char('0');
        if (digit ? (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) : s[i] != shape[i])
            return false;
    }
    return true;
}

// "yyyy-MM-dd hh:mm:ss" by its shape
bool isDateTimeText(const QString& s) { return hasShape(s, QLatin1String("0000-00-00 00:00:00")); }
// "yyyy-MM-dd" by its shape
bool isDateText(const QString& s) { return hasShape(s, QLatin1String("0000-00-00")); }

// the day of a date or a date-time text; invalid when none
QDate dayOf(const QString& typed)
{
    const QDate day = ParseDateTime(typed).date();
    return day.isValid() ? day : ParseDate(typed.trimmed());
}

// the day on which a time of day without one is stored: the zero day of the
// dates of the older programs, whose time pickers kept a time alone there
const QDate kNoDay(1899, 12, 30);

// the text a field is stored from: a time of day on the day of its date
// field (a day left empty keeps the time alone)
QString storedText(const Description& d, int field, const QStringList& values)
{
    const EditField::Time* t = d.fields[field].as<EditField::Time>();
    const QString& typed = values.value(field);
    if (!t || t->dayFrom.isEmpty())
        return typed;
    const QDate day = dayOf(values.value(FieldIndex(d, t->dayFrom)));
    const QTime time = TimeOfDay(typed);
    return day.isValid() && time.isValid() ? DateTimeText(QDateTime(day, time)) : typed;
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
    // one group per text form; the group "" holds Null (and the empty text)
    const QString value = QStringLiteral("COALESCE(%1, '')").arg(Db::asText(g.column));
    QString sql = QStringLiteral("SELECT %1 AS G FROM %2 GROUP BY %1").arg(value, d.table);
    switch (g.order) {
    case Grouping::Order::Value:
        // numbers and dates by value, the group without one first
        sql += g.columnKind == Kind::Text
                   ? QStringLiteral(" ORDER BY ") + value
                   : QStringLiteral(" ORDER BY MIN(%1) IS NOT NULL, MIN(%1)").arg(g.column);
        break;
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
    const bool text = g.columnKind == Kind::Text;
    if (value->isEmpty())
        return SqlCondition((text ? QStringLiteral("%1 = '' OR %1 IS NULL") : QStringLiteral("%1 IS NULL")).arg(g.column));
    if (text)
        return SqlCondition::equals(g.column, *value);
    // a number or a date equals the group's text form (the name checked as
    // a plain comparison checks it)
    SqlCondition::equals(g.column, *value);
    return SqlCondition(Db::asText(g.column) + QStringLiteral(" = ?"), {*value});
}

std::optional<SqlCondition> QueryCondition(const QueryField& f, const QString& typed)
{
    if (typed.isEmpty())
        return SqlCondition();
    if (f.textForm)
        return SqlCondition::contains(f.column, typed);
    if (f.kind == Kind::Text)
        return SqlCondition::contains(f.column, typed,
                                      f.literal ? SqlCondition::Wildcards::Literal : SqlCondition::Wildcards::Kept);
    if (f.kind == Kind::Date) {
        const QDate day = ParseDate(typed);
        if (!day.isValid())
            return std::nullopt;
        if (f.dateText)
            // the form the calendar writes, and the form older sets hold
            return SqlCondition::in(f.column, {day.toString(QStringLiteral("yyyy-MM-dd")),
                                               day.toString(QStringLiteral("yyyy/M/d"))});
        return SqlCondition::dateRange(f.column, day, day);
    }
    const std::optional<QVariant> v = StoredValue(f.kind, typed);
    if (!v)
        return std::nullopt;
    return SqlCondition::equals(f.column, *v);
}

std::optional<ValuesStatement> ValuesOf(const Description& d, Values source, const QString& column)
{
    switch (source) {
    case Values::Stored: return ValuesStatement{QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(column, d.table), column};
    case Values::Sorted:
        return ValuesStatement{QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, d.table), column};
    case Values::Departments:
        return ValuesStatement{QStringLiteral("SELECT Name FROM Branch ORDER BY ID"), QStringLiteral("Name")};
    case Values::Keys:
        return ValuesStatement{
            QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(d.keyList.column, d.keyList.table), d.keyList.column};
    case Values::None:
    case Values::Now: break;
    }
    return std::nullopt;
}

namespace {
QList<GridTotals::Column> totalColumns(const Description& d);
} // namespace

QList<GridModel::Column> GridColumns(const Description& d)
{
    QList<GridModel::Column> out;
    for (const Column& c : d.columns)
        out.append({c.caption, c.widthTwips, gridKind(c.kind)});
    // a column that the 合计 row adds holds figures, even one stored as
    // typed text (a distance): a copy of the grid writes them as numbers
    for (const GridTotals::Column& t : totalColumns(d))
        if (out[t.index].kind == GridModel::Kind::Text)
            out[t.index].kind = t.kind == GridTotals::Money ? GridModel::Kind::Money : GridModel::Kind::Number;
    return out;
}

namespace {
// what the statement selects for a grid column: the table column, or the
// product of its factors
QString selected(const Column& c) { return c.product.isEmpty() ? c.column : c.product.sql(); }

// the grid statement's rows in no particular order
Statement gridRows(const Description& d, const SqlCondition& condition)
{
    QStringList columns;
    for (const Column& c : d.columns)
        columns << selected(c);
    columns << d.key;
    Statement s;
    s.sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), d.table);
    condition.appendTo(s.sql, s.params);
    return s;
}
} // namespace

Statement GridStatement(const Description& d, const SqlCondition& condition)
{
    Statement s = gridRows(d, condition);
    if (!d.orderBy.isEmpty())
        s.sql += QStringLiteral(" ORDER BY ") + d.orderBy.join(QStringLiteral(", "));
    return s;
}

namespace {
QList<GridTotals::Column> totalColumns(const Description& d)
{
    QList<GridTotals::Column> columns;
    for (const Description::Total& t : d.totals)
        for (int i = 0; i < d.columns.size(); ++i)
            if (d.columns[i].column.compare(t.column, Qt::CaseInsensitive) == 0)
                columns.append({i, t.kind});
    return columns;
}

// the cells of a grid row as shown, from the first columns of a query row
QStringList shownCells(const QList<Kind>& kinds, const QSqlQuery& q)
{
    QStringList cells;
    cells.reserve(kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        cells << ShowValue(kinds[i], q.value(i));
    return cells;
}
} // namespace

void LoadGrid(const Description& d, const SqlCondition& condition, GridModel& model)
{
    const Statement s = GridStatement(d, condition);
    const int n = int(d.columns.size());
    GridTotals sums(totalColumns(d), n);
    QList<GridModel::Row> rows;
    Db::forEachRow(s.sql, s.params, [&](const QSqlQuery& q) {
        GridModel::Row row;
        row.cells.reserve(n);
        for (int i = 0; i < n; ++i)
            row.cells << ShowValue(d.columns[i].kind, q.value(i));
        sums.add(row.cells, [&q](int i) { return !q.value(i).isNull(); });
        row.id = q.value(n).toString();
        rows.append(std::move(row));
    });
    model.load(std::move(rows), sums.isEmpty() ? std::nullopt : std::optional<QStringList>(sums.texts()));
}

void LoadGridPaged(const Description& d, const SqlCondition& condition, GridModel& model)
{
    const int n = int(d.columns.size());
    QList<Kind> kinds;
    QStringList columns;
    for (const Column& c : d.columns) {
        kinds << c.kind;
        columns << selected(c);
    }
    // the keys in the grid's order, the totalled columns beside them
    const QList<GridTotals::Column> totalled = totalColumns(d);
    QStringList keyColumns = {d.key};
    for (const GridTotals::Column& t : totalled)
        keyColumns << selected(d.columns[t.index]);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(keyColumns.join(QStringLiteral(", ")), d.table);
    QVariantList params;
    condition.appendTo(sql, params);
    if (!d.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + d.orderBy.join(QStringLiteral(", "));
    // the 合计 row follows the rows: each row's totalled cells are kept
    // beside its key, and an amount stored beyond what one holds (shown
    // empty) is marked
    GridModel::RowSource source;
    source.totalled = totalled;
    Db::forEachRow(sql, params, [&](const QSqlQuery& q) {
        source.keys.push_back(q.value(0).toLongLong());
        if (totalled.isEmpty())
            return;
        quint32 beyond = 0;
        for (int i = 0; i < totalled.size(); ++i) {
            source.summed << ShowValue(kinds[totalled[i].index], q.value(i + 1));
            if (source.summed.back().isEmpty() && !q.value(i + 1).isNull())
                beyond |= 1u << i;
        }
        if (beyond && source.beyond.empty())
            source.beyond.resize(source.keys.size() - 1);
        if (!source.beyond.empty())
            source.beyond.push_back(beyond);
    });

    // a page's rows by their keys; every row by the grid's statement
    const QString select = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IN (")
                               .arg(columns.join(QStringLiteral(", ")), d.key, d.table);
    source.read = [select, kinds, n](const std::vector<qint64>& keys) {
        QHash<qint64, QStringList> out;
        if (keys.empty())
            return out;
        QVariantList values;
        values.reserve(qsizetype(keys.size()));
        for (const qint64 k : keys)
            values << k;
        const QString sql = select + QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        out.reserve(values.size());
        Db::forEachRow(sql, values, [&](const QSqlQuery& q) { out.insert(q.value(n).toLongLong(), shownCells(kinds, q)); });
        return out;
    };
    // every row by key: unsorted, so that the first comes without waiting
    // for a sort of them all
    const Statement all = gridRows(d, condition);
    source.readAll = [all, kinds, n](const std::function<bool()>& rowRead) {
        QHash<qint64, QStringList> out;
        Db::forEachRow(all.sql, all.params, [&](const QSqlQuery& q) {
            out.insert(q.value(n).toLongLong(), shownCells(kinds, q));
            return rowRead();
        });
        return out;
    };
    // a page wanted while another window reads rows from DataLink waits for it
    source.wait = Db::waitForRows;
    model.loadPaged(std::move(source));
}

QString ShowValue(Kind kind, const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (kind) {
    case Kind::Date: {
        // the text SQLite keeps, "yyyy-MM-dd", is the shown form already
        if (stored.metaType().id() == QMetaType::QString && isDateText(stored.toString()))
            return stored.toString();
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
    case Kind::Time: {
        // the time of day alone, whatever day it is stored on
        const QTime time = stored.metaType().id() == QMetaType::QString ? TimeOfDay(stored.toString())
                                                                         : Db::toDateTime(stored).time();
        return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : stored.toString();
    }
    case Kind::Money: return MoneyText(Money::fromVariant(stored));
    default:
        // a number kept as a double in plain figures, as it was typed:
        // 1000000, not "1e+06"
        if (stored.metaType().id() == QMetaType::Double)
            return QString::number(stored.toDouble(), 'f', QLocale::FloatingPointShortest);
        return stored.toString();
    }
}

QTime TimeOfDay(const QString& text)
{
    const QString t = text.trimmed();
    const QDateTime onDay = ParseDateTime(t);
    if (onDay.isValid())
        return onDay.time();
    for (const QLatin1String form : {QLatin1String("h:mm:ss"), QLatin1String("h:mm")}) {
        const QTime time = QTime::fromString(t, form);
        if (time.isValid())
            return time;
    }
    return {};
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
    case Kind::Time: {
        // a time on its day, or a time alone on the day that stands for none
        const QDateTime onDay = ParseDateTime(typed);
        if (onDay.isValid())
            return Db::dateTimeValue(onDay);
        const QTime time = TimeOfDay(typed);
        if (!time.isValid())
            return std::nullopt;
        return Db::dateTimeValue(QDateTime(kNoDay, time));
    }
    case Kind::Money: {
        const std::optional<Money> m = NumericMoney(typed);
        if (!m)
            return std::nullopt;
        return QVariant(m->toDecimalText());
    }
    default: {
        // a whole number as a 64-bit integer, a fraction as a double; beyond
        // the 64-bit range a number fits no number column
        const std::optional<QString> plain = NumericText(typed);
        if (!plain)
            return std::nullopt;
        bool whole = false;
        const qint64 n = plain->toLongLong(&whole);
        if (whole)
            return QVariant(n);
        const std::optional<double> d = NumericValue(typed);
        constexpr double limit = 9223372036854775808.0;   // 2^63
        if (plain->contains(QLatin1Char('.')) && d && std::abs(*d) < limit)
            return QVariant(*d);
        return std::nullopt;
    }
    }
}

namespace {

// the product a field shows or proposes; empty for a field without one
const Product& productOf(const EditField& f)
{
    static const Product none;
    if (const EditField::Amount* shown = f.as<EditField::Amount>())
        return shown->of;
    if (const EditField::Number* proposing = f.as<EditField::Number>())
        return proposing->proposed;
    return none;
}

// the product of the field's factors as they are typed
TypedProduct typedProduct(const Description& d, const Product& p, const QStringList& values)
{
    QStringList factors;
    for (const QString& column : p.columns())
        factors << values.value(FieldIndex(d, column));
    return MultiplyTyped(factors);
}

// an amount the field stores beyond what the program writes
bool beyondStored(const EditField& f, const QString& typed) { return f.kind == Kind::Money && BeyondStored(typed); }

// the first amount box whose product is beyond what the program writes,
// with its refusal: the field's caption and "超出范围". A proposed box is not
// one: what it stores is its own text, held to the bound as typed.
std::optional<InputProblem> productBeyond(const Description& d, const QStringList& values)
{
    for (int i = 0; i < d.fields.size(); ++i) {
        if (!d.fields[i].isComputed())
            continue;
        const Product& p = productOf(d.fields[i]);
        if (!p.isEmpty() && !typedProduct(d, p, values).amount)
            // told at the factor the clerk types last, the amount box being read-only
            return InputProblem{FieldIndex(d, p.by), InputProblem::Told::Plain, BeyondText(RemoveSpaces(d.fields[i].label))};
    }
    return std::nullopt;
}

} // namespace

std::optional<QStringList> LoadRecord(const Description& d, qint64 id)
{
    const auto found = Db::rows(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(fieldColumns(d).join(QStringLiteral(", ")), d.table, d.key),
        {id});
    if (found.empty())
        return std::nullopt;
    QStringList out;
    int stored = 0;
    for (int i = 0; i < d.fields.size(); ++i)
        out << (d.fields[i].isComputed() ? QString() : ShowValue(d.fields[i].kind, found.front().value(stored++)));
    for (int i = 0; i < d.fields.size(); ++i)
        if (d.fields[i].isComputed())
            out[i] = ProductText(d, i, out);
    return out;
}

std::optional<InputProblem> CheckInput(const Description& d, const QStringList& values)
{
    using Told = InputProblem::Told;
    for (int i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].requiredMessage.isEmpty() && RemoveSpaces(values.value(i)).isEmpty())
            return InputProblem{i, Told::Required, d.fields[i].requiredMessage};
    // a combo that must hold one of its items: a text without its blanks
    // that is none of them (no text passes)
    for (int i = 0; i < d.fields.size(); ++i) {
        const EditField::Combo* c = d.fields[i].as<EditField::Combo>();
        if (!c || c->holdCaption.isEmpty())
            continue;
        const QString typed = TrimBlanks(values.value(i));
        if (!typed.isEmpty() && !c->items.contains(typed))
            return InputProblem{i, Told::NotAnItem, c->holdCaption + QStringLiteral("不存在,请重新选择输入")};
    }
    for (int i = 0; i < d.fields.size(); ++i) {
        const EditField& f = d.fields[i];
        if (!f.isComputed() && beyondStored(f, values.value(i)))
            return InputProblem{i, Told::Plain, BeyondText(RemoveSpaces(f.label))};
        const EditField::Number* n = f.as<EditField::Number>();
        if (n && n->mustGive && (values.value(i).trimmed().isEmpty() || !StoredValue(f.kind, values.value(i))))
            return InputProblem{i, Told::Plain, kNumberNeeded};
        if (!f.isComputed() && !FieldValue(f, values.value(i)))
            return InputProblem{i, Told::Failure, RemoveSpaces(f.label) + QLatin1Char(':') + values.value(i)};
    }
    return productBeyond(d, values);
}

QString EditLogText(const Description& d, bool adding, const QStringList& values)
{
    LogPairs pairs;
    if (!d.logged.isEmpty()) {
        for (const Description::Logged& l : d.logged) {
            QStringList texts;
            for (const QString& name : l.fields)
                texts << values.value(namedField(d, name));
            pairs.append({l.label, texts.join(QLatin1Char(' '))});
        }
        return LogMemo(adding ? kLogAdd : kLogChange, pairs);
    }
    for (int i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].isComputed())
            pairs.append({d.fields[i].label, values.value(i)});
        else if (d.fields[i].as<EditField::Amount>()->logged)
            pairs.append({d.fields[i].label, ProductText(d, i, values)});
    return LogMemo(adding ? kLogAdd : kLogChange, pairs);
}

QString DeleteLogText(const Description& d, const QStringList& cells, const QString& key)
{
    LogPairs pairs;
    for (int i = 0; i < d.columns.size(); ++i) {
        const Column& c = d.columns[i];
        if (!c.deleteLogged)
            continue;
        pairs.append({c.caption, cells.value(i)});
    }
    if (d.deleteLogKey)
        pairs.append({QString(), key});
    return LogMemo(kLogDelete, pairs);
}

WriteResult SaveRecord(const Description& d, bool adding, qint64 id, const QStringList& values, qint64* savedId)
{
    return SaveRecord(d, adding, id, values, SaveExtras{}, savedId);
}

WriteResult SaveRecord(const Description& d, bool adding, qint64 id, const QStringList& values,
                       const SaveExtras& extras, qint64* savedId)
{
    QVariantList params;
    for (int i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].isComputed())
            continue;   // shown, never stored
        if (beyondStored(d.fields[i], values.value(i)))
            throw DbError(BeyondText(RemoveSpaces(d.fields[i].label)));
        const std::optional<QVariant> v = FieldValue(d.fields[i], storedText(d, i, values));
        if (!v)
            throw DbError(RemoveSpaces(d.fields[i].label) + QLatin1Char(':') + values.value(i));
        params << *v;
    }
    // an amount box's product is summed and logged as it is shown
    if (const std::optional<InputProblem> beyond = productBeyond(d, values))
        throw DbError(beyond->message);
    QStringList columns = fieldColumns(d);
    if (!d.yearMonthFrom.isEmpty()) {
        columns << QStringLiteral("YearMonth");
        // from a date or a date-time; no date gives none
        const QDate day = dayOf(values.value(FieldIndex(d, d.yearMonthFrom)));
        params << (day.isValid() ? QVariant(YearMonthText(day)) : QVariant(QMetaType::fromType<QString>()));
    }
    for (const BoundColumn& b : extras.columns) {
        columns << b.column;
        params << b.value;
    }
    Db::Transaction tx;
    if (d.beforeSave && !d.beforeSave(SavedRow{adding, adding ? 0 : id, values, Db::link(), extras.offeredKeys}))
        throw DbError(kHookRefused);
    if (adding) {
        id = Db::insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(d.table, columns.join(QStringLiteral(", ")),
                                            QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                   params);
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        params << id;
        if (Db::execCount(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(d.table, sets.join(QStringLiteral(", ")), d.key),
                          params) == 0)
            return WriteResult::Missing;
    }
    const SavedRow saved{adding, id, values, Db::link(), extras.offeredKeys};
    for (const SaveHook* hook : {&d.afterSave, &extras.hook})
        if (*hook && !(*hook)(saved))
            throw DbError(kHookRefused);
    WriteLog(d.editCaption.isEmpty() ? d.logModule : d.editCaption, EditLogText(d, adding, values));
    tx.commit();
    if (savedId)
        *savedId = id;
    return WriteResult::Done;
}

WriteResult DeleteRecord(const Description& d, qint64 id, const QString& logMemo)
{
    return DeleteRecord(d, id, logMemo, d.deleteHooks);
}

WriteResult DeleteRecord(const Description& d, qint64 id, const QString& logMemo, const DeleteHooks& hooks)
{
    const DeletedRow row{id, Db::link()};
    const auto run = [&row](const DeleteHook& hook) {
        if (hook && !hook(row))
            throw DbError(kHookRefused);
    };
    Db::Transaction tx;
    run(hooks.before);
    if (Db::execCount(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id}) == 0)
        return WriteResult::Missing;
    run(hooks.after);
    WriteLog(d.logModule, logMemo);
    tx.commit();
    return WriteResult::Done;
}

std::optional<QList<QByteArray>> LoadPictures(const Description& d, qint64 id)
{
    if (d.pictures.isEmpty())
        return QList<QByteArray>();
    QStringList columns;
    for (const PictureField& p : d.pictures)
        columns << p.column;
    const auto found = Db::rows(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), d.table, d.key), {id});
    if (found.empty())
        return std::nullopt;
    QList<QByteArray> out;
    for (int i = 0; i < columns.size(); ++i)
        out << found.front().value(i).toByteArray();
    return out;
}

QStringList KeyValues(const Description& d)
{
    QStringList out;
    Db::forEachRow(ValuesOf(d, Values::Keys, {})->sql, {}, [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

SqlCondition KeyCondition(const Description& d, const std::optional<QString>& key)
{
    if (!key || *key == kAllKeys)
        return {};
    return SqlCondition::equals(d.keyList.field, *key);
}

int FieldIndex(const Description& d, const QString& name)
{
    for (int i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].isComputed() && d.fields[i].column.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < d.fields.size(); ++i)
        if (d.fields[i].control == name)
            return i;
    return -1;
}

int ColumnIndex(const Description& d, const QString& column)
{
    for (int i = 0; i < d.columns.size(); ++i)
        if (d.columns[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> LayoutOrder(const Description& d)
{
    QList<int> order;
    for (const QString& name : d.layout)
        if (const int i = namedField(d, name); i >= 0 && !order.contains(i))
            order << i;
    for (int i = 0; i < d.fields.size(); ++i)
        if (!order.contains(i))
            order << i;
    return order;
}

int KeyPosition(const Description& d)
{
    if (d.keyAfter.isEmpty())
        return -1;
    const int i = ColumnIndex(d, d.keyAfter);
    Q_ASSERT_X(i >= 0, "Register", qPrintable(d.table + QStringLiteral(" has no grid column ") + d.keyAfter));
    return i < 0 ? -1 : i + 1;
}

QString ProductText(const Description& d, int field, const QStringList& values)
{
    const EditField& f = d.fields.at(field);
    const Product& p = productOf(f);
    if (p.isEmpty())
        return values.value(field);
    const TypedProduct product = typedProduct(d, p, values);
    // whatever its size: the save refuses what it would store or sum beyond
    // what the program writes
    if (f.isComputed())
        return product.shown;
    // the exact product in plain figures, as the column will keep it or not
    return product.plain;
}

std::optional<QVariant> FieldValue(const EditField& f, const QString& typed)
{
    std::optional<QVariant> v = StoredValue(f.kind, typed);
    // a fraction is no whole number
    const EditField::Number* n = f.as<EditField::Number>();
    if (v && n && n->whole && !v->isNull() && v->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v;
}

} // namespace Register
