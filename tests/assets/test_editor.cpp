// The master-data editor as the tree drives it: the members each command
// hands over, one editor retargeted by clicks, read-only and missing rights,
// and the asset page's quantities, circulation buttons, amount, key filter,
// copy buffer and the reload after a movement window.
#include "EditorRun.h"

#include "assets/AssetWindows.h"
#include "assets/AssetRules.h"
#include "common/Twips.h"
#include "common/mdlVariable.h"
#include "mainwindow/WindowTable.h"
#include "widgets/NumberKeys.h"
#include "widgets/WindowSize.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Fixture;

// Lets QTest keep UseButtons in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(UseButtons)

namespace {

// 电脑 (1A1B1C, A001): 5 bought, 2 lent to 张三, 1 scrapped
void company()
{
    // The updates below need the sample rows to be there first. The stock the tests expect follows
    // from these figures: 5 bought - 2 lent - 1 scrapped = 2.
    Rows::sampleCompany();
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=5, BuyPrice=3, BuyMoney=15 Where ID3='1A1B1C'"));
    Db::exec(QStringLiteral("Update Borrow Set BorrowNumber=2 Where ID=1"));
    Db::exec(QStringLiteral("Delete From Borrow Where ID=4"));
    Rows::movement({.table = QStringLiteral("Bad"), .asset = QStringLiteral("A001"), .number = 1});
}

// Sets the two global right strings, lists of codes that each end in a comma. A command run
// afterwards sees the new rights, even in an editor that is already open.
void setRights(const QString& assets, const QString& man)
{
    AssetsPopedom = assets;
    ManPopedom = man;
}

// stands in for the return window of the circulation module
class ReturnStandIn : public QWidget, public LoanReturnWindow {
public:
    using QWidget::QWidget;
    // Both overrides write into one list, so a test can check the order of the calls as well as
    // their arguments.
    void setLoan(qint64 id, const QString& name) override { loans << QStringLiteral("%1 %2").arg(id).arg(name); }
    void DataRefresh() override { loans << QStringLiteral("DataRefresh"); }
    QStringList loans;
};

// the red "*" shown right beside the box, in its row; nullptr for none
QLabel* starBeside(const QWidget* box)
{
    // Box and labels are both mapped into the coordinates of the box's parent, because a label may
    // sit deeper in the page than the box does.
    const QWidget* page = box->parentWidget();
    const QRect at(box->mapTo(page, QPoint()), box->size());
    for (QLabel* l : page->findChildren<QLabel*>()) {
        const QRect star(l->mapTo(page, QPoint()), l->size());
        // A star counts only if its middle lies within the height of the box and its left edge is
        // no further from the box's right edge than its own width plus 12 pixels. With the edge at
        // 300 and a star 10 wide, the left edge may lie from 300 to 322.
        if (l->text() != QLatin1String("*") || !l->isVisible() || star.center().y() < at.top() ||
            star.center().y() > at.bottom() || star.left() < at.right() || star.left() > at.right() + star.width() + 12)
            continue;
        // The colour is read from the drawn pixels, so it does not matter whether a palette, a
        // style sheet or rich text made the star red. One clearly red pixel is enough, which
        // allows for softened edges.
        const QImage drawn = l->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QColor c = drawn.pixelColor(x, y); c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    return l;
    }
    return nullptr;
}

} // namespace

// The tests that need the editor build their own EditorRun over company(), so the rows and windows
// they change are set up anew for each call.
class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // the return window's stand-in gives way to the real window again
        RegisterAssetWindows();
    }

    // The number out is not a column but follows as bought - scrapped - stock. The three flags
    // stand in the order of cmdUse: lend, return, issue.
    void typeRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("bought");
        QTest::addColumn<double>("scrapped");
        QTest::addColumn<double>("stock");
        QTest::addColumn<UseButtons>("buttons");
        QTest::newRow("fixed, nothing out") << 0 << 5.0 << 0.0 << 5.0 << UseButtons{true, false, false};
        // 5 - 1 - 2 leaves 2 out, so lending and returning are both possible. In the next row the
        // stock is 0 and 4 are out, so only returning remains.
        QTest::newRow("fixed, part out") << 0 << 5.0 << 1.0 << 2.0 << UseButtons{true, true, false};
        QTest::newRow("fixed, all the rest out") << 0 << 5.0 << 1.0 << 0.0 << UseButtons{false, true, false};
        // 3 - 3 - 0 leaves nothing out and nothing in stock, so no button applies.
        QTest::newRow("fixed, all scrapped") << 0 << 3.0 << 3.0 << 0.0 << UseButtons{};
        QTest::newRow("fixed, nothing bought") << 0 << 0.0 << 0.0 << 0.0 << UseButtons{};
        // 2 of the 5 are out, yet a consumable offers no return, only further issuing while stock
        // remains.
        QTest::newRow("consumable with stock") << 1 << 5.0 << 0.0 << 3.0 << UseButtons{false, false, true};
        QTest::newRow("consumable without stock") << 1 << 5.0 << 0.0 << 0.0 << UseButtons{};
    }
    void typeRules()
    {
        QFETCH(int, type);
        QFETCH(double, bought);
        QFETCH(double, scrapped);
        QFETCH(double, stock);
        QFETCH(UseButtons, buttons);
        // The rule is called directly with plain numbers, so this test opens no editor.
        QCOMPARE(TypeRules(type, bought, scrapped, stock), buttons);
    }

    // what each command hands to the editor; members it does not set keep
    // what the last command left ("old")
    void commandsHandTheirMembers_data()
    {
        // In the expected members "old" and the mode 7 are the values planted by the test, so they
        // mark what a command leaves alone. An empty string, by contrast, means that the command
        // cleared the member.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("members");   // Key, sName, ID1, ID2, ID3, bAddMode
        QTest::addColumn<int>("page");
        QTest::newRow("资产大类增加") << "AssetsModify_AssetsAdd" << "X" << QStringList{"X", "old", "old", "old", "old", "1"} << 0;
        QTest::newRow("资产大类修改") << "AssetsModify_AssetsMod" << "1A" << QStringList{"A", "办公设备", "1A", "old", "old", "2"} << 0;
        QTest::newRow("资产小类增加") << "AssetsModify_TypeAdd" << "1A" << QStringList{"A", "old", "1A", "old", "old", "1"} << 1;
        QTest::newRow("资产小类修改") << "AssetsModify_TypeMod" << "1A2B" << QStringList{"B", "打印机", "old", "1A2B", "old", "2"} << 1;
        QTest::newRow("资产增加") << "AssetsModify_AssetsNameAdd" << "1A2B" << QStringList{"B", "old", "1A2B", "old", "old", "1"} << 2;
        QTest::newRow("资产修改") << "AssetsModify_AssetsNameMod" << "1A2B1C"
                              << QStringList{"C", "激光打印机", "1A", "old", "1A2B1C", "2"} << 2;
        // ID1 is cleared here rather than left, since a leftover number would put the new
        // department under the wrong parent. The mode stays 7: this command does not set it.
        QTest::newRow("部门增加 on 员工类") << "AssetsModify_BranchAdd" << "Y" << QStringList{"Y", "old", "", "Y", "old", "7"} << 3;
        QTest::newRow("部门增加 on a department") << "AssetsModify_BranchAdd" << "2E"
                                              << QStringList{"Y", "old", "2", "2E", "old", "7"} << 3;
        QTest::newRow("部门修改") << "AssetsModify_BranchMod" << "3E" << QStringList{"E", "华东区", "3", "old", "old", "2"} << 3;
        QTest::newRow("员工增加") << "AssetsModify_EmployeeAdd" << "2E" << QStringList{"E", "old", "2", "old", "old", "1"} << 4;
        // ID2 carries the number of the department the employee's node hangs under. The row below,
        // for a departed employee, expects it empty, because that node hangs under 离职员工 and not
        // under a department.
        QTest::newRow("员工修改") << "AssetsModify_EmployeeMod" << "1F" << QStringList{"F", "张三", "1", "2", "old", "7"} << 4;
        QTest::newRow("员工修改 under 离职员工") << "AssetsModify_EmployeeMod" << "4F"
                                            << QStringList{"F", "赵六", "4", "", "old", "7"} << 4;
    }
    void commandsHandTheirMembers()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QStringList, members);
        QFETCH(int, page);
        EditorRun r(company);
        // Opens the editor first, so that there is one whose members can be filled with marks
        // before the command under test runs.
        r.command(QStringLiteral("AssetsModify_AssetsAdd"), QStringLiteral("X"));
        frmAssetsUpdata* e = r.editor();
        const QString old = QStringLiteral("old");
        // The marks are values that no command in the table sets itself, so a member that was left
        // alone can be told from one that was written.
        e->m = EditorMembers{old, old, old, old, old, 7};
        r.command(item, node);
        // The second command must reuse the open editor; the window count at the end guards
        // against a second one beside it.
        QCOMPARE(r.editor(), e);
        const EditorMembers& m = e->m;
        QCOMPARE((QStringList{m.Key, m.sName, m.ID1, m.ID2, m.ID3, QString::number(m.bAddMode)}), members);
        QCOMPARE(e->S->currentIndex(), page);
        // Only the tab of the page in use may be enabled, which keeps the clerk from moving to a
        // page that was not prepared for this node.
        for (int i = 0; i < e->S->count(); ++i)
            QCOMPARE(e->S->isTabEnabled(i), i == page);
        QCOMPARE(r.m->mdiArea()->subWindowList().size(), 1);
    }

    // a required name is refused only when it is empty without its blanks
    // (U+0020); a full-width blank (U+3000) is a character of the name, and
    // the name is stored as typed
    void fullWidthBlanksAreAName_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("fills");   // box=text
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");   // empty: stored
        // Two U+3000 characters. QString::trimmed() treats them as white space, so a check for
        // empty names built on it would refuse these rows.
        const QString wide = QStringLiteral("\u3000\u3000");
        const QString blanks = QStringLiteral("  ");
        QTest::newRow("资产大类 of full-width blanks")
            << "AssetsModify_AssetsAdd" << "X" << QStringList{"txtAssets=" + wide} << "Dictionary" << wide << "";
        QTest::newRow("资产大类 of blanks") << "AssetsModify_AssetsAdd" << "X" << QStringList{"txtAssets=" + blanks}
                                          << "Dictionary" << blanks << "资产大类不能为空";
        // The fills list holds whatever boxes the row needs, in "box=text" form; here the minor
        // class gets a value in txtAutoID besides its name.
        QTest::newRow("资产小类 of full-width blanks") << "AssetsModify_TypeAdd" << "1A"
                                                    << QStringList{"txtType=" + wide, "txtAutoID=BG"} << "Dictionary"
                                                    << wide << "";
        QTest::newRow("资产 named in full-width blanks")
            << "AssetsModify_AssetsNameAdd" << "1A2B" << QStringList{"txtAid=B100", "txtAname=" + wide}
            << "Dictionary" << wide << "";
        QTest::newRow("资产 named in blanks") << "AssetsModify_AssetsNameAdd" << "1A2B"
                                            << QStringList{"txtAid=B100", "txtAname=" + blanks} << "Dictionary"
                                            << blanks << "资产名称不能为空";
        QTest::newRow("部门 of full-width blanks")
            << "AssetsModify_BranchAdd" << "Y" << QStringList{"txtBranch=" + wide} << "Branch" << wide << "";
        QTest::newRow("部门 of blanks")
            << "AssetsModify_BranchAdd" << "Y" << QStringList{"txtBranch=" + blanks} << "Branch" << blanks << "部门不能为空";
        QTest::newRow("员工 of full-width blanks")
            << "AssetsModify_EmployeeAdd" << "2E" << QStringList{"txtName=" + wide} << "Employee" << wide << "";
        QTest::newRow("员工 of blanks") << "AssetsModify_EmployeeAdd" << "2E" << QStringList{"txtName=" + blanks}
                                      << "Employee" << blanks << "姓名不能为空";
    }
    // Fills the boxes named by the row, saves, and then looks for the name exactly as typed. A
    // stored name must be there once and without a message; a refused one must bring its single
    // message and leave no row.
    void fullWidthBlanksAreAName()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QStringList, fills);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, message);
        EditorRun r(company);
        r.command(item, node);
        QVERIFY(r.editor());
        for (const QString& fill : fills) {
            // The split is at the first "=", so the text itself may contain further ones.
            const qsizetype eq = fill.indexOf(QLatin1Char('='));
            auto* box = r.editor()->findChild<QLineEdit*>(fill.left(eq));
            QVERIFY2(box, qPrintable(fill));
            box->setText(fill.mid(eq + 1));
        }
        r.save();
        // A table name cannot be bound as a parameter, so it is put into the statement; the name
        // to look for is bound.
        const QString stored = QStringLiteral("Select Count(*) From %1 Where Name=?").arg(table);
        if (message.isEmpty()) {
            QCOMPARE(r.ui().texts(), QStringList{});
            QCOMPARE(countOf(stored, {name}), 1);
        } else {
            QCOMPARE(r.ui().texts(), QStringList{message});
            QCOMPARE(countOf(stored, {name}), 0);
        }
    }

    // the pages whose required field carries a red "*" beside its box
    void requiredMarks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("box");
        QTest::newRow("部门增加") << "AssetsModify_BranchAdd" << "Y" << "txtBranch";
        QTest::newRow("部门修改") << "AssetsModify_BranchMod" << "2E" << "txtBranch";
        QTest::newRow("员工增加") << "AssetsModify_EmployeeAdd" << "2E" << "txtName";
        QTest::newRow("员工修改") << "AssetsModify_EmployeeMod" << "1F" << "txtName";
    }
    void requiredMarks()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, box);
        EditorRun r(company);
        // The window is made large and the pending events are run before measuring, because
        // starBeside needs visible widgets at their final places.
        r.m->resize(1600, 1000);
        r.command(item, node);
        QVERIFY(r.editor());
        QCoreApplication::processEvents();
        const auto* b = r.editor()->findChild<QLineEdit*>(box);
        QVERIFY(b && b->isVisible());
        QVERIFY(starBeside(b));
    }

    // Clicks on the tree while the editor is open: another item reloads the same page, a major
    // class switches to page 0 of the same window, and the root "X" closes the editor.
    void clicksRetargetTheOneEditor()
    {
        EditorRun r(company);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        frmAssetsUpdata* e = r.editor();
        QCOMPARE(e->assetPage->txtAid->text(), QStringLiteral("A001"));
        r.click(QStringLiteral("1A1B2C"));
        QCOMPARE(r.editor(), e);
        QCOMPARE(e->assetPage->txtAid->text(), QStringLiteral("A002"));
        QCOMPARE(e->m.sName, QStringLiteral("笔记本"));
        r.click(QStringLiteral("1A"));
        QCOMPARE(r.editor(), e);
        QCOMPARE(e->S->currentIndex(), 0);
        QCOMPARE(e->majorPage->txtAssets->text(), QStringLiteral("办公设备"));
        QCOMPARE(r.m->mdiArea()->subWindowList().size(), 1);
        r.click(QStringLiteral("X"));
        QVERIFY(!r.editor());
    }

    // 保存 and 退出 stand 3460 and 2020 twips left of the window's (outer)
    // right edge, whatever its width; 退出 keeps its place while 保存 is hidden
    void saveAndExitStandAtTheirPlaces()
    {
        EditorRun r(company);
        r.m->resize(1600, 1000);
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A1B"));
        frmAssetsUpdata* e = r.editor();
        auto* frame = qobject_cast<QMdiSubWindow*>(e->parentWidget());
        QVERIFY(frame);
        // Two widths are tried, because a button fixed to the left edge could match at one width
        // but not at both.
        for (const int width : {1000, 760}) {
            frame->resize(width, 600);
            QCoreApplication::processEvents();
            // InnerCorner gives the offset of the editor inside its frame. Adding the button's own
            // x and taking the sum from the outer width leaves the distance to the outer right
            // edge.
            QCOMPARE(width - InnerCorner(e).x() - e->cmdOk->mapTo(e, QPoint()).x(), TwipsToPixels(3460));
            QCOMPARE(width - InnerCorner(e).x() - e->cmdCancel->mapTo(e, QPoint()).x(), TwipsToPixels(2020));
        }
        // Drops to read-only rights and runs the command again, since the editor picks up changed
        // rights only with a new command here. 保存 is then hidden, and 退出 must not slide into its
        // place.
        setRights(QStringLiteral("19,"), QStringLiteral("14,"));
        r.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A1B"));
        QCoreApplication::processEvents();
        QVERIFY(!e->cmdOk->isVisible());
        QCOMPARE(frame->width() - InnerCorner(e).x() - e->cmdCancel->mapTo(e, QPoint()).x(), TwipsToPixels(2020));
    }

    // Between them the rows reach all five pages, with new and existing entries on the asset side,
    // so a page that forgets the read-only level shows up.
    void readOnlyLevelShowsEveryPageWithoutSave_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::newRow("major class") << "AssetsModify_AssetsMod" << "1A";
        QTest::newRow("new major class") << "AssetsModify_AssetsAdd" << "X";
        QTest::newRow("minor class") << "AssetsModify_TypeMod" << "1A1B";
        QTest::newRow("new item") << "AssetsModify_AssetsNameAdd" << "1A1B";
        QTest::newRow("item") << "AssetsModify_AssetsNameMod" << "1A1B1C";
        QTest::newRow("department") << "AssetsModify_BranchMod" << "2E";
        QTest::newRow("employee") << "AssetsModify_EmployeeMod" << "1F";
    }
    void readOnlyLevelShowsEveryPageWithoutSave()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        EditorRun r(company);
        // One read code for each side, 19 for assets and 14 for people, and nothing that allows
        // writing; the editor must open at level 1 for both.
        setRights(QStringLiteral("19,"), QStringLiteral("14,"));
        r.command(item, node);
        QCOMPARE(r.ui().texts(), QStringList());
        QVERIFY(r.editor());
        QCOMPARE(r.editor()->level(), 1);
        // isVisibleTo asks about the button's own state within the editor, whether or not the
        // windows around it are on screen.
        QVERIFY(!r.editor()->cmdOk->isVisibleTo(r.editor()));
        // the save refuses at level 1 even when called
        if (AssetPage* p = r.editor()->assetPage; r.editor()->S->currentIndex() == 2) {
            // Valid text goes into the boxes so that a refusal comes from the level and not from
            // an empty field.
            p->txtAid->setText(QStringLiteral("R-1"));
            p->txtAname->setText(QStringLiteral("只读"));
        }
        r.editor()->majorPage->txtAssets->setText(QStringLiteral("只读"));
        const qint64 logs = r.logCount();
        // The slot is called directly because the hidden button cannot be clicked. The editor must
        // stay open, with no new log row and no stored entry.
        r.editor()->cmdOk_Click();
        QVERIFY(r.editor());
        QCOMPARE(r.logCount(), logs);
        QCOMPARE(countOf(QStringLiteral("Select Count(*) From Dictionary Where Name='只读'")), 0);
    }

    void noRightLeavesTheOpenEditorAsItWas_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::newRow("asset command") << "AssetsModify_AssetsNameMod" << "1A1B2C";
        QTest::newRow("department command") << "AssetsModify_BranchMod" << "2E";
    }
    // The first command runs with full rights and opens item A001. The second is refused, and the
    // members, the page and the boxes must all still belong to A001, so the right has to be
    // checked before anything is handed over.
    void noRightLeavesTheOpenEditorAsItWas()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        EditorRun r(company);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        // the read codes of the other right string do not count
        setRights(QStringLiteral("12,14,16,"), QStringLiteral("11,19,"));
        // For the department command the roles are swapped: the asset string now holds its read
        // codes, while the people string lacks 14. A check against the wrong string would let the
        // command through.
        if (item.contains(QLatin1String("Branch")))
            setRights(QStringLiteral("11,19,"), QStringLiteral("12,15,"));
        r.command(item, node);
        QCOMPARE(r.ui().texts(), QStringList{NoRightMsg});
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Critical);
        QCOMPARE(r.ui().messages.at(0).title, QStringLiteral("提示"));
        QCOMPARE(r.editor()->m.ID3, QStringLiteral("1A1B1C"));
        QCOMPARE(r.editor()->S->currentIndex(), 2);
        QCOMPARE(r.editor()->assetPage->txtAid->text(), QStringLiteral("A001"));
    }

    // a loan node under the item and its twin under the borrower load the
    // same loan into the one return window; without "11" nothing opens
    void returnWindowOnLoanNodes()
    {
        EditorRun r(company);
        SetWindowFactory(QStringLiteral("frmAssetsBorrow1"), [](QWidget* parent, qint64) { return new ReturnStandIn(parent); });
        // Other circulation codes are present but "11" is not, which shows that this one code
        // decides.
        AssetsPopedom = QStringLiteral("16,17,19,");
        r.m->T->setCurrentItem(r.node(QStringLiteral("1G")));
        r.m->ShowAssetsReturn();
        QCOMPARE(r.ui().texts(), QStringList{NoRightMsg});
        QVERIFY(!r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")));

        AssetsPopedom = QStringLiteral("11,");
        r.m->T->setCurrentItem(r.node(QStringLiteral("1G")));
        r.m->ShowAssetsReturn();
        // The cast yields null if nothing was loaded or if the real window came up instead, so the
        // check below covers both.
        auto* w = dynamic_cast<ReturnStandIn*>(r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")));
        QVERIFY(w);
        r.click(QStringLiteral("1H"));
        QCOMPARE(r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")), w);
        // Both nodes carry loan number 1 in their keys, "1G" and "1H", but each hands over its own
        // node text. Every load is followed by one refresh, in that order.
        QCOMPARE(w->loans, (QStringList{"1 " + r.node(QStringLiteral("1G"))->text(0), "DataRefresh",
                                        "1 " + r.node(QStringLiteral("1H"))->text(0), "DataRefresh"}));
    }

    void stockAndCirculationButtons()
    {
        EditorRun r(company);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        // This pointer is used to the end of the test, which works because later commands retarget
        // the open editor instead of building a new page.
        AssetPage* p = r.assetPage();
        // 5 bought - 2 lent - 1 scrapped = 2 in stock. With some in and some out, lending and
        // returning are both enabled, and issuing is not, as the item is a fixed asset.
        QCOMPARE(p->txtNumber->text(), QStringLiteral("2"));
        QCOMPARE(p->txtBorrow->text(), QStringLiteral("2"));
        QCOMPARE(p->txtBad->text(), QStringLiteral("1"));
        QCOMPARE(p->Label115->text(), QStringLiteral("借出数量"));
        QCOMPARE(p->cmbBorrow->currentText(), QStringLiteral("部份借出"));
        QVERIFY(p->cmdUse[0]->isEnabled());
        QVERIFY(p->cmdUse[1]->isEnabled());
        QVERIFY(!p->cmdUse[2]->isEnabled());
        for (QPushButton* b : {p->cmdUse[0], p->cmdProcure, p->cmdBad, p->cmdMaintain, p->cmdError})
            QVERIFY(b->isVisibleTo(p));
        QVERIFY(p->cmdCopy->isEnabled());
        // A stored item can be copied but not pasted over; for a new item, at the end of this
        // test, it is the other way round.
        QVERIFY(!p->cmdPaste->isEnabled());

        // a consumable issued in part
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A2B1C"));
        // The row changes behind the open page, so the same command is given again to load it. 4
        // bought with 3 left means that 1 has been issued.
        Db::exec(QStringLiteral("Update Dictionary Set Type=1, BuyNumber=4 Where ID3='1A2B1C'"));
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A2B1C"));
        QCOMPARE(p->Label115->text(), QStringLiteral("领用数量"));
        QCOMPARE(p->txtNumber->text(), QStringLiteral("3"));
        QVERIFY(!p->cmdUse[0]->isEnabled());
        QVERIFY(!p->cmdUse[1]->isEnabled());
        QVERIFY(p->cmdUse[2]->isEnabled());

        // a new item shows none of the movement buttons
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        // A new item has no stored row that a movement could refer to, so the buttons are hidden
        // rather than just disabled.
        for (QPushButton* b : {p->cmdUse[0], p->cmdUse[1], p->cmdUse[2], p->cmdProcure, p->cmdBad, p->cmdMaintain, p->cmdError})
            QVERIFY(!b->isVisibleTo(p));
        QCOMPARE(p->txtNumber->text(), QStringLiteral("0"));
        QVERIFY(!p->cmdCopy->isEnabled());
        QVERIFY(p->cmdPaste->isEnabled());
    }

    void circulationRights()
    {
        EditorRun r(company);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = r.assetPage();
        // The rights change after the page was opened and its buttons enabled, so the refusal
        // below must come from a check made at the click.
        AssetsPopedom = QStringLiteral("11,16,");
        r.ui().clear();
        p->cmdUse[1]->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("用户管理员,该模块您没有权限")});
        QCOMPARE(r.ui().messages.at(0).icon, Ui::Icon::Critical);
        // 借出 is allowed: the circulation window opens in lending mode
        r.ui().clear();
        QString opened;
        // The handler has to be set before the click, because the click does not return until the
        // modal window is closed. It notes which window came up and in which mode, then closes it.
        onNextModal([&opened](QWidget* w) {
            opened = w->objectName() + QLatin1Char(' ') + w->findChild<QPushButton*>(QStringLiteral("cmdBorrow"))->text();
            static_cast<QDialog*>(w)->reject();
        });
        p->cmdUse[0]->click();
        // This also proves that the window opened at all, since the text stays empty if the
        // handler never ran.
        QCOMPARE(opened, QStringLiteral("frmAssetsBorrow 借用"));
        QCOMPARE(r.ui().texts(), QStringList());
    }

    // the circulation window that ran: the page is prepared again and the
    // item's node shows the new state
    void reloadAfterMovementWindow_data()
    {
        // The button column holds object names. The state is both the value written to Borrow and
        // the index expected in cmbBorrow, and image is the node's picture after the reload.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");      // what the other clerk leaves
        QTest::addColumn<QString>("stock");
        QTest::addColumn<int>("image");
        QTest::newRow("lending") << "cmdUse_0" << 0 << 2 << "0" << 11;
        QTest::newRow("issuing, all issued") << "cmdUse_2" << 1 << 5 << "0" << 13;
    }
    void reloadAfterMovementWindow()
    {
        QFETCH(QString, button);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, stock);
        QFETCH(int, image);
        EditorRun r(company);
        // Puts the item into a starting state that suits its type, 1 for a fixed asset and 4 for a
        // consumable, so that the state set later is a real change.
        Db::exec(QStringLiteral("Update Dictionary Set Type=?, Borrow=? Where ID3='1A1B1C'"), {type, type == 0 ? 1 : 4});
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = r.assetPage();
        // An unsaved edit serves as a marker: if the page is really prepared again, the stored
        // name 电脑 replaces it.
        p->txtAname->setText(QStringLiteral("未保存的名字"));
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), 10);
        // while the circulation window is open another clerk takes the rest
        // of the stock and marks it all out; the window is closed without a
        // lending or an issue
        onNextModal([state](QWidget* w) {
            // Scrapping 2 more uses up the stock: 5 bought - 2 out - 3 scrapped = 0.
            Rows::movement({.table = QStringLiteral("Bad"), .asset = QStringLiteral("A001"), .number = 2});
            Db::exec(QStringLiteral("Update Dictionary Set Borrow=? Where ID3='1A1B1C'"), {state});
            static_cast<QDialog*>(w)->accept();
        });
        p->findChild<QPushButton*>(button)->click();
        QCOMPARE(p->txtNumber->text(), stock);
        QCOMPARE(p->txtAname->text(), QStringLiteral("电脑"));
        QCOMPARE(p->cmbBorrow->currentIndex(), state);
        // The picture was 10 before the window opened, so 11 or 13 shows that the tree node was
        // refreshed along with the page.
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), image);
    }

    void amountAndKeyFilter()
    {
        EditorRun r(company);
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        AssetPage* p = r.assetPage();
        p->txtBuyNumber->clear();
        QTest::keyClicks(p->txtBuyNumber, QStringLiteral("3"));
        p->txtBuyPrice->clear();
        // An empty price counts as zero, so the amount reads 0.00 and not blank.
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("0.00"));
        QTest::keyClicks(p->txtBuyPrice, QStringLiteral("2.5"));
        // 3 x 2.5 = 7.5, shown with two decimals. The amount follows the typing at once, without
        // leaving the box.
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("7.50"));
        // a whole quantity and a price with decimals, by the number-key unit's text checks
        QVERIFY(NumberKeysOf(p->txtBuyNumber) == NumberKeys::Whole);
        QVERIFY(NumberKeysOf(p->txtBuyPrice) == NumberKeys::Decimals);
        p->txtBuyNumber->clear();
        QTest::keyClicks(p->txtBuyNumber, QStringLiteral("152"));
        p->txtBuyPrice->clear();
        QTest::keyClicks(p->txtBuyPrice, QStringLiteral("1.23"));
        // 152 x 1.23 is exactly 186.96; an amount cut off after binary arithmetic could come out a
        // cent lower.
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("186.96"));
        // 3 x 0.335 = 1.005, a half cent that must round up to 1.01. In binary floating point such
        // a value can fall just below the half and give 1.00.
        QCOMPARE(ItemAmount(QStringLiteral("3"), QStringLiteral("0.335")).shown, QStringLiteral("1.01"));
        // exact for large amounts too, and shown beyond what the program
        // writes, with no amount to write
        QCOMPARE(ItemAmount(QStringLiteral("10"), QStringLiteral("999999999999.999")).shown, QStringLiteral("9999999999999.99"));
        QVERIFY(ItemAmount(QStringLiteral("10"), QStringLiteral("999999999999.999")).amount);
        QCOMPARE(ItemAmount(QStringLiteral("11"), QStringLiteral("999999999999")).shown, QStringLiteral("10999999999989.00"));
        // 11 x 999999999999 = 10999999999989 is still shown in full but has no amount to write,
        // while the 9999999999999.99 above still has one. The limit therefore lies between these
        // two.
        QCOMPARE(ItemAmount(QStringLiteral("11"), QStringLiteral("999999999999")).amount, std::nullopt);

        // a stored item shows its stored amount until the clerk changes the
        // text of either box: a key that types nothing leaves it
        Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=14 Where ID3='1A1B1C'"));
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("14.00"));
        QTest::keyClick(p->txtBuyPrice, Qt::Key_End);
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("14.00"));
        // Backspace changes the text, so the amount is now worked out afresh. The expected 15.00
        // is 5 x 3, which means the shortened price must still read as 3.
        QTest::keyClick(p->txtBuyPrice, Qt::Key_Backspace);
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("15.00"));
    }

    void copyBuffer()
    {
        EditorRun r(company);
        // before any copy: the main window's presets
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        AssetPage* p = r.assetPage();
        // Pasting without a copy must give usable starting values: one fixed asset at price 0,
        // bought today, with no name.
        p->cmdPaste->click();
        QCOMPARE(p->cmbAtype->currentText(), QStringLiteral("固定资产"));
        QCOMPARE(p->txtBuyNumber->text(), QStringLiteral("1"));
        QCOMPARE(p->txtBuyPrice->text(), QStringLiteral("0"));
        QCOMPARE(p->txtBuyMoney->text(), QStringLiteral("0.00"));
        QCOMPARE(p->dtpBuyDate->date(), Today());
        QCOMPARE(p->txtAname->text(), QString());

        // a consumable copied and pasted into a new item: the state follows the type
        Db::exec(QStringLiteral("Update Dictionary Set Type=1, Config='四色', Room='库房' Where ID3='1A2B1C'"));
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A2B1C"));
        p->cmdCopy->click();
        r.command(QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("1A1B"));
        // The new item starts as a fixed asset, so its state reads 未借出. Pasting the consumable
        // type must also switch the state to the wording for consumables, 未领用.
        QCOMPARE(p->cmbBorrow->currentText(), QStringLiteral("未借出"));
        p->cmdPaste->click();
        QCOMPARE(p->txtAname->text(), QStringLiteral("激光打印机"));
        QCOMPARE(p->txtAconfig->toPlainText(), QStringLiteral("四色"));
        QCOMPARE(p->cmbRoom->currentText(), QStringLiteral("库房"));
        QCOMPARE(p->cmbAtype->currentText(), QStringLiteral("消耗品"));
        QCOMPARE(p->cmbBorrow->currentText(), QStringLiteral("未领用"));
        // The asset number is left out of the paste, so the clerk has to enter one for the new
        // item.
        QCOMPARE(p->txtAid->text(), QString());
    }
};

LARKSPAN_DB_TEST_MAIN(TestEditor)
#include "test_editor.moc"
