#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// 金额大写转换: an amount typed in figures, shown in capital numerals
class frmMoneySwitch : public QDialog {
    Q_OBJECT
public:
    explicit frmMoneySwitch(QWidget* parent = nullptr);

    QLineEdit* Text1;   // 金额数字
    QLineEdit* Text2;   // 金额大写
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();
};
