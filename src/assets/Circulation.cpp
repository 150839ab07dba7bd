/*
 * Checks, records and logs the movements of items: lending, issuing and the two ways of returning.
 * CheckInput tests the form against the stock it shows; the writing functions then open a
 * transaction, lock the item, and work from what the database holds at that moment. Each of them
 * changes the Borrow row first, then the item's holders and state, then writes the log, and
 * commits last, so these stand or fall together. The Saved result gives the caller what it needs
 * to update its display. A loan is open while its BorrowStatus is 1.
 */
#include "Circulation.h"

#include "CatalogueStore.h"

#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

namespace Circulation {

// All modes list the same nine fields in the same order. QuantityCaption takes index 2, and
// LogText pairs the labels with its values by index, so a change of order must be made in all
// three places.
QStringList Labels(Mode mode)
{
    if (mode == Mode::Issue)
        return {QStringLiteral("领用人"),     QStringLiteral("领用时间"),   QStringLiteral("领用数量"),
                QStringLiteral("领用用途"),   QStringLiteral("归还时间"),   QStringLiteral("领用批复人"),
                QStringLiteral("归还审核人"), QStringLiteral("代领人"),     QStringLiteral("备注")};
    return {QStringLiteral("借用人"),
            QStringLiteral("借用日期"),
            QStringLiteral("借用数量"),
            QStringLiteral("借用用途"),
            mode == Mode::Lend ? QStringLiteral("拟还时间") : QStringLiteral("归还时间"),
            QStringLiteral("借用批复人"),
            QStringLiteral("归还审核人"),
            QStringLiteral("代借人"),
            QStringLiteral("备注")};
}

QString QuantityCaption(Mode mode) { return Labels(mode).at(2); }

QString Tag(Mode mode)
{
    switch (mode) {
    case Mode::Lend: return QStringLiteral("【借用】");
    case Mode::Return: return QStringLiteral("【归还】");
    case Mode::Issue: break;
    }
    return QStringLiteral("【领用】");
}

// Returns the first failure only, with the field it belongs to, or nullopt when the input can be
// used. The order matters: the text must be a plain number before its value is compared.
std::optional<Refusal> CheckInput(Mode mode, const QString& assetNumber, const QString& borrowerKey,
                                  const QString& quantity, const QString& stockText)
{
    if (assetNumber.trimmed().isEmpty())
        return Refusal{QStringLiteral("资产名称不能为空"), Field::Asset, false};
    if (borrowerKey.trimmed().isEmpty())
        return Refusal{mode == Mode::Issue ? QStringLiteral("领用人不能为空") : QStringLiteral("借用人不能为空"),
                       Field::Borrower, false};
    const QString caption = QuantityCaption(mode);
    if (!IsPlainNumber(quantity))
        return Refusal{caption + QStringLiteral("请输入数字"), Field::Quantity, true};
    const double value = NumericValue(quantity).value_or(0);
    if (value <= 0)
        return Refusal{caption + QStringLiteral("不能小于等于0"), Field::Quantity, true};
    // The test is on the text, so 2.0 is refused as well as 2.5.
    if (quantity.contains(QLatin1Char('.')))
        return Refusal{caption + QStringLiteral("不能有小数位"), Field::Quantity, true};
    // This is the stock shown on the form, which may be out of date; Lend compares again under the
    // lock.
    if (value > Val(stockText))
        return Refusal{caption + QStringLiteral("不能大于库存数量") + stockText, Field::Quantity, true};
    return std::nullopt;
}

QString LogText(const QString& tag, Mode mode, const Movement& m)
{
    const QStringList labels = Labels(mode);
    // One value per label, in the order of Labels; a shorter list would make values.at(i) fail.
    const QStringList values = {m.borrowerName, DateText(m.borrowDate), m.quantity, m.use, DateText(m.returnDate),
                                m.approver,     m.checker,              m.proxyName, m.memo};
    QString text = tag;
    for (int i = 0; i < labels.size(); ++i)
        text += QLatin1Char(' ') + labels.at(i) + QLatin1Char(':') + values.at(i);
    return text;
}

namespace {

struct ItemRow {
    QString key, name, man;
    qint64 bought = 0;
};

// locks the item's row for the rest of the transaction (so movements of one
// item follow each other) and reads it; throws when the item has gone
ItemRow lockItem(const QString& assetNumber)
{
    Catalogue::LockItem(assetNumber);
    const auto rows = Db::rows(QStringLiteral("Select ID3, Name, Man, BuyNumber From Dictionary Where ID=? And Grade=4"),
                               {assetNumber});
    // front() needs a row, which LockItem guarantees: it throws unless exactly one item has the
    // number.
    const QSqlRecord& r = rows.front();
    return {Db::text(r, QStringLiteral("ID3")), Db::text(r, QStringLiteral("Name")), Db::text(r, QStringLiteral("Man")),
            Db::integer(r, QStringLiteral("BuyNumber"))};
}

// Turns a sum that could not be read into an error, so that it is never counted as 0 and the stock
// overstated.
qint64 sum(const std::optional<qint64>& v)
{
    if (!v)
        throw DbError(QStringLiteral("库存数量无法计算"));
    return *v;
}

// the stock now: bought less lent and issued less scrapped
qint64 stockNow(const ItemRow& item, const QString& assetNumber)
{
    return item.bought - sum(GetBorrowNumber(assetNumber)) - sum(GetBadNumber(assetNumber));
}

// Without a state only the holders are written and the item keeps its stored circulation state.
void writeItem(const QString& assetNumber, const QString& man, std::optional<int> state)
{
    if (state)
        Db::exec(QStringLiteral("Update Dictionary Set Man=?, Borrow=? Where ID=? And Grade=4"),
                 {Db::notNull(man), *state, assetNumber});
    else
        Db::exec(QStringLiteral("Update Dictionary Set Man=? Where ID=? And Grade=4"), {Db::notNull(man), assetNumber});
}

// The employee's number is kept even when no row is found; name and sex then stay as they were in
// s.
void fillBorrower(Saved& s, qint64 borrower)
{
    s.borrower = borrower;
    const auto rows = Db::rows(QStringLiteral("Select Name, Sex From Employee Where ID=?"), {borrower});
    if (!rows.empty()) {
        s.borrowerName = Db::text(rows.front(), QStringLiteral("Name"));
        s.sex = Db::text(rows.front(), QStringLiteral("Sex"));
    }
}

Loan loanOf(const QSqlRecord& r)
{
    Loan l;
    l.id = Db::integer(r, QStringLiteral("ID"));
    l.assetNumber = Db::text(r, QStringLiteral("AID"));
    l.itemName = Db::text(r, QStringLiteral("Aname"));
    l.itemKey = Db::text(r, QStringLiteral("ID3"));
    l.borrower = Db::integer(r, QStringLiteral("EID"));
    l.borrowerName = Db::text(r, QStringLiteral("Ename"));
    l.proxy = Db::integer(r, QStringLiteral("EID1"));
    l.proxyName = Db::text(r, QStringLiteral("Pname"));
    l.borrowDate = Db::toDate(Db::field(r, QStringLiteral("BorrowDate")));
    l.returnDate = Db::toDate(Db::field(r, QStringLiteral("ReturnDate")));
    l.quantity = Db::text(r, QStringLiteral("BorrowNumber"));
    l.use = Db::text(r, QStringLiteral("BorrowUse"));
    l.approver = Db::text(r, QStringLiteral("AuthorizeMan1"));
    l.memo = Db::text(r, QStringLiteral("Memo"));
    return l;
}

// The left joins keep a loan in the result when its item, borrower or proxy has no row; the joined
// names are then Null. The text ends in a blank because the callers append their Where clause.
const QString kLoanSelect = QStringLiteral(
    "Select A.ID, A.AID, A.EID, A.EID1, A.BorrowDate, A.BorrowNumber, A.ReturnDate, A.BorrowUse, A.AuthorizeMan1, "
    "A.Memo, B.Name As Aname, B.ID3, C.Name As Ename, D.Name As Pname From Borrow A "
    "Left Join Dictionary B On B.ID=A.AID And +B.Grade=4 Left Join Employee C On C.ID=A.EID "
    "Left Join Employee D On D.ID=A.EID1 ");

} // namespace

// Handles lending and issuing, which differ in the loan status, the item state and the list of
// holders. The item is locked before the employee. Throws Refused when the stock is too small, and
// DbError when the item or the employee has gone.
Saved Lend(const Movement& m)
{
    const bool issue = m.mode == Mode::Issue;
    // The text must have passed CheckInput: toLongLong gives 0 for anything that is not a whole
    // number.
    const qint64 quantity = m.quantity.trimmed().toLongLong();
    Saved s;
    {
        Db::Transaction t;
        const ItemRow item = lockItem(m.assetNumber);
        // the borrower's delete takes the same lock before it looks for loans
        if (Db::LockRows(QStringLiteral("Employee"), QStringLiteral("ID=?"), {m.borrower}) == 0)
            throw DbError(QStringLiteral("该员工已经不存在"));
        // Computed under the item's lock, so two clerks cannot both take the last piece: the
        // second waits and then sees the reduced stock.
        const qint64 stock = stockNow(item, m.assetNumber);
        if (quantity > stock)
            throw Refused(QuantityCaption(m.mode) + QStringLiteral("不能大于库存数量") + QString::number(stock));
        s.loan = Db::NextLastID(QStringLiteral("Borrow"));
        Db::exec(QStringLiteral("Insert Into Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, "
                                "BorrowUse, BorrowStatus, AuthorizeMan1, AuthorizeMan2, Memo) "
                                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {s.loan, m.assetNumber, m.borrower, m.proxy, Db::dateValue(m.borrowDate), quantity,
                  Db::dateValue(m.returnDate), Db::notNull(m.use), issue ? 2 : 1, Db::notNull(m.approver),
                  QVariant(), Db::notNull(m.memo)});
        s.stock = stock - quantity;
        // From a stock of 5, lending 3 leaves 2 and gives state 1, lending 5 gives state 2;
        // issuing gives 4 and 5 in the same cases.
        s.state = issue ? (s.stock == 0 ? 5 : 4) : (s.stock == 0 ? 2 : 1);
        // A lending appends the name and a comma, which is the form the returns later remove from
        // the list. An issue leaves the holders as they are.
        writeItem(m.assetNumber, issue ? item.man : item.man + m.borrowerName + QLatin1Char(','), s.state);
        WriteLog(kLogModule, LogText(Tag(m.mode), m.mode, m));
        s.itemKey = item.key;
        s.itemName = item.name;
        s.quantity = QString::number(quantity);
        fillBorrower(s, m.borrower);
        t.commit();
    }
    return s;
}

// Closes one loan of this borrower, the open one with the lowest ID, and not all of them. The
// quantity in m is only logged; the whole loan is closed.
Saved ReturnByBorrower(const Movement& m)
{
    Saved s;
    Db::Transaction t;
    const ItemRow item = lockItem(m.assetNumber);
    const auto loan = FirstOpenLoan(m.assetNumber, m.borrower);
    // The status is tested again in the Where clause, so a loan that is no longer open updates no
    // row and is reported like a missing one.
    if (!loan || Db::execCount(QStringLiteral("Update Borrow Set EID1=?, ReturnDate=?, AuthorizeMan2=?, "
                                              "BorrowStatus=0, Memo=? Where ID=? And BorrowStatus=1"),
                               {m.proxy, Db::dateValue(m.returnDate), Db::notNull(m.checker), Db::notNull(m.memo),
                                loan->id}) == 0)
        throw DbError(QStringLiteral("该员工没有未归还的借用记录"));
    s.loan = loan->id;
    // Read after the loan has been closed, so that the state below describes the item after the
    // return.
    s.stock = stockNow(item, m.assetNumber);
    // What would be in stock if nothing were out. With 10 bought and 1 scrapped it is 9: a stock
    // of 9 means all are back (state 0), a stock of 7 that 2 are still out (state 1).
    const qint64 available = item.bought - sum(GetBadNumber(m.assetNumber));
    if (available == s.stock)
        s.state = 0;
    else if (s.stock > 0 && available > s.stock)
        s.state = 1;
    writeItem(m.assetNumber, DelListItem(item.man, m.borrowerName + QLatin1Char(',')), s.state);
    WriteLog(kLogModule, LogText(Tag(Mode::Return), Mode::Return, m));
    t.commit();
    s.itemKey = item.key;
    s.itemName = item.name;
    return s;
}

// Closes the loan with a given ID; the item is found through the loan, not taken from the form.
// The shown movement supplies only the name to remove from the holders and the text of the log.
Saved ReturnLoan(qint64 loanId, const QDate& returnDate, const QString& checker, const QString& memo,
                 const Movement& shown)
{
    Saved s;
    Db::Transaction t;
    const QString assetNumber =
        Db::scalar(QStringLiteral("Select AID From Borrow Where ID=? And BorrowStatus=1"), {loanId}).toString();
    // The query finds only open loans, so no asset number means that the loan was already returned
    // or does not exist.
    if (assetNumber.isEmpty())
        throw DbError(QStringLiteral("该借用记录已经归还"));
    const ItemRow item = lockItem(assetNumber);
    // The first query ran before the item was locked, so another clerk may have returned the loan
    // in between; the status in the Where clause catches this.
    if (Db::execCount(QStringLiteral("Update Borrow Set BorrowStatus=0, ReturnDate=?, AuthorizeMan2=?, Memo=? "
                                     "Where ID=? And BorrowStatus=1"),
                      {Db::dateValue(returnDate), Db::notNull(checker), Db::notNull(memo), loanId}) == 0)
        throw DbError(QStringLiteral("该借用记录已经归还"));
    s.loan = loanId;
    // Counts after the update, so the loan just closed is not among them. One other open loan is
    // enough for state 1; none gives state 0.
    s.stillLent = Db::scalar(QStringLiteral("Select Count(*) From Borrow Where AID=? And BorrowStatus=1"),
                             {assetNumber}).toLongLong() > 0;
    s.state = s.stillLent ? 1 : 0;
    writeItem(assetNumber, DelListItem(item.man, shown.borrowerName + QLatin1Char(',')), s.state);
    WriteLog(kLogModule, LogText(QStringLiteral("【归还资产】"), Mode::Return, shown));
    t.commit();
    s.itemKey = item.key;
    s.itemName = item.name;
    return s;
}

std::optional<Loan> ReadLoan(qint64 id)
{
    const auto rows = Db::rows(kLoanSelect + QStringLiteral("Where A.ID=?"), {id});
    if (rows.empty())
        return std::nullopt;
    return loanOf(rows.front());
}

// With a borrower only that person's loans are searched, otherwise those of everyone. The sort by
// ID makes the choice fixed when several are open.
std::optional<Loan> FirstOpenLoan(const QString& assetNumber, std::optional<qint64> borrower)
{
    QString sql = kLoanSelect + QStringLiteral("Where A.AID=? And A.BorrowStatus=1");
    QVariantList params{assetNumber};
    if (borrower) {
        sql += QStringLiteral(" And A.EID=?");
        params << *borrower;
    }
    const auto rows = Db::rows(sql + QStringLiteral(" Order By A.ID"), params);
    if (rows.empty())
        return std::nullopt;
    return loanOf(rows.front());
}

std::optional<Person> ReadEmployee(qint64 id)
{
    const auto rows = Db::rows(QStringLiteral("Select Name, Sex From Employee Where ID=?"), {id});
    if (rows.empty())
        return std::nullopt;
    return Person{Db::text(rows.front(), QStringLiteral("Name")), Db::text(rows.front(), QStringLiteral("Sex"))};
}

} // namespace Circulation
