/*
 * Runs one dialog for lending, returning and issuing an asset, with Borrow choosing which. The
 * caller sets AID, Aname and Borrow before Form_Load, which adapts the captions and fills the
 * boxes, for a return from the item's first open loan. The pickers put an employee number into a
 * hidden box, and the matching Validate method turns it into a name. cmdBorrow_Click checks the
 * input, stores it as a Movement built by shown(), then updates the tree, shows the voucher and
 * closes.
 */
#include "frmAssetsBorrow.h"

#include "LoanForm.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery4.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Circulation;

frmAssetsBorrow::frmAssetsBorrow(QWidget* parent) : frmAssetsBorrow(parent, QStringLiteral("frmAssetsBorrow"), 0) {}

// Builds and connects the widgets without reading any loan data; that waits for Form_Load.
// firstRow leaves that many grid rows free at the top for a form that puts rows of its own above
// these.
frmAssetsBorrow::frmAssetsBorrow(QWidget* parent, const QString& name, int firstRow)
    : EntryDialog(parent), LoanForm::Shell(this, QStringLiteral("借用资产"), QStringLiteral("借出"))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("借用、领用、归还资产"));

    using namespace LoanForm;
    QWidget* f = Frame1;
    Label1 = label(QStringLiteral("借 用 人"), QStringLiteral("Label1"), f);
    Label2 = label(QStringLiteral("借用日期"), QStringLiteral("Label2"), f);
    Label3 = label(QStringLiteral("借用数量"), QStringLiteral("Label3"), f);
    Label4 = label(QStringLiteral("借用用途"), QStringLiteral("Label4"), f);
    Label5 = label(QStringLiteral("拟还时间"), QStringLiteral("Label5"), f);
    Label6 = label(QStringLiteral("借用批复人"), QStringLiteral("Label6"), f);
    Label7 = label(QStringLiteral("归还审核人"), QStringLiteral("Label7"), f);
    Label8 = label(QStringLiteral("代 借 人"), QStringLiteral("Label8"), f);
    Label9 = label(QStringLiteral("备    注"), QStringLiteral("Label9"), f);
    // The hidden boxes hold the employee numbers that get stored, while the visible name boxes are
    // locked. Name and number thus change together, through the pickers and the Validate methods.
    txtEID = lineBox(QStringLiteral("txtEID"), f);
    txtEID->hide();
    txtEID1 = lineBox(QStringLiteral("txtEID1"), f);
    txtEID1->hide();
    txtBorrowMan = lineBox(QStringLiteral("txtBorrowMan"), f);
    txtBorrowMan1 = lineBox(QStringLiteral("txtBorrowMan1"), f);
    txtAuthorizeMan1 = lineBox(QStringLiteral("txtAuthorizeMan1"), f);
    txtAuthorizeMan2 = lineBox(QStringLiteral("txtAuthorizeMan2"), f);
    for (QLineEdit* b : {txtBorrowMan, txtBorrowMan1, txtAuthorizeMan1, txtAuthorizeMan2})
        lock(b);
    cmdQuery = CommandButton(QStringLiteral("..."), QStringLiteral("cmdQuery"), f);
    cmdQuery1 = CommandButton(QStringLiteral("..."), QStringLiteral("cmdQuery1"), f);
    dtpBorrowDate = dateBox(QStringLiteral("dtpBorrowDate"), f);
    dtpReturnDate = dateBox(QStringLiteral("dtpReturnDate"), f);
    cmbBorrowNumber = new QComboBox(f);
    cmbBorrowNumber->setObjectName(QStringLiteral("cmbBorrowNumber"));
    SetComboEditable(cmbBorrowNumber);
    cmbBorrowUse = new QComboBox(f);
    cmbBorrowUse->setObjectName(QStringLiteral("cmbBorrowUse"));
    SetComboEditable(cmbBorrowUse);
    txtMemo = new QPlainTextEdit(f);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // the pickers beside the names are picture buttons
    for (QPushButton* b : {cmdQuery, cmdQuery1})
        PickerLook(b);

    m_grid = new QGridLayout(Frame1);
    // The empty spacer makes the grid count the reserved rows as used. With firstRow = 2 it sits
    // in row 1, and the first addRow goes to row 2.
    if (firstRow > 0)
        m_grid->addItem(new QSpacerItem(0, 0), firstRow - 1, 0);
    auto* star = RequiredStar(f, QStringLiteral("Label22"));
    addRow(m_grid, Label1, txtBorrowMan, cmdQuery);
    // Must directly follow the borrower's addRow: rowCount() - 1 is that row only until the next
    // one is added.
    m_grid->addWidget(star, m_grid->rowCount() - 1, 3);
    addRow(m_grid, Label8, txtBorrowMan1, cmdQuery1);
    addRow(m_grid, Label2, dtpBorrowDate);
    addRow(m_grid, Label5, dtpReturnDate);
    addRow(m_grid, Label3, cmbBorrowNumber);
    addRow(m_grid, Label4, cmbBorrowUse);
    addRow(m_grid, Label6, txtAuthorizeMan1);
    addRow(m_grid, Label7, txtAuthorizeMan2);
    addRow(m_grid, Label9, txtMemo);

    connect(cmdQuery, &QPushButton::clicked, this, &frmAssetsBorrow::cmdQuery_Click);
    connect(cmdQuery1, &QPushButton::clicked, this, &frmAssetsBorrow::cmdQuery1_Click);
    connect(cmdBorrow, &QPushButton::clicked, this, &frmAssetsBorrow::cmdBorrow_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetsBorrow::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, when all the boxes exist and have their places in the grid.
    ArrangeTabOrder(this);
}

void frmAssetsBorrow::lookupFailed(const QString& procedure, const std::exception& e)
{
    Ui::msg(procedure + QStringLiteral("的错误为:") + Ui::errorDescription(e), Ui::Icon::Critical, Ui::Buttons::Ok,
            lookupTitle(), this);
}

// Values of Borrow other than 1 and 2 count as lending.
Mode frmAssetsBorrow::mode() const { return Borrow == 1 ? Mode::Return : Borrow == 2 ? Mode::Issue : Mode::Lend; }

// Needs AID, Aname and Borrow to be set. A failure is reported here and not passed on, so the
// dialog stays usable with whatever was filled in before it.
void frmAssetsBorrow::Form_Load()
{
    try {
        // Number is handed over by address; DataValid later gives the same member to CheckInput,
        // so this call has to come before a save.
        Frame1->setTitle(LoanForm::frameCaption(AID, Aname, &Number));
        const Mode m = mode();
        if (m == Mode::Issue) {
            Label1->setText(QStringLiteral("领 用 人"));
            Label2->setText(QStringLiteral("领用时间"));
            Label3->setText(QStringLiteral("领用数量"));
            Label4->setText(QStringLiteral("领用用途"));
            Label5->setText(QStringLiteral("归还时间"));
            Label8->setText(QStringLiteral("代 领 人"));
            Label6->setText(QStringLiteral("领用批复人"));
        } else if (m == Mode::Return) {
            Label5->setText(QStringLiteral("归还时间"));
            Label6->setText(QStringLiteral("借用批复人"));
        }
        static const char* const buttons[] = {"借用", "归还", "领用"};
        static const char* const tabs[] = {"借用资产", "归还资产", "领用资产"};
        // The index falls back to 0 under the same condition as mode() falls back to lending,
        // which keeps the captions in step with the mode.
        cmdBorrow->setText(QString::fromUtf8(buttons[Borrow == 1 || Borrow == 2 ? Borrow : 0]));
        SSTab1->setTabText(0, QString::fromUtf8(tabs[Borrow == 1 || Borrow == 2 ? Borrow : 0]));
        // Offers the uses entered in earlier loans, each once; the box is editable, so a new use
        // can be typed.
        LoadComboBox(QStringLiteral("Select BorrowUse From Borrow Group By BorrowUse"), {}, cmbBorrowUse,
                     QStringLiteral("BorrowUse"));
        if (m != Mode::Return) {
            // Lending and issuing start from defaults: today, a return date 30 days on, the
            // current user as approver and a quantity of 1. Issuing sets the return date too,
            // though its box is hidden.
            dtpBorrowDate->setDate(Today());
            dtpReturnDate->setDate(Today().addDays(30));
            txtAuthorizeMan1->setText(UserName);
            cmbBorrowNumber->setEditText(QStringLiteral("1"));
            cmdPrint->hide();
            if (m == Mode::Issue)
                for (QWidget* w : std::initializer_list<QWidget*>{Label5, dtpReturnDate, Label7, txtAuthorizeMan2})
                    w->hide();
            FocusFirstBox(this);
            return;
        }
        // A return changes neither quantity, use nor borrow date, so these boxes are locked and
        // show the loan's values. The current user becomes the checker.
        txtAuthorizeMan2->setText(UserName);
        cmbBorrowNumber->setEnabled(false);
        cmbBorrowUse->setEnabled(false);
        dtpBorrowDate->setEnabled(false);
        // Without an employee this finds the first open loan of the item, whoever holds it; the
        // user can then pick another borrower.
        const auto loan = FirstOpenLoan(AID);
        if (!loan)
            throw DbError(QStringLiteral("该资产没有未归还的借用记录"));
        // Setting the text does not look anything up, hence the explicit calls. txtEID_Validate
        // also loads the loan's fields. Both report their own errors, so a failed borrower lookup
        // does not stop the proxy from being filled in.
        txtEID->setText(QString::number(loan->borrower));
        txtEID_Validate();
        txtEID1->setText(QString::number(loan->proxy));
        txtEID1_Validate();
        FocusFirstBox(this);
    } catch (const std::exception& e) {
        lookupFailed(QStringLiteral("Form_Load"), e);
    }
}

void frmAssetsBorrow::cmdQuery_Click()
{
    try {
        const auto picked = RunPicker(txtEID->text(), [this]() -> std::unique_ptr<QDialog> {
            // For a return the choice is limited to employees with an open loan of this asset;
            // lending and issuing use the general employee picker.
            if (mode() == Mode::Return)
                return std::make_unique<frmQuery3>(
                    QStringLiteral("Select A.EID As 编号, C.Name As 部门, B.Name As 名称 From Borrow A, Employee B, "
                                   "Branch C Where A.EID=B.ID And B.Branch=C.ID And A.BorrowStatus=1 And A.AID=? "
                                   "Order By A.EID"),
                    QVariantList{AID}, this);
            return std::make_unique<frmQuery4>(this);
        });
        if (picked) {
            // The number has to be in the box before validation, which reads it from there. When
            // nothing was picked, the old borrower stays.
            ShowWhole(txtEID, *picked);
            txtEID_Validate();
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdQuery_Click"), e, this);
    }
}

void frmAssetsBorrow::cmdQuery1_Click()
{
    try {
        const auto picked =
            RunPicker(txtEID1->text(), [this]() -> std::unique_ptr<QDialog> { return std::make_unique<frmQuery4>(this); });
        if (picked) {
            ShowWhole(txtEID1, *picked);
            txtEID1_Validate();
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdQuery1_Click"), e, this);
    }
}

void frmAssetsBorrow::txtEID_Validate()
{
    try {
        // toLongLong gives 0 for an empty or non-numeric box. An empty box skips the name lookup,
        // but a return still goes on to search for a loan with key 0.
        const qint64 key = txtEID->text().trimmed().toLongLong();
        if (!txtEID->text().trimmed().isEmpty()) {
            const auto person = ReadEmployee(key);
            if (!person)
                throw DbError(QStringLiteral("该员工已经不存在"));
            txtBorrowMan->setText(person->name);
            // Keeps the sex with the name, as a property of the box, so that it can be read later
            // without another query.
            txtBorrowMan->setProperty("sex", person->sex);
        }
        // Lending and issuing need just the name; the other boxes belong to the user there and
        // must not be overwritten.
        if (mode() != Mode::Return)
            return;
        // the employee shown holds no open loan of the item (returned
        // meanwhile): the loan's fields keep what they showed
        const auto loan = FirstOpenLoan(AID, key);
        if (!loan)
            throw DbError(QStringLiteral("该员工没有未归还的借用记录"));
        // All these values come from one loan, the first open one of this employee for the item.
        // The checker box is left alone, since it names who takes the item back now.
        dtpBorrowDate->setDate(loan->borrowDate);
        dtpReturnDate->setDate(loan->returnDate);
        cmbBorrowNumber->setEditText(loan->quantity);
        ShowComboText(cmbBorrowUse, loan->use);
        txtAuthorizeMan1->setText(loan->approver);
        txtMemo->setPlainText(loan->memo);
    } catch (const std::exception& e) {
        lookupFailed(QStringLiteral("txtEID_ValIDate"), e);
    }
}

void frmAssetsBorrow::txtEID1_Validate()
{
    try {
        if (txtEID1->text().trimmed().isEmpty())
            return;
        // A number without an employee leaves the proxy's name as it was, with no message, whereas
        // an unknown borrower is reported as an error.
        if (const auto person = ReadEmployee(txtEID1->text().trimmed().toLongLong()))
            txtBorrowMan1->setText(person->name);
    } catch (const std::exception& e) {
        lookupFailed(QStringLiteral("txtEID1_ValIDate"), e);
    }
}

// A return passes unchecked here. For the other modes CheckInput decides; its refusal supplies the
// text, the icon and the field to go to.
bool frmAssetsBorrow::DataValid()
{
    if (mode() == Mode::Return)
        return true;
    const auto refusal =
        CheckInput(mode(), AID, txtEID->text(), cmbBorrowNumber->currentText(), Number);
    if (!refusal)
        return true;
    Ui::msg(refusal->text, refusal->critical ? Ui::Icon::Critical : Ui::Icon::Exclamation, Ui::Buttons::Ok,
            QStringLiteral("提示"), this);
    // The borrower's number box is hidden, so the focus goes to the name box. assetBox() may give
    // null, in which case the quantity box takes the focus.
    QWidget* box = refusal->field == Field::Borrower ? static_cast<QWidget*>(txtBorrowMan)
                   : refusal->field == Field::Asset   ? assetBox()
                                                      : cmbBorrowNumber;
    (box ? box : cmbBorrowNumber)->setFocus();
    return false;
}

// Takes a snapshot of the boxes without touching the database. Empty number boxes become 0, so a
// movement without a proxy carries proxy 0 and an empty name. The quantity stays text, as typed.
Movement frmAssetsBorrow::shown() const
{
    Movement m;
    m.mode = mode();
    m.assetNumber = AID;
    m.borrower = txtEID->text().trimmed().toLongLong();
    m.borrowerName = txtBorrowMan->text();
    m.proxy = txtEID1->text().trimmed().toLongLong();
    m.proxyName = txtBorrowMan1->text();
    m.borrowDate = dtpBorrowDate->date();
    m.returnDate = dtpReturnDate->date();
    m.quantity = cmbBorrowNumber->currentText();
    m.use = cmbBorrowUse->currentText();
    m.approver = txtAuthorizeMan1->text();
    m.checker = txtAuthorizeMan2->text();
    m.memo = txtMemo->toPlainText();
    return m;
}

Voucher frmAssetsBorrow::voucher() const
{
    const Movement m = shown();
    // Filled by position, so the order must follow the members of Voucher. The first value is true
    // for an issue and false for lending and returning.
    return {mode() == Mode::Issue, AID, m.borrower, m.borrowerName, m.proxyName, m.quantity, m.use,
            m.borrowDate,          m.returnDate, m.approver, m.checker};
}

// An empty result means that the user has already been told why, so the caller just stops. A
// refusal shows its own message and leads back to the quantity; other errors go through the
// general error box.
std::optional<Saved> frmAssetsBorrow::store()
{
    try {
        return mode() == Mode::Return ? ReturnByBorrower(shown()) : Lend(shown());
    } catch (const Refused& r) {
        Ui::msg(r.message, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        cmbBorrowNumber->setFocus();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdBorrow_Click"), e, this);
    }
    return std::nullopt;
}

// Returns true once the movement is stored and the dialog accepted; on false the dialog stays open
// with its input. The tree is touched after the store has succeeded, so a failed save leaves it as
// it was.
bool frmAssetsBorrow::cmdBorrow_Click()
{
    if (!DataValid())
        return false;
    const std::optional<Saved> stored = store();
    if (!stored)
        return false;
    Saved saved = *stored;
    // the loan's nodes show the quantity as typed, and the one under the
    // borrower names the item as its own node shows it (with its number
    // while the numbers are shown)
    saved.quantity = cmbBorrowNumber->currentText();
    saved.itemName = Aname;
    blnChange = true;
    // An issue adds and removes no loan node; it can still change the item's picture below.
    if (mode() == Mode::Lend)
        AddLoanNodes(saved);
    else if (mode() == Mode::Return)
        RemoveLoanNodes(saved.loan);
    // The picture changes just when the store reports a new state.
    if (saved.state)
        SetItemImage(saved.itemKey, *saved.state);
    // Built from the boxes, which still hold what was stored, and shown before accept() closes the
    // dialog.
    if (mode() != Mode::Return)
        ShowVoucher(voucher(), this);
    accept();
    return true;
}

// Shows the voucher of what the boxes hold now and stores nothing. Form_Load hides this button
// unless the item is being returned.
void frmAssetsBorrow::cmdPrint_Click() { ShowVoucher(voucher(), this); }
