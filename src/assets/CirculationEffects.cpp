/*
 * Turns a committed lending, issue or return into what the user sees. FillVoucher lays a Voucher
 * out on a report sheet, looking up the borrower's department and the item's name and
 * configuration in the database, and ShowVoucher wraps it in a modal window. The other functions
 * patch the main window's tree from the values a movement saved. They do nothing when there is no
 * tree, and they write nothing to the database, so they belong after the commit.
 */
#include "CirculationEffects.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

namespace Circulation {

QString VoucherTitle(bool issue) { return issue ? QStringLiteral("资产领用单") : QStringLiteral("资产借用单"); }

// The sheet uses rows 1 to 9 and columns 1 to 3: title, department and date, three pairs of
// caption and value rows, then the signatures. Issue and lending share this layout and differ in
// wording and in the return cells.
void FillVoucher(ReportSheet& sheet, const Voucher& v)
{
    using namespace Report;
    const QString song = QStringLiteral("宋体");
    const QString word = v.issue ? QStringLiteral("领用") : QStringLiteral("借用");
    const QDate today = Today();
    sheet.setPrintHeader(VoucherTitle(v.issue) + DateText(today));
    // Clears what an earlier voucher may have left, since cells without a value below are not
    // written at all.
    sheet.clearRange(1, 1, 1000, 100);
    sheet.formatRange({3, 1, 8, 3}, FormatPatch().setAllBorders(LineStyle::Thin));
    // The font, alignment and text calls take no position but work on the active cell, so
    // setActiveCell has to come first.
    auto cell = [&](int row, int col, const QString& text, HAlign align, bool wrap, double size, bool bold) {
        sheet.setActiveCell(row, col);
        sheet.setFont(song, size);
        sheet.setFontBold(bold);
        sheet.setAlignment(align, wrap, VAlign::Center);
        sheet.setText(text);
    };
    auto block = [&](int row, int col, const QString& text, bool bold) {
        cell(row, col, text, HAlign::Center, true, 12, bold);
    };
    cell(1, 2, UnitName + QLatin1Char(' ') + VoucherTitle(v.issue), HAlign::Center, false, 20, true);
    // The join gives no row when the employee or the branch is missing; the department cell then
    // stays empty and the voucher is still built.
    const auto dept = Db::rows(
        QStringLiteral("Select B.Name From Employee A, Branch B Where A.Branch=B.ID And A.ID=?"), {v.borrower});
    if (!dept.empty())
        cell(2, 1, word + QStringLiteral("部门:") + Db::text(dept.front(), QStringLiteral("Name")), HAlign::Left, false,
             12, false);
    cell(2, 3,
         QStringLiteral("制单时间:%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()), HAlign::Right,
         false, 12, false);
    block(3, 1, QStringLiteral("资产编号"), true);
    block(4, 1, v.assetNumber, false);
    block(3, 2, QStringLiteral("资产名称"), true);
    block(3, 3, QStringLiteral("资产配置"), true);
    const auto item =
        Db::rows(QStringLiteral("Select Name, Config From Dictionary Where ID=? And Grade=4"), {v.assetNumber});
    if (!item.empty()) {
        block(4, 2, Db::text(item.front(), QStringLiteral("Name")), false);
        block(4, 3, Db::text(item.front(), QStringLiteral("Config")), false);
    }
    block(5, 1, QStringLiteral("数量"), true);
    block(6, 1, v.quantity, false);
    block(5, 2, QStringLiteral("用途"), true);
    block(6, 2, v.use, false);
    block(5, 3, word + QStringLiteral("人"), true);
    block(6, 3, v.borrowerName, false);
    block(7, 1, word + QStringLiteral("时间"), true);
    block(8, 1, DateText(v.borrowDate), false);
    // An issue has no return, so this caption, the date below it and the return checker in row 9
    // are written as empty text, keeping the grid's shape.
    block(7, 2, v.issue ? QString() : QStringLiteral("归还时间"), true);
    block(8, 2, v.issue ? QString() : DateText(v.returnDate), false);
    block(7, 3, v.issue ? QStringLiteral("代领人") : QStringLiteral("代借人"), true);
    block(8, 3, v.proxyName, false);
    cell(9, 1, word + QStringLiteral("批复人:") + v.approver, HAlign::Left, true, 12, false);
    cell(9, 2, v.issue ? QString() : QStringLiteral("归还审核人:") + v.checker, HAlign::Left, true, 12, false);
    cell(9, 3, word + QStringLiteral("人:"), HAlign::Left, true, 12, false);
    for (int c = 1; c <= 3; ++c)
        sheet.setColWidth(c, 6000);
    const int heights[] = {1200, 700, 500, 700, 500, 700, 500, 700, 700};
    // Rows count from 1 and the array from 0: row 1 takes heights[0], 1200, and row 9 takes
    // heights[8], 700.
    for (int r = 1; r <= 9; ++r)
        sheet.setRowHeight(r, heights[r - 1]);
}

void ShowVoucher(const Voucher& v, QWidget* parent)
{
    // The look-ups of FillVoucher run inside the try as well, so a failed one is reported and exec
    // is not reached.
    try {
        frmReport2 report(parent);
        FillVoucher(report.F1Book1->sheet(), v);
        report.setWindowTitle(VoucherTitle(v.issue));
        report.exec();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdPrint_Click"), e, parent);
    }
}

// A loan has two nodes, told apart by the last letter of the key: loan 12 of borrower 5 becomes
// "12G" under the item, showing the borrower, and "12H" under "5F", showing the item.
// RemoveLoanNodes builds the same keys, so both must change together.
void AddLoanNodes(const Saved& s)
{
    NavTree* t = MainTree();
    if (!t)
        return;
    const QString quantity = QLatin1Char('[') + s.quantity + QLatin1Char(']');
    t->addNode(s.itemKey, QString::number(s.loan) + QLatin1Char('G'), s.borrowerName + quantity,
               EmployeeNodeImage(s.sex));
    t->addNode(QString::number(s.borrower) + QLatin1Char('F'), QString::number(s.loan) + QLatin1Char('H'),
               s.itemName + quantity, 2);
}

void RemoveLoanNodes(qint64 loan)
{
    NavTree* t = MainTree();
    if (!t)
        return;
    for (QChar kind : {QLatin1Char('G'), QLatin1Char('H')})
        if (NavNode* n = t->GetNodeIndex(QString::number(loan) + kind))
            t->removeNode(n);
}

void SetItemImage(const QString& itemKey, int state)
{
    NavTree* t = MainTree();
    NavNode* n = t ? t->GetNodeIndex(itemKey) : nullptr;
    const int image = AssetStateImage(state);
    // An image number of 0 or less leaves the node's present image as it is.
    if (n && image > 0)
        t->setNodeImage(n, image);
}

} // namespace Circulation
