// The quick lane: its three lists (columns, amounts, order, the rows that
// cannot be joined, the literal search), the list window opened from the
// three menu items with its buttons, rights and reloads, and the circulation
// dialog with its asset of its own choice, its question and its save.
#include "EditorRun.h"
#include "WindowControls.h"

#include "assets/QuickLane.h"
#include "assets/frmAssetsBorrow2.h"
#include "assets/frmAssetsQuick.h"
#include "common/mdlVariable.h"
#include "dialogs/frmQuery1.h"

#include <QAbstractItemModelTester>

using namespace Fixture;
using QuickLane::List;

namespace {

// the sample company with prices: A001 电脑 10 at 12.50 (open loans 1 张三 2,
// 4 赵六 1), A002 笔记本 at 0.35 (returned loans 2 李四 1, 5 张三 3 on a
// later day), A003 激光打印机 a consumable at 0.10 (issue 3 李四 1), A004
// 墨盒 without a price (issue 6 王五 1); loan 7 王五 A001 returned on the day
// of loan 2
void quickCompany()
{
    // Has to come first: the updates below change rows that it enters, and the loans refer to its
    // employees and assets.
    Rows::sampleCompany();
    // Each name in Man is followed by a comma, also the last. Of the 10 bought, 2 and 1 are out on
    // loan, so the dialogs below show 7 in stock.
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=10, BuyPrice=12.5, Man='张三,赵六,' Where ID='A001'"));
    // Both loans of A002 are returned, so all 5 are in stock. The price of 0.35 is picked up by
    // loan 5: 3 × 0.35 has to show as 1.05.
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=5, BuyPrice=0.35 Where ID='A002'"));
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=8, BuyPrice=0.1, Type=1 Where ID='A003'"));
    // BuyPrice is left out on purpose; the lists must then show an empty price and an empty amount
    // instead of zeros.
    Rows::item({.id2 = QStringLiteral("1A2B"), .id = QStringLiteral("A004"), .name = QStringLiteral("墨盒"), .type = 1,
                .more = {{QStringLiteral("BuyNumber"), 4}}});
    Rows::loan({.id = 5, .asset = QStringLiteral("A002"), .employee = 1, .number = 3, .status = 0,
                .returnDate = QDate(2024, 5, 1)});
    Rows::loan({.id = 6, .asset = QStringLiteral("A004"), .employee = 3, .status = 2});
    // No return date is given, so it takes the same default day as loan 2. That makes the tie
    // which the order by key has to settle.
    Rows::loan({.id = 7, .asset = QStringLiteral("A001"), .employee = 3, .status = 0});
}

// name, asset number, price, amount and status word of every row
QStringList shown(const QList<GridModel::Row>& rows)
{
    QStringList out;
    for (const GridModel::Row& r : rows)
        out << QStringList{r.cells[0], r.cells[2], r.cells[5], r.cells[6], r.cells[8]}.join(QLatin1Char(' '));
    return out;
}

// The same five values as above, each one column further right, because the model puts a column of
// its own before the cells. Stopping at recordCount() leaves out the blank row.
QStringList shown(const GridModel& g)
{
    QStringList out;
    for (int r = 0; r < g.recordCount(); ++r)
        out << QStringList{g.text(r, 1), g.text(r, 3), g.text(r, 6), g.text(r, 7), g.text(r, 9)}.join(QLatin1Char(' '));
    return out;
}

// Clears the messages first, so that afterwards ui().texts() holds only what the opening itself
// said. The result is null when no window of that name is loaded or it is of another class;
// callers check or rely on it at once.
frmAssetsQuick* openQuickLane(EditorRun& r, const QString& item)
{
    r.ui().clear();
    r.m->menuItem(item)->trigger();
    return qobject_cast<frmAssetsQuick*>(r.m->LoadedWindow(QStringLiteral("frmAssetsQuick")));
}

// Reads any single whole number, not only counts: the reload test fetches a BorrowStatus with it.
qint64 count(const QString& sql) { return Db::scalar(sql).toLongLong(); }

} // namespace

// There is no init() or cleanup() here: each test builds its own surroundings, either a
// TestAccountSet with a RecordingUi or an EditorRun when it needs the main window. These are
// declared before the dialogs, so they are destroyed after them and a dialog still has its
// database and message recorder while it goes.
class TestQuickLane : public QObject {
    Q_OBJECT

private slots:
    void lists_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("rows");
        // The number is cast to List: 0 lent, 1 returned, 2 issued. Loan 4 comes before loan 1,
        // and the amount of loan 1 is 2 × 12.50 = 25.00.
        QTest::newRow("lent, newest first") << 0 << QStringList{"赵六 A001 12.50 12.50 借用", "张三 A001 12.50 25.00 借用"};
        // the latest return first; equal days by key, newest first; 3 × 0.35 exactly
        QTest::newRow("returned, latest return first")
            << 1 << QStringList{"张三 A002 0.35 1.05 归还", "王五 A001 12.50 12.50 归还", "李四 A002 0.35 0.35 归还"};
        // Three blanks follow A004: shown() joins with single blanks, and both the price and the
        // amount between them are empty.
        QTest::newRow("issued, no price no amount")
            << 2 << QStringList{"王五 A004   领用", "李四 A003 0.10 0.10 领用"};
    }
    void lists()
    {
        QFETCH(int, list);
        QFETCH(QStringList, rows);
        TestAccountSet set;
        RecordingUi ui;
        quickCompany();
        // loans whose asset, borrower or borrower's department is missing show nowhere
        Rows::employee({.id = 5, .name = QStringLiteral("无部门"), .branch = 99});
        // Department 99 does not exist, nor do asset X999 and employee 99. Each of the three gaps
        // is entered once for each status, so every list has three loans that it must drop.
        for (int status : {0, 1, 2}) {
            Rows::loan({.asset = QStringLiteral("X999"), .employee = 1, .status = status});
            Rows::loan({.asset = QStringLiteral("A001"), .employee = 99, .status = status});
            Rows::loan({.asset = QStringLiteral("A001"), .employee = 5, .status = status});
        }
        // Type 0 would search the borrower's name, but an empty text filters nothing, so the whole
        // list is read.
        const QList<GridModel::Row> read = QuickLane::ListRows(List(list), 0, QString());
        QCOMPARE(shown(read), rows);
        QCOMPARE(read.front().cells.size(), 14);
        QVERIFY(read.front().id.isEmpty());
        // The first rows are those of 赵六, 张三 and 王五; only the last of them belongs to 总经办.
        QCOMPARE(read.front().cells[1], list == 2 ? QStringLiteral("总经办") : QStringLiteral("销售部"));
        QCOMPARE(read.front().cells[9], QStringLiteral("2024-03-01"));
        // The issue list has a date in this cell as well, although its column is given no caption
        // and width 0 further down.
        QCOMPARE(read.front().cells[10], list == 1 ? QStringLiteral("2024-05-01") : QStringLiteral("2024-04-01"));

        const QList<GridModel::Column> columns = QuickLane::Columns(List(list));
        QCOMPARE(columns.size(), 14);
        const QStringList header11 = {QStringLiteral("拟归还时间"), QStringLiteral("归还时间"), QString()};
        QCOMPARE(columns[10].caption, header11[list]);
        QCOMPARE(columns[10].widthTwips, list == 2 ? 0 : 1200);
        QCOMPARE(columns[12].widthTwips, list == 2 ? 0 : 1000);
        GridModel model;
        // The tester follows the signals of the model, so it has to be attached before the columns
        // and rows are loaded.
        QAbstractItemModelTester tester(&model);
        model.setColumns(columns);
        // read is const, so load() is handed a temporary copy.
        model.load(QList<GridModel::Row>(read));
        // The 14 columns of the list, one before them for the running number and one of width 0
        // behind them.
        QCOMPARE(model.columnCount(), 16);
        QCOMPARE(model.columnWidthTwips(15), 0);
    }

    // the search looks for the typed text anywhere in its column, quotes and
    // wildcards as plain characters; a text of blanks filters too
    void search_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("assets");
        // Put straight into the SQL text, the quote would end the string literal and break the
        // query.
        QTest::newRow("quote in a name") << 0 << "O'Brien" << QStringList{"A002"};
        // As a wildcard the percent sign would also let 1000型 through, which is asset A006.
        QTest::newRow("percent") << 1 << "100%" << QStringList{"A005"};
        // As a pattern 1_0 would fit the 100 in both 100%纯棉 and 1000型; as plain text it is in
        // neither.
        QTest::newRow("underscore") << 1 << "1_0" << QStringList{};
        // A001 comes twice because it has two open loans: the result has one row for each loan,
        // not for each asset.
        QTest::newRow("asset number") << 2 << "01" << QStringList{"A001", "A001"};
        // The blank is not trimmed away. No borrower's name has one in it, so nothing is found,
        // while the empty text below finds everything.
        QTest::newRow("blanks") << 0 << " " << QStringList{};
        // 5 stands for none of the searchable columns, so the text is ignored and all open loans
        // are shown.
        QTest::newRow("no type") << 5 << "xyz" << QStringList{"A006", "A005", "A002", "A001", "A001"};
        QTest::newRow("empty text") << 1 << "" << QStringList{"A006", "A005", "A002", "A001", "A001"};
    }
    void search()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QStringList, assets);
        TestAccountSet set;
        RecordingUi ui;
        quickCompany();
        // Needs a department that exists, or the list would drop his loan and the quote would find
        // nothing.
        Rows::employee({.id = 6, .name = QStringLiteral("O'Brien"), .branch = 1});
        Rows::item({.id2 = QStringLiteral("1A2B"), .id = QStringLiteral("A005"), .name = QStringLiteral("100%纯棉")});
        Rows::item({.id2 = QStringLiteral("1A2B"), .id = QStringLiteral("A006"), .name = QStringLiteral("1000型")});
        // These three loans are entered last and so lead the list, newest first: A006, A005, A002,
        // then the two of A001.
        Rows::loan({.asset = QStringLiteral("A002"), .employee = 6});
        Rows::loan({.asset = QStringLiteral("A005"), .employee = 3});
        Rows::loan({.asset = QStringLiteral("A006"), .employee = 3});
        QStringList found;
        for (const GridModel::Row& r : QuickLane::ListRows(List::Lent, type, text))
            found << r.cells[2];
        QCOMPARE(found, assets);
    }

    // each menu item opens a new list on its page, with that page's buttons
    void openFromMenu_data()
    {
        // The buttons column names those of cmdAdd, cmdDel and cmdSave that the page shows; the
        // report button is on each page and is checked apart. The last column is the number of
        // rows the page opens with.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("rows");
        QTest::newRow("资产借用") << "Assets_1" << 0 << QStringList{"cmdAdd", "cmdDel"} << 2;
        QTest::newRow("资产归还") << "Assets_2" << 1 << QStringList{} << 3;
        QTest::newRow("资产领用") << "Assets_3" << 2 << QStringList{"cmdSave"} << 2;
    }
    void openFromMenu()
    {
        QFETCH(QString, item);
        QFETCH(int, page);
        QFETCH(QStringList, buttons);
        QFETCH(int, rows);
        // The run is given the function that fills its account set, so the data is there before
        // the window reads it.
        EditorRun r(quickCompany);
        frmAssetsQuick* w = openQuickLane(r, item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("资产借领还列表"));
        QCOMPARE(w->SSTab1->currentIndex(), page);
        const QStringList captions = {QStringLiteral("资产借用列表"), QStringLiteral("资产归还列表"),
                                      QStringLiteral("资产领用列表")};
        QCOMPARE(w->SSTab1->tabText(page), captions[page]);
        QStringList visible;
        // isVisibleTo() asks whether the button would show together with the window, so the answer
        // does not depend on the window being on the screen.
        for (const char* name : {"cmdAdd", "cmdDel", "cmdSave"})
            if (Controls::button(w, name)->isVisibleTo(w))
                visible << QString::fromLatin1(name);
        QCOMPARE(visible, buttons);
        QVERIFY(w->cmdExcel->isVisibleTo(w));
        // Opening fills only the grid of its own page; the other two stay at 0 records until a
        // search or a change of page.
        for (int l = 0; l < 3; ++l)
            QCOMPARE(w->grid(List(l)).recordCount(), l == page ? rows : 0);
        QCOMPARE(r.ui().texts(), QStringList());

        // 查询 reloads all three lists with the search; another page drops it
        w->cmbQueryType->setCurrentIndex(2);
        w->txtQuery->setText(QStringLiteral("A00"));
        w->cmdQuery->click();
        QCOMPARE(w->grid(List::Lent).recordCount(), 2);
        // Differs from the opening state for the lent and issue pages, where this grid was still
        // empty: the search fills the hidden pages too.
        QCOMPARE(w->grid(List::Returned).recordCount(), 3);
        // Enter in the search text is not 查询
        w->txtQuery->setText(QStringLiteral("A002"));
        QTest::keyClick(w->txtQuery, Qt::Key_Return);
        QCOMPARE(w->grid(List::Lent).recordCount(), 2);
        w->cmdQuery->click();
        // Both loans of A002 are returned, so none is left in the lent list and 归还 is switched
        // off, whichever page is in front.
        QCOMPARE(w->grid(List::Lent).recordCount(), 0);
        QCOMPARE(w->grid(List::Lent).rowCount(), 1);   // the blank row
        QVERIFY(!w->cmdDel->isEnabled());
        QCOMPARE(shown(w->grid(List::Returned)), (QStringList{"张三 A002 0.35 1.05 归还", "李四 A002 0.35 0.35 归还"}));
        // The next page, with 2 wrapping round to 0. The change empties the search text and reads
        // that page in full, hence the counts 2, 3 and 2 again.
        w->SSTab1->setCurrentIndex((page + 1) % 3);
        QVERIFY(w->txtQuery->text().isEmpty());
        QCOMPARE(w->grid(List((page + 1) % 3)).recordCount(), QList<int>({2, 3, 2})[(page + 1) % 3]);
        // Only the lent page has to switch 归还 on again; on the other two its state is left open.
        QVERIFY(w->cmdDel->isEnabled() || (page + 1) % 3 != 0);
    }

    // a list that cannot be read is told by its fill and shows none of the
    // rows it showed before; 归还 has no row to take back
    void failedFill()
    {
        EditorRun r(quickCompany);
        frmAssetsQuick* w = openQuickLane(r, QStringLiteral("Assets_1"));
        QCOMPARE(w->grid(List::Lent).recordCount(), 2);
        // Each list joins the borrower's department, so without this table all three queries fail.
        Db::exec(QStringLiteral("Drop Table Branch"));
        r.ui().clear();
        w->cmdQuery->click();
        const QStringList texts = r.ui().texts();
        // One message for each list: a failed fill does not keep the next from being tried, and
        // they come in the order of the pages.
        QCOMPARE(texts.size(), 3);
        for (int l = 0; l < 3; ++l) {
            QVERIFY2(texts[l].startsWith(QStringList{"M_Show()错误为:", "M1_Show()错误为:", "M2_Show()错误为:"}[l]),
                     qPrintable(texts[l]));
            QCOMPARE(r.ui().messages.at(l).icon, Ui::Icon::Critical);
            // The lent grid held 2 records before the failure; they must be gone, not left
            // standing as if still valid.
            QCOMPARE(w->grid(List(l)).recordCount(), 0);
            QCOMPARE(w->grid(List(l)).rowCount(), 1);
        }
        QVERIFY(!w->cmdDel->isEnabled());
    }

    // 16 without 17: 增加借用 opens the dialog, 归还 is refused
    void rights()
    {
        EditorRun r(quickCompany);
        frmAssetsQuick* w = openQuickLane(r, QStringLiteral("Assets_1"));
        // Set after the window is open: the right is looked up when a button is pressed, not when
        // the list is loaded. The value is a list of numbers, each followed by a comma.
        AssetsPopedom = QStringLiteral("16,");
        w->cmdDel->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("用户管理员,该模块您没有权限")});
        QString caption;
        onNextModal([&](QWidget* d) {
            caption = d->windowTitle();
            static_cast<QDialog*>(d)->reject();
        });
        w->cmdAdd->click();
        QCOMPARE(caption, QStringLiteral("借用资产"));
        r.ui().clear();
        // Called directly, because the button for an issue is not shown on the lent page. Right 16
        // does not cover it either.
        w->cmdSave_Click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("用户管理员,该模块您没有权限")});
    }

    // a closed dialog reloads the list; only a saved one rebuilds the tree
    void reloadAfterTheDialog()
    {
        EditorRun r(quickCompany);
        frmAssetsQuick* w = openQuickLane(r, QStringLiteral("Assets_1"));
        // Any value but 0 will do: a saved dialog sets it back to 0, so an unchanged 5 shows that
        // nothing was saved.
        r.m->tRefresh = 5;
        onNextModal([&](QWidget* d) {
            // Entered behind the dialog's back. The dialog is then dismissed, so the row can
            // appear in the list only through the reload that follows any closing.
            Rows::loan({.id = 20, .asset = QStringLiteral("A002"), .employee = 3});
            static_cast<QDialog*>(d)->reject();
        });
        w->cmdAdd->click();
        QCOMPARE(w->grid(List::Lent).text(0, 1), QStringLiteral("王五"));
        // The tree would show loan 20 under the key 20G; it is missing because a dismissed dialog
        // leaves the tree as it was.
        QVERIFY(!r.node(QStringLiteral("20G")));
        QCOMPARE(r.m->tRefresh, 5);

        // 归还 opens on the asset's first open loan and closes it
        w->M->setCurrentIndex(w->grid(List::Lent).index(1, 0));   // loan 4, A001
        QString borrower, asset;
        onNextModal([&](QWidget* d) {
            auto* f = qobject_cast<frmAssetsBorrow2*>(d);
            QVERIFY(f);
            borrower = f->txtBorrowMan->text();
            asset = f->txtAid->text() + QLatin1Char(' ') + f->txtAname->text() + QLatin1Char(' ') + f->txtNumber->text();
            // pressed twice in a hurry: asked once, returned once
            Controls::pressTwice(f->cmdBorrow);
        });
        r.ui().clear();
        w->cmdDel->click();
        // The 7 is the stock before the return: 10 bought, less 2 and 1 on loan.
        QCOMPARE(asset, QStringLiteral("A001 电脑 7"));
        QCOMPARE(borrower, QStringLiteral("张三"));
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("是否归还资产")});
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=1")), 0);
        // The borrower's name goes together with its comma and leaves 赵六, as the only entry.
        QCOMPARE(valueOf(QStringLiteral("Select Man From Dictionary Where ID='A001'")), QStringLiteral("赵六,"));
        QCOMPARE(shown(w->grid(List::Lent)),
                 (QStringList{"王五 A002 0.35 0.35 借用", "赵六 A001 12.50 12.50 借用"}));
        // The three returned loans of the sample and loan 1, which has just joined them.
        QCOMPARE(w->grid(List::Returned).recordCount(), 4);   // reloaded too
        QVERIFY(r.node(QStringLiteral("20G")));   // the rebuilt tree
        // Loan 1 is closed, so the rebuilt tree no longer has a node for it, while loan 20 has
        // come in.
        QVERIFY(!r.node(QStringLiteral("1G")));
        QCOMPARE(r.m->tRefresh, 0);
    }

    // the dialog's rows from the top, each left to right; the pickers are
    // small square buttons with an icon and no caption; the remark scrolls
    void dialogAsBuilt()
    {
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        frmAssetsBorrow2 d;
        // The mode has to be set before Form_Load(), which picks captions and fields by it.
        d.Borrow = 0;
        d.Form_Load();
        d.show();
        // Positions and visibility are settled only once the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QList<QStringList> rows = {{"Label15", "txtAid", "cmdQuery2", "txtAname", "Label10"},
                                         {"Label113", "txtNumber"},
                                         {"Label1", "txtBorrowMan", "cmdQuery", "Label22"},
                                         {"Label2", "dtpBorrowDate", "Label5", "dtpReturnDate"},
                                         {"Label3", "cmbBorrowNumber", "Label4", "cmbBorrowUse"},
                                         {"Label6", "txtAuthorizeMan1", "Label7", "txtAuthorizeMan2"},
                                         {"Label8", "txtBorrowMan1", "cmdQuery1"},
                                         {"Label9", "txtMemo"}};
        int above = -1;
        for (const QStringList& row : rows) {
            // The band grows with each control of the row, so that the next row can be measured
            // against the lowest edge reached. left and above start at -1, so a control at 0 still
            // passes.
            QRect band;
            int left = -1;
            for (const QString& name : row) {
                auto* w = d.findChild<QWidget*>(name);
                QVERIFY2(w && w->isVisible(), qPrintable(name));
                // Mapped into the dialog's own coordinates, because controls inside different
                // containers could not be compared by their x() and y().
                const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
                QVERIFY2(r.left() > left, qPrintable(name + QStringLiteral(" stands left of the one before")));
                // On the same row means overlapping in height, not sharing a top edge. With a band
                // from 10 to 30, a control from 20 to 40 passes and one from 30 to 50 does not.
                QVERIFY2(band.isNull() || (r.top() < band.bottom() && r.bottom() > band.top()),
                         qPrintable(name + QStringLiteral(" is not on the row of ") + row.front()));
                left = r.left();
                band |= r;
            }
            QVERIFY2(band.top() > above, qPrintable(row.front() + QStringLiteral(" is not below the row before")));
            above = band.bottom();
        }
        for (QPushButton* b : {d.cmdQuery, d.cmdQuery1, d.cmdQuery2}) {
            QVERIFY2(b->text().isEmpty() && !b->icon().isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->width(), b->height());
        }
        QCOMPARE(d.txtMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // the dialog in its three modes, as it opens
    void dialogOpening_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fields");
        // The fields are the button's caption, the asset with its name, stock and borrower, the
        // quantity, and the two authorizing names, with a bar between them. The asset part is
        // empty here although an asset number is set beforehand: only the return mode uses it.
        QTest::newRow("lend") << 0 << "借用资产" << "借用||1|管理员|";
        QTest::newRow("return") << 1 << "归还资产" << "归还|A001 电脑 7 张三|2||管理员";
        QTest::newRow("issue") << 2 << "领用资产" << "领用||1|管理员|";
    }
    void dialogOpening()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, fields);
        TestAccountSet set;
        RecordingUi ui;
        // The clock is fixed because a new lending takes its dates from it: 6 May 2024 and, 30
        // days on, 5 June 2024.
        ui.clock = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
        // Has to precede Form_Load(): the name of the user logged in is filled in as the
        // authorizing person.
        loginWithAllRights();
        quickCompany();
        frmAssetsBorrow2 d;
        d.Borrow = mode;
        d.AID = QStringLiteral("A001");
        d.Form_Load();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(d.windowTitle(), caption);
        QCOMPARE(d.SSTab1->tabText(0), caption);
        // Without an asset the four boxes would join to a row of blanks, so the part is made empty
        // instead.
        const QString asset = d.txtAid->text().isEmpty()
                                  ? QString()
                                  : d.txtAid->text() + QLatin1Char(' ') + d.txtAname->text() + QLatin1Char(' ') +
                                        d.txtNumber->text() + QLatin1Char(' ') + d.txtBorrowMan->text();
        QCOMPARE(QStringList({d.cmdBorrow->text(), asset, d.cmbBorrowNumber->currentText(), d.txtAuthorizeMan1->text(),
                              d.txtAuthorizeMan2->text()})
                     .join(QLatin1Char('|')),
                 fields);
        QCOMPARE(d.cmdPrint->isVisibleTo(&d), mode == 1);
        QCOMPARE(d.cmdQuery2->isEnabled(), mode != 1);
        QCOMPARE(d.dtpReturnDate->isVisibleTo(&d), mode != 2);
        QCOMPARE(d.txtAuthorizeMan2->isVisibleTo(&d), mode != 2);
        QVERIFY(d.txtAid->isReadOnly() && d.txtNumber->isReadOnly() && d.txtAuthorizeMan2->isReadOnly());
        if (mode != 1) {
            QCOMPARE(d.dtpBorrowDate->date(), QDate(2024, 5, 6));
            QCOMPARE(d.dtpReturnDate->date(), QDate(2024, 6, 5));
            // the asset picker offers fixed assets for a lending, consumables for an issue
            QString type;
            // The picker is dismissed at once; only its type filter is of interest, and the dialog
            // must be left without an asset.
            onNextModal([&](QWidget* p) {
                type = qobject_cast<frmQuery1*>(p)->strType;
                static_cast<QDialog*>(p)->reject();
            });
            d.cmdQuery2->click();
            QCOMPARE(type, mode == 2 ? QStringLiteral("1") : QStringLiteral("0"));
            QVERIFY(d.txtAid->text().isEmpty());
        } else {
            // In return mode the date is the one agreed in the loan itself, not one worked out
            // from the clock.
            QCOMPARE(d.dtpReturnDate->date(), QDate(2024, 4, 1));
            QVERIFY(!d.cmbBorrowNumber->isEnabled());
        }
    }

    // a failed opening or name look-up is told under the program's title:
    // an asset without an open loan, a borrower who is not there, and in
    // return mode a borrower without an open loan of the asset, whose name
    // shows before the message and whose loan fields keep what they showed
    void lookupMessages_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("borrower");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("name");
        // Fails while loading, so there is no borrower to look up and the second step is skipped.
        QTest::newRow("no open loan of the asset") << 1 << "A002" << "" << "Form_Load" << "";
        QTest::newRow("no such borrower") << 0 << "" << "99" << "txtEID_ValIDate" << "";
        // 王五 did borrow A001, but that loan is already returned. The employee is found and the
        // name shown; only the search for an open loan fails.
        QTest::newRow("no open loan of the borrower") << 1 << "A001" << "3" << "txtEID_ValIDate" << "王五";
    }
    void lookupMessages()
    {
        QFETCH(int, mode);
        QFETCH(QString, asset);
        QFETCH(QString, borrower);
        QFETCH(QString, procedure);
        QFETCH(QString, name);
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        quickCompany();
        frmAssetsBorrow2 d;
        d.Borrow = mode;
        d.AID = asset;
        d.Form_Load();
        // Taken after loading and before the look-up, so that the last check can tell whether the
        // failure changed it.
        const QString quantity = d.cmbBorrowNumber->currentText();
        if (!borrower.isEmpty()) {
            // Makes sure that the one message counted below comes from the look-up and not from
            // the opening.
            QCOMPARE(ui.messages.size(), 0);
            d.txtEID->setText(borrower);
            // Called directly, since setting the text from code does not leave the field and so
            // starts no check.
            d.txtEID_Validate();
        }
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.lastText().startsWith(procedure + QStringLiteral("的错误为:")), qPrintable(ui.lastText()));
        QCOMPARE(ui.messages.front().icon, Ui::Icon::Critical);
        QCOMPARE(ui.messages.front().title, ProgramTitle());
        QCOMPARE(d.txtBorrowMan->text(), name);
        QCOMPARE(d.cmbBorrowNumber->currentText(), quantity);
    }

    // the save: the input check before the question, Cancel at the question
    // stores nothing, a lending stores its row and shows the voucher after the
    // commit, blnOK only then
    void dialogSave()
    {
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        quickCompany();
        // The next loan takes the number after this one, so the row to look for below is 42.
        Db::exec(QStringLiteral("Update LastID Set Borrow=41"));
        frmAssetsBorrow2 d;
        d.Borrow = 0;
        d.Form_Load();
        d.cmdBorrow->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("资产名称不能为空")});
        // A refused save puts the focus on the field that is missing.
        QCOMPARE(d.focusWidget(), d.txtAid);

        d.txtAid->setText(QStringLiteral("A002"));   // as the picker leaves it
        // Looks up the number and fills in the name and the stock. That stock is the limit for the
        // quantity: 6 is refused and 5, exactly all of it, is allowed.
        d.txtAid_Validate();
        QCOMPARE(d.txtAname->text(), QStringLiteral("笔记本"));
        QCOMPARE(d.txtNumber->text(), QStringLiteral("5"));
        d.txtEID->setText(QStringLiteral("3"));
        d.txtEID_Validate();
        d.cmbBorrowNumber->setEditText(QStringLiteral("6"));
        ui.clear();
        d.cmdBorrow->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("借用数量不能大于库存数量5")});

        d.cmbBorrowNumber->setEditText(QStringLiteral("5"));
        ui.clear();
        // Answers only the next question. The second press finds no answer waiting and the lending
        // goes through.
        ui.answers.enqueue(Ui::Answer::Cancel);
        d.cmdBorrow->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("是否借出资产")});
        QCOMPARE(count(QStringLiteral("Select Count(*) From Borrow Where ID=42")), 0);
        QVERIFY(!d.blnOK);
        // The dialog is still open for another try: no result has been set and blnOK is false.
        QCOMPARE(d.result(), 0);

        QString seen;
        onNextModal([&](QWidget* v) {
            // A second connection sees only what has been committed. Finding the row from here,
            // while the voucher is open, shows that the commit came first.
            SecondClerk other(set);
            seen = Db::scalar(QStringLiteral("Select EID From Borrow Where ID=42"), {}, other.db()).toString();
            QCOMPARE(v->windowTitle(), QStringLiteral("资产借用单"));
            static_cast<QDialog*>(v)->reject();
        });
        ui.clear();
        d.cmdBorrow->click();
        QCOMPARE(seen, QStringLiteral("3"));
        QVERIFY(d.blnOK);
        // Checked after the voucher has been dismissed: turning the voucher away does not undo the
        // lending.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(valueOf(QStringLiteral("Select Borrow From Dictionary Where ID='A002'")), QStringLiteral("2"));
        QCOMPARE(valueOf(QStringLiteral("Select Man From Dictionary Where ID='A002'")), QStringLiteral("王五,"));
        QVERIFY(valueOf(QStringLiteral("Select Memo From Log Order By ID Desc"))
                    .startsWith(QStringLiteral("【借用】 借用人:王五")));
    }
};

LARKSPAN_DB_TEST_MAIN(TestQuickLane)
#include "test_quicklane.moc"
