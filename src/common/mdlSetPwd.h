// The reversible character-shift scramblers. They keep a few texts out of
// plain sight where they are stored (config.ini's server login, the company
// name); they are no encryption. Mode "W" gives the stored form, "R" the plain.
#pragma once
#include <QString>

QString SetPwd(const QString& text, const QString& mode);
QString SetPwd1(const QString& text, const QString& mode);
