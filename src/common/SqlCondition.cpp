/*
 * Builds pieces of WHERE clauses as SQL text and a value list that grow together, so the n-th ?
 * always belongs to the n-th value. The factories check column names and operators before these
 * enter the text, since they cannot be bound, and put values only into the list. The operators
 * join conditions, and appendTo hands text and values to a statement in one step. Date values and
 * LIKE text follow the backend of the main connection at build time.
 */
#include "SqlCondition.h"

#include "mdlDbConn.h"

#include <QRegularExpression>

namespace {

// a column of a caller's fixed list: a name, or table.name
const QString& checked(const QString& column)
{
    // One dot at the most: "Log.ID" passes, while "a.b.c", an empty name or one with a space
    // throws.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!ident.match(column).hasMatch())
        throw DbError(QStringLiteral("无效的字段名 ") + column);
    return column;
}

// Each side keeps its own parentheses, so an OR within one is not torn apart by an AND outside: (a
// = ? OR b = ?) AND (c = ?). The values of a come first because placeholders bind by position.
SqlCondition joined(const SqlCondition& a, const SqlCondition& b, const QString& op)
{
    QVariantList values = a.values();
    values += b.values();
    return SqlCondition(QLatin1Char('(') + a.sql() + QStringLiteral(") ") + op + QStringLiteral(" (") + b.sql() +
                            QLatin1Char(')'),
                        values);
}

} // namespace

SqlCondition::SqlCondition(QString sql, QVariantList values) : m_sql(std::move(sql)), m_values(std::move(values)) {}

SqlCondition SqlCondition::never() { return SqlCondition(QStringLiteral("1=0")); }

SqlCondition SqlCondition::equals(const QString& column, const QVariant& value)
{
    return compare(column, QStringLiteral("="), value);
}

SqlCondition SqlCondition::compare(const QString& column, const QString& op, const QVariant& value)
{
    static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                    QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
    if (!ops.contains(op))
        throw DbError(QStringLiteral("无效的比较符 ") + op);
    return SqlCondition(checked(column) + QLatin1Char(' ') + op + QStringLiteral(" ?"), {value});
}

SqlCondition SqlCondition::in(const QString& column, const QVariantList& values)
{
    // Checked before the empty test, so a bad name throws even when there are no values.
    checked(column);
    if (values.isEmpty())
        return never();
    QString marks = QStringLiteral("?");
    for (qsizetype i = 1; i < values.size(); ++i)
        marks += QStringLiteral(", ?");
    return SqlCondition(column + QStringLiteral(" IN (") + marks + QLatin1Char(')'), values);
}

SqlCondition SqlCondition::dateRange(const QString& column, const QDate& from, const QDate& to)
{
    // "before the next day" takes the whole last day of a date-time column too
    SqlCondition c;
    // January 1 to January 31 gives >= January 1 and < February 1. The first &= on the empty c
    // takes the comparison over unchanged.
    if (from.isValid())
        c &= compare(column, QStringLiteral(">="), Db::dateValue(from));
    if (to.isValid())
        c &= compare(column, QStringLiteral("<"), Db::dateValue(to.addDays(1)));
    return c;
}

SqlCondition SqlCondition::contains(const QString& column, const QString& text, Wildcards wildcards)
{
    const QString match = Db::asText(checked(column)) + QLatin1Char(' ') + Db::likeOp() + QStringLiteral(" ?");
    if (wildcards == Wildcards::Kept) {
        // % and _ stay wildcards; a typed backslash is a plain character on
        // both backends (PostgreSQL would take it for an escape)
        QString pattern = text;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        return SqlCondition(match + Db::likeEscape(), {QLatin1Char('%') + pattern + QLatin1Char('%')});
    }
    // A typed 50% is bound as %50\%%, where only the outer signs are wildcards.
    return SqlCondition(match + Db::likeEscape(), {QLatin1Char('%') + Db::likeLiteral(text) + QLatin1Char('%')});
}

SqlCondition SqlCondition::operator&&(const SqlCondition& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return joined(*this, other, QStringLiteral("AND"));
}

SqlCondition SqlCondition::operator||(const SqlCondition& other) const
{
    // An empty side already lets every row through, so the result must be empty too; returning the
    // other side would narrow it.
    if (isEmpty() || other.isEmpty())
        return {};
    return joined(*this, other, QStringLiteral("OR"));
}

void SqlCondition::appendTo(QString& statement, QVariantList& params, Clause clause) const
{
    if (isEmpty())
        return;
    // The parentheses keep an OR in the fragment from escaping the AND before it.
    statement += (clause == Clause::Where ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + m_sql +
                 QLatin1Char(')');
    // Values go to the end of params, so those of earlier placeholders must be there already and
    // those of later ones follow.
    params += m_values;
}
