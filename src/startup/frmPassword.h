/*
 * Gives the password window, whose save slot returns true only after the change is stored and the
 * window accepted, and false after a refusal or error.
 */
#pragma once
#include "widgets/EntryDialog.h"

class QLineEdit;
class QPushButton;

// the logged-in user changes their own password
class frmPassword : public EntryDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    QLineEdit* txtUser;
    QLineEdit* txtOldPass;
    QLineEdit* txtNewPass;
    QLineEdit* txtNewPass1;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    QString LogText() const;

public slots:
    bool cmdOk_Click();
};
