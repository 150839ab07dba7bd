// A condition of a WHERE clause as every filter builds it (query bars,
// grouping values, date ranges, department subtrees): an SQL fragment whose
// values are `?` placeholders, with those values in order. Column names come
// from the callers' fixed lists; every value is bound. An empty condition
// restricts nothing.
#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class SqlCondition {
public:
    // no restriction
    SqlCondition() = default;
    // a fragment with as many `?` as values; the caller writes its SQL from
    // fixed texts only
    explicit SqlCondition(QString sql, QVariantList values = {});

    // matches no row ("1=0")
    static SqlCondition never();
    // column = value
    static SqlCondition equals(const QString& column, const QVariant& value);
    // column op value, op one of = <> < <= > >= (anything else throws DbError)
    static SqlCondition compare(const QString& column, const QString& op, const QVariant& value);
    // column IN (?, …); never() when there is no value
    static SqlCondition in(const QString& column, const QVariantList& values);
    // the days from … to, both included, on a date or a date-time column; an
    // invalid date leaves that end open, two invalid dates restrict nothing
    static SqlCondition dateRange(const QString& column, const QDate& from, const QDate& to);
    // the column's text form holds the text, case-insensitively on both
    // backends; typed % and _ match themselves unless Wildcards::Kept
    enum class Wildcards { Literal, Kept };
    static SqlCondition contains(const QString& column, const QString& text, Wildcards wildcards = Wildcards::Literal);

    bool isEmpty() const { return m_sql.isEmpty(); }
    const QString& sql() const { return m_sql; }
    const QVariantList& values() const { return m_values; }

    // both must hold; either may; an empty side restricts nothing
    SqlCondition operator&&(const SqlCondition& other) const;
    SqlCondition operator||(const SqlCondition& other) const;
    SqlCondition& operator&=(const SqlCondition& other) { return *this = *this && other; }

    // appends " WHERE (…)", or " AND (…)" to a statement that has its own
    // WHERE, and the values to params; nothing when empty
    enum class Clause { Where, And };
    void appendTo(QString& statement, QVariantList& params, Clause clause = Clause::Where) const;

private:
    QString m_sql;
    QVariantList m_values;
};
