/*
 * Reads and rewrites an ini file as a list of text lines. Both read and write start from load,
 * which strips the line ends and remembers their style; sectionOf and keyOf then classify the
 * lines, and same compares names. write applies setKey to the lines in memory for each pair, then
 * saves them joined by the remembered line end. Nothing is cached between calls, so each one opens
 * the file anew.
 */
#include "ProfileFile.h"

#include "mdlFunction.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace Profile {
namespace {

struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\n");
};

Lines load(const QString& path)
{
    Lines out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString text = QString::fromUtf8(data);
    // One CRLF anywhere gives the whole file CRLF ends on the next write.
    if (text.contains(QLatin1String("\r\n")))
        out.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.lines = text.split(QLatin1Char('\n'));
    // A text that ends in a line end splits into one empty item too many, two lines into three
    // items. write puts that last end back, so keeping the item would add a blank line on each
    // write.
    if (!out.lines.isEmpty() && out.lines.last().isEmpty())
        out.lines.removeLast();
    return out;
}

// the section name of a "[name]" line, or a null QString
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) ) {
        const int close = t.indexOf(QLatin1Char(']'));
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return QString();
}

bool keyOf(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    // Only the first = separates, so "a=b=c" reads as key "a" with value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = valueAsRead(line.mid(eq + 1));
    return true;
}

bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

QString valueAsRead(const QString& written) { return TrimBlanks(written); }

bool readable(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

QString read(const QString& path, const QString& section, const QString& key, const QString& def)
{
    const Lines f = load(path);
    bool inSection = false;
    for (const QString& line : f.lines) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = same(s, section);
            continue;
        }
        QString k, v;
        // The first match wins, and a key with nothing after its = gives that empty text, not def.
        if (inSection && keyOf(line, &k, &v) && same(k, key))
            return v;
    }
    return def;
}

namespace {

// sets the key in the lines: replaces its value or adds it (and the section)
void setKey(Lines& f, const QString& section, const QString& key, const QString& value)
{
    const QString newLine = key.trimmed() + QLatin1Char('=') + value;
    int sectionStart = -1;
    // Ends up just after the section's last non-blank line, so a new key stays above the blank
    // lines before the next section: for "[A]", "x=1", "", "[B]" it is 2.
    int insertAt = -1;
    bool inSection = false;
    for (int i = 0; i < f.lines.size(); ++i) {
        const QString s = sectionOf(f.lines[i]);
        if (!s.isNull()) {
            if (inSection)
                break;   // end of our section
            inSection = same(s, section);
            if (inSection) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (keyOf(f.lines[i], &k, &v) && same(k, key)) {
            f.lines[i] = newLine;
            return;
        }
        if (!f.lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionStart < 0) {
        if (!f.lines.isEmpty() && !f.lines.last().trimmed().isEmpty())
            f.lines << QString();
        f.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << newLine;
    } else {
        f.lines.insert(insertAt, newLine);
    }
}

} // namespace

bool write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    return write(path, section, {{key, value}});
}

bool write(const QString& path, const QString& section, const QList<QPair<QString, QString>>& keys)
{
    Lines f = load(path);
    // Each pair sees the lines the earlier ones added, so a section missing at first is created
    // only once.
    for (const auto& [key, value] : keys)
        setKey(f, section, key, value);
    QSaveFile out(path);
    // a temporary file beside it cannot be made in a folder the user may not
    // write (an installed program's folder): the file is then written in place
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);   // it holds the server login
    const QByteArray data = (f.lines.join(f.eol) + f.eol).toUtf8();
    // Returning before commit drops the temporary file, so the old file stays as it was unless it
    // is being written in place.
    if (out.write(data) != data.size())
        return false;
    if (!out.commit())
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace Profile
