#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;

// empties the account set for a fresh start and then ends the program
class frmInitialize : public QDialog {
    Q_OBJECT
public:
    explicit frmInitialize(QWidget* parent = nullptr);

    QProgressBar* PB;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public slots:
    void cmdSave_Click();
};
