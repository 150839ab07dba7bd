#pragma once
#include "widgets/EntryDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// sets the width of the main window's left panel, in twips; 保存 writes it to
// config.ini and to TreeWidth, the caller applies it after the dialog closed
class frmSetWidth : public EntryDialog {
    Q_OBJECT
public:
    explicit frmSetWidth(QWidget* parent = nullptr);

    QLabel* Label9;
    QLineEdit* txtWidth;
    QRadioButton* Option1_0;   // 标准屏
    QRadioButton* Option1_1;   // 宽屏
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public slots:
    void Option1_Click(int index);
    void cmdSave_Click();
};
