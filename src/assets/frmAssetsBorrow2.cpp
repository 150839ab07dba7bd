/*
 * Makes the inherited circulation dialog choose its own asset. The caller sets Borrow and AID,
 * then calls Form_Load, runs the dialog and reads blnOK. txtAid_Validate turns the number in
 * txtAid into AID, Aname and Number, the base class's members for the asset, whether it came from
 * the caller or the picker. cmdBorrow_Click then checks, asks, saves and prints, using the base
 * class's DataValid, store and voucher.
 */
#include "frmAssetsBorrow2.h"

#include "CatalogueStore.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery1.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <iterator>
#include <memory>

using namespace Circulation;

frmAssetsBorrow2::frmAssetsBorrow2(QWidget* parent) : frmAssetsBorrow(parent, QStringLiteral("frmAssetsBorrow2"), 0)
{
    using namespace LoanForm;
    QWidget* f = Frame1;
    txtAid = lineBox(QStringLiteral("txtAid"), f);
    txtAname = lineBox(QStringLiteral("txtAname"), f);
    txtNumber = lineBox(QStringLiteral("txtNumber"), f);
    for (QLineEdit* b : {txtAid, txtAname, txtNumber})
        lock(b);
    cmdQuery2 = CommandButton(QString(), QStringLiteral("cmdQuery2"), f);
    PickerLook(cmdQuery2);

    // the rows of this dialog are its own: the asset and its stock, the
    // borrower, the two dates, the quantity and the use, the approver and
    // the checker, the proxy, the remark; the frame is laid out anew
    delete m_grid;
    // A widget takes a new layout only when it has none, so the old grid has to be deleted first.
    // Deleting a layout leaves the widgets in it alive, which is why the base class's labels and
    // boxes can be added again below.
    m_grid = new QGridLayout(f);
    // Puts widgets side by side in one cell. Buttons get stretch 0 and keep their width; the boxes
    // get 1 and share the rest equally.
    auto beside = [](std::initializer_list<QWidget*> widgets) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : widgets)
            row->addWidget(w, qobject_cast<QPushButton*>(w) ? 0 : 1);
        return row;
    };
    // Fills columns 0 to 3 with two labelled fields. Rows with a single wide field span columns 1
    // to 3 instead, and column 4 is left to the stars.
    auto pair = [this](int row, QLabel* leftLabel, QWidget* left, QLabel* rightLabel, QWidget* right) {
        m_grid->addWidget(leftLabel, row, 0);
        m_grid->addWidget(left, row, 1);
        m_grid->addWidget(rightLabel, row, 2);
        m_grid->addWidget(right, row, 3);
    };
    m_grid->addWidget(label(QStringLiteral("资产名称"), QStringLiteral("Label15"), f), 0, 0);
    m_grid->addLayout(beside({txtAid, cmdQuery2, txtAname}), 0, 1, 1, 3);
    m_grid->addWidget(RequiredStar(f, QStringLiteral("Label10")), 0, 4);
    m_grid->addWidget(label(QStringLiteral("库存数量"), QStringLiteral("Label113"), f), 1, 0);
    m_grid->addWidget(txtNumber, 1, 1);
    m_grid->addWidget(Label1, 2, 0);
    m_grid->addLayout(beside({txtBorrowMan, cmdQuery}), 2, 1, 1, 3);
    // The base class has no member for this star, so it is found by its object name among the
    // children of the frame; under another name the look-up would give null.
    m_grid->addWidget(f->findChild<QLabel*>(QStringLiteral("Label22")), 2, 4);
    pair(3, Label2, dtpBorrowDate, Label5, dtpReturnDate);
    pair(4, Label3, cmbBorrowNumber, Label4, cmbBorrowUse);
    pair(5, Label6, txtAuthorizeMan1, Label7, txtAuthorizeMan2);
    m_grid->addWidget(Label8, 6, 0);
    m_grid->addLayout(beside({txtBorrowMan1, cmdQuery1}), 6, 1, 1, 3);
    m_grid->addWidget(Label9, 7, 0);
    m_grid->addWidget(txtMemo, 7, 1, 1, 3);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);

    ArrangeTabOrder(this);
    // Tab takes the fields in their reading order rather than their rows'
    // (the planned return date after the use), then the buttons, and the
    // pickers last
    SetTabChain({txtAid, txtBorrowMan, dtpBorrowDate, cmbBorrowNumber, cmbBorrowUse, dtpReturnDate, txtAuthorizeMan1,
                 txtAuthorizeMan2, txtBorrowMan1, txtMemo, cmdBorrow, cmdPrint, cmdCancel, cmdQuery2, cmdQuery,
                 cmdQuery1});

    connect(cmdQuery2, &QPushButton::clicked, this, &frmAssetsBorrow2::cmdQuery2_Click);
    connect(txtAid, &QLineEdit::editingFinished, this, &frmAssetsBorrow2::txtAid_Validate);
}

// Run after Borrow and AID are set, as it reads both. The asset is settled before the base class's
// Form_Load sets the window up from the members.
void frmAssetsBorrow2::Form_Load()
{
    // only a return starts from the caller's asset; the others pick theirs
    if (mode() == Mode::Return) {
        txtAid->setText(AID);
        txtAid_Validate();
    } else {
        AID.clear();
    }
    frmAssetsBorrow::Form_Load();
    // These lines follow the base call so that they have the last word; the window title is copied
    // from the tab's caption as it stands by then.
    Frame1->setTitle(QString());
    setWindowTitle(SSTab1->tabText(0));
    cmdQuery2->setEnabled(mode() != Mode::Return);
}

QWidget* frmAssetsBorrow2::assetBox() const { return txtAid; }

// the asset look-up's message alone is titled 提示; the others carry the
// program's title
QString frmAssetsBorrow2::lookupTitle() const { return ProgramTitle(); }

// Runs when editing of the box ends, and is called directly after setText, which does not raise
// editingFinished. An empty or unknown number blanks the name box, while AID still takes the text
// as it is.
void frmAssetsBorrow2::txtAid_Validate()
{
    try {
        AID = txtAid->text();
        if (AID.isEmpty()) {
            txtAname->clear();
            return;
        }
        const auto rows =
            Db::rows(QStringLiteral("Select Name, BuyNumber From Dictionary Where ID=? And Grade=4"), {AID});
        if (rows.empty()) {
            txtAname->clear();
            return;
        }
        Aname = Db::text(rows.front(), QStringLiteral("Name"));
        txtAname->setText(Aname);
        // The stock is not a stored column: ItemStock works it out from the item and its
        // BuyNumber. It is kept as text because Number is.
        Number = QString::number(
            Catalogue::ItemStock(AID, Db::integer(rows.front(), QStringLiteral("BuyNumber"))).stock);
        txtNumber->setText(Number);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("txtAID_ValIDate"), e, this);
    }
}

void frmAssetsBorrow2::cmdQuery2_Click()
{
    // fixed assets are lent, consumables issued
    const QString type = mode() == Mode::Issue ? QStringLiteral("1") : QStringLiteral("0");
    // The picker is built by the function passed in, which holds its own copy of type. When
    // nothing is picked, the box and AID stay as they are.
    const auto picked = RunPicker(txtAid->text(), [this, type]() -> std::unique_ptr<QDialog> {
        return std::make_unique<frmQuery1>(type, this);
    });
    if (picked) {
        ShowWhole(txtAid, *picked);
        txtAid_Validate();
    }
}

bool frmAssetsBorrow2::cmdBorrow_Click()
{
    if (!DataValid())
        return false;
    // Indexed by the value of the mode, so the order must follow it: 0 lend, 1 return, 2 issue. A
    // mode of 2 asks 是否领用资产.
    static const char* const questions[] = {"是否借出资产", "是否归还资产", "是否领用资产"};
    if (Ui::msg(QString::fromUtf8(questions[int(mode())]), Ui::Icon::Question, Ui::Buttons::OkCancel,
                QStringLiteral("提示"), this) != Ui::Answer::Ok)
        return false;
    // store() has already shown the reason, so the dialog just stays open with its entries and
    // blnOK still false.
    if (!store())
        return false;
    // Printed after the save, so a movement that was not stored gets no voucher; a return prints
    // none here.
    if (mode() != Mode::Return)
        ShowVoucher(voucher(), this);
    // The list window reads this after exec() and rebuilds the main window's tree only when it is
    // true.
    blnOK = true;
    accept();
    return true;
}
