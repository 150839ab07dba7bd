// config.ini in the Windows profile format: "[Section]" lines and "key=value"
// lines. Section and key names match without regard to letter case or
// surrounding blanks; a missing key reads as the default; values are read
// whole and stripped of blanks at both ends; a write replaces the key's value
// or adds the key (and the section), and every other line, comments included,
// survives. The file is written with owner-only permissions.
#pragma once
#include <QString>

namespace Profile {
QString read(const QString& path, const QString& section, const QString& key, const QString& def = QString());
// false when the file could not be written
bool write(const QString& path, const QString& section, const QString& key, const QString& value);
}
