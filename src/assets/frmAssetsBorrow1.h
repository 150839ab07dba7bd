// The return window 归还资产 of one open loan chosen in the tree: shows the
// loan read-only, takes the return date and the remark, and on 归还 closes
// the loan while it is still open. It stays beside the main window; a click
// on another loan node loads that loan into it.
#pragma once
#include "Circulation.h"
#include "LoanForm.h"

#include "mainwindow/MasterDataEditor.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmAssetsBorrow1 : public QWidget, public LoanForm::Shell, public LoanReturnWindow {
    Q_OBJECT
public:
    explicit frmAssetsBorrow1(QWidget* parent = nullptr);

    qint64 ID = 0;
    void setLoan(qint64 id, const QString& assetsName) override;
    void DataRefresh() override;

    QLineEdit *txtEID, *txtEID1, *txtBorrowMan, *txtBorrowNumber, *txtBorrowUse, *txtAuthorizeMan1,
        *txtAuthorizeMan2, *txtBorrowMan1;
    QDateEdit *dtpBorrowDate, *dtpReturnDate;
    QPlainTextEdit* txtMemo;

    bool cmdBorrow_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    // it opens at its design size, 6015 × 6375
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // the tab control and the buttons by the window's size, then the page
    void Form_Resize();
    // the frame and its rows of labels and boxes in the tab control's page
    void placeOnPage();
    QList<QPair<QLabel*, QWidget*>> m_rows;
    Circulation::Movement shown() const;
    QString m_aid;
};
