#pragma once
#include "widgets/EntryDialog.h"
#include <QList>

class QLineEdit;
class QPushButton;

// 员工其他信息字段定义: the texts a new employee's nine record sections start with
class frmManEnrol : public EntryDialog {
    Q_OBJECT
public:
    explicit frmManEnrol(QWidget* parent = nullptr);

    QList<QLineEdit*> boxes;   // txtJob … txtPayNote, in the sections' order
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    bool cmdOk_Click();
};
