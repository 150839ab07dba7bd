// What a committed movement of the circulation shows: the voucher of a
// lending or an issue on the report sheet, and the changes of the main
// window's tree (the loan nodes and the item's image).
#pragma once
#include "Circulation.h"

class QWidget;
class ReportSheet;

namespace Circulation {

// the voucher of one lending (lending wording, also for returns) or issue
struct Voucher {
    bool issue = false;
    QString assetNumber = {};
    qint64 borrower = 0;      // for the department
    QString borrowerName = {}, proxyName = {};
    QString quantity = {}, use = {};
    QDate borrowDate = {}, returnDate = {};
    QString approver = {}, checker = {};
};
// fills a sheet with the voucher; throws DbError when a look-up fails
void FillVoucher(ReportSheet& sheet, const Voucher& v);
// "资产借用单" or "资产领用单"
QString VoucherTitle(bool issue);
// builds the voucher on the report sheet window and shows it modally;
// failures are shown ("cmdPrint_Click的错误为:") and go no further
void ShowVoucher(const Voucher& v, QWidget* parent);

// the tree after a committed movement: loan nodes added under the item found
// by its key and under the borrower, or removed; the item's image from its
// state. Missing nodes are passed over.
void AddLoanNodes(const Saved& s);
void RemoveLoanNodes(qint64 loan);
void SetItemImage(const QString& itemKey, int state);

} // namespace Circulation
