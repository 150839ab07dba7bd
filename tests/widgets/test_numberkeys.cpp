// The keys of a number box: what each typed key leaves in the box, by the
// box's kind of number, its text and its selection or caret. Every number
// box of the program (the register number boxes, the unit prices of the
// tickets and letters, the report conditions) takes its keys by this rule;
// an asset's quantity and price hold only the text of their numbers.
#include "widgets/NumberKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(NumberKeys)

namespace {

// types the keys into the box as a clerk does: "\b" is Backspace, "\x01"
// Ctrl+A; any other character is typed with its own text
void typeKeys(QLineEdit* box, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (c == QChar(1))
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::sendKeyEvent(QTest::Click, box, c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestNumberKeys : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<NumberKeys>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");    // the caret, or where the selection starts
        QTest::addColumn<int>("length");   // the selection's length; 0: none
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        constexpr NumberKeys S = NumberKeys::Signed, D = NumberKeys::Decimals, W = NumberKeys::Whole;
        // a signed number (the register number boxes, the unit prices)
        QTest::newRow("a digit") << S << "12" << 2 << 0 << "7" << "127";
        QTest::newRow("a first point") << S << "12" << 2 << 0 << "." << "12.";
        QTest::newRow("a second point") << S << "1.2" << 3 << 0 << "." << "1.2";
        QTest::newRow("points typed in a row") << S << "" << 0 << 0 << "1.2.3" << "1.23";
        QTest::newRow("a point into a number") << S << "12" << 1 << 0 << "." << "1.2";
        QTest::newRow("a minus at the start") << S << "12" << 0 << 0 << "-" << "-12";
        QTest::newRow("a minus inside") << S << "12" << 1 << 0 << "-" << "12";
        QTest::newRow("a minus after the first character") << S << "" << 0 << 0 << "1-2" << "12";
        QTest::newRow("a second minus") << S << "-12" << 0 << 0 << "-" << "-12";
        QTest::newRow("letters, blanks and a comma") << S << "" << 0 << 0 << "1a b,2e" << "12";
        QTest::newRow("a full-width digit") << S << "12" << 2 << 0 << "１" << "12";
        QTest::newRow("backspace") << S << "12" << 2 << 0 << "\b" << "1";
        // typed over a selection (Tab selects the whole text): the text the
        // key makes counts, without the selection
        QTest::newRow("a point over the selected price") << S << "3.50" << 0 << 4 << ".5" << ".5";
        QTest::newRow("a minus over the selected price") << S << "5.00" << 0 << 4 << "-3" << "-3";
        QTest::newRow("a digit over the selected price") << S << "3.50" << 0 << 4 << "7" << "7";
        QTest::newRow("a point over the selected point") << S << "3.50" << 1 << 1 << "." << "3.50";
        QTest::newRow("a point over a selection that leaves the point") << S << "3.50" << 0 << 1 << "." << "3.50";
        QTest::newRow("a minus over the selected minus") << S << "-5" << 0 << 1 << "-" << "-5";
        QTest::newRow("a minus over a selection inside") << S << "-12" << 1 << 2 << "-" << "-12";
        QTest::newRow("Ctrl+A, then a point and a digit") << S << "3.50" << 4 << 0 << "\x01.5" << ".5";
        // a number with decimals and no sign (a price or amount condition)
        QTest::newRow("price condition") << D << "" << 0 << 0 << "1a.2.5-" << "1.25";
        QTest::newRow("price condition, backspace") << D << "" << 0 << 0 << "12.\b\b" << "1";
        QTest::newRow("price condition, a point over the selection") << D << "3.50" << 0 << 4 << ".5" << ".5";
        QTest::newRow("price condition, a minus at the start") << D << "12" << 0 << 0 << "-" << "12";
        // a whole number (a quantity condition)
        QTest::newRow("quantity condition") << W << "" << 0 << 0 << "1a.2-3" << "123";
        QTest::newRow("quantity condition, a point over the selection") << W << "12" << 0 << 2 << "." << "12";
    }
    void keys()
    {
        QFETCH(NumberKeys, kind);
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QLineEdit box;
        FilterNumberKeys(&box, kind);
        box.setText(before);
        if (length > 0)
            box.setSelection(start, length);
        else
            box.setCursorPosition(start);
        typeKeys(&box, keys);
        QCOMPARE(box.text(), after);
        QVERIFY(NumberKeysOf(&box) == kind);
    }

    // a box that holds only the text of its numbers (an asset's quantity and
    // price) drops what is typed outside it and takes no pasted text that is
    // none; a plain box names no numbers
    void textOnly_data()
    {
        QTest::addColumn<NumberKeys>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        constexpr NumberKeys D = NumberKeys::Decimals, W = NumberKeys::Whole;
        QTest::newRow("quantity") << W << "1.5a- 2" << "" << "152";
        QTest::newRow("quantity, pasted digits") << W << "1" << "23" << "123";
        QTest::newRow("quantity, pasted fraction") << W << "1" << "2.5" << "1";
        QTest::newRow("price") << D << "-1.2.3x" << "" << "1.23";
        QTest::newRow("price, pasted letters") << D << "1" << "2a" << "1";
        QTest::newRow("price, pasted point") << D << "1" << ".5" << "1.5";
    }
    void textOnly()
    {
        QFETCH(NumberKeys, kind);
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QLineEdit box;
        QVERIFY(!NumberKeysOf(&box));
        AcceptNumberTextOnly(&box, kind);
        typeKeys(&box, keys);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            box.paste();
        }
        QCOMPARE(box.text(), after);
        QVERIFY(NumberKeysOf(&box) == kind);
    }
};

QTEST_MAIN(TestNumberKeys)
#include "test_numberkeys.moc"
