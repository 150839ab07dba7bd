#pragma once
#include <QDialog>

class QLabel;

// the splash shown while the connection is opened
class frmConnectting : public QDialog {
    Q_OBJECT
public:
    explicit frmConnectting(QWidget* parent = nullptr);
    QLabel* Label1;
};
