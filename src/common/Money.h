// Money in fixed point, 1/10000 of a unit, as numeric(19,4) stores it.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr qint64 kScale = 10000;
    // The most an amount that the program writes may hold, typed, pasted or
    // worked out: 9,999,999,999,999.99, the largest that both backends keep
    // to the cent (SQLite keeps fifteen significant figures of a number).
    // What an account set holds already is read, shown and summed over the
    // whole range of the type.
    static constexpr qint64 kMostStoredUnits = 99'999'999'999'999'900;
    Money() = default;
    static Money fromUnits(qint64 units) { Money m; m.m_units = units; return m; }
    // a whole number (a count read from the account set): none beyond what
    // an amount holds
    static std::optional<Money> fromWhole(qint64 whole);
    // a decimal text ("12.5", "-0.35", " 3 "); more than four decimals round half away from zero
    static std::optional<Money> parse(const QString& text);
    // a value read from the database (number or decimal text); Null or junk
    // gives 0, a number beyond what an amount holds none
    static std::optional<Money> fromVariant(const QVariant& v);
    // rounded half away from zero to 1/10000; none for a number beyond what
    // an amount holds, an infinite one or none at all
    static std::optional<Money> fromDouble(double d);

    qint64 units() const { return m_units; }
    // within what the program writes (kMostStoredUnits either way)
    bool storable() const { return m_units >= -kMostStoredUnits && m_units <= kMostStoredUnits; }
    double toDouble() const { return double(m_units) / kScale; }
    // the decimals an amount shows ("0.00")
    static constexpr int kShownDecimals = 2;
    // "0.00": at least one digit before the point, two after, no separators;
    // every amount has its text, the least one included
    QString toString(int decimals = kShownDecimals) const;
    // the amount as it is shown, rounded half away from zero to two
    // decimals. Every total adds its amounts as shown, so a total is the sum
    // of the cells above it (typed 0.125 twice shows 0.13 twice and totals
    // 0.26), in a list's 合计 and a report's 总计 alike.
    Money shown() const;
    // the exact value as a decimal text with four decimals, for binding
    QString toDecimalText() const { return toString(4); }
    // the exact value as plain figures, without trailing zeros or a point
    // they leave alone ("13", "1200.5", "-0.35")
    QString toPlainText() const;

    Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    // n times the amount, the sum with another (a quantity times a price, a
    // stock's amount with a purchase): none beyond what an amount holds
    std::optional<Money> times(qint64 n) const;
    std::optional<Money> plus(Money o) const;
    // division rounded half away from zero to 1/10000
    Money dividedBy(qint64 n) const;
    bool operator==(const Money& o) const = default;
    auto operator<=>(const Money& o) const = default;

private:
    qint64 m_units = 0;
};

// the amount as it is shown ("0.00"), and the empty text for none: an amount
// that cannot be held is never shown as another number
QString MoneyText(const std::optional<Money>& m, int decimals = Money::kShownDecimals);
// a quantity times a unit price, both as read (a Null price counts 0); none
// beyond what an amount holds
std::optional<Money> PricedAmount(const QVariant& quantity, const QVariant& price);
// its text as a list shows it: empty when either is Null or the amount is
// beyond what one holds
QString PricedAmountText(const QVariant& quantity, const QVariant& price);
