// The circulation window 借用、领用、归还资产 of one asset item: lends a
// quantity to an employee, issues a quantity, or takes back an employee's
// first open loan of the item. The asset page sets the public members, calls
// Form_Load, shows it modally and reads blnChange afterwards.
#pragma once
#include "Circulation.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmAssetsBorrow : public QDialog {
    Q_OBJECT
public:
    explicit frmAssetsBorrow(QWidget* parent = nullptr);

    QString AID;
    QString Aname;
    QString Number;   // the stock as the asset page shows it
    QString ID1;
    int Borrow = 0;   // 0 lend, 1 return, 2 issue
    bool blnChange = false;

    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *txtEID, *txtBorrowMan, *txtEID1, *txtBorrowMan1, *txtAuthorizeMan1, *txtAuthorizeMan2;
    QPushButton *cmdQuery, *cmdQuery1;
    QDateEdit *dtpBorrowDate, *dtpReturnDate;
    QComboBox *cmbBorrowNumber, *cmbBorrowUse;
    QPlainTextEdit* txtMemo;
    QPushButton *cmdBorrow, *cmdPrint, *cmdCancel;

    // sets the window up for the members
    void Form_Load();
    void cmdQuery_Click();
    void cmdQuery1_Click();
    void txtEID_Validate();
    void txtEID1_Validate();
    bool DataValid();
    void cmdBorrow_Click();
    void cmdPrint_Click();

private:
    Circulation::Mode mode() const;
    Circulation::Movement shown() const;
    Circulation::Voucher voucher() const;
};
