// config.ini in the Windows profile format: "[Section]" lines and "key=value"
// lines. Section and key names match without regard to letter case or
// surrounding blanks; a missing key reads as the default; values are read
// whole and stripped of blanks (U+0020, no other white space) at both ends;
// a write replaces the key's value or adds the key (and the section), and
// every other line, comments included, survives. The file is written with
// owner-only permissions; in a folder the user may not write it is rewritten
// in place.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace Profile {
// false when the file cannot be opened for reading (missing, or another user's)
bool readable(const QString& path);
// a value written as it is read back: without the blanks (U+0020) at its
// ends; other white space stays (a login scrambled with SetPwd can begin or
// end in U+0085 or U+3000)
QString valueAsRead(const QString& written);
QString read(const QString& path, const QString& section, const QString& key, const QString& def = QString());
// false when the file could not be written
bool write(const QString& path, const QString& section, const QString& key, const QString& value);
// several keys of one section in one write of the whole file (a temporary
// file renamed over it); false when the file could not be written
bool write(const QString& path, const QString& section, const QList<QPair<QString, QString>>& keys);
}
