#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// 关于: the program's title and version with the kind of account set, and the
// company data as read at start-up
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel *lblTitle, *lblVersion;
    QLabel *lblUnit, *lblAddress, *lblTel, *lblPost, *lblEmail;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    // starts the first system-information tool found on PATH (detached);
    // without one tells that system information is not available now
    void StartSysInfo();
};

// the tools StartSysInfo looks for, in order
const QStringList& SysInfoPrograms();
