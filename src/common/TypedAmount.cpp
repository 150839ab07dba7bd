#include "TypedAmount.h"

#include "mdlFunction.h"

#include <algorithm>
#include <vector>

std::optional<Money> StoredMoney(const QString& typed)
{
    const std::optional<Money> m = NumericMoney(typed);
    return m && m->storable() ? m : std::nullopt;
}

bool BeyondStored(const QString& typed) { return IsNumeric(typed) && !StoredMoney(typed); }

QString BeyondText(const QString& caption) { return caption + QStringLiteral("超出范围"); }

namespace {

// a number in plain figures as its sign, its digits without the point and
// the count of them after it
struct Figures {
    bool negative = false;
    std::vector<int> digits;   // the most significant first
    qsizetype decimals = 0;
};

Figures figuresOf(const QString& plain)
{
    Figures f;
    f.negative = plain.startsWith(QLatin1Char('-'));
    for (const QChar c : plain)
        if (c.isDigit())
            f.digits.push_back(c.unicode() - '0');
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    f.decimals = point < 0 ? 0 : plain.size() - point - 1;
    return f;
}

// two numbers in plain figures multiplied, digit by digit
Figures times(const Figures& a, const Figures& b)
{
    Figures p;
    p.negative = a.negative != b.negative;
    p.decimals = a.decimals + b.decimals;
    p.digits.assign(a.digits.size() + b.digits.size(), 0);
    // from the least significant end, carrying as it goes
    for (size_t i = a.digits.size(); i-- > 0;) {
        int carry = 0;
        for (size_t j = b.digits.size(); j-- > 0;) {
            const size_t at = i + j + 1;
            const int sum = p.digits[at] + a.digits[i] * b.digits[j] + carry;
            p.digits[at] = sum % 10;
            carry = sum / 10;
        }
        p.digits[i] += carry;
    }
    return p;
}

// plain figures: no leading zeros before the point (one at the least), no
// trailing zeros after it, no point they leave alone, no sign on zero
QString plainText(const Figures& f)
{
    const qsizetype n = qsizetype(f.digits.size());
    qsizetype last = n;   // one past the last digit written
    while (last > n - f.decimals && f.digits[size_t(last - 1)] == 0)
        --last;
    qsizetype first = 0;
    while (first < n - f.decimals - 1 && f.digits[size_t(first)] == 0)
        ++first;
    QString out;
    for (qsizetype i = first; i < last; ++i) {
        if (i == n - f.decimals)
            out += QLatin1Char('.');
        out += QChar(u'0' + f.digits[size_t(i)]);
    }
    if (out.isEmpty() || n - f.decimals <= 0)
        out.prepend(QLatin1Char('0'));
    if (f.negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

// rounded half away from zero to this many decimals (fewer are kept)
Figures rounded(Figures f, qsizetype decimals)
{
    if (f.decimals <= decimals)
        return f;
    const qsizetype keep = qsizetype(f.digits.size()) - (f.decimals - decimals);
    const bool up = keep >= 0 && keep < qsizetype(f.digits.size()) && f.digits[size_t(keep)] >= 5;
    f.digits.resize(size_t(std::max<qsizetype>(keep, 0)));
    f.decimals = decimals;
    for (qsizetype i = keep - 1; up && i >= 0; --i) {
        if (++f.digits[size_t(i)] < 10)
            return f;
        f.digits[size_t(i)] = 0;
    }
    if (up)
        f.digits.insert(f.digits.begin(), 1);
    return f;
}

// in figures of exactly this many decimals ("0.00"), from one of no more
QString fixedText(const Figures& f, qsizetype decimals)
{
    QString out = plainText(f);
    if (decimals <= 0)
        return out;
    if (!out.contains(QLatin1Char('.')))
        out += QLatin1Char('.');
    out += QString(decimals - (out.size() - out.indexOf(QLatin1Char('.')) - 1), QLatin1Char('0'));
    return out;
}

} // namespace

TypedProduct MultiplyTyped(const QStringList& factors)
{
    Figures product = figuresOf(QStringLiteral("1"));
    for (const QString& factor : factors) {
        const std::optional<QString> typed = NumericText(factor);
        product = times(product, figuresOf(typed ? *typed : LeadingNumberText(factor)));
    }
    TypedProduct out;
    out.plain = plainText(product);
    const std::optional<Money> amount = Money::parse(out.plain);
    if (amount && amount->storable())
        out.amount = amount;
    // as an amount column would keep it (four decimals), then shown
    out.shown = amount ? amount->toString()
                       : fixedText(rounded(rounded(product, 4), Money::kShownDecimals), Money::kShownDecimals);
    return out;
}
