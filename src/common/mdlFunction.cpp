/*
 * Converts between what is typed, stored and shown: numbers, money, dates, comma lists and paths.
 * A typed number goes through NumericText, which reduces it to a plain decimal; IsNumeric,
 * NumericValue and NumericMoney build on that, so they share one grammar. Val and the two Leading
 * functions instead take the number that starts a text and ignore what follows. Nothing is kept
 * between calls but compiled patterns. Unreadable input comes back as nullopt, an invalid date or
 * the unchanged text, depending on the function, while ReadFileForField throws when a file cannot
 * be opened or read.
 */
#include "mdlFunction.h"

#include "Money.h"
#include "UiSeam.h"
#include "mdlVariable.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <stdexcept>

// An invalid variant is treated like Null, so a caller can chain toString() on the result without
// a test of its own.
QVariant NullToEmpty(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

QString GetPath(const QString& path)
{
    auto isSep = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    int p = -1;
    for (int i = path.size() - 1; i >= 0; --i)
        if (isSep(path[i])) {
            p = i;
            break;
        }
    if (p <= 0)
        return {};
    // With C:\a\\b.txt the search stops at index 5, this loop steps back to 4, and the first five
    // characters are returned: the folder with a single separator.
    while (p > 0 && isSep(path[p - 1]))
        --p;
    return path.left(p + 1);
}

std::optional<QByteArray> ReadFileForField(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((QStringLiteral("无法打开文件 ") + path + QStringLiteral(": ") + f.errorString())
                                     .toStdString());
    // nullopt tells the caller that there is nothing to store, which an empty array would not make
    // clear.
    if (f.size() == 0) {
        Ui::msg(path + QStringLiteral("无内容或不存在!"), Ui::Icon::None, Ui::Buttons::Ok, ProgramTitle());
        return std::nullopt;
    }
    QByteArray data;
    data.reserve(int(f.size()));
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(4096);
        // read() gives an empty chunk on failure as well, so error() has to tell a failed read
        // from one that merely brought nothing.
        if (chunk.isEmpty() && f.error() != QFile::NoError)
            throw std::runtime_error(f.errorString().toStdString());
        data += chunk;
    }
    return data;
}

QString ReadComputerName() { return QSysInfo::machineHostName(); }

QString FormatMoney(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // Numeric variants go to Money directly. Any other type goes through its text, so a string
    // such as "1,234.5" is still read as a number, separators included.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return MoneyText(Money::fromVariant(v));
    default:
        break;
    }
    const QString s = v.toString();
    if (const std::optional<Money> m = NumericMoney(s))
        return m->toString();
    return s;
}

QString YearMonthText(const QDate& d)
{
    return QString::number(d.year()) + QStringLiteral("年") + QString::number(d.month()) + QStringLiteral("月");
}

QString RemoveSpaces(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char(' '));
    return out;
}

QString TrimBlanks(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    // Both loops stop when the ends meet, so a text of blanks alone leaves from == to and gives an
    // empty result.
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// The item may carry its own trailing comma, which then goes with it: "a,b,c" without "b," is
// "a,c". Only the first whole entry is removed, and a list without one comes back unchanged.
QString DelListItem(const QString& list, const QString& item)
{
    if (item.isEmpty())
        return list;
    int from = 0;
    while (true) {
        const int p = list.indexOf(item, from);
        if (p < 0)
            return list;
        const qsizetype end = p + item.size();
        // a whole entry: it starts the list or follows a comma, and ends the
        // list or a comma ends it
        const bool whole = (p == 0 || list[p - 1] == QLatin1Char(',')) &&
                           (item.endsWith(QLatin1Char(',')) || end == list.size() || list[end] == QLatin1Char(','));
        if (whole) {
            const QString out = list.left(p) + list.mid(p + item.size());
            return out == QLatin1String(",") ? QString() : out;
        }
        // A hit inside a longer entry is passed over by one character. For "12,2," and "2,", the
        // hit at 1 follows a "1" and is refused, the next at 3 follows a comma, and the result is
        // "12,".
        from = p + 1;
    }
}

// Reads sign, whole digits, fraction and exponent from left to right, then moves the decimal point
// within the joined digits. It works on text throughout, so no digit is lost to binary rounding
// before Money or a double is made from it.
std::optional<QString> NumericText(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype n = s.size();
    // Answers false beyond the end, so the look-ahead for digit groups below needs no length test.
    const auto digit = [&s, n](qsizetype k) { return k < n && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        negative = s[i++] == QLatin1Char('-');
    QString whole;
    while (digit(i))
        whole += s[i++];
    // thousands: one to three digits, then "," and three digits each time
    if (i < n && s[i] == QLatin1Char(',')) {
        if (whole.isEmpty() || whole.size() > 3)
            return std::nullopt;
        while (i < n && s[i] == QLatin1Char(',')) {
            // The fourth look-ahead refuses a group that is too long: "1,0000" fails there, while
            // "1,5" already fails at the second digit.
            if (!digit(i + 1) || !digit(i + 2) || !digit(i + 3) || digit(i + 4))
                return std::nullopt;
            whole += s.mid(i + 1, 3);
            i += 4;
        }
    }
    QString fraction;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (digit(i))
            fraction += s[i++];
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        bool down = false;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            down = s[i++] == QLatin1Char('-');
        if (!digit(i))
            return std::nullopt;
        // Capped at each step, so an endless row of exponent digits cannot overflow the integer.
        // The digits are still consumed, as the end test below needs.
        for (; digit(i); ++i)
            exponent = std::min<qint64>(exponent * 10 + (s[i].unicode() - '0'), 1000000);
        if (down)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or a second point, makes the whole text no number.
    if (i != n)
        return std::nullopt;
    // the point moved by the exponent; a shift this far already makes a value
    // beyond every column, or one that every column rounds to 0
    QString digits = whole + fraction;
    // Bounds the zeros added below, since "1e1000000" would otherwise build a string of a million
    // characters. The digit count is part of it so that a long run of digits can still be shifted
    // across its full length.
    const qint64 reach = 400 + digits.size();
    qint64 point = whole.size() + std::clamp(exponent, -reach, reach);   // digits before the point
    // A point left of the digits needs zeros in front: "1.5e-3" has digits "15" and point -2,
    // which become "0015" with point 0 and are written "0.0015".
    if (point < 0) {
        digits.prepend(QString(qsizetype(-point), QLatin1Char('0')));
        point = 0;
    }
    // A point beyond the digits needs zeros behind: "-1.5e2" has digits "15" and point 3, which
    // become "150" and are written "-150".
    if (point > digits.size())
        digits.append(QString(qsizetype(point - digits.size()), QLatin1Char('0')));
    qsizetype first = 0;
    // Stops one short of the point so that a zero keeps a digit: "007" gives "7" and "000" gives
    // "0".
    while (first < point - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    QString out = negative ? QStringLiteral("-") : QString();
    out += point == 0 ? QStringLiteral("0") : digits.mid(first, point - first);
    if (point < digits.size())
        out += QLatin1Char('.') + digits.mid(point);
    return out;
}

bool IsNumeric(const QString& text) { return NumericText(text).has_value(); }

std::optional<double> NumericValue(const QString& text)
{
    const std::optional<QString> plain = NumericText(text);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double d = plain->toDouble(&ok);
    if (ok && std::isfinite(d))
        return d;
    // out of a double's range: too large, or below 1 and too small, which reads as 0
    const bool belowOne = plain->startsWith(QLatin1String("0.")) || plain->startsWith(QLatin1String("-0."));
    return belowOne ? std::optional<double>(0.0) : std::nullopt;
}

std::optional<Money> NumericMoney(const QString& text)
{
    const std::optional<QString> plain = NumericText(text);
    return plain ? Money::parse(*plain) : std::nullopt;
}

bool IsPlainNumber(const QString& text)
{
    // Two alternatives, digits with an optional point or a point with digits after it, so a lone
    // "." matches neither.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
    return number.match(text).hasMatch();
}

namespace {
// the number at the start of a text as Val reads it, in its written form
// ("" when none)
QString leadingNumberText(const QString& text)
{
    // White space is dropped before reading, so "1 234 km" is read as 1234.
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    int i = 0;
    const int n = s.size();
    QString num;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        num += s[i++];
    // Set by a digit on either side of the point; a sign or a point alone is not a number.
    bool any = false;
    while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        num += s[i++];
        any = true;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        num += s[i++];
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            num += s[i++];
            any = true;
        }
    }
    if (!any)
        return {};
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            exp += s[j++];
        bool ed = false;
        while (j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9')) {
            exp += s[j++];
            ed = true;
        }
        // The exponent is taken only once a digit of it was seen: "12em" gives "12", and "12e3m"
        // gives "12e3".
        if (ed)
            num += exp;
    }
    return num;
}
} // namespace

double Val(const QString& text) { return leadingNumberText(text).toDouble(); }

QString LeadingNumberText(const QString& text)
{
    // what leads a text always reads as a typed number
    return NumericText(leadingNumberText(text)).value_or(QStringLiteral("0"));
}

std::optional<Money> LeadingMoney(const QString& text) { return Money::parse(LeadingNumberText(text)); }

qint64 RoundHalfEven(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::nearbyint(d);   // the default rounding mode: halves to even
    // 2^63 is the first double beyond the range; -2^63 itself is in it
    constexpr double limit = 9223372036854775808.0;
    // The limits are tested before the cast, because converting a double outside the range to an
    // integer is undefined in C++. Infinities are caught here as well.
    if (r >= limit)
        return std::numeric_limits<qint64>::max();
    if (r < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

QDate ParseDate(const QString& text)
{
    // The back reference demands the same separator twice, so "2024-3/5" is refused.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape; a month 13 or a 30 February turns into an invalid QDate
    // here.
    return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

QDateTime ParseDateTime(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\S+)(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate day = ParseDate(m.captured(1));
    if (!day.isValid())
        return {};
    // The hour is captured only together with the minute, so an empty hour means that no time was
    // typed.
    if (m.captured(2).isEmpty())
        return QDateTime(day, QTime(0, 0));
    // Missing seconds are captured as empty text, which toInt() reads as 0: "8:30" becomes
    // 08:30:00. An hour of 24 makes the time, and so the whole result, invalid.
    const QTime time(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return time.isValid() ? QDateTime(day, time) : QDateTime();
}

QString DateText(const QDate& d)
{
    if (!d.isValid())
        return {};
    // years of four digits written digit by digit: the same text as the
    // format gives, without the locale's formatter (reports write many)
    const int y = d.year(), m = d.month(), day = d.day();
    if (y < 0 || y > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),   u'-',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                               u'-',                      char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    // The length is passed because the array has no terminator; QString copies the characters, so
    // the local array may go out of scope.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString DateTimeText(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    // written by hand: a grid shows it for every row, and toString() reads its
    // format text anew for every call
    const QDate d = t.date();
    const QTime h = t.time();
    // The usual text takes 19 characters and a terminator; the rest leaves room for longer years.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), h.hour(), h.minute(),
                  h.second());
    return QString::fromLatin1(text);
}
