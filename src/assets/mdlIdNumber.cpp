/*
 * Checks an identity-card number and reads from it the region, birth date, sex and age.
 * IdNumberCheck leads: it tests blank input, length, birth date and check character in that order,
 * returns at the first refusal, and otherwise joins the lines of the accepted number. The other
 * functions can be called alone and test the length themselves where they depend on it. Both forms
 * are cut by fixed positions, and the 15-character one is read as a year of the 1900s.
 */
#include "mdlIdNumber.h"

#include "common/UiSeam.h"
#include "common/mdlFunction.h"

#include <QHash>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kDigitsOrX = QStringLiteral("1234567890X");

// Accepts only ASCII 0 to 9, so full-width digits, signs and blanks fail, and so does an empty
// text.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// a date field as a number; -1 when it holds anything but digits
int fieldNumber(const QString& s) { return allDigits(s) ? s.toInt() : -1; }

// The field is kept beside the full year because IdNumberCheck tests it as written: 00 in a
// 15-character number gives 0 and is refused, though the full year would read 1900.
struct DateFields {
    QString field;              // the year as the number holds it (two or four digits)
    QString year, month, day;   // the year with four digits
};

// the birth-date fields of a number of a valid length
DateFields dateFields(const QString& number)
{
    // For example, 800229 from position 6 gives field 80, year 1980, month 02 and day 29.
    if (number.size() == 15)
        return {number.mid(6, 2), QStringLiteral("19") + number.mid(6, 2), number.mid(8, 2), number.mid(10, 2)};
    return {number.mid(6, 4), number.mid(6, 4), number.mid(10, 2), number.mid(12, 2)};
}

// the first birthday on which the holder is of age: 29 February of a
// non-leap year falls on 1 March
QDate comingOfAge(const QDate& birth)
{
    // Someone born on 2004-02-29 comes of age on 2022-03-01. Eighteen years after a leap year is
    // never a leap year, so this holds for everyone born on that day.
    const int year = birth.year() + 18;
    if (QDate::isValid(year, birth.month(), birth.day()))
        return QDate(year, birth.month(), birth.day());
    return QDate(year, 3, 1);
}

} // namespace

QString ProvinceOf(const QString& code)
{
    static const QHash<QString, QString> provinces = [] {
        static const char* const table[][2] = {
            {"11", "北京"}, {"12", "天津"}, {"13", "河北"}, {"14", "山西"}, {"15", "内蒙古"}, {"21", "辽宁"},
            {"22", "吉林"}, {"23", "黑龙江"}, {"31", "上海"}, {"32", "江苏"}, {"33", "浙江"}, {"34", "安徽"},
            {"35", "福建"}, {"36", "江西"}, {"37", "山东"}, {"41", "河南"}, {"42", "湖北"}, {"43", "湖南"},
            {"44", "广东"}, {"45", "广西"}, {"46", "海南"}, {"50", "重庆"}, {"51", "四川"}, {"52", "贵州"},
            {"53", "云南"}, {"54", "西藏"}, {"61", "陕西"}, {"62", "甘肃"}, {"63", "青海"}, {"64", "宁夏"},
            {"65", "新疆"}, {"71", "台湾"}, {"81", "香港"}, {"82", "澳门"}, {"91", "国外"}};
        QHash<QString, QString> h;
        for (const auto& row : table)
            h.insert(QString::fromLatin1(row[0]), QString::fromUtf8(row[1]));
        return h;
    }();
    // An unlisted code is not an error: IdNumberCheck shows 未知 as the region and goes on.
    return provinces.value(code, QStringLiteral("未知"));
}

int DaysIn(const QString& dateText)
{
    const QStringList parts = dateText.split(QLatin1Char('-'));
    // The day part must be present but is not read.
    if (parts.size() != 3)
        return 0;
    const int year = fieldNumber(parts[0]);
    const int month = fieldNumber(parts[1]);
    if (year < 0 || month < 1 || month > 12)
        return 0;
    switch (month) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        // 1900 divides by 100 but not by 400 and gets 28 days; 2000 divides by 400 and gets 29.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

QString CheckDigit18(const QString& number)
{
    const QString upper = number.toUpper();
    QString body;
    // Either way the body has 17 characters; the short form gets there by inserting 19 after the
    // six region characters.
    if (upper.size() == 18)
        body = upper.left(17);
    else if (upper.size() == 15)
        body = upper.left(6) + QStringLiteral("19") + upper.mid(6);
    else
        return QStringLiteral("False");
    if (!allDigits(body))
        return QStringLiteral("False");
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (body[i].unicode() - '0') * weights[i];
    // The remainder, 0 to 10, picks one of the eleven characters. Seventeen digits 1 give the sum
    // 100, remainder 1, and so the character 0.
    const QChar check = QLatin1Char(checks[sum % 11]);
    if (upper.size() == 18 && upper[17] != check)
        return QStringLiteral("False");
    return body + check;
}

QDate BirthdayOf(const QString& number)
{
    if (number.size() != 15 && number.size() != 18)
        return {};
    const DateFields f = dateFields(number);
    const int year = fieldNumber(f.year), month = fieldNumber(f.month), day = fieldNumber(f.day);
    // Fields that are not digits arrive as -1. A month or day of 0 passes here, and QDate then
    // yields an invalid date.
    if (year <= 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

QString SexOf(const QString& number)
{
    QChar digit;
    // The sex digit is the last of 15 characters but the 17th of 18, where the check character
    // follows it.
    if (number.size() == 15)
        digit = number[14];
    else if (number.size() == 18)
        digit = number[16];
    else
        return {};
    if (QStringLiteral("13579").contains(digit))
        return QStringLiteral("男");
    if (QStringLiteral("24680").contains(digit))
        return QStringLiteral("女");
    return {};
}

QString IdNumberCheck(const QString& number) { return IdNumberCheck(number, Today()); }

QString IdNumberCheck(const QString& number, const QDate& today)
{
    if (TrimBlanks(number).isEmpty())
        return QStringLiteral("身份证号码不能为空");
    // The length is taken untrimmed, so blanks around a number count.
    if (number.size() != 15 && number.size() != 18)
        return QStringLiteral("身份证号码必须为15位或18位");

    QString result = QStringLiteral("真实身份证号码 ") + kLineBreak + QStringLiteral("祖籍:") + ProvinceOf(number.left(2));

    // the birth date: every field digits only, a real day of a real month
    const DateFields f = dateFields(number);
    const int year = fieldNumber(f.year), month = fieldNumber(f.month), day = fieldNumber(f.day);
    // The month is tested before DaysIn is asked. 30 February 2023 passes day > 31 but fails
    // against the 28 days DaysIn returns.
    if (fieldNumber(f.field) <= 0 || month < 1 || month > 12 || day < 1 || day > 31 ||
        day > DaysIn(f.year + QLatin1Char('-') + f.month + QStringLiteral("-01")))
        return IdCheck::False;
    const QDate birth(year, month, day);
    if (!birth.isValid())
        return IdCheck::False;

    // The short form has no check character, so only its last character is tested. CheckDigit18
    // also requires the first 17 to be digits, and accepts a lower-case x at the end.
    if (number.size() == 15) {
        if (!kDigitsOrX.contains(number[14]))
            return IdCheck::False;
    } else if (!kDigitsOrX.contains(number[16]) || CheckDigit18(number) == QLatin1String("False")) {
        return IdCheck::False;
    }

    const QString sex = SexOf(number);
    if (!sex.isEmpty())
        result += kLineBreak + QStringLiteral("性别:") + sex + QLatin1Char(' ');
    result += kLineBreak + QStringLiteral("生日:") + DateText(birth) + QLatin1Char(' ');
    // Put in front because callers tell the outcome by the first seven characters. On the birthday
    // itself the holder is no longer a minor.
    if (today < comingOfAge(birth))
        result = QStringLiteral("未成年人身份证号码") + kLineBreak + result;
    // 1461 days are four years with one leap day, so 7305 days give 20.00. The figure is an
    // average, which is why the minor test above uses calendar dates instead.
    const double years = double(birth.daysTo(today)) / 1461.0 * 4.0;
    result += kLineBreak + QStringLiteral("年龄:") + FormatMoney(years);
    return result;
}
