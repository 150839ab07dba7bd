#include "Money.h"

#include <algorithm>

#include <cmath>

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
    qint64 whole = 0;
    int digits = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        whole = whole * 10 + (s[i].unicode() - '0');
        ++i;
        ++digits;
        if (whole > 900000000000000LL)
            return std::nullopt;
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
    if (i != s.size() || digits == 0)
        return std::nullopt;
    int used = std::min(fracDigits, 4);
    while (used < 4) {
        frac *= 10;
        ++used;
    }
    qint64 units = whole * kScale + frac + (roundUp ? 1 : 0);
    return fromUnits(neg ? -units : units);
}

Money Money::fromDouble(double d)
{
    return fromUnits(static_cast<qint64>(std::llround(d * kScale)));
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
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

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    qint64 div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    qint64 a = m_units < 0 ? -m_units : m_units;
    qint64 scaled = (a + div / 2) / div;          // half away from zero
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const qint64 whole = scaled / unit;
    const qint64 frac = scaled % unit;
    // digits written straight into a buffer: money columns of long lists
    // format every cell
    char buf[48];
    int n = 0;
    if (m_units < 0 && scaled != 0)
        buf[n++] = '-';
    char digits[24];
    int d = 0;
    qint64 w = whole;
    do {
        digits[d++] = char('0' + w % 10);
        w /= 10;
    } while (w > 0);
    while (d > 0)
        buf[n++] = digits[--d];
    if (decimals > 0) {
        buf[n++] = '.';
        qint64 f = frac;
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
    qint64 step = 1;
    for (int i = kShownDecimals; i < 4; ++i)
        step *= 10;
    const qint64 a = m_units < 0 ? -m_units : m_units;
    const qint64 rounded = (a + step / 2) / step * step;
    return fromUnits(m_units < 0 ? -rounded : rounded);
}

Money Money::dividedBy(qint64 n) const
{
    if (n == 0)
        return {};
    const bool neg = (m_units < 0) != (n < 0);
    const qint64 a = m_units < 0 ? -m_units : m_units;
    const qint64 b = n < 0 ? -n : n;
    const qint64 q = (a * 2 + b) / (2 * b);
    return fromUnits(neg ? -q : q);
}
