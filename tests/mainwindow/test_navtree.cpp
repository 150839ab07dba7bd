// The navigation tree: what a build shows for each edition, the keys, texts,
// images and order of the nodes, rows that cannot hang anywhere, the lookup
// by key and the recording of expanded and selected nodes.
#include "TestSupport.h"
#include "Rows.h"

#include "mainwindow/NavImages.h"
#include "mainwindow/NavTree.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSqlQuery>
#include <QTest>

using namespace Fixture;
using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
// the keys of a node's children, in order
QStringList childKeys(const NavNode* node)
{
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << NavTree::nodeKey(node->child(i));
    return out;
}

QString parentKey(NavNode* n)
{
    return n && n->parent() ? NavTree::nodeKey(n->parent()) : QString();
}

// the whole tree as the clerk sees it: every node in tree order with its
// depth, key, text, image and whether it is open or selected (read without a
// lookup, which would wait for a fill)
QStringList shown(const NavTree& t)
{
    QStringList out;
    std::vector<std::pair<NavNode*, int>> stack;
    for (int i = t.topLevelItemCount() - 1; i >= 0; --i)
        stack.emplace_back(t.topLevelItem(i), 0);
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        out << QStringLiteral("%1 %2 %3 %4%5%6")
                   .arg(depth)
                   .arg(NavTree::nodeKey(n), n->text(0))
                   .arg(NavTree::nodeImage(n))
                   .arg(n->isExpanded() ? QStringLiteral(" open") : QString(),
                        n->isSelected() ? QStringLiteral(" selected") : QString());
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.emplace_back(n->child(i), depth + 1);
    }
    return out;
}
}

class TestNavTree : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Edition = 1;
        UnitName = QStringLiteral("测试公司");
    }

    void companyTree_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("image");
        QTest::newRow("root") << "W" << "" << "测试公司" << 7;
        QTest::newRow("asset root") << "X" << "W" << "资产类" << 3;
        QTest::newRow("staff root") << "Y" << "W" << "员工类" << 6;
        QTest::newRow("major") << "1A" << "X" << "办公设备" << 8;
        QTest::newRow("minor") << "1A1B" << "1A" << "电脑类" << 9;
        QTest::newRow("partly lent") << "1A1B1C" << "1A1B" << "电脑" << 10;
        QTest::newRow("in stock") << "1A1B2C" << "1A1B" << "笔记本" << 2;
        QTest::newRow("all issued") << "1A2B1C" << "1A2B" << "激光打印机" << 11;
        QTest::newRow("loan under the asset") << "1G" << "1A1B1C" << "张三[2]" << 1;
        QTest::newRow("loan under the borrower") << "1H" << "1F" << "电脑[2]" << 2;
        QTest::newRow("department") << "2E" << "Y" << "销售部" << 5;
        QTest::newRow("sub-department") << "3E" << "2E" << "华东区" << 5;
        QTest::newRow("man") << "1F" << "2E" << "张三" << 1;
        QTest::newRow("woman") << "2F" << "3E" << "李四" << 49;
        QTest::newRow("no sex given") << "3F" << "1E" << "王五" << 49;
        QTest::newRow("departed") << "Q" << "Y" << "离职员工" << 28;
        QTest::newRow("departed employee") << "4F" << "Q" << "赵六" << 1;
    }
    void companyTree()
    {
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(QString, text);
        QFETCH(int, image);
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        t.rebuild();
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.lastText()));
        NavNode* n = t.GetNodeIndex(key);
        QVERIFY(n);
        QCOMPARE(parentKey(n), parent);
        QCOMPARE(n->text(0), text);
        QCOMPARE(NavTree::nodeImage(n), image);
        QCOMPARE(n->data(0, NavTree::KeyRole).toString(), key);
        QCOMPARE(NavTree::nodeKind(n), key.right(1));
        QVERIFY(!n->icon(0).isNull());
    }

    void orderAndShape()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        t.rebuild();
        QCOMPARE(t.topLevelItemCount(), 1);
        QCOMPARE(childKeys(t.GetNodeIndex("W")), QStringList({"X", "Y"}));
        QCOMPARE(childKeys(t.GetNodeIndex("X")), QStringList({"1A", "2A"}));
        QCOMPARE(childKeys(t.GetNodeIndex("Y")), QStringList({"1E", "2E", "Q"}));
        // sub-departments before the employees
        QCOMPARE(childKeys(t.GetNodeIndex("2E")), QStringList({"3E", "1F"}));
        // returned and issued loans and loans to departed staff show no node
        QCOMPARE(childKeys(t.GetNodeIndex("1A1B1C")), QStringList({"1G"}));
        QVERIFY(!t.GetNodeIndex("2G") && !t.GetNodeIndex("3G") && !t.GetNodeIndex("4G") && !t.GetNodeIndex("4H"));
        QCOMPARE(t.nodeCount(), qsizetype(20));
        // the root comes open, everything else closed
        QVERIFY(t.GetNodeIndex("W")->isExpanded());
        QVERIFY(!t.GetNodeIndex("X")->isExpanded());
        QVERIFY(ui.messages.isEmpty());
    }

    void noDepartedNoQ()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::department({.id = 1, .name = QStringLiteral("总经办")});
        Rows::employee({.id = 1, .name = QStringLiteral("张三"), .branch = 1, .sex = QStringLiteral("男")});
        NavTree t;
        t.rebuild();
        QCOMPARE(childKeys(t.GetNodeIndex("Y")), QStringList({"1E"}));
        QVERIFY(!t.GetNodeIndex("Q"));
    }

    void assetNumbers()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B2C"), .name = QStringLiteral("无编号")});
        NavTree t;
        t.rebuild();
        QCOMPARE(t.GetNodeIndex("1A1B1C")->text(0), QStringLiteral("电脑"));
        t.showAssetNumbers = true;
        t.rebuild();
        QCOMPARE(t.GetNodeIndex("1A1B1C")->text(0), QStringLiteral("[A001]电脑"));
        QCOMPARE(t.GetNodeIndex("1A2B2C")->text(0), QStringLiteral("[]无编号"));
        // only the items change
        QCOMPARE(t.GetNodeIndex("1A1B")->text(0), QStringLiteral("电脑类"));
        QCOMPARE(t.GetNodeIndex("1G")->text(0), QStringLiteral("张三[2]"));
    }

    void itemState_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<int>("image");
        QTest::newRow("0") << QVariant(0) << 2;
        QTest::newRow("1") << QVariant(1) << 10;
        QTest::newRow("2") << QVariant(2) << 11;
        QTest::newRow("3") << QVariant(3) << 2;
        QTest::newRow("4") << QVariant(4) << 10;
        QTest::newRow("5") << QVariant(5) << 11;
        QTest::newRow("6: no node") << QVariant(6) << 0;
        QTest::newRow("-1: no node") << QVariant(-1) << 0;
        QTest::newRow("null: no node") << QVariant(QMetaType(QMetaType::LongLong)) << 0;
    }
    void itemState()
    {
        QFETCH(QVariant, state);
        QFETCH(int, image);
        RecordingUi ui;
        TestAccountSet set;
        Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("类")});
        Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("小类")});
        Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("A1"),
                    .name = QStringLiteral("物品"), .more = {{QStringLiteral("Borrow"), state}}});
        NavTree t;
        t.rebuild();
        // a number outside 0 to 5 is left out quietly; no number is named
        QCOMPARE(ui.messages.size(), state.isNull() ? 1 : 0);
        QCOMPARE(NavTree::nodeImage(t.GetNodeIndex("1A1B1C")), image);
    }

    void editions()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        Edition = 3;
        t.rebuild();
        QCOMPARE(childKeys(t.GetNodeIndex("W")), QStringList({"Y"}));
        QVERIFY(!t.GetNodeIndex("1A") && !t.GetNodeIndex("1H"));
        QVERIFY(t.GetNodeIndex("1F") && t.GetNodeIndex("4F"));
        QVERIFY(t.GetNodeIndex("W")->isExpanded());

        Edition = 0;
        t.rebuild();
        QCOMPARE(childKeys(t.GetNodeIndex("W")), QStringList({"X", "Y", "T", "#", "Z", "/"}));
        QCOMPARE(childKeys(t.GetNodeIndex("T")), QStringList({"O", "N", "M", "*", "$"}));
        QCOMPARE(childKeys(t.GetNodeIndex("Z")),
                 QStringList({"I", "?", "L", "V", "U", "%", "<", "A1", "(", "A2", "A3", "A9", "A8", "J", "R"}));
        QCOMPARE(childKeys(t.GetNodeIndex("#")), QStringList({"#4", "#5", "#6", "#7", "#@"}));
        QCOMPARE(childKeys(t.GetNodeIndex("/")), QStringList({"A0", "A&", "K", "P", "-", ">", "S", "+"}));
        QCOMPARE(t.GetNodeIndex("T")->text(0), QStringLiteral("文件类"));
        QCOMPARE(NavTree::nodeImage(t.GetNodeIndex("#")), 41);
        QCOMPARE(t.GetNodeIndex("A1")->text(0), QStringLiteral("来访登记"));
        QCOMPARE(NavTree::nodeKind(t.GetNodeIndex("A1")), QStringLiteral("1"));
        QCOMPARE(NavTree::nodeImage(t.GetNodeIndex("(")), 51);
        QCOMPARE(t.GetNodeIndex(">")->text(0), QStringLiteral("1900-2100万年历"));
        QCOMPARE(NavTree::nodeImage(t.GetNodeIndex("+")), 40);
        QVERIFY(t.GetNodeIndex("1H"));
        QVERIFY(ui.messages.isEmpty());
    }

    void rowsWithoutAPlaceAreLeftOutOnce()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        Rows::department({.id = 6, .name = QStringLiteral("后勤部")});
        Rows::department({.id = 5, .name = QStringLiteral("车队"), .father = QStringLiteral("6")});      // under a later department
        Rows::department({.id = 7, .name = QStringLiteral("仓库"), .father = QStringLiteral("05")});     // a number written with a leading zero
        Rows::department({.id = 10, .name = QStringLiteral("孤儿部"), .father = QStringLiteral("99")});  // parent does not exist
        Rows::department({.id = 11, .name = QStringLiteral("自循环"), .father = QStringLiteral("11")});  // its own parent
        Rows::department({.id = 12, .name = QStringLiteral("坏上级"), .father = QStringLiteral("abc")});
        Rows::department({.id = 13, .name = QStringLiteral("孤儿下级"), .father = QStringLiteral("10")});
        Rows::employee({.id = 20, .name = QStringLiteral("无部门"), .branch = 99, .sex = QStringLiteral("男")});
        Rows::employee({.id = 21, .name = QStringLiteral("空部门"), .sex = QStringLiteral("女")});
        Rows::employee({.id = 22, .name = QStringLiteral("车队员"), .branch = 5, .sex = QStringLiteral("男")});
        Rows::minorClass({.id1 = QStringLiteral("9A"), .id2 = QStringLiteral("9A1B"), .name = QStringLiteral("无大类")});
        Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("A009"), .name = QStringLiteral("重复")});
        // an item in no state of circulation has no node, so its open loan has no place
        Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B7C"), .id = QStringLiteral("A010"),
                    .name = QStringLiteral("无状态"), .borrow = 7});
        Rows::loan({.id = 30, .asset = QStringLiteral("A010"), .employee = 1});
        // nor has a loan to an employee left out
        Rows::loan({.id = 31, .asset = QStringLiteral("A001"), .employee = 20});
        NavTree t;
        t.rebuild();
        // the build went on to the end: departed staff and loans are there
        QVERIFY(t.GetNodeIndex("Q") && t.GetNodeIndex("4F") && t.GetNodeIndex("1H"));
        QCOMPARE(parentKey(t.GetNodeIndex("5E")), QStringLiteral("6E"));
        QCOMPARE(parentKey(t.GetNodeIndex("7E")), QStringLiteral("5E"));
        QCOMPARE(childKeys(t.GetNodeIndex("5E")), QStringList({"7E", "22F"}));
        for (const char* key : {"10E", "11E", "12E", "13E", "20F", "21F", "9A1B", "1A1B7C", "30G", "30H", "31G", "31H"})
            QVERIFY2(!t.GetNodeIndex(QString::fromLatin1(key)), key);
        QCOMPARE(t.GetNodeIndex("1A1B1C")->text(0), QStringLiteral("电脑"));
        // one message for the whole build
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("TreeRefresh的错误为:10行数据")));
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
    }

    // an item whose state is empty or no number has no node, and the one
    // message of the build names it
    void itemsWithoutAStateAreNamed_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("text") << QVariant(QStringLiteral("x"));
    }
    void itemsWithoutAStateAreNamed()
    {
        QFETCH(QVariant, state);
        RecordingUi ui;
        TestAccountSet set;
        if (set.kind() == DbKind::PostgreSQL && state.typeId() == QMetaType::QString)
            QSKIP("an integer column holds no text on PostgreSQL");
        Rows::sampleCompany();
        const QString id3 = Rows::item({.id2 = QStringLiteral("1A1B"), .id = QStringLiteral("A011"), .name = QStringLiteral("无状态")});
        Db::exec(QStringLiteral("Update Dictionary Set Borrow=? Where ID3=?"), {state, id3});
        NavTree t;
        t.rebuild();
        QVERIFY(!t.GetNodeIndex(id3));
        // the build went on to the end
        QVERIFY(t.GetNodeIndex("1A1B1C") && t.GetNodeIndex("1H"));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("TreeRefresh的错误为:1行数据")));
        QVERIFY2(ui.lastText().contains(QStringLiteral("资产 ") + id3), qPrintable(ui.lastText()));
    }

    // a rebuild inside a transaction shows the rows written in it, which
    // only the program's own connection sees
    void buildInsideATransactionSeesItsRows()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        Db::Transaction tr;
        Rows::employee({.id = 60, .name = QStringLiteral("新来的"), .branch = 1, .sex = QStringLiteral("女")});
        t.rebuild();
        QCOMPARE(parentKey(t.GetNodeIndex("60F")), QStringLiteral("1E"));
        tr.rollback();
        t.rebuild();
        QVERIFY(!t.GetNodeIndex("60F"));
        QVERIFY(ui.messages.isEmpty());
    }

    // a rebuild while the program's connection reads rows one by one (a
    // report being built lets the timer run) leaves that reading whole
    void buildDuringARowByRowRead()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        const qint64 employees = Db::scalar(QStringLiteral("Select Count(*) From Employee")).toLongLong();
        QVERIFY(employees > 1);
        NavTree t;
        qint64 read = 0;
        try {
            Db::forEachRow(QStringLiteral("Select ID From Employee Order By ID"), {}, [&](const QSqlQuery&) {
                if (read++ == 0)
                    t.rebuild();
                return read <= employees;
            });
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text));
        }
        QCOMPARE(read, employees);
        QVERIFY(t.GetNodeIndex("1F"));
        QVERIFY(ui.messages.isEmpty());
    }

    void failedQueryEndsTheBuild()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        Db::exec(QStringLiteral("DROP TABLE Borrow"));
        NavTree t;
        t.rebuild();
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("TreeRefresh的错误为:")));
        // what was built before the failure stands, with the root open
        QVERIFY(t.GetNodeIndex("1A1B1C") && t.GetNodeIndex("4F"));
        QVERIFY(!t.GetNodeIndex("1G"));
        QVERIFY(t.GetNodeIndex("W")->isExpanded());
        QVERIFY(t.updatesEnabled());
    }

    // the login's fill shows the top levels at once and ends with the same
    // tree and the same messages as the build that makes the window wait
    void fillEqualsTheBuild_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("failing");
        QTest::newRow("asset edition") << 1 << false << false;
        QTest::newRow("asset numbers shown") << 1 << true << false;
        QTest::newRow("full suite") << 0 << false << false;
        QTest::newRow("personnel edition") << 3 << false << false;
        QTest::newRow("a query fails") << 1 << false << true;
    }
    void fillEqualsTheBuild()
    {
        QFETCH(int, edition);
        QFETCH(bool, numbers);
        QFETCH(bool, failing);
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        // rows that cannot hang anywhere are named in the build's message
        Rows::department({.id = 10, .name = QStringLiteral("孤儿部"), .father = QStringLiteral("99")});
        Rows::employee({.id = 20, .name = QStringLiteral("无部门"), .branch = 99, .sex = QStringLiteral("男")});
        if (failing)
            Db::exec(QStringLiteral("DROP TABLE Borrow"));
        Edition = edition;
        NavTree built;
        built.showAssetNumbers = numbers;
        built.rebuild();
        const QStringList messages = ui.texts();
        QCOMPARE(messages.size(), 1);
        ui.clear();

        NavTree filled;
        filled.showAssetNumbers = numbers;
        filled.beginRebuild();
        // at once: the company, open, with its group nodes
        QVERIFY(filled.isFilling());
        QCOMPARE(filled.topLevelItemCount(), 1);
        NavNode* root = filled.topLevelItem(0);
        QVERIFY(root->isExpanded());
        QCOMPARE(root->text(0), QStringLiteral("测试公司"));
        QCOMPARE(root->childCount(), built.topLevelItem(0)->childCount());
        QVERIFY(ui.messages.isEmpty());
        // the rows join from the event loop
        QTRY_VERIFY(!filled.isFilling());
        QCOMPARE(shown(filled), shown(built));
        QCOMPARE(ui.texts(), messages);
        QCOMPARE(filled.nodeCount(), built.nodeCount());
        // a group node left without rows can no longer be opened
        for (int i = 0; i < root->childCount(); ++i)
            QCOMPARE(filled.model()->hasChildren(filled.indexOf(root->child(i))), root->child(i)->childCount() > 0);
    }

    // what the clerk does before the rows are there stays, and a lookup or a
    // restored state waits for the rows
    void fillKeepsTheClerksState()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        t.beginRebuild();
        NavNode* root = t.topLevelItem(0);
        NavNode* assets = root->child(0);
        NavNode* staff = root->child(1);
        staff->setExpanded(true);
        t.setCurrentItem(assets);
        QCOMPARE(t.GetNodeIndex("Y"), staff);
        QVERIFY(!t.isFilling());
        QVERIFY(staff->isExpanded());
        QCOMPARE(childKeys(staff), QStringList({"1E", "2E", "Q"}));
        QCOMPARE(t.selectedNode(), assets);
        QCOMPARE(t.expandedKeys(), QStringList({"W", "Y"}));

        // the state recorded before a rebuild comes back on the filled tree
        t.GetNodeIndex("2E")->setExpanded(true);
        t.setCurrentItem(t.GetNodeIndex("1F"));
        const QStringList expanded = t.expandedKeys();
        const QString selected = NavTree::nodeKey(t.selectedNode());
        QCOMPARE(expanded, QStringList({"W", "Y", "2E"}));
        t.beginRebuild();
        QVERIFY(t.isFilling());
        t.restoreState(expanded, selected);
        QVERIFY(!t.isFilling());
        QCOMPARE(t.expandedKeys(), expanded);
        QCOMPARE(NavTree::nodeKey(t.selectedNode()), QStringLiteral("1F"));
        // a build while a fill runs replaces it
        t.beginRebuild();
        t.rebuild();
        QVERIFY(!t.isFilling());
        QCOMPARE(t.nodeCount(), qsizetype(20));
        QVERIFY(ui.messages.isEmpty());
    }

    void lookupAndInPlaceChanges()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        NavTree t;
        QAbstractItemModelTester tester(t.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.rebuild();
        QVERIFY(t.GetNodeIndex("W"));
        QVERIFY(!t.GetNodeIndex("w"));
        QVERIFY(!t.GetNodeIndex(""));
        QVERIFY(!t.GetNodeIndex("1a"));
        QVERIFY(!t.addNode("99E", "100F", "x", 1));     // no such parent
        QVERIFY(!t.addNode("2E", "1F", "x", 1));        // key taken
        NavNode* n = t.addNode("2E", "50F", QStringLiteral("新人"), 49);
        QVERIFY(n);
        QCOMPARE(childKeys(t.GetNodeIndex("2E")).last(), QStringLiteral("50F"));
        t.setNodeText(n, QStringLiteral("改名"));
        t.setNodeImage(n, 1);
        QCOMPARE(t.GetNodeIndex("50F")->text(0), QStringLiteral("改名"));
        QCOMPARE(NavTree::nodeImage(t.GetNodeIndex("50F")), 1);
        t.removeNode(t.GetNodeIndex("2E"));
        for (const char* key : {"2E", "3E", "1F", "2F", "1H", "50F"})
            QVERIFY2(!t.GetNodeIndex(QString::fromLatin1(key)), key);
        QVERIFY(t.GetNodeIndex("1G"));
        // a rebuild brings the account set back
        t.rebuild();
        QVERIFY(t.GetNodeIndex("2F"));
        QVERIFY(!t.GetNodeIndex("50F"));
    }

    void expandedKeysAreWholeKeys()
    {
        RecordingUi ui;
        TestAccountSet set;
        Rows::sampleCompany();
        Rows::department({.id = 11, .name = QStringLiteral("十一部")});
        Rows::employee({.id = 30, .name = QStringLiteral("十一"), .branch = 11, .sex = QStringLiteral("男")});
        Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A11B"), .name = QStringLiteral("十一类")});
        Rows::item({.id2 = QStringLiteral("1A11B"), .id3 = QStringLiteral("1A11B1C"), .id = QStringLiteral("A011"), .name = QStringLiteral("物")});
        NavTree t;
        t.rebuild();
        t.GetNodeIndex("11E")->setExpanded(true);
        t.GetNodeIndex("Y")->setExpanded(true);
        t.GetNodeIndex("1A11B")->setExpanded(true);
        t.setCurrentItem(t.GetNodeIndex("30F"));
        const QStringList expanded = t.expandedKeys();
        QCOMPARE(expanded, QStringList({"W", "1A11B", "Y", "11E"}));
        const QString selected = NavTree::nodeKey(t.selectedNode());
        QCOMPARE(selected, QStringLiteral("30F"));
        t.rebuild();
        QVERIFY(!t.GetNodeIndex("11E")->isExpanded());
        QVERIFY(!t.selectedNode());
        t.restoreState(expanded, selected);
        QVERIFY(t.GetNodeIndex("11E")->isExpanded());
        QVERIFY(t.GetNodeIndex("1A11B")->isExpanded());
        QVERIFY(!t.GetNodeIndex("1E")->isExpanded());
        QVERIFY(!t.GetNodeIndex("1A")->isExpanded());
        QVERIFY(!t.GetNodeIndex("1A1B")->isExpanded());
        QCOMPARE(NavTree::nodeKey(t.selectedNode()), QStringLiteral("30F"));
        // a node that is no longer built is passed over
        Db::exec(QStringLiteral("DELETE FROM Employee WHERE ID = 30"));
        t.rebuild();
        t.restoreState(expanded, selected);
        QVERIFY(!t.selectedNode());
        QVERIFY(ui.messages.isEmpty());
    }

    void imagesComeFromTheTheme()
    {
        QStringList names;
        for (int n = 1; n <= kTreeImageCount; ++n) {
            QVERIFY(!TreeImage(n).isNull());
            QVERIFY(!TreeImageName(n).isEmpty());
            QVERIFY2(!names.contains(TreeImageName(n)), qPrintable(TreeImageName(n)));
            names << TreeImageName(n);
        }
        QVERIFY(TreeImage(0).isNull());
        QVERIFY(TreeImage(52).isNull());
        // every picture is found in the theme
        for (int n = 1; n <= kTreeImageCount; ++n)
            QVERIFY2(QIcon::hasThemeIcon(TreeImageName(n)), qPrintable(TreeImageName(n)));
        // a selected node shows its picture as it is: the view draws a
        // selected node's picture in the icon's selected mode, which the
        // style would otherwise tint with the selection's colour
        for (int n = 1; n <= kTreeImageCount; ++n)
            for (const int side : {16, 32})
                QVERIFY2(TreeImage(n).pixmap(QSize(side, side), QIcon::Selected).toImage() ==
                             TreeImage(n).pixmap(QSize(side, side), QIcon::Normal).toImage(),
                         qPrintable(QStringLiteral("%1 at %2").arg(n).arg(side)));
    }
};

LARKSPAN_DB_TEST_MAIN(TestNavTree)
#include "test_navtree.moc"
