// The identity-card number check: refusals, the lines of an accepted number,
// the minor and age lines against a fixed day, and the routines it builds on.
#include "assets/mdlIdNumber.h"

#include <QTest>

namespace {
const QString CRLF = QStringLiteral("\r\n");
// The separator goes only between entries, so an expected text ends without a line break. The
// final age line of an accepted number must therefore be the very end of the result.
QString lines(const QStringList& l) { return l.join(CRLF); }
} // namespace

// Qt Test finds the private slots through the meta-object and pairs them by name: check_data()
// fills a table, then check() runs once for each row. Renaming one of a pair without the other
// leaves the test without its rows.
class TestIdNumber : public QObject {
    Q_OBJECT
private slots:
    void check_data()
    {
        // The column order fixes the order of the << values in each row, and the type of each
        // value has to match its column. A plain string literal in place of a QString trips an
        // assertion at run time, hence QStringLiteral throughout.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        // The day is passed in rather than taken from the clock, since the age and the minor line
        // depend on it. With the real date the expected ages would go stale.
        const QDate day(2024, 6, 1);
        const QString fake = QStringLiteral("虚假身份证号码");

        // A null string and one of ordinary blanks share the same refusal, which differs from the
        // one for a wrong length.
        QTest::newRow("empty") << QString() << day << QStringLiteral("身份证号码不能为空");
        QTest::newRow("blanks") << QStringLiteral("   ") << day << QStringLiteral("身份证号码不能为空");
        // QString::trimmed() would strip U+3000 as well and leave nothing, yet this row expects
        // the length refusal: only ordinary blanks count as an empty number.
        QTest::newRow("full-width blanks") << QStringLiteral("\u3000\u3000") << day
                                           << QStringLiteral("身份证号码必须为15位或18位");
        // The number is not trimmed before it is measured: with its blank this one has 19
        // characters and is refused for length, although the rest is accepted in the next-but-one
        // row.
        QTest::newRow("leading blank") << QStringLiteral(" 11010519491231002X") << day
                                       << QStringLiteral("身份证号码必须为15位或18位");
        QTest::newRow("16") << QStringLiteral("1101051949123100") << day << QStringLiteral("身份证号码必须为15位或18位");
        // The check character is the sum of the first 17 digits times the weights 7 9 10 5 8 4 2 1
        // 6 3 7 9 10 5 8 4 2, modulo 11: here 167 mod 11 = 2, which stands for X. Place 17 is 2,
        // even, so a woman. The age is 27181 days / 365.25 = 74.42. The blanks at the end of some
        // lines are part of the expected text, as QCOMPARE is exact.
        QTest::newRow("woman of Beijing")
            << QStringLiteral("11010519491231002X") << day
            << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"), QStringLiteral("性别:女 "),
                      QStringLiteral("生日:1949-12-31 "), QStringLiteral("年龄:74.42")});
        QTest::newRow("lower-case check x") << QStringLiteral("11010519491231002x") << day
                                            << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"),
                                                      QStringLiteral("性别:女 "), QStringLiteral("生日:1949-12-31 "),
                                                      QStringLiteral("年龄:74.42")});
        QTest::newRow("wrong check character") << QStringLiteral("110105194912310021") << day << fake;
        // An unlisted region code does not make a number false. The check character is right (244
        // mod 11 = 2, so X), and only the origin line changes.
        QTest::newRow("unknown region") << QStringLiteral("99010519800101001X") << day
                                        << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:未知"),
                                                  QStringLiteral("性别:男 "), QStringLiteral("生日:1980-01-01 "),
                                                  QStringLiteral("年龄:44.42")});
        QTest::newRow("Xinjiang") << QStringLiteral("650101198001010032") << day
                                  << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:新疆"),
                                            QStringLiteral("性别:男 "), QStringLiteral("生日:1980-01-01 "),
                                            QStringLiteral("年龄:44.42")});
        QTest::newRow("29 Feb 1996") << QStringLiteral("440304199602290012") << day
                                     << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:广东"),
                                               QStringLiteral("性别:男 "), QStringLiteral("生日:1996-02-29 "),
                                               QStringLiteral("年龄:28.25")});
        QTest::newRow("29 Feb 2000") << QStringLiteral("110105200002290021") << day
                                     << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"),
                                               QStringLiteral("性别:女 "), QStringLiteral("生日:2000-02-29 "),
                                               QStringLiteral("年龄:24.25")});
        // The check characters of this row and of the 1997 one are right (137 mod 11 = 5 gives 7,
        // 212 mod 11 = 3 gives 9), so the refusal has to come from the date: 1900 is divisible by
        // 100 but not by 400, and 1997 is no leap year.
        QTest::newRow("29 Feb 1900") << QStringLiteral("110105190002290017") << day << fake;
        QTest::newRow("29 Feb 1997") << QStringLiteral("110105199702290019") << day << fake;
        // Here and in the day 00 row the weighted sums are 176 and 132, both 0 modulo 11, which
        // gives the check character 1 they carry. Only the calendar test can refuse them.
        QTest::newRow("month 13") << QStringLiteral("110105194913310021") << day << fake;
        QTest::newRow("day 00") << QStringLiteral("110105194912000021") << day << fake;
        QTest::newRow("31 April") << QStringLiteral("110105194904310021") << day << fake;
        // QString::toInt() reads "+1" as 1, so a month parsed that way would pass as January. The
        // body has to be tested for digits, not merely for being convertible.
        QTest::newRow("signed month") << QStringLiteral("1101051949+1310021") << day << fake;
        QTest::newRow("blank in day") << QStringLiteral("11010519491 310021") << day << fake;
        QTest::newRow("letters in body") << QStringLiteral("1101A519491231002X") << day << fake;
        QTest::newRow("X in place 17") << QStringLiteral("1101051949123100XX") << day << fake;
        QTest::newRow("year 0000") << QStringLiteral("110105000001010021") << day << fake;
        // A 15-place number has no check character; its last place gives the sex. With X there the
        // number is still accepted, but the sex line is left out altogether rather than printed
        // empty.
        QTest::newRow("15, X") << QStringLiteral("11010549123100X") << day
                               << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"),
                                         QStringLiteral("生日:1949-12-31 "), QStringLiteral("年龄:74.42")});
        // Case matters here, unlike in the 18-place form, where a lower-case x is accepted.
        QTest::newRow("15, x") << QStringLiteral("11010549123100x") << day << fake;
        // The two-digit year 00 is refused, although 1900-01-01 would be a real date.
        QTest::newRow("15, year 00") << QStringLiteral("110105000101001") << day << fake;
        QTest::newRow("15, man") << QStringLiteral("110105491231001") << day
                                 << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"),
                                           QStringLiteral("性别:男 "), QStringLiteral("生日:1949-12-31 "),
                                           QStringLiteral("年龄:74.42")});
        // 18th birthday on 2024-06-01: of age that day, a minor the day before
        QTest::newRow("18 today") << QStringLiteral("310101200606010045") << QDate(2024, 6, 1)
                                  << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:上海"),
                                            QStringLiteral("性别:女 "), QStringLiteral("生日:2006-06-01 "),
                                            QStringLiteral("年龄:18.00")});
        // The minor line must not be decided from the printed age: 6574 days / 365.25 = 17.9986 is
        // rounded to 18.00 while the person is still a minor. The 18th birthday itself has to be
        // compared with the day.
        QTest::newRow("18 tomorrow") << QStringLiteral("310101200606010045") << QDate(2024, 5, 31)
                                     << lines({QStringLiteral("未成年人身份证号码"), QStringLiteral("真实身份证号码 "),
                                               QStringLiteral("祖籍:上海"), QStringLiteral("性别:女 "),
                                               QStringLiteral("生日:2006-06-01 "), QStringLiteral("年龄:18.00")});
        // born 29 Feb 2004: of age on 1 March 2022
        QTest::newRow("leap day, 28 Feb") << QStringLiteral("110101200402290017") << QDate(2022, 2, 28)
                                          << lines({QStringLiteral("未成年人身份证号码"), QStringLiteral("真实身份证号码 "),
                                                    QStringLiteral("祖籍:北京"), QStringLiteral("性别:男 "),
                                                    QStringLiteral("生日:2004-02-29 "), QStringLiteral("年龄:18.00")});
        // One day later the count goes from 6574 to 6575 days and both print as 18.00, so the
        // minor line is the only difference between the two results.
        QTest::newRow("leap day, 1 March") << QStringLiteral("110101200402290017") << QDate(2022, 3, 1)
                                           << lines({QStringLiteral("真实身份证号码 "), QStringLiteral("祖籍:北京"),
                                                     QStringLiteral("性别:男 "), QStringLiteral("生日:2004-02-29 "),
                                                     QStringLiteral("年龄:18.00")});
        // A birthday after the given day is not refused. The count is -366 days, 2020 having a 29
        // February in between, and -366 / 365.25 prints as -1.00.
        QTest::newRow("born in future") << QStringLiteral("310101202006010024") << QDate(2019, 6, 1)
                                        << lines({QStringLiteral("未成年人身份证号码"), QStringLiteral("真实身份证号码 "),
                                                  QStringLiteral("祖籍:上海"), QStringLiteral("性别:女 "),
                                                  QStringLiteral("生日:2020-06-01 "), QStringLiteral("年龄:-1.00")});
        QTest::newRow("exactly 4 years") << QStringLiteral("310101202006010024") << QDate(2024, 6, 1)
                                         << lines({QStringLiteral("未成年人身份证号码"), QStringLiteral("真实身份证号码 "),
                                                   QStringLiteral("祖籍:上海"), QStringLiteral("性别:女 "),
                                                   QStringLiteral("生日:2020-06-01 "), QStringLiteral("年龄:4.00")});
    }
    void check()
    {
        QFETCH(QString, number);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(IdNumberCheck(number, today), expected);
    }

    void birthdaySex_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("sex");
        QTest::newRow("18") << QStringLiteral("11010519491231002X") << QDate(1949, 12, 31) << QStringLiteral("女");
        QTest::newRow("15") << QStringLiteral("110105491231001") << QDate(1949, 12, 31) << QStringLiteral("男");
        // Date and sex are read independently: X in the last place leaves the sex empty and the
        // birthday intact.
        QTest::newRow("15 X") << QStringLiteral("11010549123100X") << QDate(1949, 12, 31) << QString();
        // QDate() is an invalid date, and two of them compare equal. QString() also equals an
        // empty string, so the test does not tell null from empty.
        QTest::newRow("bad length") << QStringLiteral("1101054912310") << QDate() << QString();
        // The reverse case: letters in the month spoil the date, but place 17 is still read as 2,
        // hence a woman.
        QTest::newRow("no date") << QStringLiteral("1101051949AB31002X") << QDate() << QStringLiteral("女");
    }
    void birthdaySex()
    {
        QFETCH(QString, number);
        QFETCH(QDate, birthday);
        QFETCH(QString, sex);
        QCOMPARE(BirthdayOf(number), birthday);
        QCOMPARE(SexOf(number), sex);
    }

    void province_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("11") << QStringLiteral("11") << QStringLiteral("北京");
        QTest::newRow("15") << QStringLiteral("15") << QStringLiteral("内蒙古");
        QTest::newRow("64") << QStringLiteral("64") << QStringLiteral("宁夏");
        QTest::newRow("65") << QStringLiteral("65") << QStringLiteral("新疆");
        QTest::newRow("71") << QStringLiteral("71") << QStringLiteral("台湾");
        QTest::newRow("81") << QStringLiteral("81") << QStringLiteral("香港");
        QTest::newRow("82") << QStringLiteral("82") << QStringLiteral("澳门");
        QTest::newRow("91") << QStringLiteral("91") << QStringLiteral("国外");
        QTest::newRow("99") << QStringLiteral("99") << QStringLiteral("未知");
        QTest::newRow("one char") << QStringLiteral("1") << QStringLiteral("未知");
        // The code is matched exactly, without trimming, so a blank after a known code makes it
        // unknown.
        QTest::newRow("with blank") << QStringLiteral("11 ") << QStringLiteral("未知");
    }
    void province()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(ProvinceOf(code), name);
    }

    void daysIn_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("days");
        // The month may have a single digit, so it cannot be taken from fixed places in the text.
        QTest::newRow("Jan") << QStringLiteral("2023-1-01") << 31;
        QTest::newRow("Apr") << QStringLiteral("2023-04-01") << 30;
        QTest::newRow("Dec") << QStringLiteral("2023-12-01") << 31;
        QTest::newRow("Feb 2023") << QStringLiteral("2023-02-01") << 28;
        QTest::newRow("Feb 2024") << QStringLiteral("2024-02-01") << 29;
        QTest::newRow("Feb 1900") << QStringLiteral("1900-02-01") << 28;
        QTest::newRow("Feb 2000") << QStringLiteral("2000-02-01") << 29;
        // An impossible month and a text that is no date both give 0, which no real month can
        // have.
        QTest::newRow("month 13") << QStringLiteral("2000-13-01") << 0;
        QTest::newRow("junk") << QStringLiteral("abc") << 0;
    }
    void daysIn()
    {
        QFETCH(QString, date);
        QFETCH(int, days);
        QCOMPARE(DaysIn(date), days);
    }

    void checkDigit_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("result");
        QTest::newRow("18 right") << QStringLiteral("110105194912310038") << QStringLiteral("110105194912310038");
        // The result carries the capital X whatever the case of the input, so callers must use the
        // returned text and not their own.
        QTest::newRow("18 lower x") << QStringLiteral("11010519491231002x") << QStringLiteral("11010519491231002X");
        // Failure is the text "False", not an empty string or a bool, so a test for emptiness
        // would miss it.
        QTest::newRow("18 wrong") << QStringLiteral("110105194912310039") << QStringLiteral("False");
        // The century 19 goes in after place 6, giving 11010519491231003, and the check character
        // is appended: the weighted sum is 169, 169 mod 11 = 4, which stands for 8.
        QTest::newRow("15 widened") << QStringLiteral("110105491231003") << QStringLiteral("110105194912310038");
        QTest::newRow("17") << QStringLiteral("11010519491231003") << QStringLiteral("False");
        QTest::newRow("letter in body") << QStringLiteral("1101051949123100A8") << QStringLiteral("False");
    }
    void checkDigit()
    {
        QFETCH(QString, number);
        QFETCH(QString, result);
        QCOMPARE(CheckDigit18(number), result);
    }
};

// The checks need no window system, so a QCoreApplication is enough. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestIdNumber)
#include "test_idnumber.moc"
