#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// 在线升级: the version, and 升级, which finds no upgrade plan
class frmUpdata : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdata(QWidget* parent = nullptr);

    QLabel* Label2;   // the version
    QLabel* Label1;   // the description
    QProgressBar* PB;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    // how long 升级's progress display runs
    static inline int RunMilliseconds = 1000;

    void cmdSave_Click();
};
