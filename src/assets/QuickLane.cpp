/*
 * Builds the three loan lists from one joined query. ListStatement picks the rows by status,
 * search and order, and ListRows turns each record into grid cells laid out as Columns describes.
 * Nothing is kept between calls, so each call of ListRows queries the database again.
 */
#include "QuickLane.h"

#include "AssetRules.h"

#include "common/Money.h"
#include "common/SqlCondition.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QSqlQuery>

namespace QuickLane {

namespace {

// The BorrowStatus value that selects the rows of a list. The return after the switch serves the
// issues.
int statusOf(List list)
{
    switch (list) {
    case List::Lent: return 1;
    case List::Returned: return 0;
    case List::Issued: break;
    }
    return 2;
}

QString statusWord(List list)
{
    switch (list) {
    case List::Lent: return QStringLiteral("借用");
    case List::Returned: return QStringLiteral("归还");
    case List::Issued: break;
    }
    return QStringLiteral("领用");
}

QString cell(const QVariant& v) { return NullToEmpty(v).toString(); }

} // namespace

QString Caption(List list)
{
    switch (list) {
    case List::Lent: return QStringLiteral("资产借用列表");
    case List::Returned: return QStringLiteral("资产归还列表");
    case List::Issued: break;
    }
    return QStringLiteral("资产领用列表");
}

QStringList QueryTypes()
{
    return {QStringLiteral("员工姓名查询"), QStringLiteral("资产名称查询"), QStringLiteral("资产编号查询")};
}

// Issues have no return date or checker to show, yet both columns stay, with an empty title and
// width 0. The positions are thus the same in all three lists, and ListRows can fill one row
// layout.
QList<GridModel::Column> Columns(List list)
{
    using K = GridModel::Kind;
    const bool issued = list == List::Issued;
    return {{QStringLiteral("姓名"), 1000},
            {QStringLiteral("部门"), 1000},
            {QStringLiteral("资产编号"), 1500},
            {QStringLiteral("资产名称"), 1500},
            {QStringLiteral("数量"), 1000, K::Number},
            {QStringLiteral("单价"), 1000, K::Money},
            {QStringLiteral("金额"), 1000, K::Money},
            {QStringLiteral("用途"), 1000},
            {QStringLiteral("借用状态"), 1000},
            {issued ? QStringLiteral("领用时间") : QStringLiteral("借出时间"), 1200},
            {issued ? QString() : list == List::Lent ? QStringLiteral("拟归还时间") : QStringLiteral("归还时间"),
             issued ? 0 : 1200},
            {issued ? QStringLiteral("领用批复人") : QStringLiteral("借出批复人"), 1000},
            {issued ? QString() : QStringLiteral("归还审核人"), issued ? 0 : 1000},
            {QStringLiteral("备注"), 2000}};
}

// queryType indexes searched, whose order must match QueryTypes(): 0 is the employee, 1 the asset
// name, 2 the asset number. The inner joins drop a loan whose asset, employee or department is not
// found.
Register::Statement ListStatement(List list, int queryType, const QString& text)
{
    // the searchable columns, by search type
    static const char* const searched[] = {"C.Name", "B.Name", "A.AID"};
    Register::Statement s;
    // the item is found by its number alone: "+" keeps SQLite from reaching
    // for the index of Grade, which on a set without statistics looks as
    // selective as the number and then walks every item for each loan
    s.sql = QStringLiteral(
        "Select C.Name As Ename, D.Name As Dname, A.AID, B.Name As Aname, A.BorrowNumber, B.BuyPrice, A.BorrowUse, "
        "A.BorrowDate, A.ReturnDate, A.AuthorizeMan1, A.AuthorizeMan2, A.Memo "
        "From Borrow A Inner Join Dictionary B On B.ID=A.AID And +B.Grade=4 "
        "Inner Join Employee C On C.ID=A.EID Inner Join Branch D On D.ID=C.Branch Where A.BorrowStatus=?");
    // Bound first because its mark stands before those of the search condition appended below.
    s.params << statusOf(list);
    if (!text.isEmpty() && queryType >= 0 && queryType < 3)
        SqlCondition::contains(QString::fromLatin1(searched[queryType]), text)
            .appendTo(s.sql, s.params, SqlCondition::Clause::And);
    // Newest first; among returns of the same date the higher ID comes first.
    s.sql += list == List::Returned ? QStringLiteral(" Order By A.ReturnDate Desc, A.ID Desc")
                                    : QStringLiteral(" Order By A.ID Desc");
    return s;
}

QList<GridModel::Row> ListRows(List list, int queryType, const QString& text)
{
    const Register::Statement s = ListStatement(list, queryType, text);
    const QString word = statusWord(list);
    QList<GridModel::Row> rows;
    Db::forEachRow(s.sql, s.params, [&](const QSqlQuery& q) {
        // Twelve selected columns become fourteen cells: the amount is worked out from quantity
        // and price, and the status word comes from the list. After these insertions the numbers
        // shift, so column 6, the use, fills cell 7 and column 7, the borrow date, fills cell 9.
        const QVariant quantity = q.value(4), price = q.value(5);
        rows.append({{cell(q.value(0)), cell(q.value(1)), cell(q.value(2)), cell(q.value(3)), cell(quantity),
                      FormatMoney(NullToEmpty(price)), PricedAmountText(quantity, price), cell(q.value(6)), word,
                      DateCellText(q.value(7)), DateCellText(q.value(8)), cell(q.value(9)), cell(q.value(10)),
                      cell(q.value(11))},
                     {}});
    });
    return rows;
}

} // namespace QuickLane
