// Major and minor classes in the master-data editor: keys from the counters,
// the tree node, the log row, the refusals of empty fields, changes, the item
// lists with their 合计 row, and saves that fail and leave the editor open.
#include "EditorRun.h"
#include "WindowControls.h"

#include "common/GridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

using namespace Fixture;

// Each test builds its own EditorRun, opens the editor with a menu command on a tree node, fills a
// page's fields and presses save, then compares the database, the tree, the log and the messages.
// An editor that has gone (a null r.editor()) marks a save that went through; one still open marks
// a refusal or a failure.
class TestClasses : public QObject {
    Q_OBJECT

    static MajorClassPage* major(EditorRun& r) { return r.editor()->majorPage; }
    // Both helpers look the page up through r.editor() on each call, so they may only be used
    // while an editor is open: after a successful save editor() is null and the dereference would
    // crash.
    static MinorClassPage* minor(EditorRun& r) { return r.editor()->minorPage; }

private slots:
    void addMajorClassInNewSet()
    {
        // No seeding function is passed, so the counters start from nothing and the first key is
        // predictable.
        EditorRun r;
        r.command(QStringLiteral("AssetsModify_AssetsAdd"), QStringLiteral("X"));
        QVERIFY(r.editor());
        QCOMPARE(r.editor()->S->currentIndex(), 0);
        QCOMPARE(r.editor()->majorPage->Frame1->title(), QStringLiteral("增加状态"));
        // The list frame is hidden while adding. isVisibleTo asks about the page itself, so the
        // answer does not depend on whether the window is on screen.
        QVERIFY(!major(r)->M->isVisibleTo(major(r)));
        major(r)->txtAssets->setText(QStringLiteral("电脑设备"));
        // pressed twice in a hurry: one class, one log row
        r.run.ui.clear();
        // Counted just before the press, so the difference checked below is due to the save alone.
        const qint64 logs = r.logCount();
        Controls::pressTwice(r.editor()->cmdOk);
        // An empty list means that neither press raised a message; the second one must pass
        // silently, not as an error.
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(!r.editor());
        // Counts all major classes, not just 1A, so a second insert under another key would show
        // up as 2.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where Grade=1")), 1);
        QCOMPARE(r.logCount(), logs + 1);
        QCOMPARE(valueOf(QStringLiteral("Select Name From Dictionary Where ID1='1A' And Grade=1")), QStringLiteral("电脑设备"));
        // countOf serves here to read a single number. The counter holds the last number given
        // out: 1 after key 1A was made.
        QCOMPARE(countOf(QStringLiteral("Select Assets0 From LastID")), 1);
        NavNode* n = r.node(QStringLiteral("1A"));
        QVERIFY(n);
        QCOMPARE(NavTree::nodeKey(n->parent()), QStringLiteral("X"));
        QCOMPARE(n->text(0), QStringLiteral("电脑设备"));
        QCOMPARE(NavTree::nodeImage(n), 8);
        QCOMPARE(r.lastLog(), (QStringList{"资产管理", "【增加】 资产大类:电脑设备", "增加"}));
    }

    void minorClassKeysFollowTheSharedCounter()
    {
        // Two major classes and no minor ones, so the first minor class saved takes number 1
        // whatever its parent.
        EditorRun r([] {
            Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("电脑设备")});
            Rows::majorClass({.id1 = QStringLiteral("2A"), .name = QStringLiteral("车辆")});
        });
        r.command(QStringLiteral("AssetsModify_TypeAdd"), QStringLiteral("1A"));
        QCOMPARE(r.editor()->S->currentIndex(), 1);
        minor(r)->txtType->setText(QStringLiteral("笔记本"));
        minor(r)->txtAutoID->setText(QStringLiteral("BG"));
        r.save();
        QVERIFY(!r.editor());
        // Looked up by the full key: the parent's key 1A followed by the minor number and B gives
        // 1A1B. ID1 must then repeat the parent's key, and LastID, the class's own item serial,
        // starts at 0.
        const auto row = Db::rows(QStringLiteral("Select ID1, Name, AutoID, LastID From Dictionary Where ID2='1A1B' And Grade=2"));
        QCOMPARE(row.size(), size_t(1));
        QCOMPARE(Db::text(row[0], QStringLiteral("ID1")), QStringLiteral("1A"));
        QCOMPARE(Db::text(row[0], QStringLiteral("AutoID")), QStringLiteral("BG"));
        QCOMPARE(Db::integer(row[0], QStringLiteral("LastID")), 0);
        // Minor classes carry image 9, where major classes carry 8.
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B"))), 9);
        QCOMPARE(NavTree::nodeKey(r.node(QStringLiteral("1A1B"))->parent()), QStringLiteral("1A"));
        QCOMPARE(r.lastLog().at(1), QStringLiteral("【增加】 资产小类:笔记本 编号前缀:BG"));

        r.command(QStringLiteral("AssetsModify_TypeAdd"), QStringLiteral("2A"));
        minor(r)->txtType->setText(QStringLiteral("轿车"));
        minor(r)->txtAutoID->setText(QStringLiteral("JC"));
        r.save();
        // The minor number runs on across parents: the first class under 2A becomes 2A2B, not
        // 2A1B, because number 1 went to 1A1B above.
        QVERIFY(r.node(QStringLiteral("2A2B")));
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where ID2='2A2B' And ID1='2A'")), 1);
    }

    // For the row on node X the prefix column is not used, since the major class page has no such
    // field. The focus column holds the object name of the field that must receive the cursor.
    void emptyFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("major class of blanks") << "AssetsModify_AssetsAdd" << "X" << "   " << "" << "资产大类不能为空" << "txtAssets";
        // Both fields are empty here, and only the message for the name is expected, which fixes
        // the order of the checks.
        QTest::newRow("minor class: the name first")
            << "AssetsModify_TypeAdd" << "1A" << "" << "" << "资产小类不能为空" << "txtType";
        // A single blank counts as empty for the prefix too.
        QTest::newRow("minor class without prefix")
            << "AssetsModify_TypeAdd" << "1A" << "笔记本" << " " << "编号前缀不能为空" << "txtAutoID";
        // The prefix is valid, so the blank name alone causes the refusal, and a change is held to
        // the same rule as an addition.
        QTest::newRow("renamed minor class of blanks")
            << "AssetsModify_TypeMod" << "1A1B" << "  " << "BG" << "资产小类不能为空" << "txtType";
    }
    void emptyFieldsAreRefused()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        EditorRun r([] { Rows::sampleCompany(); });
        // Both counts are taken after the sample rows are in, and must be the same after the
        // refused save.
        const qint64 rows = countOf(QStringLiteral("Select Count(*) From Dictionary"));
        const qint64 logs = r.logCount();
        r.command(item, node);
        // Only the row that adds a major class uses node X, so the node is enough to tell which
        // page is open.
        if (node == QLatin1String("X")) {
            major(r)->txtAssets->setText(name);
        } else {
            minor(r)->txtType->setText(name);
            minor(r)->txtAutoID->setText(prefix);
        }
        r.save();
        // Comparing the whole list also proves that no second message follows the first.
        QCOMPARE(r.ui().texts(), QStringList{message});
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Exclamation);
        QVERIFY(r.editor());
        // The null check turns a missing focus into an empty name, which fails as an ordinary
        // comparison instead of crashing the run.
        QCOMPARE(r.editor()->focusWidget() ? r.editor()->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary")), rows);
        QCOMPARE(r.logCount(), logs);
    }

    void changeMajorClassRenamesItsNode()
    {
        EditorRun r([] { Rows::sampleCompany(); });
        r.command(QStringLiteral("AssetsModify_AssetsMod"), QStringLiteral("1A"));
        QCOMPARE(major(r)->Frame1->title(), QStringLiteral("修改状态"));
        QCOMPARE(major(r)->txtAssets->text(), QStringLiteral("办公设备"));
        // Blanks around a real name are allowed. The check for emptiness ignores them, but the
        // row, the node and the log below all keep them.
        major(r)->txtAssets->setText(QStringLiteral(" 办公用品 "));
        r.save();
        QVERIFY(!r.editor());
        // stored as typed, keys unchanged
        QCOMPARE(valueOf(QStringLiteral("Select Name From Dictionary Where ID1='1A' And Grade=1")), QStringLiteral(" 办公用品 "));
        QCOMPARE(r.node(QStringLiteral("1A"))->text(0), QStringLiteral(" 办公用品 "));
        // The two minor classes must still hang under the node after its text has changed.
        QCOMPARE(r.node(QStringLiteral("1A"))->childCount(), 2);
        QCOMPARE(r.lastLog(), (QStringList{"资产管理", "【修改】 资产大类: 办公用品 ", "修改"}));
    }

    void changeMinorClassShowsItsRow()
    {
        EditorRun r([] {
            Rows::sampleCompany();
            // The serial 7 and the item BJB-000007 belong together, so a save that reset the
            // serial or renumbered items would be noticed below.
            Rows::minorClass({.id1 = QStringLiteral("2A"), .id2 = QStringLiteral("2A3B"), .name = QStringLiteral("笔记本"),
                              .autoId = QStringLiteral("BJB"), .lastId = 7});
            Rows::item({.id2 = QStringLiteral("2A3B"), .id = QStringLiteral("BJB-000007"), .name = QStringLiteral("旧本")});
        });
        // the row's name, not the node's text
        r.m->T->setNodeText(r.node(QStringLiteral("2A3B")), QStringLiteral("过时的文字"));
        // The node's text was made stale just before, so a page filled from the tree would show
        // the wrong name here.
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("2A3B"));
        QCOMPARE(minor(r)->txtType->text(), QStringLiteral("笔记本"));
        QCOMPARE(minor(r)->txtAutoID->text(), QStringLiteral("BJB"));
        QVERIFY(minor(r)->M1->isVisibleTo(minor(r)));
        // Only the prefix is edited; the name goes into the save as the page loaded it.
        minor(r)->txtAutoID->setText(QStringLiteral("BJ"));
        r.save();
        QVERIFY(!r.editor());
        QCOMPARE(r.lastLog(), (QStringList{"资产管理", "【修改】 资产小类:笔记本 编号前缀:BJ", "修改"}));
        QCOMPARE(valueOf(QStringLiteral("Select AutoID From Dictionary Where ID2='2A3B' And Grade=2")), QStringLiteral("BJ"));
        // the items and the serial stay as they were
        QCOMPARE(countOf(QStringLiteral("Select LastID From Dictionary Where ID2='2A3B' And Grade=2")), 7);
        QCOMPARE(valueOf(QStringLiteral("Select ID From Dictionary Where ID2='2A3B' And Grade=4")), QStringLiteral("BJB-000007"));
        // The save writes the name to the node even though it was not edited, which replaces the
        // stale text.
        QCOMPARE(r.node(QStringLiteral("2A3B"))->text(0), QStringLiteral("笔记本"));
    }

    void classListsWithTheirTotals()
    {
        EditorRun r([] {
            Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("办公")});
            Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("笔")});
            Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A2B"), .name = QStringLiteral("纸")});
            Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A3B"), .name = QStringLiteral("空")});
            // Three amounts of 0.004 tell the two ways of summing apart: added first they give
            // 0.012, shown as 0.01, while rounding each one first gives 0.00.
            for (const char* id : {"P1", "P2", "P3"})
                Rows::item({.id2 = QStringLiteral("1A1B"), .id = QString::fromLatin1(id), .name = QStringLiteral("笔"),
                            .type = 1, .borrow = 4,
                            .more = {{"BuyNumber", 1}, {"BuyPrice", 0.004}, {"BuyMoney", 0.004}}});
            // State 9 has no text, and no type is given, so this item covers the cases that P1 to
            // P3 do not.
            Rows::item({.id2 = QStringLiteral("1A2B"), .id = QStringLiteral("Z1"), .name = QStringLiteral("纸"), .borrow = 9,
                        .more = {{"BuyNumber", 12}, {"BuyPrice", 12.5}, {"BuyMoney", 150},
                                 {"BuyDate", QDate(2024, 5, 6)}}});
        });
        // a minor class: its own items only, 0.004 shown and summed as 0.00
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A1B"));
        GridModel* g = minor(r)->model;
        // Three items and the 合计 row, which comes last, at index 3.
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->columnCount(), 16);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(g->text(2, 0), QStringLiteral("3"));
        QCOMPARE(g->text(0, 1), QStringLiteral("P1"));
        QCOMPARE(g->text(0, 9), QStringLiteral("0.00"));
        QCOMPARE(g->text(0, 10), QStringLiteral("部份领用"));
        QCOMPARE(g->text(0, 11), QStringLiteral("消耗品"));
        QCOMPARE(g->text(3, 0), QStringLiteral("合计"));
        // The quantities add up to 1 + 1 + 1 = 3. Columns without a total stay empty in this row,
        // as the item number in column 1 shows.
        QCOMPARE(g->text(3, 7), QStringLiteral("3"));
        QCOMPARE(g->text(3, 9), QStringLiteral("0.00"));
        QCOMPARE(g->text(3, 1), QString());

        // a major class: every item of its minor classes
        r.command(QStringLiteral("AssetsModify_AssetsMod"), QStringLiteral("1A"));
        // The major class page has a model of its own, so the pointer has to be fetched again
        // after the switch.
        g = major(r)->model;
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(g->text(3, 1), QStringLiteral("Z1"));
        QCOMPARE(g->text(3, 6), QStringLiteral("2024-05-06"));
        QCOMPARE(g->text(3, 8), QStringLiteral("12.50"));
        QCOMPARE(g->text(3, 10), QString());         // a state outside 0 to 5
        QCOMPARE(g->text(3, 11), QStringLiteral("固定资产"));
        // 3 × 1 + 12 = 15 pieces. The money is 3 × 0.00 + 150 = 150.00; summing the unrounded
        // amounts would give 150.012 and show 150.01.
        QCOMPARE(g->text(4, 7), QStringLiteral("15"));
        QCOMPARE(g->text(4, 9), QStringLiteral("150.00"));

        // an empty class: the 合计 row alone
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A3B"));
        g = minor(r)->model;
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->text(0, 0), QStringLiteral("合计"));
        // With nothing to add the totals are zeros, not blanks. A blank total has another meaning,
        // tested in the next method.
        QCOMPARE(g->text(0, 7), QStringLiteral("0"));
        QCOMPARE(g->text(0, 9), QStringLiteral("0.00"));
    }

    // the 合计 that would include an amount the list cannot hold is empty,
    // never the smaller sum of the others
    void classTotalBeyondAnAmount()
    {
        EditorRun r([] {
            Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("办公")});
            Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("笔")});
            // The large amount comes first and an ordinary one follows, so a total that merely
            // skipped the first would come out as 150.00.
            Rows::item({.id2 = QStringLiteral("1A1B"), .id = QStringLiteral("P1"), .name = QStringLiteral("笔"),
                        .more = {{"BuyNumber", 1}, {"BuyMoney", QStringLiteral("950000000000000")}}});
            Rows::item({.id2 = QStringLiteral("1A1B"), .id = QStringLiteral("P2"), .name = QStringLiteral("笔"),
                        .more = {{"BuyNumber", 2}, {"BuyMoney", 150}}});
        });
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A1B"));
        GridModel* g = minor(r)->model;
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->text(1, 9), QStringLiteral("150.00"));
        QCOMPARE(g->text(2, 0), QStringLiteral("合计"));
        // The quantity total does not suffer from the amount: 1 + 2 = 3 is still shown while the
        // money cell is empty.
        QCOMPARE(g->text(2, 7), QStringLiteral("3"));
        QCOMPARE(g->text(2, 9), QString());
    }

    // a list that cannot be read is reported, and shows none of the items
    // of the class shown before it
    void unreadableListShowsNoOtherClass()
    {
        EditorRun r([] { Rows::sampleCompany(); });
        r.command(QStringLiteral("AssetsModify_AssetsMod"), QStringLiteral("1A"));
        // Shows that the list really held items before the failed read, so that the 0 rows below
        // prove it was cleared.
        QCOMPARE(major(r)->model->recordCount(), 3);
        // With the table renamed, the query behind the click on 2A must fail. The name is put back
        // before the checks, because a failing QCOMPARE returns from the method at once and would
        // leave the table renamed.
        Db::exec(QStringLiteral("Alter Table Dictionary Rename To Dictionary0"));
        r.click(QStringLiteral("2A"));
        Db::exec(QStringLiteral("Alter Table Dictionary0 Rename To Dictionary"));
        QCOMPARE(r.ui().messages.size(), 1);
        QVERIFY2(r.ui().lastText().startsWith(QStringLiteral("M_Show的错误为:")), qPrintable(r.ui().lastText()));
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Critical);
        // The name appears although the table could not be read, so it cannot come from that
        // query, unlike a minor class's name.
        QCOMPARE(major(r)->txtAssets->text(), QStringLiteral("车辆"));
        // Not even the 合计 row remains, which sets a failed list apart from an empty class with its
        // one row. The column headers survive the clearing.
        QCOMPARE(major(r)->model->rowCount(), 0);
        QCOMPARE(major(r)->model->headerText(1), QStringLiteral("资产编号"));
        // The class itself can still be changed, so a failed list does not take the save button
        // away.
        QVERIFY(r.editor()->cmdOk->isVisibleTo(r.editor()));
    }

    // a minor class whose row cannot be read stops the page's set-up: the
    // page keeps the name, prefix and list it had, shown or hidden, and
    // offers no 保存
    void unreadableMinorClassLeavesThePage_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listShown");
        // The add page has empty fields and a hidden list, and that is what must be left standing.
        QTest::newRow("after adding a minor class") << "AssetsModify_TypeAdd" << "1A" << "" << false;
        QTest::newRow("after changing another minor class") << "AssetsModify_TypeMod" << "1A1B" << "电脑类" << true;
    }
    void unreadableMinorClassLeavesThePage()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, name);
        QFETCH(bool, listShown);
        EditorRun r([] { Rows::sampleCompany(); });
        r.command(item, node);
        const qint64 rows = minor(r)->model->rowCount();
        // Only the class row goes. The tree is not refreshed, so its node is still there to be
        // clicked.
        Db::exec(QStringLiteral("Delete From Dictionary Where ID2='1A2B' And Grade=2"));
        r.click(QStringLiteral("1A2B"));
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("DataRefresh的错误为:该资产小类已经不存在")});
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Critical);
        QCOMPARE(r.ui().messages.at(0).title, QStringLiteral("提示"));
        QCOMPARE(r.editor()->S->currentIndex(), 1);
        // The title already reads 修改状态, even when the page was adding before: it changes ahead of
        // the read that fails, while the fields and the list would only be filled after it.
        QCOMPARE(minor(r)->Frame1->title(), QStringLiteral("修改状态"));
        QCOMPARE(minor(r)->txtType->text(), name);
        QCOMPARE(minor(r)->M1->isVisibleTo(minor(r)), listShown);
        QCOMPARE(minor(r)->model->rowCount(), rows);
        // The fields do not belong to the clicked class, so there is nothing that could rightly be
        // saved for it.
        QVERIFY(!r.editor()->cmdOk->isVisibleTo(r.editor()));
    }

    // the failures inside the transaction: everything is rolled back, the
    // editor stays open with the input, the message names the save, or the
    // counter's read where the key could not be taken
    void failedSaveRollsBack_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("procedure");
        // Without the counter row no key can be made, so the error is reported under ReadLastID
        // and the insert is never reached.
        QTest::newRow("no counter row") << "AssetsModify_AssetsAdd" << "X" << "Delete From LastID" << "ReadLastID";
        QTest::newRow("no counter row for a minor class")
            << "AssetsModify_TypeAdd" << "2A" << "Delete From LastID" << "ReadLastID";
        QTest::newRow("renamed class deleted")
            << "AssetsModify_AssetsMod" << "2A" << "Delete From Dictionary Where ID1='2A'" << "cmdOk_Click";
        // Here the counter can be read and a number taken before the missing parent stops the
        // save, so the rollback has to cover the counter as well.
        QTest::newRow("minor class under a deleted major class")
            << "AssetsModify_TypeAdd" << "2A" << "Delete From Dictionary Where ID1='2A'" << "cmdOk_Click";
        QTest::newRow("changed minor class deleted")
            << "AssetsModify_TypeMod" << "1A2B" << "Delete From Dictionary Where ID2='1A2B'" << "cmdOk_Click";
    }
    void failedSaveRollsBack()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, meanwhile);
        QFETCH(QString, procedure);
        EditorRun r([] { Rows::sampleCompany(); });
        r.command(item, node);
        // The minor page is open when a minor class is being added or when 1A2B is being changed;
        // the other rows use the major page.
        if (node == QLatin1String("1A2B") || item == QLatin1String("AssetsModify_TypeAdd")) {
            minor(r)->txtType->setText(QStringLiteral("新名"));
            minor(r)->txtAutoID->setText(QStringLiteral("XM"));
        } else {
            major(r)->txtAssets->setText(QStringLiteral("新名"));
        }
        // Run after the page has loaded and been filled in, so that opening it succeeds and the
        // failure falls within the save.
        Db::exec(meanwhile);
        // Counted after that statement, so the rows it deletes are not mistaken for an effect of
        // the save.
        const qint64 rows = countOf(QStringLiteral("Select Count(*) From Dictionary"));
        const qint64 logs = r.logCount();
        r.save();
        QCOMPARE(r.ui().messages.size(), 1);
        QVERIFY2(r.ui().lastText().startsWith(procedure + QStringLiteral("的错误为:")), qPrintable(r.ui().lastText()));
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Critical);
        QVERIFY(r.editor());
        QVERIFY(r.editor()->cmdOk->isVisibleTo(r.editor()));
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary")), rows);
        // Catches a renamed row as well, which the unchanged row count would not reveal.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where Name='新名'")), 0);
        QCOMPARE(r.logCount(), logs);
        // The sample's counters do not go beyond 2, so a number taken by the failed save and not
        // given back would show as 3.
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From LastID Where Assets0 > 2 Or Assets1 > 2")), 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below it
// for the test slots to be found and linked.
LARKSPAN_DB_TEST_MAIN(TestClasses)
#include "test_classes.moc"
