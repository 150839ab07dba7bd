#include "Money.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<Money> Money::parse(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    int i = 0;
    bool neg = false;
    if (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    // the whole part in units as it is read: a number beyond the type's
    // range is none
    qint64 whole = 0;
    int digits = 0;
    bool beyond = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        beyond = beyond || __builtin_mul_overflow(whole, qint64(10), &whole) ||
                 __builtin_add_overflow(whole, qint64(s[i].unicode() - '0') * kScale, &whole);
        ++i;
        ++digits;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            const int d = s[i].unicode() - '0';
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = d >= 5;
                ++fracDigits;
            }
            ++i;
            ++digits;
        }
    }
    if (i != s.size() || digits == 0 || beyond)
        return std::nullopt;
    int used = std::min(fracDigits, 4);
    while (used < 4) {
        frac *= 10;
        ++used;
    }
    // counted below zero, so that the least amount of the type is read too
    qint64 below = 0;
    if (__builtin_sub_overflow(-whole, frac + (roundUp ? 1 : 0), &below))
        return std::nullopt;
    if (neg)
        return fromUnits(below);
    if (below == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return fromUnits(-below);
}

namespace {
// the size of an amount, for every amount (the least one has no negation)
quint64 magnitude(qint64 units) { return units < 0 ? 0 - quint64(units) : quint64(units); }
} // namespace

std::optional<Money> Money::fromDouble(double d)
{
    // half away from zero. Up to 2^50 units the product lands within an
    // eighth of a unit of what the double stands for.
    if (std::fabs(d) < 0x1p50 / kScale)
        return fromUnits(static_cast<qint64>(std::round(d * kScale)));
    // Beyond, the double's own error reaches whole units: 9999999999999.99,
    // as SQLite keeps it, times 10000 is ...99904. Its shortest decimal text,
    // which gives the same double back, is the number written. NaN, the
    // infinities and what lies outside the units' range are none.
    if (!std::isfinite(d))
        return std::nullopt;
    return parse(QString::number(d, 'f', QLocale::FloatingPointShortest));
}

std::optional<Money> Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return fromWhole(v.toLongLong());
    case QMetaType::ULongLong:
        return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? fromWhole(v.toLongLong())
                                                                             : std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    default:
        break;
    }
    if (auto m = parse(v.toString()))
        return *m;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);   // "1e3" and the like
    return ok ? fromDouble(d) : Money();
}

std::optional<Money> Money::fromWhole(qint64 whole) { return fromUnits(whole).times(kScale); }

std::optional<Money> Money::times(qint64 n) const
{
    qint64 units = 0;
    if (__builtin_mul_overflow(m_units, n, &units))
        return std::nullopt;
    return fromUnits(units);
}

std::optional<Money> Money::plus(Money o) const
{
    qint64 units = 0;
    if (__builtin_add_overflow(m_units, o.m_units, &units))
        return std::nullopt;
    return fromUnits(units);
}

QString Money::toPlainText() const
{
    QString text = toDecimalText();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString MoneyText(const std::optional<Money>& m, int decimals) { return m ? m->toString(decimals) : QString(); }

std::optional<Money> PricedAmount(const QVariant& quantity, const QVariant& price)
{
    const std::optional<Money> p = Money::fromVariant(price);
    return p ? p->times(quantity.toLongLong()) : std::nullopt;
}

QString PricedAmountText(const QVariant& quantity, const QVariant& price)
{
    return quantity.isNull() || price.isNull() ? QString() : MoneyText(PricedAmount(quantity, price));
}

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    quint64 div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    const quint64 a = magnitude(m_units);
    const quint64 scaled = (a + div / 2) / div;   // half away from zero
    quint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const quint64 whole = scaled / unit;
    const quint64 frac = scaled % unit;
    // digits written straight into a buffer: money columns of long lists
    // format every cell
    char buf[48];
    int n = 0;
    if (m_units < 0 && scaled != 0)
        buf[n++] = '-';
    char digits[24];
    int d = 0;
    quint64 w = whole;
    do {
        digits[d++] = char('0' + w % 10);
        w /= 10;
    } while (w > 0);
    while (d > 0)
        buf[n++] = digits[--d];
    if (decimals > 0) {
        buf[n++] = '.';
        quint64 f = frac;
        for (int i = decimals - 1; i >= 0; --i) {
            buf[n + i] = char('0' + f % 10);
            f /= 10;
        }
        n += decimals;
    }
    return QString::fromLatin1(buf, n);
}

Money Money::shown() const
{
    quint64 step = 1;
    for (int i = kShownDecimals; i < 4; ++i)
        step *= 10;
    // rounded to whole steps, even the greatest and least amounts stay amounts
    const quint64 rounded = (magnitude(m_units) + step / 2) / step * step;
    return fromUnits(m_units < 0 ? -qint64(rounded) : qint64(rounded));
}

Money Money::dividedBy(qint64 n) const
{
    if (n == 0)
        return {};
    const bool neg = (m_units < 0) != (n < 0);
    const quint64 a = magnitude(m_units);
    const quint64 b = magnitude(n);
    // the remainder's half compared, not the amount doubled, which a large
    // amount would overflow
    const quint64 q = a / b + (a % b >= b - a % b ? 1 : 0);
    return fromUnits(neg ? qint64(0 - q) : qint64(q));
}
