// Small procedures every window uses.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class Money;

// "" when the value is Null, else the value itself with its type kept
QVariant NullToEmpty(const QVariant& v);
// true when a file (not a folder) exists at the path
bool FileExists(const QString& path);
// the folder part of a path with its trailing separator; a run of separators
// before the file name collapses to its first
QString GetPath(const QString& path);
// reads a file for a picture column. An empty file shows its path followed by
// "无内容或不存在!" and returns nullopt (the column keeps its value); a
// missing or unreadable file throws std::runtime_error for the caller to report.
std::optional<QByteArray> ReadFileForField(const QString& path);
QString ReadComputerName();
// a number formatted "0.00"; a text that is no number comes back unchanged
QString FormatMoney(const QVariant& v);
// 2008年3月
QString YearMonthText(const QDate& d);
// every U+0020 removed
QString RemoveSpaces(const QString& s);
// the blanks (U+0020) at both ends removed; a full-width blank (U+3000), a
// tab, a line break and every other white space stay
QString TrimBlanks(const QString& s);
// the list without its first whole entry equal to the item: the item must
// start the list or follow a comma; "," alone becomes ""
QString DelListItem(const QString& list, const QString& item);

// The one reading of a number a clerk types, for every save, query bar and
// report condition: blanks around it, an optional sign, digits whose
// thousands may be set apart by "," in groups of three ("12,345"), an
// optional "." with digits, an optional exponent ("1e3"). Separators are
// read whole, never cut: "1,000" is 1000, "12,345.67" is 12345.67; "1,5" and
// "1,0000" are no number.
// IsNumeric is the "is this a number" test of the input checks.
bool IsNumeric(const QString& s);
// a text that passes IsNumeric as a plain decimal: no separators, the
// exponent applied, no leading zeros ("1,000" "1000", "-1.5e2" "-150", ".5"
// "0.5", "2.0" "2.0"); nullopt for any other text
std::optional<QString> NumericText(const QString& s);
// its value; nullopt when the text is no number or its value is not finite
// ("1e309")
std::optional<double> NumericValue(const QString& s);
// its value as money, exact to four decimals; nullopt when the text is no
// number or the value does not fit a money column
std::optional<Money> NumericMoney(const QString& s);
// the stricter number of the movement checks: optional blanks, an optional
// sign, digits with at most one "." among or around them (".5", "5." and
// "-.5" are numbers; "1,000", "1e3", "." and "" are none); NumericValue and
// NumericMoney read its value
bool IsPlainNumber(const QString& s);
// the number at the start of a text ("3.5 km" gives 3.5; nothing numeric 0);
// blanks between digits are skipped, a "," ends it ("1,000" gives 1): for
// texts the program wrote, never for a typed number
double Val(const QString& s);
// that number in plain figures as NumericText writes it ("0" when nothing
// numeric leads the text)
QString LeadingNumberText(const QString& s);
// that number as an amount, exact to four decimals (nothing numeric 0); none
// beyond what an amount holds
std::optional<Money> LeadingMoney(const QString& s);
// whole-number rounding with halves to the even neighbour; values beyond the
// 64-bit range (infinities too) give its nearest end, NaN gives 0
qint64 RoundHalfEven(double d);

// a typed date: yyyy-MM-dd, yyyy-M-d or yyyy/M/d; invalid QDate otherwise
QDate ParseDate(const QString& s);
// a typed date with an optional time after a blank (h:m or h:m:s): the date
// alone is its midnight; invalid QDateTime otherwise
QDateTime ParseDateTime(const QString& s);
// the short date form on screen
QString DateText(const QDate& d);
QString DateTimeText(const QDateTime& t);
