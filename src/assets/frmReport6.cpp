/*
 * Builds the loan query window in one pass: the constructor creates the conditions, hands the base
 * class their rows and gathering order, the SQL statement and the column layout, and calls
 * Form_Load last. The record override turns the 13 selected columns of a row into 14 report cells.
 * The select list, the indexes in record and the headings are tied by position alone, so a column
 * added to one has to be added to the others at the same place.
 */
#include "frmReport6.h"

#include "dialogs/frmQuery4.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

namespace {

// The order matters: record takes code 0 for a returned loan, which is the first text here. The
// same list serves the status condition and the status cell, so both show the same words.
const QStringList kStatusTexts = {QStringLiteral("归还"), QStringLiteral("借用"), QStringLiteral("领用")};

// the name of the employee picked: one deleted since is reported
QString employeeName(const QString& code)
{
    // The code arrives as text; Val makes it a number so that it is bound as an integer.
    const auto rows = Db::rows(QStringLiteral("Select Name From Employee Where ID=?"), {qint64(Val(code))});
    if (rows.empty())
        throw DbError(QStringLiteral("该员工已经不存在"));
    return Db::text(rows.front(), QStringLiteral("Name"));
}

} // namespace

frmReport6::frmReport6(QWidget* parent)
    : QueryReportWindow(QStringLiteral("frmReport6"), QStringLiteral("资产借用查询"), false, parent)
{
    // The three functions open the employee picker, turn a picked code into its name, and build
    // the condition on A.EID. The last one compares numbers, as employeeName does.
    employee = new CodedChoice(
        this, {"txtEid", "txtEname", "cmdQuery", "txtEID_ValIDate", true}, CodedChoice::CodeBox::Hidden,
        QStringLiteral("姓    名"), QStringLiteral("姓名:"),
        [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<frmQuery4>(parent); },
        [](const QString& code) -> std::optional<QString> { return employeeName(code); },
        [](const QString& code) { return SqlCondition::equals(QStringLiteral("A.EID"), qint64(Val(code))); });
    // The condition is on D.ID, and the statement reaches D through C.Branch. A loan is therefore
    // found under the department its borrower belongs to now, not one recorded with the loan.
    department = DepartmentChoice(this, {"txtBid", "txtBname", "cmdQuery2", "txt_ValIDate"}, QStringLiteral(" 部门:"),
                                  QStringLiteral("D.ID"));
    asset = AssetChoice(this, {"txtAid", "txtAname", "cmdQuery1"}, QStringLiteral(" 资产名称:"), QStringLiteral("A.AID"));
    majorClass =
        MajorClassChoice(this, {"txtAid1", "txtAname1", "cmdQuery3"}, QStringLiteral(" 资产大类:"), QStringLiteral("B.ID1"));
    // Takes majorClass as an argument, so the major class has to be created before this line.
    minorClass = MinorClassChoice(this, {"txtTid", "txtTname", "cmdQuery4"}, QStringLiteral(" 资产小类:"),
                                  QStringLiteral("B.ID2"), majorClass);
    status = new FixedList(this, "cmbBorrow", QStringLiteral("借用状态"), QStringLiteral(" 借用状态:"),
                           QStringLiteral("A.BorrowStatus"), kStatusTexts);
    borrowDate = new DateRange(this, {"C1", "C2", "DTP1", "DTP2"}, QStringLiteral("借出开始时间"),
                               QStringLiteral("借出结束时间"), QStringLiteral(" 借出时间:"), QStringLiteral("A.BorrowDate"));
    returnDate = new DateRange(this, {"C3", "C4", "DTP3", "DTP4"}, QStringLiteral("归还开始时间"),
                               QStringLiteral("归还结束时间"), QStringLiteral(" 归还时间:"), QStringLiteral("A.ReturnDate"));

    employee->nameLabels({QStringLiteral("Label15")});
    department->nameLabels({QStringLiteral("Label1")});
    asset->nameLabels({QStringLiteral("Label2")});
    majorClass->nameLabels({QStringLiteral("Label4")});
    minorClass->nameLabels({QStringLiteral("Label6")});
    borrowDate->nameLabels({QStringLiteral("Label5"), QStringLiteral("Label18")});
    returnDate->nameLabels({QStringLiteral("Label10"), QStringLiteral("Label9")});
    status->nameLabels({QStringLiteral("Label3")});
    addConditionRow({employee, department});
    addConditionRow({asset});
    addConditionRow({majorClass, minorClass});
    addConditionRow({borrowDate});
    addConditionRow({returnDate});
    addConditionRow({status});
    // the state is gathered before the dates, though it stands below them
    setGatherOrder({employee, department, asset, majorClass, minorClass, status, borrowDate, returnDate});

    // a loan is listed only with its item, its borrower and the borrower's
    // department; the amount is at the item's present price
    setStatement({QStringLiteral("C.Name,D.Name,A.AID,B.Name,A.BorrowNumber,B.BuyPrice,A.BorrowUse,A.BorrowStatus,"
                                 "A.BorrowDate,A.ReturnDate,A.AuthorizeMan1,A.AuthorizeMan2,A.Memo"),
                  QStringLiteral("Borrow A,Dictionary B,Employee C,Branch D"),
                  SqlCondition(QStringLiteral("A.AID=B.ID And +B.Grade=4 And A.EID=C.ID And C.Branch=D.ID")),
                  QStringLiteral(" Order By A.ID DESC")});
    // Fourteen headings for thirteen selected columns: the amount (金额) is not selected but comes
    // from quantity and price in record.
    setReportLayout({QStringLiteral("资产借用查询"),
                     {{QStringLiteral("姓名"), 3000},
                      {QStringLiteral("部门"), 5000},
                      {QStringLiteral("资产编号"), 4000},
                      {QStringLiteral("资产名称"), 5000},
                      {QStringLiteral("数量"), 3000, false, true},
                      {QStringLiteral("单价"), 3200, true},
                      {QStringLiteral("金额"), 3500, true},
                      {QStringLiteral("用途"), 3000},
                      {QStringLiteral("借用状态"), 3000},
                      {QStringLiteral("借出时间"), 3000},
                      {QStringLiteral("归还时间"), 3000},
                      {QStringLiteral("借出批复人"), 3000},
                      {QStringLiteral("归还审核人"), 3000},
                      {QStringLiteral("备注"), 10000}},
                     15,
                     5,
                     {{6, false}, {8, true, true}}});
    // Stays last, when the conditions, the statement and the layout are all in place.
    Form_Load();
}

QStringList frmReport6::record(const QSqlQuery& row, ReportTotals& totals)
{
    // The null test comes first because a null status would also convert to 0 and pass for a
    // returned loan.
    const bool returned = !row.value(7).isNull() && row.value(7).toLongLong() == 0;
    // Four cells, then quantity, price and amount from PricedQuantityCells, then seven more make
    // the 14 of the layout. PricedQuantityCells is also handed the totals. The return date is
    // shown only for status 0; for any other status the cell stays empty, even if the column holds
    // a date.
    return QStringList{TextCell(row.value(0)), TextCell(row.value(1)), TextCell(row.value(2)), TextCell(row.value(3))} +
           PricedQuantityCells(row.value(4), row.value(5), totals) +
           QStringList{TextCell(row.value(6)),
                       CodeText(row.value(7), kStatusTexts),
                       DateCell(row.value(8)),
                       returned ? DateCell(row.value(9)) : QString(),
                       TextCell(row.value(10)),
                       TextCell(row.value(11)),
                       TextCell(row.value(12))};
}
