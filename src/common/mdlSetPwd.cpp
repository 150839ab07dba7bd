#include "mdlSetPwd.h"

#include <QList>

namespace {

// Code points are shifted over the space of Unicode scalar values (the
// surrogate range left out), so every result is valid UTF-8 and every
// character maps to exactly one character.
constexpr char32_t kSurrogateStart = 0xD800;
constexpr char32_t kSurrogateCount = 0x800;
constexpr qint64 kSpace = 0x110000 - kSurrogateCount;

qint64 toIndex(char32_t cp) { return cp < kSurrogateStart ? cp : cp - kSurrogateCount; }
char32_t fromIndex(qint64 i) { return i < kSurrogateStart ? char32_t(i) : char32_t(i + kSurrogateCount); }

QString shift(const QString& text, const QString& mode, qint64 extra)
{
    const QList<uint> cps = text.toUcs4();
    const qint64 n = cps.size();
    if (n == 0)
        return text;
    // the offset depends on the length only; "W" subtracts it, "R" adds it
    const qint64 offset = -(3 + n % 5) + extra;
    const bool write = mode.toUpper() == QLatin1String("W");
    QList<uint> out;
    out.reserve(cps.size());
    for (uint cp : cps) {
        qint64 i = toIndex(cp);
        i = write ? i - offset : i + offset;
        i %= kSpace;
        if (i < 0)
            i += kSpace;
        out.push_back(fromIndex(i));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

} // namespace

QString SetPwd(const QString& text, const QString& mode) { return shift(text, mode, 0); }

QString SetPwd1(const QString& text, const QString& mode) { return shift(text, mode, -7); }
