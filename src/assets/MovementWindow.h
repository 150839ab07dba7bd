// The window of a movement registration (purchase, scrapping, repair,
// correction): an entry page with the item and the movement, a history page
// with the item's earlier movements of that kind, 确定 and 退出. The opener
// sets the members, calls Form_Load, shows the window modally and reads
// blnChange after it closed.
#pragma once
#include "MovementRegister.h"

#include "widgets/EntryDialog.h"

class GridModel;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class MovementWindow : public EntryDialog {
    Q_OBJECT
public:
    MovementWindow(const Movement::Description& d, QWidget* parent);

    // set by the opener before Form_Load
    QString AID, Aname, AConfig;
    QString APrice;    // purchase, scrapping and correction
    QString ANumber;   // the stock as shown: scrapping, repair and correction
    int level = 0;     // the opener's access level: below 2 nothing can be saved
    // false until a movement has been committed
    bool blnChange = false;

    const Movement::Description& description() const { return m_d; }

    // fills the entry page from the members and the history
    void Form_Load();
    // fills the history grid; a failure is shown
    void M_Show();

    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label22, *Label23;
    QLineEdit *txtAid, *txtAname, *txtBuyNumber, *txtBuyPrice, *txtBuyMoney;
    QPlainTextEdit *txtAconfig, *txtMemo;
    QDateEdit* dtpBuyDate;
    QTableView* M;
    QPushButton *cmdOk, *cmdCancel;

private:
    bool cmdOk_Click();
    void amount();
    Movement::Entry entry() const;

    const Movement::Description& m_d;
    GridModel* m_model;
};

// an asset item's movement window, the same for all four: opened modally
// with the item's texts as the asset page shows them; true when a movement
// was committed
bool RunMovementWindow(MovementWindow& w, const QString& aid, const QString& name, const QString& config,
                       const QString& price, const QString& stock, int level);
