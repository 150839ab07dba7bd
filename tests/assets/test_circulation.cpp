// Lending, issuing and returning: the number rule and the input checks, the
// writes of the circulation core with the stock re-computed inside the
// transaction, the voucher, the circulation window from the asset page and
// the return window of one loan from the tree.
#include "EditorRun.h"
#include "ReadBack.h"
#include "WindowControls.h"

#include "assets/Circulation.h"
#include "assets/CirculationEffects.h"
#include "assets/frmAssetsBorrow.h"
#include "assets/frmAssetsBorrow1.h"
#include "common/Twips.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Fixture;
using namespace Circulation;

namespace {

// Reads the first value of a query as a number. It serves for counts and also for single columns
// such as BorrowStatus; a null reads as 0 as well.
qint64 count(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toLongLong(); }

// Reads a column of the item A001, the one item these tests lend. The column's name is joined into
// the statement, so pass it fixed names only.
QString itemField(const QString& column)
{
    return Db::scalar(QStringLiteral("Select ") + column + QStringLiteral(" From Dictionary Where ID='A001'")).toString();
}

// 电脑 A001 (1A1B1C): 10 bought; open loans 1 (张三, 2), 4 (赵六, 1); plus
// an issue of 1, a returned loan of 3 and 2 scrapped: stock 10-3-1-2 = 4
void stockCompany()
{
    Rows::sampleCompany();
    // The holder list names the borrowers of the open loans, each followed by a comma. 王五
    // (employee 3), who gets the issue and the returned loan below, is not in it.
    Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=10, Man='张三,赵六,' Where ID='A001'"));
    Rows::loan({.asset = QStringLiteral("A001"), .employee = 3, .number = 1, .status = 2});
    Rows::loan({.asset = QStringLiteral("A001"), .employee = 3, .number = 3, .status = 0});
    Rows::movement({.table = QStringLiteral("Bad"), .asset = QStringLiteral("A001"), .number = 2});
}

// A movement filled in as the window would hand it over, for employee 3. The quantity stays text
// because it comes from an edit box. The tests change single members afterwards, such as the
// borrower, the proxy or the checker.
Movement lending(Mode mode, const QString& quantity)
{
    Movement m;
    m.mode = mode;
    m.assetNumber = QStringLiteral("A001");
    m.borrower = 3;
    m.borrowerName = QStringLiteral("王五");
    m.borrowDate = QDate(2024, 5, 6);
    m.returnDate = QDate(2024, 6, 5);
    m.quantity = quantity;
    m.use = QStringLiteral("出差");
    m.approver = QStringLiteral("管理员");
    return m;
}

// The newest log entry as module, type and memo joined by bars, so that one comparison covers all
// three. The highest ID counts as the newest; with no entry the text is empty.
QString lastMemo()
{
    const auto r = Db::rows(QStringLiteral("Select ModuleName, Type, Memo From Log Order By ID Desc"));
    return r.empty() ? QString()
                     : Db::text(r.front(), QStringLiteral("ModuleName")) + QLatin1Char('|') +
                           Db::text(r.front(), QStringLiteral("Type")) + QLatin1Char('|') +
                           Db::text(r.front(), QStringLiteral("Memo"));
}

} // namespace

// Tests circulation from the inside out: first the input check and the functions that write,
// called directly, then the windows and the tree that use them. There is no shared setup; each
// test that needs data makes its own account set, so the loan keys 1 to 4 mean the same thing in
// all of them.
class TestCirculation : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the order of the checks as well as their results: asset, borrower, is it a
    // number, is it above 0, has it a point, is it within the stock. One message is given at a
    // time. The first row breaks three rules at once and hears about the asset alone.
    void inputChecks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("borrower");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("message");
        // The numbers behind two values of Mode; the test casts them back.
        const int lend = 0, issue = 2;
        QTest::newRow("no asset first") << lend << "" << "" << "abc" << "3" << "资产名称不能为空";
        // A borrower made of one blank counts as empty.
        QTest::newRow("no borrower") << lend << "A001" << " " << "abc" << "3" << "借用人不能为空";
        QTest::newRow("no recipient") << issue << "A001" << "" << "1" << "3" << "领用人不能为空";
        QTest::newRow("letters") << lend << "A001" << "1" << "abc" << "3" << "借用数量请输入数字";
        QTest::newRow("thousands") << lend << "A001" << "1" << "1,000" << "3" << "借用数量请输入数字";
        // An ordinary conversion to double would read this as 1000. Here an exponent is not
        // accepted as a number.
        QTest::newRow("exponent") << lend << "A001" << "1" << "1e3" << "3" << "借用数量请输入数字";
        QTest::newRow("zero") << lend << "A001" << "1" << "0" << "3" << "借用数量不能小于等于0";
        QTest::newRow("negative") << lend << "A001" << "1" << "-2" << "3" << "借用数量不能小于等于0";
        QTest::newRow("fraction") << lend << "A001" << "1" << "2.5" << "3" << "借用数量不能有小数位";
        // The point itself is refused, even where the value is whole: 2.0 fails just as 2.5 does.
        QTest::newRow("point zero") << lend << "A001" << "1" << "2.0" << "3" << "借用数量不能有小数位";
        QTest::newRow("point first") << lend << "A001" << "1" << ".5" << "3" << "借用数量不能有小数位";
        QTest::newRow("point last") << issue << "A001" << "1" << "2." << "3" << "领用数量不能有小数位";
        // The sign is checked before the point, so -.5 is told that it is not above 0. The next
        // row, .0, has the value 0 and gets the same message.
        QTest::newRow("negative, point first") << lend << "A001" << "1" << "-.5" << "3" << "借用数量不能小于等于0";
        QTest::newRow("point zero only") << lend << "A001" << "1" << ".0" << "3" << "借用数量不能小于等于0";
        QTest::newRow("lone point") << lend << "A001" << "1" << "." << "3" << "借用数量请输入数字";
        QTest::newRow("empty") << issue << "A001" << "1" << "" << "3" << "领用数量请输入数字";
        QTest::newRow("issue above stock") << issue << "A001" << "1" << "4" << "3" << "领用数量不能大于库存数量3";
        // Without a stock figure any quantity is too much, and the message ends where the number
        // would stand.
        QTest::newRow("empty stock") << lend << "A001" << "1" << "1" << "" << "借用数量不能大于库存数量";
        // The limit is included: 3 of 3 passes, while 4 of 3 was refused above.
        QTest::newRow("whole stock") << issue << "A001" << "1" << "3" << "3" << "";
        // Blanks around the number do no harm.
        QTest::newRow("part") << lend << "A001" << "1" << " 1 " << "3" << "";
    }
    void inputChecks()
    {
        QFETCH(int, mode);
        QFETCH(QString, asset);
        QFETCH(QString, borrower);
        QFETCH(QString, quantity);
        QFETCH(QString, stock);
        QFETCH(QString, message);
        // No result means that the input is accepted. It is turned into an empty text, which Qt
        // treats as equal to the empty message in the table.
        const auto r = CheckInput(Mode(mode), asset, borrower, quantity, stock);
        QCOMPARE(r ? r->text : QString(), message);
    }

    // lending and issuing: the row, the holders, the state from the stock
    // computed in the transaction, the log memo
    void lendAndIssue_data()
    {
        // The expected state tells the kind of movement and whether anything is left of the stock
        // of 4: 1 and 2 for a part and for all lent, 4 and 5 for the same with issues. A lending
        // adds 王五 to the holders, an issue leaves the list alone. Where the memo is empty it is
        // not compared.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("man");
        QTest::addColumn<QString>("memo");
        QTest::newRow("lend part") << 0 << "3" << 1 << "张三,赵六,王五,"
                                   << "资产借领还|借用|【借用】 借用人:王五 借用日期:2024-05-06 借用数量:3 借用用途:出差 "
                                      "拟还时间:2024-06-05 借用批复人:管理员 归还审核人: 代借人: 备注:";
        QTest::newRow("lend all") << 0 << "4" << 2 << "张三,赵六,王五," << "";
        QTest::newRow("issue part") << 2 << "1" << 4 << "张三,赵六,"
                                    << "资产借领还|领用|【领用】 领用人:王五 领用时间:2024-05-06 领用数量:1 领用用途:出差 "
                                       "归还时间:2024-06-05 领用批复人:管理员 归还审核人: 代领人: 备注:";
        QTest::newRow("issue all") << 2 << "4" << 5 << "张三,赵六," << "";
    }
    void lendAndIssue()
    {
        QFETCH(int, mode);
        QFETCH(QString, quantity);
        QFETCH(int, state);
        QFETCH(QString, man);
        QFETCH(QString, memo);
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        stockCompany();
        // New keys come from this counter, which is raised by one before use, so the loan to be
        // stored gets the key 42.
        Db::exec(QStringLiteral("Update LastID Set Borrow=41"));
        const Saved s = Lend(lending(Mode(mode), quantity));
        QCOMPARE(s.loan, 42);
        // The stock after the movement: 4 - 3 = 1 for a part, 4 - 4 = 0 for all of it.
        QCOMPARE(s.stock, 4 - quantity.toLongLong());
        QCOMPARE(s.itemKey, QStringLiteral("1A1B1C"));
        const auto r = Db::rows(QStringLiteral("Select * From Borrow Where ID=42"));
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(Db::integer(r[0], QStringLiteral("BorrowStatus")), mode == 2 ? 2 : 1);
        // No proxy was named in the movement, and that is stored as 0.
        QCOMPARE(Db::integer(r[0], QStringLiteral("EID1")), 0);
        QCOMPARE(Db::integer(r[0], QStringLiteral("BorrowNumber")), quantity.toLongLong());
        QCOMPARE(Db::toDate(Db::field(r[0], QStringLiteral("ReturnDate"))), QDate(2024, 6, 5));
        QCOMPARE(Db::text(r[0], QStringLiteral("AuthorizeMan1")), QStringLiteral("管理员"));
        // The second signature belongs to the return, so a fresh loan has none and the column is
        // null.
        QVERIFY(r[0].value(QStringLiteral("AuthorizeMan2")).isNull());
        QCOMPARE(itemField(QStringLiteral("Borrow")).toInt(), state);
        QCOMPARE(itemField(QStringLiteral("Man")), man);
        if (!memo.isEmpty())
            QCOMPARE(lastMemo(), memo);
        // The function reports through its result and its exceptions; showing messages is left to
        // the windows.
        QCOMPARE(ui.messages.size(), 0);
    }

    // a quantity above the stock counted now is refused and nothing is stored:
    // another clerk took the last unit after the window showed it
    void twoClerksLendTheLastUnit()
    {
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        stockCompany();
        // The stock becomes 7 - 3 lent - 1 issued - 2 scrapped = 1, the last unit.
        Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=7 Where ID='A001'"));   // stock 1
        // With the stock of 1 that the window showed, the input is in order. The refusal has to
        // come later, when the lending counts again.
        QVERIFY(!CheckInput(Mode::Lend, QStringLiteral("A001"), QStringLiteral("3"), QStringLiteral("1"),
                            QStringLiteral("1")));
        {
            // The other clerk works on a connection of his own. The braces end it, after his
            // commit, before the lending under test begins.
            SecondClerk other(set);
            Db::Transaction t(other.db());
            // Takes the next key as the program does: the counter is raised first and the insert
            // then reads it, both inside one transaction.
            Db::exec(QStringLiteral("Update LastID Set Borrow=Borrow+1"), {}, other.db());
            Db::exec(QStringLiteral("Insert Into Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, "
                                    "BorrowStatus) Select Borrow, 'A001', 2, 0, ?, 1, ?, 1 From LastID"),
                     {Db::dateValue(QDate(2024, 5, 6)), Db::dateValue(QDate(2024, 6, 5))}, other.db());
            t.commit();
        }
        // Taken after the other clerk's commit, so these figures include his loan and his key.
        // What changes from here on would be the work of the refused lending.
        const qint64 loans = count(QStringLiteral("Select Count(*) From Borrow"));
        const qint64 logs = count(QStringLiteral("Select Count(*) From Log"));
        const QString lastId = Db::scalar(QStringLiteral("Select Borrow From LastID")).toString();
        try {
            Lend(lending(Mode::Lend, QStringLiteral("1")));
            QFAIL("the lending was stored");
        } catch (const Refused& r) {
            // The 0 in the message is the stock counted inside the transaction, 1 - 1, and not the
            // 1 the window had shown.
            QCOMPARE(r.message, QStringLiteral("借用数量不能大于库存数量0"));
        }
        QCOMPARE(count(QStringLiteral("Select Count(*) From Borrow")), loans);
        QCOMPARE(count(QStringLiteral("Select Count(*) From Log")), logs);
        // The counter stands as before as well, so the refused lending has not used up a key.
        QCOMPARE(Db::scalar(QStringLiteral("Select Borrow From LastID")).toString(), lastId);
        QCOMPARE(itemField(QStringLiteral("Man")), QStringLiteral("张三,赵六,"));
    }

    // the return of one loan by key: the holder list, the state by the open
    // loans left, and a loan returned meanwhile changes nothing
    void returnLoan_data()
    {
        // The name has to be matched as a whole entry of the list. In the first row a search for
        // the bare letter A would already hit the entry AB.
        QTest::addColumn<QString>("man");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        QTest::newRow("name inside a longer one") << "AB,A," << "A" << "AB,";
        QTest::newRow("first of two") << "A,B," << "A" << "B,";
        QTest::newRow("the only one") << "A," << "A" << "";
    }
    void returnLoan()
    {
        QFETCH(QString, man);
        QFETCH(QString, name);
        QFETCH(QString, after);
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        stockCompany();
        // The state is set to 2 beforehand, so that the 1 expected after the return must have been
        // written by it.
        Db::exec(QStringLiteral("Update Dictionary Set Man=?, Borrow=2 Where ID='A001'"), {man});
        Movement shown = lending(Mode::Return, QStringLiteral("2"));
        shown.borrowerName = name;
        shown.checker = UserName;
        // Loan 1 is given by its key. The movement shown supplies the borrower's name, which is
        // taken out of the holder list and written into the memo.
        Saved s = ReturnLoan(1, QDate(2024, 7, 1), UserName, QStringLiteral("完好"), shown);
        QCOMPARE(itemField(QStringLiteral("Man")), after);
        QCOMPARE(s.state, std::optional<int>(1));   // loan 4 is still open
        QVERIFY(s.stillLent);
        const auto r = Db::rows(QStringLiteral("Select * From Borrow Where ID=1"));
        QCOMPARE(Db::integer(r[0], QStringLiteral("BorrowStatus")), 0);
        // The return date column held the planned date and now holds the day of the return.
        QCOMPARE(Db::toDate(Db::field(r[0], QStringLiteral("ReturnDate"))), QDate(2024, 7, 1));
        QCOMPARE(Db::text(r[0], QStringLiteral("AuthorizeMan2")), QStringLiteral("管理员"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Memo")), QStringLiteral("完好"));
        QVERIFY(lastMemo().startsWith(QStringLiteral("资产借领还|归还|【归还资产】 借用人:") + name));

        // the same loan again: returned meanwhile, nothing changes
        const qint64 logs = count(QStringLiteral("Select Count(*) From Log"));
        // The loan is no longer open, so the second return throws. The date stays 2024-07-01 and
        // does not become 2024-08-01, and no log entry is added.
        QVERIFY_THROWS_EXCEPTION(DbError, ReturnLoan(1, QDate(2024, 8, 1), UserName, QString(), shown));
        QCOMPARE(itemField(QStringLiteral("Man")), after);
        QCOMPARE(count(QStringLiteral("Select Count(*) From Log")), logs);
        QCOMPARE(Db::toDate(Db::scalar(QStringLiteral("Select ReturnDate From Borrow Where ID=1"))), QDate(2024, 7, 1));

        // the last open loan: state 0
        s = ReturnLoan(4, QDate(2024, 7, 2), UserName, QString(), shown);
        // An issue of 1 is still out, and yet the state is 0: the return by key goes by the open
        // loans left. The return by borrower, tested next, goes by the stock and gives 1 in the
        // same position.
        QCOMPARE(s.state, std::optional<int>(0));
        QCOMPARE(itemField(QStringLiteral("Borrow")).toInt(), 0);
    }

    // the return by borrower closes the borrower's open loan with the lowest
    // key; the state follows purchased less scrapped and the new stock
    void returnByBorrower()
    {
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        stockCompany();
        // A second open loan of the same borrower, with a higher key than loan 1. The return must
        // close loan 1 first and leave this one open.
        const qint64 later = Rows::loan({.asset = QStringLiteral("A001"), .employee = 1, .number = 1});
        Movement m = lending(Mode::Return, QStringLiteral("2"));
        m.borrower = 1;
        m.borrowerName = QStringLiteral("张三");
        m.proxy = 2;
        m.checker = UserName;
        QCOMPARE(FirstOpenLoan(QStringLiteral("A001"), 1)->id, 1);
        // no borrower shown (the window opened when the item had no open
        // loan): no loan of another borrower is taken back
        Movement nobody = m;
        // Key 0 belongs to no employee. The call has to throw rather than take the item's first
        // open loan, whoever holds it, so all three open loans must still be there.
        nobody.borrower = 0;
        nobody.borrowerName.clear();
        QVERIFY_THROWS_EXCEPTION(DbError, ReturnByBorrower(nobody));
        QCOMPARE(count(QStringLiteral("Select Count(*) From Borrow Where BorrowStatus=1")), 3);
        QCOMPARE(itemField(QStringLiteral("Man")), QStringLiteral("张三,赵六,"));
        Saved s = ReturnByBorrower(m);
        QCOMPARE(s.loan, 1);
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=?"), {later}), 1);
        // The proxy who brought the item back is kept in EID1 of the loan.
        QCOMPARE(count(QStringLiteral("Select EID1 From Borrow Where ID=1")), 2);
        QCOMPARE(s.stock, 5);   // 10 - (1 + 1 open + 1 issued) - 2 scrapped
        // Bought less scrapped is 8 and the stock is 5, so not everything is back and the state
        // stays 1.
        QCOMPARE(s.state, std::optional<int>(1));
        QCOMPARE(itemField(QStringLiteral("Man")), QStringLiteral("赵六,"));
        QVERIFY(lastMemo().startsWith(QStringLiteral("资产借领还|归还|【归还】 借用人:张三")));
        // nothing out but the issue left: not all back, state 1 again
        ReturnByBorrower(m);
        m.borrower = 4;
        m.borrowerName = QStringLiteral("赵六");
        s = ReturnByBorrower(m);
        // 10 - 1 issued - 2 scrapped = 7. That is still below the 8 which would mean all back.
        QCOMPARE(s.stock, 7);
        QCOMPARE(s.state, std::optional<int>(1));
        // 赵六 has no open loan left, so there is nothing to take back and the call throws.
        QVERIFY_THROWS_EXCEPTION(DbError, ReturnByBorrower(m));
        // the issue gone too: all back, state 0
        Db::exec(QStringLiteral("Delete From Borrow Where BorrowStatus=2"));
        // A return needs an open loan to close, so one is entered after the issue has been
        // deleted.
        Rows::loan({.asset = QStringLiteral("A001"), .employee = 4, .number = 1});
        s = ReturnByBorrower(m);
        // With nothing out, the stock is 10 - 2 = 8, equal to bought less scrapped, and the state
        // falls to 0.
        QCOMPARE(s.state, std::optional<int>(0));
    }

    // a lending while another clerk deletes the item or the borrower: the
    // lending waits for the delete's lock and then finds the record gone;
    // nothing is written
    void lendWhileAnotherClerkDeletes_data()
    {
        // Each row names the record that disappears, by table, condition and key, and the error
        // the lending must end with. The key is a QVariant because an item has a text number and
        // an employee a numeric key.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("error");
        QTest::newRow("the item") << "Dictionary" << "ID=? And Grade=4" << QVariant(QStringLiteral("A001"))
                                  << "该资产已经不存在";
        QTest::newRow("the borrower") << "Employee" << "ID=?" << QVariant(3) << "该员工已经不存在";
    }
    void lendWhileAnotherClerkDeletes()
    {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        QFETCH(QVariant, key);
        QFETCH(QString, error);
        TestAccountSet set;
        RecordingUi ui;
        loginWithAllRights();
        stockCompany();
        const qint64 loans = count(QStringLiteral("Select Count(*) From Borrow"));
        const qint64 logs = count(QStringLiteral("Select Count(*) From Log"));
        QString failed;
        // The first function is the other clerk's delete, the second the lending that runs into
        // it. The helper orders the two so that the delete is first.
        const Race race = raceSecondClerkFirst(
            set, [&](QSqlDatabase db) { Clerk::remove(db, table, condition, key); },
            [&] {
                // The exception is caught within the step and only its text is kept. It is
                // compared once both sides have finished.
                try {
                    Lend(lending(Mode::Lend, QStringLiteral("1")));
                } catch (const DbError& e) {
                    failed = e.text;
                }
            });
        // The delete itself must have gone through; otherwise the lending would not have met a
        // missing record.
        QCOMPARE(race.secondError, QString());
        // That the lending really waited for the lock is demanded on PostgreSQL alone. The result
        // afterwards has to be the same on each database.
        if (set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(failed, error);
        // The failed lending leaves no loan and no log entry behind.
        QCOMPARE(count(QStringLiteral("Select Count(*) From Borrow")), loans);
        QCOMPARE(count(QStringLiteral("Select Count(*) From Log")), logs);
    }

    // 借出 on the asset page: the window, the voucher after the commit (another
    // clerk sees the row while it is on screen), the nodes under the item and
    // the borrower, the page prepared again
    void lendFromAssetPage()
    {
        EditorRun r(stockCompany);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = r.assetPage();
        QCOMPARE(p->txtNumber->text(), QStringLiteral("4"));
        // The loan made here gets the key 42, so its two nodes are 42G under the item and 42H
        // under the borrower.
        Db::exec(QStringLiteral("Update LastID Set Borrow=41"));
        QString caption, seen, voucherTitle;
        // Set up before the button is pressed, since the press further down does not return until
        // the lending window has closed. The texts caught in here are compared after that.
        onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<frmAssetsBorrow*>(w);
            QVERIFY(f);
            caption = f->Frame1->title();
            f->txtEID->setText(QStringLiteral("3"));
            // Called directly, because setting the text by program does not move the focus out of
            // the box.
            f->txtEID_Validate();
            f->cmbBorrowNumber->setEditText(QStringLiteral("abc"));
            // The first press, with letters in the quantity, must leave the window open. The same
            // window is corrected and pressed again, and the one recorded message belongs to this
            // attempt.
            f->cmdBorrow->click();
            f->cmbBorrowNumber->setEditText(QStringLiteral("4"));
            // The voucher opens as a modal window on top of this one, so its handler has to be set
            // before the press that lends.
            onNextModal([&](QWidget* v) {
                SecondClerk other(r.run.set);
                // A second connection sees committed rows. That it finds employee 3 on loan 42
                // shows that the lending was stored before the voucher came up.
                seen = Db::scalar(QStringLiteral("Select EID From Borrow Where ID=42"), {}, other.db()).toString();
                voucherTitle = v->windowTitle();
                static_cast<QDialog*>(v)->reject();
            });
            // pressed twice in a hurry: one loan, one voucher
            Controls::pressTwice(f->cmdBorrow);
        });
        p->cmdUse[0]->click();
        QCOMPARE(caption, QStringLiteral("资产编号:A001 资产名称:电脑 库存数量:4"));
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("借用数量请输入数字")});
        QCOMPARE(seen, QStringLiteral("3"));
        QCOMPARE(voucherTitle, QStringLiteral("资产借用单"));
        NavNode* g = r.node(QStringLiteral("42G"));
        QVERIFY(g);
        QCOMPARE(NavTree::nodeKey(g->parent()), QStringLiteral("1A1B1C"));
        // A loan's node shows a name and the quantity in brackets: the borrower's name under the
        // item, the item's name under the borrower.
        QCOMPARE(g->text(0), QStringLiteral("王五[4]"));
        NavNode* h = r.node(QStringLiteral("42H"));
        QVERIFY(h);
        QCOMPARE(NavTree::nodeKey(h->parent()), QStringLiteral("3F"));
        QCOMPARE(h->text(0), QStringLiteral("电脑[4]"));
        QCOMPARE(NavTree::nodeImage(h), 2);
        // The item's picture follows its state: 11 here with all of it lent. The tests of the
        // return window see 10 while a loan is open and 2 when none is.
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), 11);
        QCOMPARE(p->txtNumber->text(), QStringLiteral("0"));
        QCOMPARE(p->cmbBorrow->currentText(), QStringLiteral("借出完毕"));
    }

    // 归还 on the asset page takes back the first open loan and removes its nodes
    void returnFromAssetPage()
    {
        EditorRun r(stockCompany);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        // the loan's use is one of the uses offered: it is the one chosen
        for (const auto& [id, use] : {std::pair{1, "出差"}, {2, "会议"}, {3, "培训"}})
            Db::exec(QStringLiteral("Update Borrow Set BorrowUse=? Where ID=?"), {QString::fromUtf8(use), id});
        QString borrower;
        // The two starting values differ, so the comparison below cannot pass if the window never
        // opened.
        int chosen = -2, offered = -1;
        onNextModal([&](QWidget* w) {
            auto* f = static_cast<frmAssetsBorrow*>(w);
            borrower = f->txtBorrowMan->text() + QLatin1Char(' ') + f->cmbBorrowNumber->currentText() +
                       QLatin1Char(' ') + f->cmbBorrowUse->currentText();
            chosen = f->cmbBorrowUse->currentIndex();
            offered = f->cmbBorrowUse->findText(QStringLiteral("出差"));
            f->cmdBorrow->click();
        });
        // The button with index 1 is the return; 0 lends and 2 issues. The window opens already
        // filled with the first open loan, loan 1 of 张三 with 2 pieces.
        r.assetPage()->cmdUse[1]->click();
        QCOMPARE(borrower, QStringLiteral("张三 2 出差"));
        // Both findText and currentIndex give -1 for a text that is not in the list. Without this
        // check the next one would pass for a use that is not offered at all.
        QVERIFY(offered >= 0);
        QCOMPARE(chosen, offered);
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=1")), 0);
        QVERIFY(!r.node(QStringLiteral("1G")));
        QVERIFY(!r.node(QStringLiteral("1H")));
        // Loan 4 is still open, so 赵六 stays in the list.
        QCOMPARE(itemField(QStringLiteral("Man")), QStringLiteral("赵六,"));
    }

    // a lending adds its two nodes, under the item and under the borrower,
    // whether the borrower is employed or stands under 离职员工; an issue adds
    // none; the lending's return from the asset page removes both
    void loanNodesOfEveryBorrower_data()
    {
        // The first column is the index of the button to press. The employed borrower stands under
        // the department node 1E, the departed one under Q.
        QTest::addColumn<int>("use");
        QTest::addColumn<qint64>("borrower");
        QTest::addColumn<QString>("borrowerParent");
        QTest::addColumn<bool>("nodes");
        QTest::newRow("lend, employed") << 0 << qint64(3) << "1E" << true;
        QTest::newRow("lend, departed") << 0 << qint64(4) << "Q" << true;
        QTest::newRow("issue, employed") << 2 << qint64(3) << "1E" << false;
        QTest::newRow("issue, departed") << 2 << qint64(4) << "Q" << false;
    }
    void loanNodesOfEveryBorrower()
    {
        QFETCH(int, use);
        QFETCH(qint64, borrower);
        QFETCH(QString, borrowerParent);
        QFETCH(bool, nodes);
        // the departed 赵六 holds no other loan of the item: the return takes
        // this one; the item is a consumable for an issue
        EditorRun r([use] {
            // Runs before the main window reads the tables, so the tree is built from the changed
            // rows.
            stockCompany();
            Db::exec(QStringLiteral("Delete From Borrow Where ID=4"));
            Db::exec(QStringLiteral("Update Dictionary Set Type=? Where ID='A001'"), {use == 2 ? 1 : 0});
        });
        const QString employee = QString::number(borrower) + QLatin1Char('F');
        QCOMPARE(NavTree::nodeKey(r.node(employee)->parent()), borrowerParent);
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        Db::exec(QStringLiteral("Update LastID Set Borrow=41"));
        const QString name = ReadEmployee(borrower)->name;
        onNextModal([&](QWidget* w) {
            auto* f = static_cast<frmAssetsBorrow*>(w);
            f->txtEID->setText(QString::number(borrower));
            f->txtEID_Validate();
            // Closes the voucher. It is set before the press, as the voucher opens while the press
            // is still running.
            onNextModal([](QWidget* v) { static_cast<QDialog*>(v)->reject(); });
            f->cmdBorrow->click();
        });
        r.assetPage()->cmdUse[use]->click();
        // The row is stored for an issue as well as for a lending; the two differ in the tree
        // alone.
        QCOMPARE(count(QStringLiteral("Select Count(*) From Borrow Where ID=42 And EID=?"), {borrower}), 1);
        NavNode* g = r.node(QStringLiteral("42G"));
        NavNode* h = r.node(QStringLiteral("42H"));
        QCOMPARE(bool(g), nodes);
        QCOMPARE(bool(h), nodes);
        // An issue ends here, having no nodes that a return could remove.
        if (!nodes)
            return;
        QCOMPARE(NavTree::nodeKey(g->parent()), QStringLiteral("1A1B1C"));
        QCOMPARE(g->text(0), name + QStringLiteral("[1]"));
        QCOMPARE(NavTree::nodeKey(h->parent()), employee);
        QCOMPARE(h->text(0), QStringLiteral("电脑[1]"));

        onNextModal([&](QWidget* w) {
            auto* f = static_cast<frmAssetsBorrow*>(w);
            // Loan 1 of 张三 is open too and has the lower key. The borrower has to be entered for
            // the return to take loan 42 and not his. No voucher is expected this time, so no
            // second handler is set.
            f->txtEID->setText(QString::number(borrower));
            f->txtEID_Validate();
            f->cmdBorrow->click();
        });
        r.assetPage()->cmdUse[1]->click();
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=42")), 0);
        QVERIFY(!r.node(QStringLiteral("42G")));
        QVERIFY(!r.node(QStringLiteral("42H")));
        // The loan's nodes go, the borrower's own node stays.
        QVERIFY(r.node(employee));
        QCOMPARE(r.ui().messages.size(), 0);
    }

    // the loan's nodes name the item as the item's node showed it when the
    // window opened, and the quantity as typed
    void lendNodeNamesTheItemAsShown()
    {
        EditorRun r(stockCompany);
        Db::exec(QStringLiteral("Update LastID Set Borrow=41"));
        frmAssetsBorrow f;
        // The window is used without the asset page here. Its members have to be set before
        // Form_Load, which fills the boxes from them.
        f.AID = QStringLiteral("A001");
        f.Aname = QStringLiteral("[A001]电脑");
        f.Number = QStringLiteral("4");
        f.Borrow = 0;
        f.Form_Load();
        f.txtEID->setText(QStringLiteral("3"));
        f.txtEID_Validate();
        f.cmbBorrowNumber->setEditText(QStringLiteral("02"));
        onNextModal([](QWidget* v) { static_cast<QDialog*>(v)->reject(); });
        QVERIFY(f.cmdBorrow_Click());
        // The nodes repeat the item's name with the number in front, as it was handed in, and the
        // quantity as 02. The table, checked below, holds the number 2.
        QCOMPARE(r.node(QStringLiteral("42H"))->text(0), QStringLiteral("[A001]电脑[02]"));
        QCOMPARE(r.node(QStringLiteral("42G"))->text(0), QStringLiteral("王五[02]"));
        QCOMPARE(count(QStringLiteral("Select BorrowNumber From Borrow Where ID=42")), 2);
    }

    // the window as built: the pickers beside the names are picture buttons,
    // the remark scrolls; a failed name look-up is told under 提示
    void windowAsBuilt()
    {
        EditorRun r(stockCompany);
        frmAssetsBorrow f;
        f.AID = QStringLiteral("A001");
        f.Aname = QStringLiteral("电脑");
        f.Number = QStringLiteral("4");
        f.Borrow = 0;
        f.Form_Load();
        for (QPushButton* b : {f.cmdQuery, f.cmdQuery1}) {
            // A picture button has an icon and no text; the next line wants it square as well.
            QVERIFY2(b->text().isEmpty() && !b->icon().isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->width(), b->height());
        }
        QCOMPARE(f.txtMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Drops whatever was recorded so far, so that the one message counted below comes from the
        // look-up.
        r.ui().clear();
        // No employee has the key 99, so the look-up fails and its message names the procedure.
        f.txtEID->setText(QStringLiteral("99"));
        f.txtEID_Validate();
        QCOMPARE(r.ui().messages.size(), 1);
        QVERIFY(r.ui().lastText().startsWith(QStringLiteral("txtEID_ValIDate的错误为:")));
        QCOMPARE(r.ui().messages.front().title, QStringLiteral("提示"));
    }

    // the return window of one loan from the tree: right 17, the question,
    // the state and image by the open loans left, closing afterwards; a loan
    // without nodes (its borrower has left) is returned all the same
    void returnWindowFromTree()
    {
        EditorRun r(stockCompany);
        // The return window takes its loan from the selected node of the tree, so 1G is selected
        // first.
        r.m->T->setCurrentItem(r.node(QStringLiteral("1G")));
        r.m->ShowAssetsReturn();
        auto* w = qobject_cast<frmAssetsBorrow1*>(r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")));
        QVERIFY(w);
        // it opens at its design size
        QCOMPARE(w->size(), QSize(TwipsToPixels(6015), TwipsToPixels(6375)));
        QCOMPARE(w->txtBorrowMan->text(), QStringLiteral("张三"));
        QCOMPARE(w->txtBorrowNumber->text(), QStringLiteral("2"));
        QCOMPARE(w->dtpReturnDate->date(), QDate(2024, 4, 1));
        QCOMPARE(w->txtAuthorizeMan2->text(), QStringLiteral("管理员"));

        // Right 17 is missing from this list. The press must then give the refusal alone, without
        // asking the question, and leave the window open.
        AssetsPopedom = QStringLiteral("11,16,");
        r.ui().clear();
        w->cmdBorrow->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("用户管理员,该模块您没有权限")});
        QCOMPARE(r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")), w);

        loginWithAllRights();
        r.ui().clear();
        // Queues the answer to the next question. Cancelled, the return must change nothing and
        // keep the window open. The press after that has no queued answer and goes through.
        r.ui().answers.enqueue(Ui::Answer::Cancel);
        w->cmdBorrow->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("是否归还资产")});
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=1")), 1);
        QCOMPARE(r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")), w);

        r.ui().clear();
        w->cmdBorrow->click();
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("是否归还资产")});
        QCOMPARE(count(QStringLiteral("Select BorrowStatus From Borrow Where ID=1")), 0);
        // Loan 4 is still open, so the item stays in state 1 and shows picture 10.
        QCOMPARE(itemField(QStringLiteral("Borrow")).toInt(), 1);
        QVERIFY(!r.node(QStringLiteral("1G")));
        QVERIFY(!r.node(QStringLiteral("1H")));
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), 10);
        QVERIFY(lastMemo().startsWith(QStringLiteral("资产借领还|归还|【归还资产】 借用人:张三 借用日期:2024-03-01")));
        // The closed window is deleted through a posted event. No event loop runs between these
        // lines, so the deletion is carried out by hand before the window is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!r.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1")));

        // 赵六 has left: his loan has no node, and it is returned all the
        // same, once however hurried the press (one question, one return)
        frmAssetsBorrow1 last;
        last.setLoan(4, QString());
        last.DataRefresh();
        r.ui().clear();
        Controls::pressTwice(last.cmdBorrow);
        QCOMPARE(r.ui().texts(), QStringList{QStringLiteral("是否归还资产")});
        // That was the last open loan. The issue does not count on this way of returning, so the
        // state is 0 and the picture is 2.
        QCOMPARE(itemField(QStringLiteral("Borrow")).toInt(), 0);
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), 2);
        QVERIFY(!last.isVisible());

        // returned already (by another clerk): the failure is shown and the
        // window closes
        frmAssetsBorrow1 again;
        // Loan 4 was returned a moment ago by the window above, so this window shows a loan that
        // is no longer open.
        again.setLoan(4, QString());
        again.DataRefresh();
        again.show();
        r.ui().clear();
        again.cmdBorrow->click();
        // Two texts: first the question, then the failure. The loan's state is found out when the
        // return is written, not before the question is asked.
        QCOMPARE(r.ui().texts().size(), 2);
        QVERIFY(r.ui().lastText().startsWith(QStringLiteral("cmdBorrow_Click的错误为:")));
        QVERIFY(!again.isVisible());
    }

    // Lending and issue share one form. The test runs through both and changes the words and the
    // cells where they differ.
    void voucher_data()
    {
        QTest::addColumn<bool>("issue");
        QTest::newRow("lending") << false;
        QTest::newRow("issue") << true;
    }
    void voucher()
    {
        QFETCH(bool, issue);
        TestAccountSet set;
        RecordingUi ui;
        // The date of issue printed on the voucher comes from this clock.
        ui.clock = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
        loginWithAllRights();
        Rows::sampleCompany();
        Db::exec(QStringLiteral("Update Dictionary Set Config='i5' Where ID='A001'"));
        UnitName = QStringLiteral("测试公司");
        ReportSheet sheet;
        // The proxy is left empty, so the cell under his heading stays empty. The return date and
        // the checker are passed for an issue too, which shows further down that the form leaves
        // them out by itself.
        FillVoucher(sheet, {issue, QStringLiteral("A001"), 1, QStringLiteral("张三"), QString(), QStringLiteral("2"),
                            QStringLiteral("出差"), QDate(2024, 5, 6), QDate(2024, 6, 5), QStringLiteral("管理员"),
                            QStringLiteral("小李")});
        const QString word = issue ? QStringLiteral("领用") : QStringLiteral("借用");
        QCOMPARE(sheet.text(1, 2), QStringLiteral("测试公司 ") + VoucherTitle(issue));
        // The department is not passed in. It is looked up through the borrower's key 1, and the
        // item's name and configuration through its number.
        QCOMPARE(sheet.text(2, 1), word + QStringLiteral("部门:销售部"));
        QCOMPARE(sheet.text(2, 3), QStringLiteral("制单时间:2024年5月6日"));
        QCOMPARE(sheet.text(4, 1), QStringLiteral("A001"));
        QCOMPARE(sheet.text(4, 2), QStringLiteral("电脑"));
        QCOMPARE(sheet.text(4, 3), QStringLiteral("i5"));
        QCOMPARE(sheet.text(5, 3), word + QStringLiteral("人"));
        QCOMPARE(sheet.text(6, 1), QStringLiteral("2"));
        QCOMPARE(sheet.text(6, 3), QStringLiteral("张三"));
        QCOMPARE(sheet.text(7, 1), word + QStringLiteral("时间"));
        QCOMPARE(sheet.text(7, 3), issue ? QStringLiteral("代领人") : QStringLiteral("代借人"));
        QCOMPARE(sheet.text(8, 1), QStringLiteral("2024-05-06"));
        QVERIFY(sheet.isEmpty(8, 3));
        QCOMPARE(sheet.text(9, 1), word + QStringLiteral("批复人:管理员"));
        QCOMPARE(sheet.text(9, 3), word + QStringLiteral("人:"));
        if (issue) {
            // An issue is not expected back, so the middle column has no return date and no
            // checker, although both were given.
            QVERIFY(sheet.isEmpty(7, 2));
            QVERIFY(sheet.isEmpty(8, 2));
            QVERIFY(sheet.isEmpty(9, 2));
        } else {
            QCOMPARE(sheet.text(8, 2), QStringLiteral("2024-06-05"));
            QCOMPARE(sheet.text(9, 2), QStringLiteral("归还审核人:小李"));
        }
        QCOMPARE(sheet.printHeader(), VoucherTitle(issue) + QStringLiteral("2024-05-06"));
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(sheet.colWidth(c), 6000);
        // Rows are counted from 1 and the array from 0, hence the r - 1 below.
        const int heights[] = {1200, 700, 500, 700, 500, 700, 500, 700, 700};
        for (int r = 1; r <= 9; ++r)
            QCOMPARE(sheet.customRowHeight(r), heights[r - 1]);
        // the workbook shows it alike, the rows below the voucher as high as
        // any empty row
        QCOMPARE(ReadBack::savedSheetDifferences(sheet), QString());

        // a borrower without a department: no department cell, the rest stays
        Db::exec(QStringLiteral("Update Employee Set Branch=99 Where ID=1"));
        // A fresh sheet, so that no cell can hold something from the first filling.
        ReportSheet other;
        // The members not listed here take their default values. The department with key 99 does
        // not exist, and that must cost the voucher its department cell and nothing else.
        FillVoucher(other, {issue, QStringLiteral("A001"), 1, QStringLiteral("张三")});
        QVERIFY(other.isEmpty(2, 1));
        QCOMPARE(other.text(4, 2), QStringLiteral("电脑"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestCirculation)
#include "test_circulation.moc"
