// Amounts in capital numerals: the conversion table as a cheque writer
// checks it, the 亿 group and the end of the range, the lenient reading of a
// typed amount, and the window that joins them.
#include "admin/frmMoneySwitch.h"
#include "admin/mdlCMoney.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Checks the conversion of money amounts into capital numerals at two levels. The conversion test
// feeds doubles straight to MoneyToCapital and compares the whole text, and digits covers
// DigitCapital on its own. The typed test goes through the window instead: it puts a string in
// Text1, clicks cmdOk and reads Text2, so it also covers the parsing in front of the conversion.
// The tests share no state, and each typed row builds its own window.
class TestCapital : public QObject {
    Q_OBJECT
private slots:
    void conversion_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("capital");
        const auto row = [](const char* name, double a, const char* c) {
            QTest::newRow(name) << a << QString::fromUtf8(c);
        };
        // Zero gives one blank, while 0.001 further down gives an empty text, so a true zero stays
        // distinct from an amount cut to nothing.
        row("0", 0, " ");
        row("0.5", 0.5, "伍角");
        row("0.05", 0.05, "伍分");
        // In doubles 0.29 * 100 is 28.999999999999996, so cutting at once would give 贰角捌分. The
        // rounding has to be finer than a 分, because 1.999 below must still become 1.99 and not 2.
        row("0.29 rounded before read", 0.29, "贰角玖分");
        row("1", 1, "壹元");
        row("1.05", 1.05, "壹元伍分");
        row("1.999 cut", 1.999, "壹元玖角玖分");
        row("1.001", 1.001, "壹元");
        row("1.0001", 1.0001, "壹元");
        row("0.001", 0.001, "");
        row("10", 10, "壹拾元");
        row("15", 15, "壹拾伍元");
        row("105.5", 105.5, "壹佰零伍元伍角");
        row("1000", 1000, "壹仟元");
        row("1001", 1001, "壹仟零壹元");
        row("1010", 1010, "壹仟零壹拾元");
        row("10001", 10001, "壹万零壹元");
        row("10100", 10100, "壹万零壹佰元");
        row("100000", 100000, "壹拾万元");
        row("1000010", 1000010, "壹佰万零壹拾元");
        row("10000100", 10000100, "壹仟万零壹佰元");
        // No 零 after 万, because the thousands digit that follows is 5; in 10000100 above that
        // digit is 0 and one 零 is written.
        row("10005000", 10005000, "壹仟万伍仟元");
        row("12345678.9", 12345678.9, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角");
        row("99999999.99", 99999999.99, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        row("-12.5", -12.5, "负壹拾贰元伍角");
        row("-0.5", -0.5, "负伍角");
        // the 亿 group, by the same rules
        row("100000000", 100000000, "壹亿元");
        row("100000001", 100000001, "壹亿零壹元");
        row("100010000", 100010000, "壹亿零壹万元");
        row("110000000", 110000000, "壹亿壹仟万元");
        // The 万 group is empty here, so 零 is needed although the thousands digit is 1.
        row("100001000", 100001000, "壹亿零壹仟元");
        row("999999999999.99", 999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        // beyond the range nothing, never a cut text
        row("1000000000000", 1e12, "");
        // The limit applies to the magnitude, so negative amounts stop at the same place.
        row("-1000000000000", -1e12, "");
        row("1e20", 1e20, "");
        row("infinity", std::numeric_limits<double>::infinity(), "");
    }
    void conversion()
    {
        QFETCH(double, amount);
        QFETCH(QString, capital);
        QCOMPARE(MoneyToCapital(amount), capital);
    }

    void digits()
    {
        QStringList all;
        // -1 and 10 lie outside the digits and give empty texts, hence the bar at each end of the
        // expected string.
        for (int d = -1; d <= 10; ++d)
            all << DigitCapital(d);
        QCOMPARE(all.join(QLatin1Char('|')), QStringLiteral("|零|壹|贰|叁|肆|伍|陆|柒|捌|玖|"));
    }

    // typed in the window: blanks skipped, reading stops at the first
    // character that does not continue the number, no exponent, no hex
    void typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capital");
        QTest::newRow("blank inside") << QStringLiteral("1 000") << QStringLiteral("壹仟元");
        QTest::newRow("letters after") << QStringLiteral("12abc") << QStringLiteral("壹拾贰元");
        QTest::newRow("comma") << QStringLiteral("1,000") << QStringLiteral("壹元");
        QTest::newRow("empty") << QString() << QStringLiteral(" ");
        QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral(" ");
        QTest::newRow("exponent") << QStringLiteral("1e5") << QStringLiteral("壹元");
        QTest::newRow("hex") << QStringLiteral("0x1F") << QStringLiteral(" ");
        QTest::newRow("sign and blanks") << QStringLiteral(" - 12.5 ") << QStringLiteral("负壹拾贰元伍角");
        // 400 nines exceed the largest double, about 1.8e308; the result is empty like other
        // amounts beyond the range, not the blank of unreadable input.
        QTest::newRow("huge") << QString(400, QLatin1Char('9')) << QString();
    }
    void typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, capital);
        frmMoneySwitch w;
        QCOMPARE(w.windowTitle(), QStringLiteral("金额大写转换"));
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QVERIFY(w.Text2->isReadOnly());
        w.Text1->setText(typed);
        w.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), capital);
    }
};

QTEST_MAIN(TestCapital)
#include "test_capital.moc"
