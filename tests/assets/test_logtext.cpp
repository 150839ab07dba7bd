// The log memos of the master-data editor: tag, captions without blanks,
// values as shown, and the pairs read from each kind of control.
#include "assets/EditorLogText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// The data table stores each cell as a QVariant and QFETCH takes it back by type, so the pair list
// has to be known to Qt's meta-type system first.
Q_DECLARE_METATYPE(LogPairs)

class TestLogText : public QObject {
    Q_OBJECT
private slots:
    void memo_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<LogPairs>("pairs");
        QTest::addColumn<QString>("memo");
        QTest::newRow("major class added") << true << LogPairs{{"资产大类", "电脑设备"}} << "【增加】 资产大类:电脑设备";
        QTest::newRow("changed") << false << LogPairs{{"资产大类", "电脑设备"}} << "【修改】 资产大类:电脑设备";
        // The caption 编 号  前缀 loses both gaps, while 笔记本 keeps its outer blanks; its own last
        // blank plus the separator make the two blanks before 编号前缀. An empty value still leaves
        // its caption and colon.
        QTest::newRow("blanks of captions go, blanks of values stay")
            << false << LogPairs{{"资产小类", " 笔记本 "}, {"编 号  前缀", "BJ"}, {"备    注", ""}}
            << "【修改】 资产小类: 笔记本  编号前缀:BJ 备注:";
        // The separator belongs to a pair, so without pairs no blank follows the tag.
        QTest::newRow("no fields: the tag alone") << true << LogPairs{} << "【增加】";
    }
    void memo()
    {
        QFETCH(bool, add);
        QFETCH(LogPairs, pairs);
        QFETCH(QString, memo);
        QCOMPARE(EditorLogText(add, pairs), memo);
    }

    void fieldTexts()
    {
        QLineEdit line(QStringLiteral(" a b "));
        QCOMPARE(LogFieldText(&line), QStringLiteral(" a b "));
        QComboBox combo;
        combo.addItems({QStringLiteral("固定资产"), QStringLiteral("消耗品")});
        combo.setCurrentIndex(1);
        QCOMPARE(LogFieldText(&combo), QStringLiteral("消耗品"));
        QComboBox editable;
        // This box has no items, so 仓库 can come only from the edit text, not from a list entry.
        editable.setEditable(true);
        editable.setEditText(QStringLiteral("仓库"));
        QCOMPARE(LogFieldText(&editable), QStringLiteral("仓库"));
        QDateEdit date(QDate(2024, 3, 5));
        // Month and day are padded to two digits, whatever the locale shows.
        QCOMPARE(LogFieldText(&date), QStringLiteral("2024-03-05"));
        QPlainTextEdit text(QStringLiteral("两行\n文字"));
        QCOMPARE(LogFieldText(&text), QStringLiteral("两行\n文字"));
        // the caption as shown; EditorLogText takes its blanks out
        QLabel caption(QStringLiteral("序 列 号"));
        // The extra parentheses keep the commas of the pair from splitting the macro's arguments.
        QCOMPARE(LogPairOf(&caption, &line), (std::pair<QString, QString>(QStringLiteral("序 列 号"), QStringLiteral(" a b "))));
        QCOMPARE(EditorLogText(true, {LogPairOf(&caption, &line)}), QStringLiteral("【增加】 序列号: a b "));
    }
};

QTEST_MAIN(TestLogText)
#include "test_logtext.moc"
