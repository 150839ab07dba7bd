// The circulation window 借用、领用、归还资产 of one asset item: lends a
// quantity to an employee, issues a quantity, or takes back an employee's
// first open loan of the item. The asset page sets the public members, calls
// Form_Load, shows it modally and reads blnChange afterwards. The quick
// lane's dialog (frmAssetsBorrow2) is this window with an asset of its own
// choice and a save of its own.
#pragma once
#include "CirculationEffects.h"
#include "LoanForm.h"

#include "widgets/EntryDialog.h"

#include <exception>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmAssetsBorrow : public EntryDialog, public LoanForm::Shell {
    Q_OBJECT
public:
    explicit frmAssetsBorrow(QWidget* parent = nullptr);

    QString AID;
    QString Aname;
    QString Number;   // the stock as the asset page shows it
    QString ID1;
    int Borrow = 0;   // 0 lend, 1 return, 2 issue
    bool blnChange = false;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *txtEID, *txtBorrowMan, *txtEID1, *txtBorrowMan1, *txtAuthorizeMan1, *txtAuthorizeMan2;
    QPushButton *cmdQuery, *cmdQuery1;
    QDateEdit *dtpBorrowDate, *dtpReturnDate;
    QComboBox *cmbBorrowNumber, *cmbBorrowUse;
    QPlainTextEdit* txtMemo;

    // sets the window up for the members
    virtual void Form_Load();
    void cmdQuery_Click();
    void cmdQuery1_Click();
    void txtEID_Validate();
    void txtEID1_Validate();
    bool DataValid();
    virtual bool cmdBorrow_Click();
    void cmdPrint_Click();

protected:
    // the window with the borrower's rows laid out in the frame's grid from
    // row firstRow on (the rows above are the caller's)
    frmAssetsBorrow(QWidget* parent, const QString& name, int firstRow);
    QGridLayout* m_grid;

    // the box of the asset number where the window has one
    virtual QWidget* assetBox() const { return nullptr; }
    // the title of the messages of a failed load or name look-up
    virtual QString lookupTitle() const { return QStringLiteral("提示"); }
    void lookupFailed(const QString& procedure, const std::exception& e);
    Circulation::Mode mode() const;
    Circulation::Movement shown() const;
    Circulation::Voucher voucher() const;
    // the save of the movement shown; a refusal or failure is shown and
    // nothing is returned
    std::optional<Circulation::Saved> store();
};
