#pragma once
#include "LogQuery.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimeEdit;

// lists the operation-log rows that match its conditions, newest first, and
// deletes the rows it lists
class frmLog : public QWidget {
    Q_OBJECT
public:
    explicit frmLog(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QGroupBox* Frame1;     // 查询条件
    QComboBox* cmbUser;
    QLineEdit* txtComputerName;
    QComboBox* cmbModuleName;
    QComboBox* cmbType;
    QDateEdit* DTP1;
    QTimeEdit* DTP2;
    QDateEdit* DTP3;
    QTimeEdit* DTP4;
    QPushButton* cmdQuery;
    QPushButton* cmdDel;
    QPushButton* cmdClearQuery;
    QPushButton* cmdExit;
    QTableView* dbItem;
    QStatusBar* stbItem;
    QLabel* stbItem_1;     // the status bar's first panel

    LogModel& model() { return m_model; }

    bool DataValid();
    // the condition of the fields as they stand now
    LogQuery::Fields BuildWhere() const;

public slots:
    void cmdQuery_Click();
    void cmdDel_Click();
    void cmdClearQuery_Click();

protected:
    // the tab control, the grid and the status bar follow the window's size
    void resizeEvent(QResizeEvent* event) override;

private:
    LogModel m_model;
};
