// The departure register 员工离职管理: every employee in a grid, employed
// ones first; the fields below show the grid's current row, and 保存 sets
// that employee 离职 (with date, kind and reason) or 在职, 删除 deletes an
// employee who never borrowed. Closing it rebuilds the main window's tree.
#pragma once
#include "Departure.h"

#include <QWidget>

class GridModel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class frmEmployee : public QWidget {
    Q_OBJECT
public:
    explicit frmEmployee(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTableView* M;
    GridModel* model;
    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *txtGid, *txtName, *txtDimissionWhys;
    QComboBox *cmbStatus, *cmbDimissionType;
    QDateEdit* DTP1;
    QWidget* Picture1;
    QPushButton *cmdOk, *cmdDel, *cmdCancel;

    // refills the grid; the current row stays on the employee with this ID
    // when the grid still lists one (else the first row)
    void M_DateRefresh(qint64 keepId = 0);
    // the employee of the current row and the fields as shown
    Departure::Shown shown() const;

public slots:
    void cmbStatus_Click();
    bool cmdOk_Click();
    void cmdDel_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Frame1, the grid and the fields in the tab control's page
    void placeOnPage();
    void fillFields(int row);
    int m_level = 0;
};
