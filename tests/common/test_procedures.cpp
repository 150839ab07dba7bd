// The shared procedures that need no account set.
#include "TestSupport.h"

#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/PasswordHash.h"
#include "common/Rights.h"
#include "common/TypedAmount.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QComboBox>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>
#include <cmath>
#include <limits>
#include <stdexcept>

// Checks the shared helper functions for money, typed numbers, dates, rights, passwords, combo
// boxes and files against fixed expected results. Most slots are table-driven: a slot ending in
// _data fills named rows, and Qt Test runs the slot of the same name once per row, fetching the
// columns by name. Where a helper may show a message, a RecordingUi is created first and its
// recorded messages are compared. No account set is opened; the one test that needs a database
// link makes an SQLite one in memory.
class TestProcedures : public QObject {
    Q_OBJECT
private slots:
    void formatMoney_data()
    {
        // The value is a QVariant because the result depends on its type: the same figure may
        // arrive as an integer, a double or text.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("int") << QVariant(3) << "3.00";
        QTest::newRow("half") << QVariant(1234.5) << "1234.50";
        QTest::newRow("negative") << QVariant(-0.5) << "-0.50";
        // The half cent rounds up in decimal. The double nearest 12.345 may lie slightly below it,
        // so rounding through binary could give 12.34.
        QTest::newRow("text number") << QVariant(QStringLiteral("12.345")) << "12.35";
        QTest::newRow("numeric(19,4) text") << QVariant(QStringLiteral("100.0000")) << "100.00";
        // Text that is no number comes back unchanged rather than as 0.00.
        QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << "abc";
        QTest::newRow("empty") << QVariant(QString()) << "";
        QTest::newRow("big") << QVariant(QStringLiteral("123456789012.5")) << "123456789012.50";
        // The sign is dropped once rounding leaves nothing, so no "-0.00" is shown.
        QTest::newRow("tiny negative is zero") << QVariant(QStringLiteral("-0.004")) << "0.00";
        QTest::newRow("half a cent up") << QVariant(QStringLiteral("0.005")) << "0.01";
        QTest::newRow("cents with a zero") << QVariant(QStringLiteral("-7.05")) << "-7.05";
        // no amount holds these: shown empty, or as typed, never as another number
        QTest::newRow("product beyond an amount") << QVariant(1e19 * 100) << "";
        // An amount is a 64-bit count of ten-thousandths. 1e15 would need 1e19 of them, and the
        // type ends near 9.22e18.
        QTest::newRow("negative beyond an amount") << QVariant(-1e15) << "";
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << "";
        QTest::newRow("not a number") << QVariant(std::nan("")) << "";
        QTest::newRow("whole beyond an amount") << QVariant(qint64(1'000'000'000'000'000)) << "";
        // This is 2^63, which turns negative when read as a signed 64-bit number. It has to be
        // caught before such a conversion.
        QTest::newRow("unsigned beyond an amount") << QVariant(quint64(1) << 63) << "";
        // Text too large for an amount stays as typed, where a number of that size gives an empty
        // text.
        QTest::newRow("text beyond an amount") << QVariant(QStringLiteral("1e19")) << "1e19";
        // 9e14 is 9e18 units, still within the type.
        QTest::newRow("large") << QVariant(900000000000000.0) << "900000000000000.00";
    }
    void formatMoney()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatMoney(value), expected);
        // the other widths of the same formatting
        const Money m = *Money::fromVariant(QVariant(QStringLiteral("-12.0456")));
        QCOMPARE(m.toDecimalText(), QStringLiteral("-12.0456"));
        // Fewer places round to the nearest, and a half goes away from zero: 2.5 gives 3 below.
        // RoundHalfEven, tested further down, gives 2 for the same value.
        QCOMPARE(m.toString(0), QStringLiteral("-12"));
        QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("2.5")))->toString(0), QStringLiteral("3"));
    }

    void moneyIsFixedPoint()
    {
        // 0.1 added ten thousand times is exactly 1000
        Money sum;
        // One tenth is 1000 units, so the sum is exactly 10,000,000 units. Doubles would gather an
        // error, as 0.1 has no exact binary form.
        for (int i = 0; i < 10000; ++i)
            sum += *Money::parse(QStringLiteral("0.1"));
        QCOMPARE(sum.toString(), QStringLiteral("1000.00"));
        // The fifth decimal is rounded into the fourth: 1.00005 becomes 10001 units.
        QCOMPARE(Money::parse(QStringLiteral("1.00005"))->toDecimalText(), QStringLiteral("1.0001"));
        QCOMPARE(Money::parse(QStringLiteral("-2.5"))->units(), -25000);
        // Malformed and empty text give no amount at all, not zero, so the result has to be tested
        // before it is dereferenced.
        QVERIFY(!Money::parse(QStringLiteral("1.2.3")));
        QVERIFY(!Money::parse(QStringLiteral("")));
        // 100000 units divided by 3 are 33333.33, rounded to 33333 units.
        QCOMPARE(Money::fromWhole(10)->dividedBy(3).toDecimalText(), QStringLiteral("3.3333"));
    }

    // every amount has its text, the greatest and the least included; what
    // goes beyond them is none, never another amount
    void moneyAtItsEnds()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // The least value has no positive counterpart in qint64, so its text cannot be made by
        // negating it first.
        QCOMPARE(Money::fromUnits(min).toString(), QStringLiteral("-922337203685477.58"));
        QCOMPARE(Money::fromUnits(min).toDecimalText(), QStringLiteral("-922337203685477.5808"));
        // Rounding to cents gives an amount again, not text. At both ends the last digits, 08 and
        // 07, round towards zero, so the result stays within the type.
        QCOMPARE(Money::fromUnits(min).shown().toDecimalText(), QStringLiteral("-922337203685477.5800"));
        QCOMPARE(Money::fromUnits(max).toString(), QStringLiteral("922337203685477.58"));
        QCOMPARE(Money::fromUnits(max).shown().toDecimalText(), QStringLiteral("922337203685477.5800"));
        // An odd count of units halves to a remainder of one half, which rounds up: ...7903.5
        // becomes ...7904.
        QCOMPARE(Money::fromUnits(max).dividedBy(2).toDecimalText(), QStringLiteral("461168601842738.7904"));
        // The quotient is worked out from the least value itself and turns positive: ...8602.67
        // units round to ...8603.
        QCOMPARE(Money::fromUnits(min).dividedBy(-3).toDecimalText(), QStringLiteral("307445734561825.8603"));
        // a double is the number it was written as: 9999999999999.99 as SQLite
        // keeps it is that amount to the unit, not ...99.9904; the double
        // nearest -2^63 units (…477.625) is beyond, the one below it within
        QCOMPARE(Money::fromDouble(-0x1p63 / Money::kScale), std::nullopt);
        QCOMPARE(Money::fromDouble(-922337203685477.5), Money::parse(QStringLiteral("-922337203685477.5")));
        // The greatest amount is 2^63 - 1 units, so 2^63 itself is already one too many.
        QCOMPARE(Money::fromDouble(0x1p63 / Money::kScale), std::nullopt);
        QCOMPARE(Money::fromDouble(9999999999999.99), Money::parse(QStringLiteral("9999999999999.99")));
        QCOMPARE(Money::fromDouble(-112589990684.2623), Money::parse(QStringLiteral("-112589990684.2623")));
        QCOMPARE(Money::fromDouble(2.5)->toString(), QStringLiteral("2.50"));
        QCOMPARE(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
        QCOMPARE(Money::fromWhole(2)->times(3), Money::fromWhole(6));
        // max / 2 + 1 is 2^62, and twice that is 2^63, one unit past the greatest amount. The
        // overflow gives no value instead of wrapping to a negative one.
        QCOMPARE(Money::fromUnits(max / 2 + 1).times(2), std::nullopt);
        // Changing the sign of the least amount also gives 2^63, so it is refused in the same way.
        QCOMPARE(Money::fromUnits(min).times(-1), std::nullopt);
        QCOMPARE(Money::fromUnits(max).plus(Money::fromUnits(1)), std::nullopt);
        // The two ends cancel to -1 unit, so a sum is refused for its result and not for the size
        // of its terms.
        QCOMPARE(Money::fromUnits(min).plus(Money::fromUnits(max)), std::optional(Money::fromUnits(-1)));
        // Dereferences the parse result unchecked, so it may be given well-formed amounts only.
        const auto m = [](const char* text) { return *Money::parse(QString::fromLatin1(text)); };
        // the leading number of a text, exactly
        QCOMPARE(LeadingMoney(QStringLiteral("999999999999.99 元")), std::optional(m("999999999999.99")));
        // The exponent belongs to the leading number, so this is 1500 and not 1.5.
        QCOMPARE(LeadingMoney(QStringLiteral("1.5e3")), std::optional(m("1500")));
        // Text without a leading number counts as zero, while a leading number that is too large
        // gives none. A caller can tell the two apart.
        QCOMPARE(LeadingMoney(QStringLiteral("元")), std::optional(Money()));
        QCOMPARE(LeadingMoney(QStringLiteral("1e19")), std::nullopt);
        // A product that is too large gives empty text, and so does a missing price further down.
        // Neither is shown as 0.00.
        QCOMPARE(PricedAmountText(QVariant(100), QVariant(1e19)), QString());
        QCOMPARE(PricedAmountText(QVariant(3), QVariant(QStringLiteral("2.5"))), QStringLiteral("7.50"));
        QCOMPARE(PricedAmountText(QVariant(3), QVariant()), QString());
    }

    void yearMonthText()
    {
        // The month has no leading zero, unlike in DateText.
        QCOMPARE(YearMonthText(QDate(2008, 3, 5)), QStringLiteral("2008年3月"));
        QCOMPARE(YearMonthText(QDate(2026, 12, 31)), QStringLiteral("2026年12月"));
    }

    void scramblers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one") << "a";
        QTest::newRow("latin") << "Abc123!@#";
        QTest::newRow("chinese") << "北京某某科技有限公司";
        QTest::newRow("mixed") << "管理员admin 2026";
        QTest::newRow("twenty") << "abcdefghijklmnopqrst";
        // U+D7FF and U+E000 are the neighbours of the surrogate range, and U+10FFFF is the last
        // code point. A shift that ignores these borders would produce something that is no
        // character.
        QTest::newRow("edges") << QString::fromUcs4(U"\U0000D7FF\U0000E000\U0010FFFF\u0001");
    }
    void scramblers()
    {
        QFETCH(QString, text);
        // Both functions have the same signature: "W" scrambles and "R" restores. The same demands
        // are made of each.
        for (auto fn : {&SetPwd, &SetPwd1}) {
            const QString stored = fn(text, QStringLiteral("W"));
            // Counted in code points, because one above U+FFFF takes two QChars and the plain
            // string lengths could differ.
            QCOMPARE(stored.toUcs4().size(), text.toUcs4().size());
            // A lone surrogate would be replaced in the conversion to UTF-8, and the text could
            // not be restored after storage.
            QCOMPARE(QString::fromUtf8(stored.toUtf8()), stored);   // valid UTF-8 survives a round trip
            QCOMPARE(fn(stored, QStringLiteral("R")), text);
            QCOMPARE(fn(stored, QStringLiteral("r")), text);        // the mode is not case-sensitive
            if (!text.isEmpty())
                QVERIFY(stored != text);
        }
        // The two scramblings are not interchangeable: text written by one does not come back when
        // read by the other.
        if (!text.isEmpty())
            QVERIFY(SetPwd1(SetPwd(text, QStringLiteral("W")), QStringLiteral("R")) != text);
    }

    void delListItem_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        // A list entry ends with its comma, and the item to remove is passed with its comma as
        // well.
        QTest::newRow("middle") << "A,B," << "B," << "A,";
        QTest::newRow("only") << "A," << "A," << "";
        QTest::newRow("absent") << "A,B," << "C," << "A,B,";
        // A comma standing before the only entry goes with it, so no empty entry is left behind.
        QTest::newRow("lone comma") << ",A," << "A," << "";
        // "B," does occur in "AB,C,", but not at the start of an entry. A plain text search would
        // cut "AB" down to "A".
        QTest::newRow("inside a longer entry") << "AB,C," << "B," << "AB,C,";
        // The search has to go on past the false match inside "AB," to reach the real entry.
        QTest::newRow("whole entry after a longer one") << "AB,B," << "B," << "AB,";
        QTest::newRow("item without its comma") << "BC,B" << "B" << "BC,";
        // One call removes one entry, the first that matches; an equal one further on stays.
        QTest::newRow("first of two equal") << "张三,李四,张三," << "张三," << "李四,张三,";
    }
    void delListItem()
    {
        QFETCH(QString, list);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        QCOMPARE(DelListItem(list, item), expected);
    }

    void getPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The folder is returned with its closing separator, so a file name can be appended
        // directly.
        QTest::newRow("plain") << "C:\\a\\b.txt" << "C:\\a\\";
        // Two separators before the file name leave one in the result.
        QTest::newRow("double") << "C:\\a\\\\b.txt" << "C:\\a\\";
        // Without a separator there is no folder part, and the result is empty.
        QTest::newRow("bare") << "b.txt" << "";
        // A single leading separator gives an empty result, while two of them give one back in the
        // next row.
        QTest::newRow("root") << "\\b.txt" << "";
        QTest::newRow("two") << "\\\\b" << "\\";
        QTest::newRow("unix") << "/home/x/a.db" << "/home/x/";
    }
    void getPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(GetPath(path), expected);
    }

    void numbers_data()
    {
        // One text is put to two functions: IsNumeric judges it as a whole, while Val reads as far
        // as it can and gives 0 when it finds nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("val");
        QTest::newRow("int") << "12" << true << 12.0;
        QTest::newRow("blanks") << " 3.5 " << true << 3.5;
        // Trailing text makes it non-numeric, yet Val still gets 3.5 from the front.
        QTest::newRow("unit") << "3.5 km" << false << 3.5;
        QTest::newRow("sign") << "-0.25" << true << -0.25;
        QTest::newRow("exp") << "1e3" << true << 1000.0;
        // The two disagree here: the text passes as numeric, but Val stops at the comma and gives
        // 1. A number that may hold separators has to be read with NumericValue.
        QTest::newRow("thousands") << "1,000" << true << 1.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("dot") << "." << false << 0.0;
        QTest::newRow("text") << "abc" << false << 0.0;
        // Val passes over blanks between digits, so "1 2 3" is read as 123.
        QTest::newRow("spaced digits") << "1 2 3" << false << 123.0;
        QTest::newRow("two points") << "1.2.3" << false << 1.2;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, val);
        QCOMPARE(IsNumeric(text), numeric);
        QCOMPARE(Val(text), val);
    }

    // the one reading of a typed number: thousands separators read whole,
    // the exponent applied; its value as a double and as money, each refused
    // beyond its range
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");   // null: no number
        QTest::addColumn<QVariant>("value");  // invalid: none
        QTest::addColumn<QString>("money");   // null: none
        // A null string stands for "no result". The test asks isNull() of it, so an empty literal
        // would not do in its place.
        const QString none;
        QTest::newRow("thousands") << "1,000" << "1000" << QVariant(1000.0) << "1000.00";
        QTest::newRow("thousands and decimals") << "12,345.67" << "12345.67" << QVariant(12345.67) << "12345.67";
        QTest::newRow("millions, signed, blanks") << " -1,234,567 " << "-1234567" << QVariant(-1234567.0) << "-1234567.00";
        // A comma needs exactly three digits after it and one to three before the first one.
        // Otherwise "1,5" could be taken for 15.
        QTest::newRow("a comma before two digits") << "1,5" << none << QVariant() << none;
        QTest::newRow("a comma before four digits") << "1,0000" << none << QVariant() << none;
        QTest::newRow("four digits before a comma") << "1234,567" << none << QVariant() << none;
        QTest::newRow("a comma first") << ",100" << none << QVariant() << none;
        QTest::newRow("a comma last") << "1,000," << none << QVariant() << none;
        QTest::newRow("a comma after the point") << "1.000,5" << none << QVariant() << none;
        QTest::newRow("exponent") << "1e3" << "1000" << QVariant(1000.0) << "1000.00";
        QTest::newRow("exponent with a sign") << "-1.5E2" << "-150" << QVariant(-150.0) << "-150.00";
        // The plain text keeps all digits. The amount is 0.0025, but its two-place text shows
        // 0.00.
        QTest::newRow("negative exponent") << "2.5e-3" << "0.0025" << QVariant(0.0025) << "0.00";
        QTest::newRow("leading point") << ".5" << "0.5" << QVariant(0.5) << "0.50";
        QTest::newRow("trailing point") << "7." << "7" << QVariant(7.0) << "7.00";
        // A written fraction stays, even when it is zero, while a point with nothing after it is
        // dropped in the row above.
        QTest::newRow("a written fraction") << "2.0" << "2.0" << QVariant(2.0) << "2.00";
        QTest::newRow("leading zeros") << "007" << "7" << QVariant(7.0) << "7.00";
        QTest::newRow("plus") << "+3" << "3" << QVariant(3.0) << "3.00";
        // The text is a proper number, so its digits are given. The greatest double is about
        // 1.8e308, so there is no value and no amount.
        QTest::newRow("1e309") << "1e309" << QStringLiteral("1") + QString(309, QLatin1Char('0')) << QVariant() << none;
        QTest::newRow("twenty nines") << "99999999999999999999" << "99999999999999999999" << QVariant(1e20) << none;
        QTest::newRow("largest amount") << "900,000,000,000,000" << "900000000000000" << QVariant(9e14)
                                        << "900000000000000.00";
        QTest::newRow("beyond an amount") << "1e15" << "1000000000000000" << QVariant(1e15) << none;
        // Too small is treated differently from too large: the value becomes 0 and is not refused.
        QTest::newRow("too small for a double") << "1e-400" << QStringLiteral("0.") + QString(399, QLatin1Char('0')) + "1"
                                                << QVariant(0.0) << "0.00";
        // The exponent is cut down before the zeros are written out, so a few typed characters
        // cannot ask for a text of a billion digits. 401 zeros are still beyond any double.
        QTest::newRow("a huge exponent") << "1e999999999" << QStringLiteral("1") + QString(401, QLatin1Char('0'))
                                         << QVariant() << none;
        // The text also serves as the row name. The wide "１" is a digit in Unicode but is not
        // accepted as one here.
        for (const char* text : {"", ".", "-", "abc", "1 2", "1.2.3", "１", "1e", "1e+", "12a", "--1", "1-"})
            QTest::newRow(text) << QString::fromUtf8(text) << none << QVariant() << none;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QVariant, value);
        QFETCH(QString, money);
        // IsNumeric has to agree with NumericText. This line also tells null from empty, which the
        // comparison below does not, as QString treats them as equal there.
        QCOMPARE(IsNumeric(text), !plain.isNull());
        QCOMPARE(NumericText(text).value_or(QString()), plain);
        const std::optional<double> d = NumericValue(text);
        // Presence is compared first, so a missing value is never dereferenced.
        QCOMPARE(d.has_value(), value.isValid());
        if (d)
            QCOMPARE(*d, value.toDouble());
        const std::optional<Money> m = NumericMoney(text);
        QCOMPARE(m ? m->toString() : QString(), money);
    }

    // what the program writes of a typed amount: to 9,999,999,999,999.99
    // either way, refused beyond it with its caption; what an account set
    // holds is read over the whole range of the type
    void storedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // null: not written
        QTest::addColumn<bool>("beyond");
        const QString none;
        QTest::newRow("the most") << "9999999999999.99" << "9999999999999.9900" << false;
        QTest::newRow("the least") << "-9,999,999,999,999.99" << "-9999999999999.9900" << false;
        // Rounding to four places comes before the limit is checked: .99004 becomes .9900, which
        // is just allowed.
        QTest::newRow("rounded to the most") << "9999999999999.99004" << "9999999999999.9900" << false;
        // The limit is applied to four places, not to cents: .9950 is above .9900 and is refused.
        QTest::newRow("half a cent beyond") << "9999999999999.995" << none << true;
        QTest::newRow("a unit beyond") << "9999999999999.9901" << none << true;
        QTest::newRow("fourteen nines") << "99999999999999.99" << none << true;
        // The type can hold this amount, but it is far above what may be written.
        QTest::newRow("the type's most") << "922337203685477.5807" << none << true;
        QTest::newRow("beyond the type") << "1e20" << none << true;
        // No amount is written here either, but beyond stays false. That lets a caller separate
        // "not a number" from "out of range".
        QTest::newRow("no number") << "12a" << none << false;
        QTest::newRow("empty") << "" << none << false;
    }
    void storedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, beyond);
        const std::optional<Money> m = StoredMoney(typed);
        QCOMPARE(m ? m->toDecimalText() : QString(), stored);
        QCOMPARE(BeyondStored(typed), beyond);
        // The caption of the field is put before the fixed wording.
        QCOMPARE(BeyondText(QStringLiteral("支出金额")), QStringLiteral("支出金额超出范围"));
        // read whole, whatever it holds
        QCOMPARE(Money::parse(QStringLiteral("922337203685477.5807")), std::optional(Money::fromUnits(std::numeric_limits<qint64>::max())));
        QCOMPARE(Money::parse(QStringLiteral("-922337203685477.5808")), std::optional(Money::fromUnits(std::numeric_limits<qint64>::min())));
        // One unit more than the greatest amount gives none.
        QCOMPARE(Money::parse(QStringLiteral("922337203685477.5808")), std::nullopt);
        // The fifth decimal rounds away from zero to .5809, one unit below the least amount.
        QCOMPARE(Money::parse(QStringLiteral("-922337203685477.58085")), std::nullopt);
        // This is above what StoredMoney lets through, yet an amount already held is still
        // displayed.
        QCOMPARE(FormatMoney(QStringLiteral("920000000000000.0000")), QStringLiteral("920000000000000.00"));
    }

    // typed factors multiplied exactly: the plain figures a box proposes and
    // the amount a column keeps of them, none beyond what the program writes
    void typedProducts_data()
    {
        QTest::addColumn<QStringList>("factors");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("amount");   // null: none
        // The product is exactly 0.99999. The plain figure keeps all five places, and only the
        // amount is rounded to four, giving 1.0000.
        QTest::newRow("3 at 0.33333") << QStringList{"3", "0.33333"} << "0.99999" << "1.0000";
        QTest::newRow("2.5 at 0.12345") << QStringList{"2.5", "0.12345"} << "0.308625" << "0.3086";
        QTest::newRow("3 at 2.5") << QStringList{"3", "2.5"} << "7.5" << "7.5000";
        // 4 times 30.00 is 120.00, and the zeros after the point are dropped from the plain
        // figure.
        QTest::newRow("whole") << QStringList{"4", "30.00"} << "120" << "120.0000";
        QTest::newRow("fractions below one") << QStringList{"0.5", ".5"} << "0.25" << "0.2500";
        QTest::newRow("signs") << QStringList{"-2", "-0.25"} << "0.5" << "0.5000";
        // The minus sign of a zero does not carry over into the product.
        QTest::newRow("a negative zero") << QStringList{"-0", "5"} << "0" << "0.0000";
        // A factor counts with its leading number: "2." is 2 and "1.5元" is 1.5, which makes 3.
        QTest::newRow("leading numbers") << QStringList{"2.", "1.5元"} << "3" << "3.0000";
        // An empty factor counts as 0, so the product is 0 and not missing.
        QTest::newRow("nothing typed") << QStringList{"3", ""} << "0" << "0.0000";
        QTest::newRow("thousands read whole") << QStringList{"1,000", "2.5"} << "2500" << "2500.0000";
        QTest::newRow("an exponent") << QStringList{"1e3", "2.5e-3"} << "2.5" << "2.5000";
        // 100 times 99999999999.9999 is exactly 9999999999999.99, the greatest amount that may be
        // written.
        QTest::newRow("the most") << QStringList{"100", "99999999999.9999"} << "9999999999999.99" << "9999999999999.9900";
        // The plain figure is still given when the amount is refused, so the two have to be
        // checked separately.
        QTest::newRow("beyond the most") << QStringList{"100", "100000000000"} << "10000000000000" << QString();
        QTest::newRow("beyond the type") << QStringList{"1000000", "999999999999"} << "999999999999000000" << QString();
    }
    void typedProducts()
    {
        QFETCH(QStringList, factors);
        QFETCH(QString, plain);
        QFETCH(QString, amount);
        const TypedProduct p = MultiplyTyped(factors);
        QCOMPARE(p.plain, plain);
        QCOMPARE(p.amount ? p.amount->toDecimalText() : QString(), amount);
    }

    void roundHalfEven_data()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2.
        QTest::newRow("half down") << 2.5 << qint64(2);
        QTest::newRow("half up") << 3.5 << qint64(4);
        QTest::newRow("negative half") << -2.5 << qint64(-2);
        QTest::newRow("above half") << 2.6 << qint64(3);
        // Doubles of this size are 1024 apart, so this is the last one that fits into qint64.
        QTest::newRow("largest below 2^63") << 9223372036854774784.0 << qint64(9223372036854774784);
        // In C++ the conversion of a double outside the range of qint64 is undefined, so the
        // limits have to be applied before the cast.
        QTest::newRow("2^63") << 9223372036854775808.0 << max;
        // Unlike 2^63, this value fits exactly and is a regular result, not a capped one.
        QTest::newRow("-2^63") << -9223372036854775808.0 << min;
        QTest::newRow("beyond -2^63") << -1e19 << min;
        QTest::newRow("1e300") << 1e300 << max;
        QTest::newRow("infinity") << inf << max;
        QTest::newRow("minus infinity") << -inf << min;
        // NaN compares false with everything, so range checks alone would let it through. It gives
        // 0.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        // config.ini's Width=1e400 reads as a double beyond its range
        QTest::newRow("Val of 1e400") << Val(QStringLiteral("1e400")) << max;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    // work waiting for the end of a transaction that fails is reported, and
    // the rest of the work still runs
    void deferredWorkFailuresAreReported()
    {
        Fixture::RecordingUi ui;
        {
            // The link is registered under the name the Db functions use. The block ends the life
            // of this handle, since Qt warns when a connection is removed while a handle to it
            // still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Db::kConnectionName);
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
        }
        const auto closeLink = qScopeGuard([] { Db::close(); });
        // Deferred work runs after a commit and after a rollback alike, so both ways out are
        // tried.
        for (bool commit : {true, false}) {
            ui.clear();
            QStringList ran;
            {
                // The inner block decides when the transaction ends; the checks after it rely on
                // the deferred work having run by then.
                Db::Transaction tx;
                Db::afterTransaction([&] { ran << QStringLiteral("first"); });
                // Two kinds of exception are thrown between the working steps. Both have to be
                // caught one by one, or "last" would not run.
                Db::afterTransaction([] { throw DbError(QStringLiteral("数据库错误")); });
                Db::afterTransaction([] { throw std::runtime_error("other failure"); });
                Db::afterTransaction([&] { ran << QStringLiteral("last"); });
                // Nothing may run while the transaction is still open.
                QVERIFY(ran.isEmpty());
                if (commit)
                    tx.commit();
            }
            // The work runs in the order it was handed over, and the messages follow the same
            // order.
            QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("last")}));
            QCOMPARE(ui.texts(), (QStringList{QStringLiteral("runDeferred的错误为:数据库错误"),
                                              QStringLiteral("runDeferred的错误为:other failure")}));
        }
    }

    void removeSpaces()
    {
        // Blanks inside the text go too, not just those at its ends. The full-width blank U+3000
        // stays, as the next line shows.
        QCOMPARE(RemoveSpaces(QStringLiteral("用 户 名 称")), QStringLiteral("用户名称"));
        QCOMPARE(RemoveSpaces(QStringLiteral("旧\u3000密码")), QStringLiteral("旧\u3000密码"));
    }

    // the stricter number of the movement checks: blanks and a sign around
    // digits with at most one point; no separators, exponents or lone points
    void plainNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        // The brackets in the row name make leading and trailing blanks visible in the test
        // report.
        for (const char* yes : {"1", "12", " 2 ", "-2", "  -2 ", "+3", "2.5", "2.50", "0", "007", "2.", "5.", ".5",
                                "-.5", " -.5 ", "+5."})
            QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(QString::fromUtf8(yes)))) << QString::fromUtf8(yes) << true;
        // "1,000" and "1e3" are refused here though NumericText accepts both, so the two checks
        // cannot stand in for each other.
        for (const char* no : {"", " ", "  ", "abc", "1,000", "1e3", ".", "-", "-.", "..5", "1 2", "--1", "1.2.3", "１"})
            QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(QString::fromUtf8(no)))) << QString::fromUtf8(no) << false;
    }
    void plainNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(IsPlainNumber(text), number);
    }

    // only U+0020 at the ends goes; every other white space is text
    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        // The blank between the two characters is part of the text and stays.
        QTest::newRow("blanks around") << QStringLiteral("  张 三 ") << QStringLiteral("张 三");
        QTest::newRow("full-width blanks only") << QStringLiteral("\u3000\u3000") << QStringLiteral("\u3000\u3000");
        QTest::newRow("full-width blank after") << QStringLiteral("张三\u3000") << QStringLiteral("张三\u3000");
        // Trimming stops at the first character that is not U+0020, so the full-width blanks
        // remain once the outer ones are gone.
        QTest::newRow("blank outside a full-width one")
            << QStringLiteral(" \u3000张三\u3000 ") << QStringLiteral("\u3000张三\u3000");
        // QString::trimmed() would remove the tab and the line break, so it cannot be used for
        // this.
        QTest::newRow("tab and line break") << QStringLiteral("\t张三\r\n") << QStringLiteral("\t张三\r\n");
        QTest::newRow("no-break space and U+0085")
            << QStringLiteral("\u00a0ab\u0085") << QStringLiteral("\u00a0ab\u0085");
    }

    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
    }

    void parseDate()
    {
        QCOMPARE(ParseDate(QStringLiteral("2026-12-14")), QDate(2026, 12, 14));
        // Month and day may have one digit, and either "-" or "/" may separate them, but not both
        // in one date.
        QCOMPARE(ParseDate(QStringLiteral("2026-1-4")), QDate(2026, 1, 4));
        QCOMPARE(ParseDate(QStringLiteral("2026/1/4")), QDate(2026, 1, 4));
        // A day the month does not have makes the date invalid. It does not run over into March.
        QVERIFY(!ParseDate(QStringLiteral("2026-02-30")).isValid());
        QVERIFY(!ParseDate(QStringLiteral("2026/1-4")).isValid());
        QVERIFY(!ParseDate(QStringLiteral("14.12.2026")).isValid());
    }

    void parseDateTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("full") << "2024-03-05 09:30:15" << QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15));
        // Missing seconds count as 0.
        QTest::newRow("no seconds") << "2024/3/5 9:30" << QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        // A date without a time means midnight, and blanks around it are ignored.
        QTest::newRow("date alone") << " 2024-3-5 " << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // A wrong time spoils the whole value; the date before it is not kept by itself.
        QTest::newRow("bad time") << "2024-03-05 25:00:00" << QDateTime();
        QTest::newRow("bad day") << "2024-02-30 09:00:00" << QDateTime();
        QTest::newRow("words") << "abc" << QDateTime();
        QTest::newRow("time alone") << "09:00:00" << QDateTime();
    }
    void parseDateTime()
    {
        QFETCH(QString, typed);
        QFETCH(QDateTime, expected);
        QCOMPARE(ParseDateTime(typed), expected);
    }

    // every date as the format "yyyy-MM-dd" writes it, and back
    void dateText()
    {
        // The years cover fewer than four digits, more than four and a negative one, where padding
        // and sign are easily got wrong.
        for (const QDate& d : {QDate(2024, 3, 5), QDate(2024, 12, 31), QDate(987, 1, 9), QDate(5, 10, 1), QDate(9999, 12, 31),
                               QDate(10000, 1, 1), QDate(-44, 3, 15)}) {
            QCOMPARE(DateText(d), d.toString(QStringLiteral("yyyy-MM-dd")));
            // Reading back is tried for the years 0 to 9999, which fill exactly four digits.
            if (d.year() >= 0 && d.year() <= 9999)
                QCOMPARE(Db::toDate(DateText(d)), d);
        }
        QCOMPARE(DateText(QDate(987, 1, 9)), QStringLiteral("0987-01-09"));
        QCOMPARE(DateText(QDate()), QString());
        // A time after the date is ignored when a stored date is read.
        QCOMPARE(Db::toDate(QStringLiteral("2024-03-05 10:00:00")), QDate(2024, 3, 5));
        // Stored dates need two-digit months and days. ParseDate, meant for typed text, is more
        // lenient.
        QCOMPARE(Db::toDate(QStringLiteral("2024-3-5")), QDate());
    }

    void dateTimeText()
    {
        QCOMPARE(DateTimeText(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 7))), QStringLiteral("2024-03-05 09:00:07"));
        // The year is padded to four digits, so texts of the years 0 to 9999 sort in the order of
        // time.
        QCOMPARE(DateTimeText(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59))), QStringLiteral("0987-12-31 23:59:59"));
        QCOMPARE(DateTimeText(QDateTime()), QString());
    }

    void rightStrings()
    {
        // The codes are written in ascending order, and each is closed by a comma, the last one
        // included.
        QCOMPARE(MakeRightString({19, 11, 16}), QStringLiteral("11,16,19,"));
        QCOMPARE(MakeRightString({}), QString());
        // "x" is no number and is skipped. 19 is left out as well, because no comma closes it.
        QCOMPARE(ParseRightString(QStringLiteral("11,x,16,19")), (QList<int>{11, 16}));
        QVERIFY(HasRight(QStringLiteral("11,16,19,"), 16));
        QVERIFY(!HasRight(QStringLiteral("11,16,19,"), 61));
        // A code matches as a whole entry: "111," contains the characters 11 but does not grant
        // the right 11.
        QVERIFY(!HasRight(QStringLiteral("111,"), 11));
        QVERIFY(!HasRight(QString(), 11));
        QCOMPARE(AllRights(QStringLiteral("OtherPopedom")), QStringLiteral("11,12,13,"));
        // Counts the codes over all the columns, so a right added to or taken from the table shows
        // up here and the total has to follow.
        int boxes = 0;
        for (const auto& c : RightColumns())
            boxes += int(c.codes.size());
        QCOMPARE(boxes, 93);
    }

    // a typed combo text is one of the items once the blanks (U+0020) at its
    // ends are gone; other white space and the full-width blank stay in it
    void checkComboText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("an item with blanks around it") << "  A  " << true;
        // A blank entry passes, so a field that must be filled needs a check of its own.
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("nothing") << "" << true;
        // This item begins with a blank itself. Trimming the typed text alone would leave "张三",
        // which is not in the list.
        QTest::newRow("an item as it stands") << " 张三" << true;
        QTest::newRow("another letter case") << "a" << false;
        QTest::newRow("a full-width blank after an item") << "A\u3000" << false;
        QTest::newRow("a full-width blank only") << "\u3000" << false;
        QTest::newRow("a tab after an item") << "A\t" << false;
    }
    void checkComboText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        Fixture::RecordingUi ui;
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(" 张三")});
        // Sets the text as if typed, without choosing an item, so the check has to go by the text.
        combo.setEditText(typed);
        QCOMPARE(CheckComboText(&combo, QStringLiteral("用户名称")), taken);
        if (taken) {
            QVERIFY(ui.messages.isEmpty());
        } else {
            // A refusal shows exactly one message, which begins with the caption passed in.
            QCOMPARE(ui.texts(), QStringList({QStringLiteral("用户名称不存在,请重新选择输入")}));
            QCOMPARE(ui.messages.last().icon, Ui::Icon::Exclamation);
            QCOMPARE(ui.messages.last().title, QStringLiteral("提示"));
        }
    }

    void comboProcedures()
    {
        QComboBox combo;
        // Both ends are included, which makes 100 entries, and the first becomes the current one.
        LoadNumberCombo(&combo, 1, 100);
        QCOMPARE(combo.count(), 100);
        QCOMPARE(combo.currentText(), QStringLiteral("1"));
        LoadCompareOps(&combo);
        // The same box held 100 numbers before, so a count of 6 shows that filling it clears the
        // old entries first.
        QCOMPARE(combo.count(), 6);
        QCOMPARE(combo.itemText(2), QStringLiteral("<="));
        QCOMPARE(combo.currentIndex(), 0);
    }

    void readFileForField()
    {
        Fixture::RecordingUi ui;
        QTemporaryDir dir;
        // 4096 and 4097 bytes lie on either side of a power of two, where reading in blocks may
        // lose or repeat a byte. 1 is the smallest file with content.
        for (int size : {4096, 4097, 1}) {
            const QString p = dir.filePath(QStringLiteral("f%1.bmp").arg(size));
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            QByteArray data(size, 'x');
            // The differing last byte shows whether the end of the file really arrived.
            data[size - 1] = 'z';
            f.write(data);
            f.close();
            QCOMPARE(ReadFileForField(p), std::optional<QByteArray>(data));
        }
        const QString empty = dir.filePath(QStringLiteral("empty.bmp"));
        QFile f(empty);
        f.open(QIODevice::WriteOnly);
        f.close();
        // An empty file gives no value and one message, while a missing file throws further down.
        // A caller has to be ready for both.
        QVERIFY(!ReadFileForField(empty));
        QCOMPARE(ui.texts(), QStringList{empty + QStringLiteral("无内容或不存在!")});
        QCOMPARE(ui.messages.last().icon, Ui::Icon::None);
        QCOMPARE(ui.messages.last().title, ProgramTitle());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReadFileForField(dir.filePath(QStringLiteral("missing.bmp"))));
        // A folder exists on disk but does not count as a file.
        QVERIFY(!FileExists(dir.path()));
        QVERIFY(FileExists(empty));
        QVERIFY(!FileExists(QString()));
    }

    void formIsLoaded()
    {
        QMainWindow main;
        // The main window is open during the test but must not be reported as a loaded form, so it
        // needs its real object name here.
        main.setObjectName(QStringLiteral("frmMain"));
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        // Forms inside the MDI area and separate top-level dialogs are both to be found, so there
        // is one of each.
        auto* child = new QWidget;
        child->setObjectName(QStringLiteral("frmPurvey"));
        area->addSubWindow(child);
        main.show();
        // Created on the heap without a parent, so that it can be deleted midway to stand for a
        // closed form.
        auto* dlg = new QDialog;
        dlg->setObjectName(QStringLiteral("frmQuery"));
        dlg->show();
        QVERIFY(FormIsLoaded(QStringLiteral("frmPurvey")));
        QVERIFY(FormIsLoaded(QStringLiteral("frmQuery")));
        QVERIFY(!FormIsLoaded(QStringLiteral("frmMain")));
        // The object name is compared with regard to letter case.
        QVERIFY(!FormIsLoaded(QStringLiteral("frmpurvey")));
        delete dlg;   // unloaded
        QVERIFY(!FormIsLoaded(QStringLiteral("frmQuery")));
    }

    void passwords()
    {
        const QString h = HashPassword(QStringLiteral("秘密pw"));
        // The text begins with the name of the method, which tells a hash from an older scrambled
        // password.
        QVERIFY(h.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!h.contains(QStringLiteral("秘密pw")));
        QCOMPARE(VerifyPassword(h, QStringLiteral("秘密pw")), PasswordCheck::Match);
        QCOMPARE(VerifyPassword(h, QStringLiteral("秘密PW")), PasswordCheck::Mismatch);
        // An empty stored text means that no password is set: the empty password matches it and
        // "x" does not.
        QCOMPARE(VerifyPassword(QString(), QString()), PasswordCheck::Match);
        QCOMPARE(VerifyPassword(QString(), QStringLiteral("x")), PasswordCheck::Mismatch);
        // The empty password is stored as empty text and not as a hash, which fits the empty case
        // of VerifyPassword above.
        QCOMPARE(HashPassword(QString()), QString());
        const QString legacy = SetPwd(QStringLiteral("old"), QStringLiteral("W"));
        // A password stored in the old scrambled form is still accepted, but with a result of its
        // own, so the caller knows to store a new hash.
        QCOMPARE(VerifyPassword(legacy, QStringLiteral("old")), PasswordCheck::MatchNeedsRehash);
        QCOMPARE(VerifyPassword(legacy, QStringLiteral("Old")), PasswordCheck::Mismatch);
    }
};

// Creates the application object before the slots run; the combo boxes and windows above cannot be
// built without one.
QTEST_MAIN(TestProcedures)
#include "test_procedures.moc"
