// The resident identity-card number: the check of a typed number (old
// 15-character form and 18-character form with its ISO 7064 MOD 11-2 check
// character) and what the number encodes. No state, no table, no messages:
// the employee page shows the texts.
#pragma once
#include <QDate>
#include <QString>

// the check's text: one refusal ("身份证号码不能为空", "身份证号码必须为15位或18位",
// "虚假身份证号码") or the lines of an accepted number joined by "\r\n"
// ("未成年人身份证号码" first for a minor, "真实身份证号码 ", "祖籍:…",
// "性别:男 " or "性别:女 " when the sex digit says so, "生日:yyyy-MM-dd ",
// "年龄:0.00"); today is the day the age is counted to
QString IdNumberCheck(const QString& number, const QDate& today);
QString IdNumberCheck(const QString& number);
// the birth date of a 15- or 18-character number; invalid when the fields do
// not make a date
QDate BirthdayOf(const QString& number);
// "男", "女", or "" when the sex digit is neither or the length is wrong
QString SexOf(const QString& number);
// the province of a two-character region code, "未知" for other codes
QString ProvinceOf(const QString& code);
// the days of the month of a date text "yyyy-M-01"; 0 when it is no such text
int DaysIn(const QString& dateText);
// the 18-character form of a number (upper-cased) with its computed check
// character; "False" when an 18-character number carries another one, when
// the length is neither 15 nor 18, or when the body is not all digits
QString CheckDigit18(const QString& number);

// the first seven characters by which callers tell the outcome
namespace IdCheck {
inline const QString Real = QStringLiteral("真实身份证号码");
inline const QString Minor = QStringLiteral("未成年人身份证");
inline const QString Empty = QStringLiteral("身份证号码不能");
inline const QString Length = QStringLiteral("身份证号码必须");
inline const QString False = QStringLiteral("虚假身份证号码");
} // namespace IdCheck
