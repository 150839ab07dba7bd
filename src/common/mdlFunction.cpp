#include "mdlFunction.h"

#include "Money.h"
#include "UiSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cstdio>
#include <cmath>
#include <limits>
#include <stdexcept>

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
    if (f.size() == 0) {
        Ui::msg(path + QStringLiteral("无内容或不存在!"), Ui::Icon::None, Ui::Buttons::Ok,
                QCoreApplication::applicationName());
        return std::nullopt;
    }
    QByteArray data;
    data.reserve(int(f.size()));
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(4096);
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
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromVariant(v).toString();
    default:
        break;
    }
    const QString s = v.toString();
    if (auto m = Money::parse(s))
        return m->toString();
    if (IsNumeric(s)) {
        bool ok = false;
        const double d = s.trimmed().remove(QLatin1Char(',')).toDouble(&ok);
        if (ok)
            return Money::fromDouble(d).toString();
    }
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
        from = p + 1;
    }
}

bool IsNumeric(const QString& text)
{
    const QString s = text.trimmed();
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    bool lastWasDigit = false;
    while (i < n && ((s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) || s[i] == QLatin1Char(','))) {
        if (s[i] == QLatin1Char(',')) {
            if (!lastWasDigit)
                return false;
            lastWasDigit = false;
        } else {
            ++digits;
            lastWasDigit = true;
        }
        ++i;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        int ed = 0;
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            ++ed;
            ++i;
        }
        if (ed == 0)
            return false;
    }
    return i == n;
}

bool IsPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?[0-9]+(\\.[0-9]+)?\\s*$"));
    return number.match(text).hasMatch();
}

double Val(const QString& text)
{
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    int i = 0;
    const int n = s.size();
    QString num;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        num += s[i++];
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
        return 0;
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
        if (ed)
            num += exp;
    }
    return num.toDouble();
}

qint64 RoundHalfEven(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::nearbyint(d);   // the default rounding mode: halves to even
    // 2^63 is the first double beyond the range; -2^63 itself is in it
    constexpr double limit = 9223372036854775808.0;
    if (r >= limit)
        return std::numeric_limits<qint64>::max();
    if (r < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

QDate ParseDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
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
    if (m.captured(2).isEmpty())
        return QDateTime(day, QTime(0, 0));
    const QTime time(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return time.isValid() ? QDateTime(day, time) : QDateTime();
}

QString DateText(const QDate& d)
{
    if (!d.isValid())
        return {};
    // by hand, as DateTimeText: a report writes it for every row
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return QString::fromLatin1(text);
}

QString DateTimeText(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    // written by hand: a grid shows it for every row, and toString() reads its
    // format text anew for every call
    const QDate d = t.date();
    const QTime h = t.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), h.hour(), h.minute(),
                  h.second());
    return QString::fromLatin1(text);
}
