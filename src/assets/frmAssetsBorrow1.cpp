/*
 * Shows one open loan and closes it. DataRefresh reads the loan named by ID into the boxes, and
 * shown() reads the boxes back into a Movement, which both the return and the voucher are made
 * from, so between loading and saving the boxes hold the state. setLoan must therefore be followed
 * by DataRefresh before the window is used. The layout is worked out by hand in two parts:
 * Form_Resize places the tab control and the buttons, placeOnPage the frame and its rows.
 */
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
#include "widgets/WindowSize.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <algorithm>

using namespace Circulation;

frmAssetsBorrow1::frmAssetsBorrow1(QWidget* parent)
    : QWidget(parent), LoanForm::Shell(this, QStringLiteral("归还资产"), QStringLiteral("归还"), Placing::ByHand)
{
    setObjectName(QStringLiteral("frmAssetsBorrow1"));
    setWindowTitle(QStringLiteral("归还资产"));

    using namespace LoanForm;
    QWidget* f = Frame1;
    // The two hidden boxes carry the keys of the borrower and the proxy as text from DataRefresh
    // to shown(); the visible boxes hold only their names.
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

    const QStringList captions = {QStringLiteral("借 用 人"),   QStringLiteral("借用日期"),   QStringLiteral("借用数量"),
                                  QStringLiteral("借用用途"),   QStringLiteral("归还时间"),   QStringLiteral("借用批复人"),
                                  QStringLiteral("归还审核人"), QStringLiteral("代 借 人"),   QStringLiteral("备    注")};
    // In the same order as the captions and as many of them: the loop runs to captions.size(), so
    // a caption without a field would read past this array. The position also decides the row on
    // the page.
    QWidget* fields[] = {txtBorrowMan,     dtpBorrowDate,    txtBorrowNumber, txtBorrowUse, dtpReturnDate,
                         txtAuthorizeMan1, txtAuthorizeMan2, txtBorrowMan1,   txtMemo};
    for (int i = 0; i < captions.size(); ++i)
        m_rows.append({label(captions.at(i), QStringLiteral("Label%1").arg(i + 1), f), fields[i]});
    // the window places its controls itself as its size changes: the tab
    // control and the buttons (resizeEvent), the buttons at the size they ask
    // for, and the page's controls as the page takes its place
    WhenPlaced(SSTab1->widget(0), [this] { placeOnPage(); });
    // Sized before Form_Resize runs, which works out the places of the buttons from their widths
    // and heights.
    for (QPushButton* b : {cmdBorrow, cmdPrint, cmdCancel})
        b->resize(b->sizeHint());
    // placed at the design size already, so that Tab follows the rows
    resize(sizeHint());
    Form_Resize();
    placeOnPage();

    connect(cmdBorrow, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdBorrow_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetsBorrow1::cmdCancel_Click);
    ArrangeTabOrder(this);
    FocusFirstBox(this);
}

QSize frmAssetsBorrow1::sizeHint() const { return {TwipsToPixels(6015), TwipsToPixels(6375)}; }

// Only the outer part is placed from here; the rows follow through the WhenPlaced hook on the tab
// control's page.
void frmAssetsBorrow1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmAssetsBorrow1::Form_Resize()
{
    // errors ignored: a size that cannot be set is passed over. The tab
    // control at 120/120 is the inside less 240 × 720; the buttons in the bar
    // below it, 退出 at the window's outer width less 2020 from its left edge
    const QSize tab = LessTwips(size(), 240, 720);
    if (!tab.isEmpty())
        SSTab1->setGeometry(QRect(QPoint(TwipsToPixels(120), TwipsToPixels(120)), tab));
    // QRect's bottom() is the last pixel row inside the rectangle, so one more is the first row of
    // the bar.
    const int barTop = SSTab1->geometry().bottom() + 1;
    // Centres the buttons in the bar. With a height of 425, a bar from 385 and buttons 24 high,
    // (40 − 24) / 2 = 8 puts them at 393. A bar lower than the buttons gives 0 rather than a place
    // over the tab control.
    const int top = barTop + std::max(0, (height() - barTop - cmdCancel->height()) / 2);
    const int gap = TwipsToPixels(90);
    // Placed from right to left, since each button takes its place from the left edge of the one
    // before it.
    cmdCancel->move(LeftOfOuterRight(this, 2020), top);
    cmdPrint->move(cmdCancel->x() - gap - cmdPrint->width(), top);
    cmdBorrow->move(cmdPrint->x() - gap - cmdBorrow->width(), top);
}

void frmAssetsBorrow1::placeOnPage()
{
    // the frame at 360/840 in the tab control, the inside less 720 × 1680;
    // in it the labels at the left and the value boxes at 1560, W − 2740
    // wide, in rows 360 apart from 360 down; the remark to the frame's foot
    const QSize frame = LessTwips(size(), 720, 1680);
    if (frame.isEmpty())
        return;
    PlaceInTabControl(SSTab1, Frame1, {360, 840}, frame);
    // Measured from the outer width, window frame included: 6015 twips outside give boxes of 3275.
    const int boxWidth = TwipsToPixels(PixelsToTwips(OuterSize(this).width()) - 2740);
    const int labelLeft = TwipsToPixels(240), boxLeft = TwipsToPixels(1560);
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto& [caption, box] = m_rows[i];
        // The first row is at 360 and the ninth, the remark, at 360 + 360 × 8 = 3240 twips.
        const int top = TwipsToPixels(360 + 360 * i);
        // The remark takes what is left above a margin of 240 twips: at the design height the
        // frame is 6375 − 1680 = 4695, which leaves 4695 − 240 − 3240 = 1215. It never gets lower
        // than a one-line box.
        const int height = box == txtMemo ? std::max(txtBorrowMan->sizeHint().height(), frame.height() - TwipsToPixels(240) - top)
                                          : box->sizeHint().height();
        caption->setGeometry(labelLeft, top, boxLeft - labelLeft, txtBorrowMan->sizeHint().height());
        // In a window too narrow for the boxes they keep their last geometry, while the captions
        // are still placed.
        if (boxWidth > 0)
            box->setGeometry(boxLeft, top, boxWidth, height);
    }
}

// Stores the key alone. The name handed over is not used, as DataRefresh takes it from the loan's
// own record.
void frmAssetsBorrow1::setLoan(qint64 id, const QString&) { ID = id; }

void frmAssetsBorrow1::DataRefresh()
{
    try {
        // The loan is read whole and tested before the first box is written.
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
        // The checker is not taken from the loan: it is the current UserName, which shown() passes
        // on to the save and the voucher.
        txtAuthorizeMan2->setText(UserName);
        txtMemo->setPlainText(loan->memo);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("DataRefresh"), e, this);
    }
}

// Needs a DataRefresh before it, which fills m_aid and the hidden keys. An empty key box gives 0,
// as toLongLong does for text that is no number.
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

// Returns true only when the return and the update of the tree both went through. A missing right
// or a cancelled question leaves the window open; a failure closes it just as a success does.
bool frmAssetsBorrow1::cmdBorrow_Click()
{
    if (!HasRight(AssetsPopedom, 17)) {
        NoRight(this);
        return false;
    }
    if (Ui::msg(QStringLiteral("是否归还资产"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"), this) !=
        Ui::Answer::Ok)
        return false;
    // Read after the question is answered, so the date and the remark are those in the boxes at
    // that moment.
    const Movement m = shown();
    try {
        // ID names the loan to close. The tree is changed only after this call, so a return that
        // throws leaves its nodes alone.
        const Saved s = ReturnLoan(ID, m.returnDate, m.checker, m.memo, m);
        RemoveLoanNodes(s.loan);
        SetItemImage(s.itemKey, *s.state);
    } catch (const std::exception& e) {
        // The message has this window as its parent, so it comes before the close.
        Ui::errorMsg(QStringLiteral("cmdBorrow_Click"), e, this);
        cmdCancel_Click();
        return false;
    }
    cmdCancel_Click();
    return true;
}

void frmAssetsBorrow1::cmdCancel_Click() { CloseChildWindow(this); }

// Prints what the boxes hold, with no save and no check of a right, so the return date is the one
// entered so far even while the loan is open.
void frmAssetsBorrow1::cmdPrint_Click()
{
    const Movement m = shown();
    ShowVoucher({false, m_aid, m.borrower, m.borrowerName, m.proxyName, m.quantity, m.use, m.borrowDate, m.returnDate,
                 m.approver, m.checker},
                this);
}
