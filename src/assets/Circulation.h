// The circulation of asset items between the store and the employees: the
// input check of a lending or an issue, the writes of a lending, an issue and
// a return (Borrow row, the item's holders Man and state Borrow, the log row),
// each in one transaction that re-computes the stock: the rules and the
// writes, with no window and no tree. The voucher and the tree's changes
// after the commit are in CirculationEffects.h; the windows only move
// values between their controls and these functions.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace Circulation {

enum class Mode { Lend = 0, Return = 1, Issue = 2 };

inline const QString kLogModule = QStringLiteral("资产借领还");

// the nine label captions of a mode, blanks removed, in the order the memo
// lists them: borrower, lending date, quantity, purpose, return date,
// approver, checker, proxy, remark
QStringList Labels(Mode mode);
// "借用数量" or "领用数量"
QString QuantityCaption(Mode mode);

// which field a refused input concerns
enum class Field { Asset, Borrower, Quantity };
struct Refusal {
    QString text;
    Field field;
    bool critical;   // critical icon, else exclamation
};
// the checks of a lending or an issue, in order: the asset, the borrower,
// the quantity as a number, above 0, whole, not above the stock text (an
// empty stock text counts as 0); nullopt when the input passes
std::optional<Refusal> CheckInput(Mode mode, const QString& assetNumber, const QString& borrowerKey,
                                  const QString& quantity, const QString& stockText);

// a movement refused inside its transaction (the stock just computed is too
// small); nothing was written
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// what a window hands to a save: the fields as shown
struct Movement {
    Mode mode = Mode::Lend;
    QString assetNumber;
    qint64 borrower = 0;
    QString borrowerName;
    qint64 proxy = 0;         // 0 = none
    QString proxyName;
    QDate borrowDate, returnDate;
    QString quantity;         // as typed
    QString use;
    QString approver;         // AuthorizeMan1
    QString checker;          // AuthorizeMan2
    QString memo;
};

// the memo of the log row: the tag, then " " caption ":" value for each field
QString LogText(const QString& tag, Mode mode, const Movement& m);
// "【借用】", "【归还】" or "【领用】"
QString Tag(Mode mode);

// what the tree needs after the commit
struct Saved {
    qint64 loan = 0;          // Borrow.ID written or closed
    qint64 stock = 0;         // the stock after the movement
    std::optional<int> state; // the item's new state; nullopt = unchanged
    bool stillLent = false;   // a return: open loans of the item remain
    QString itemKey;          // ID3 of the item
    QString itemName;
    qint64 borrower = 0;
    QString borrowerName;
    QString sex;              // the borrower's
    QString quantity;         // BorrowNumber as text
};

// a lending or an issue: a new Borrow row keyed from LastID.Borrow, Man (a
// lending), the state from the stock computed inside the transaction, the
// log row, with the item and the borrower locked; throws Refused when the
// stock is too small now, DbError on a failure (the borrower has gone:
// "该员工已经不存在"); nothing stays written then
Saved Lend(const Movement& m);
// Returns take the borrower's whole entry (name and ",") off the holders.
// a return of the borrower's first open loan of the item (lowest key), with
// the proxy, return date, checker and remark shown; the state by the
// purchased, scrapped and new stock; throws DbError when no open loan is left
Saved ReturnByBorrower(const Movement& m);
// the return of one loan by key, while it is still open: open loans of the
// item left → state 1, none → 0; the tag "【归还资产】"; throws DbError when
// the loan is no longer open
Saved ReturnLoan(qint64 loan, const QDate& returnDate, const QString& checker, const QString& memo,
                 const Movement& shown);

// an open loan as the windows show it
struct Loan {
    qint64 id = 0;
    QString assetNumber, itemName, itemKey;
    qint64 borrower = 0;
    QString borrowerName;
    qint64 proxy = 0;
    QString proxyName;        // "" when no employee has the key
    QDate borrowDate, returnDate;
    QString quantity, use, approver, memo;
};
// the loan with this key (any status), nullopt when there is none; throws DbError
std::optional<Loan> ReadLoan(qint64 id);
// the borrower's first open loan of the item, or (no borrower given) the
// item's first open loan; nullopt when there is none
std::optional<Loan> FirstOpenLoan(const QString& assetNumber, std::optional<qint64> borrower = std::nullopt);
// an employee's name and sex; nullopt when there is none
struct Person {
    QString name, sex;
};
std::optional<Person> ReadEmployee(qint64 id);

} // namespace Circulation
