#include "mdlCMoney.h"

#include "common/mdlFunction.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxIntegerDigits = 12;   // up to the 亿 group

// the amount rounded to 15 significant digits, as integer and fraction
// digits of its plain decimal form (no exponent, no trailing fraction zeros)
void DecimalDigits(double amount, QString* integer, QString* fraction)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", amount);   // d.dddddddddddddde±x
    const QString text = QString::fromLatin1(buf);
    const int e = text.indexOf(QLatin1Char('e'));
    const QString digits = text.left(e).remove(QLatin1Char('.'));
    const int exponent = text.mid(e + 1).toInt();
    if (exponent >= 0) {
        const QString padded = digits + QString(std::max(0, exponent + 1 - int(digits.size())), QLatin1Char('0'));
        *integer = padded.left(exponent + 1);
        *fraction = padded.mid(exponent + 1);
    } else {
        integer->clear();
        *fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    while (fraction->endsWith(QLatin1Char('0')))
        fraction->chop(1);
}

// one group of up to four digits (the lowest last), built from its lowest
// digit upwards: a run of zeros gives one 零, the lowest digit always its numeral
QString GroupText(const QString& digits)
{
    static const QString units[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    QString text;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        const int d = digits[n - 1 - i].digitValue();
        if (i == 0)
            text = DigitCapital(d);
        else if (d != 0)
            text = DigitCapital(d) + units[i] + text;
        else if (!text.startsWith(QStringLiteral("零")))
            text = QStringLiteral("零") + text;
    }
    if (text.endsWith(QStringLiteral("零")))
        text.chop(1);
    return text;
}

} // namespace

QString DigitCapital(int digit)
{
    static const QStringList numerals = {QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"),
                                         QStringLiteral("叁"), QStringLiteral("肆"), QStringLiteral("伍"),
                                         QStringLiteral("陆"), QStringLiteral("柒"), QStringLiteral("捌"),
                                         QStringLiteral("玖")};
    return digit >= 0 && digit <= 9 ? numerals[digit] : QString();
}

QString MoneyToCapital(double amount)
{
    if (std::isnan(amount) || std::isinf(amount))
        return {};
    if (amount == 0)
        return QStringLiteral(" ");
    if (amount < 0) {
        const QString positive = MoneyToCapital(-amount);
        return positive.isEmpty() ? QString() : QStringLiteral("负") + positive;
    }
    QString integer, fraction;
    DecimalDigits(amount, &integer, &fraction);
    if (integer.size() > kMaxIntegerDigits)
        return {};

    QString fractionText;
    if (fraction.size() >= 1 && fraction[0] != QLatin1Char('0'))
        fractionText += DigitCapital(fraction[0].digitValue()) + QStringLiteral("角");
    if (fraction.size() >= 2 && fraction[1] != QLatin1Char('0'))
        fractionText += DigitCapital(fraction[1].digitValue()) + QStringLiteral("分");

    // groups of four from the right: units, 万, 亿; a group of zeros says
    // nothing, and one 零 stands for it where a lower group follows it
    static const QString groupWords[] = {QString(), QStringLiteral("万"), QStringLiteral("亿")};
    QString integerText;
    bool zerosBelow = false;   // the groups below start with zeros
    for (int g = 0; g * 4 < integer.size(); ++g) {
        const int end = int(integer.size()) - g * 4;
        const QString digits = integer.mid(std::max(0, end - 4), std::min(4, end));
        const QString text = GroupText(digits);
        const bool allZero = digits.count(QLatin1Char('0')) == digits.size();
        if (allZero) {
            zerosBelow = zerosBelow || !integerText.isEmpty();
            continue;
        }
        if (zerosBelow && !integerText.startsWith(QStringLiteral("零")))
            integerText.prepend(QStringLiteral("零"));
        integerText = text + groupWords[g] + integerText;
        zerosBelow = digits.size() == 4 && digits[0] == QLatin1Char('0');
    }
    if (integerText.isEmpty())
        return fractionText;
    return integerText + QStringLiteral("元") + fractionText;
}

double ReadTypedAmount(const QString& text)
{
    // an exponent is no part of a typed amount: reading stops there
    const int e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    return Val(e < 0 ? text : text.left(e));
}
