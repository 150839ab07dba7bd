#include "frmAssetsBorrow1.h"

#include "CirculationEffects.h"
#include "LoanForm.h"

#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Circulation;

frmAssetsBorrow1::frmAssetsBorrow1(QWidget* parent)
    : QWidget(parent), LoanForm::Shell(this, QStringLiteral("归还资产"), QStringLiteral("归还"))
{
    setObjectName(QStringLiteral("frmAssetsBorrow1"));
    setWindowTitle(QStringLiteral("归还资产"));

    using namespace LoanForm;
    QWidget* f = Frame1;
    txtEID = lineBox(QStringLiteral("txtEID"), f);
    txtEID->hide();
    txtEID1 = lineBox(QStringLiteral("txtEID1"), f);
    txtEID1->hide();
    txtBorrowMan = lineBox(QStringLiteral("txtBorrowMan"), f);
    txtBorrowNumber = lineBox(QStringLiteral("txtBorrowNumber"), f);
    txtBorrowUse = lineBox(QStringLiteral("txtBorrowUse"), f);
    txtAuthorizeMan1 = lineBox(QStringLiteral("txtAuthorizeMan1"), f);
    txtAuthorizeMan2 = lineBox(QStringLiteral("txtAuthorizeMan2"), f);
    txtBorrowMan1 = lineBox(QStringLiteral("txtBorrowMan1"), f);
    for (QLineEdit* b : {txtBorrowMan, txtBorrowNumber, txtBorrowUse, txtAuthorizeMan1, txtAuthorizeMan2, txtBorrowMan1})
        lock(b);
    dtpBorrowDate = dateBox(QStringLiteral("dtpBorrowDate"), f);
    dtpBorrowDate->setEnabled(false);
    dtpReturnDate = dateBox(QStringLiteral("dtpReturnDate"), f);
    txtMemo = new QPlainTextEdit(f);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));

    auto* grid = new QGridLayout(Frame1);
    const QStringList captions = {QStringLiteral("借 用 人"),   QStringLiteral("借用日期"),   QStringLiteral("借用数量"),
                                  QStringLiteral("借用用途"),   QStringLiteral("归还时间"),   QStringLiteral("借用批复人"),
                                  QStringLiteral("归还审核人"), QStringLiteral("代 借 人"),   QStringLiteral("备    注")};
    QWidget* fields[] = {txtBorrowMan,     dtpBorrowDate,    txtBorrowNumber, txtBorrowUse, dtpReturnDate,
                         txtAuthorizeMan1, txtAuthorizeMan2, txtBorrowMan1,   txtMemo};
    for (int i = 0; i < captions.size(); ++i)
        addRow(grid, label(captions.at(i), QStringLiteral("Label%1").arg(i + 1), f), fields[i]);
    // the rows stand 360 apart; the frame sits 360 in from the tab's sides
    grid->setVerticalSpacing(std::max(0, TwipsToPixels(360) - txtBorrowMan->sizeHint().height()));
    SSTab1->widget(0)->layout()->setContentsMargins(TwipsToPixels(360), TwipsToPixels(330), TwipsToPixels(360),
                                                    TwipsToPixels(240));

    connect(cmdBorrow, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdBorrow_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdCancel_Click);
    ArrangeTabOrder(this);
    FocusFirstBox(this);
}

QSize frmAssetsBorrow1::sizeHint() const
{
    return QSize(TwipsToPixels(6015), TwipsToPixels(6375)).expandedTo(minimumSizeHint());
}

void frmAssetsBorrow1::setLoan(qint64 id, const QString&) { ID = id; }

void frmAssetsBorrow1::DataRefresh()
{
    try {
        const auto loan = ReadLoan(ID);
        if (!loan)
            throw DbError(QStringLiteral("该借用记录已经不存在"));
        m_aid = loan->assetNumber;
        Frame1->setTitle(LoanForm::frameCaption(loan->assetNumber, loan->itemName));
        txtEID->setText(QString::number(loan->borrower));
        txtBorrowMan->setText(loan->borrowerName);
        txtEID1->setText(QString::number(loan->proxy));
        txtBorrowMan1->setText(loan->proxyName);
        dtpBorrowDate->setDate(loan->borrowDate);
        txtBorrowNumber->setText(loan->quantity);
        txtBorrowUse->setText(loan->use);
        dtpReturnDate->setDate(loan->returnDate);
        txtAuthorizeMan1->setText(loan->approver);
        txtAuthorizeMan2->setText(UserName);
        txtMemo->setPlainText(loan->memo);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("DataRefresh"), e, this);
    }
}

Movement frmAssetsBorrow1::shown() const
{
    Movement m;
    m.mode = Mode::Return;
    m.assetNumber = m_aid;
    m.borrower = txtEID->text().toLongLong();
    m.borrowerName = txtBorrowMan->text();
    m.proxy = txtEID1->text().toLongLong();
    m.proxyName = txtBorrowMan1->text();
    m.borrowDate = dtpBorrowDate->date();
    m.returnDate = dtpReturnDate->date();
    m.quantity = txtBorrowNumber->text();
    m.use = txtBorrowUse->text();
    m.approver = txtAuthorizeMan1->text();
    m.checker = txtAuthorizeMan2->text();
    m.memo = txtMemo->toPlainText();
    return m;
}

bool frmAssetsBorrow1::cmdBorrow_Click()
{
    if (!HasRight(AssetsPopedom, 17)) {
        NoRight(this);
        return false;
    }
    if (Ui::msg(QStringLiteral("是否归还资产"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"), this) !=
        Ui::Answer::Ok)
        return false;
    const Movement m = shown();
    try {
        const Saved s = ReturnLoan(ID, m.returnDate, m.checker, m.memo, m);
        RemoveLoanNodes(s.loan);
        SetItemImage(s.itemKey, *s.state);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdBorrow_Click"), e, this);
        cmdCancel_Click();
        return false;
    }
    cmdCancel_Click();
    return true;
}

void frmAssetsBorrow1::cmdCancel_Click() { CloseChildWindow(this); }

void frmAssetsBorrow1::cmdPrint_Click()
{
    const Movement m = shown();
    ShowVoucher({false, m_aid, m.borrower, m.borrowerName, m.proxyName, m.quantity, m.use, m.borrowDate, m.returnDate,
                 m.approver, m.checker},
                this);
}
