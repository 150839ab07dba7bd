#pragma once
#include "widgets/EntryDialog.h"

class QLineEdit;
class QPushButton;

// 公司注册: the company's address, telephone, postcode and e-mail, for the
// next start; the name is shown only
class frmIncEnrol : public EntryDialog {
    Q_OBJECT
public:
    explicit frmIncEnrol(QWidget* parent = nullptr);

    QLineEdit *txtUnit, *txtAddress, *txtTel, *txtPost, *txtEmail;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    bool cmdOk_Click();
};
