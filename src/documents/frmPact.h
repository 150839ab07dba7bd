#pragma once
#include "DocumentEditWindow.h"
#include "dialogs/RegisterListWindow.h"

// 合同文件: contracts with their reminder date
class frmPact : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmPact(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};

class frmPact1 : public DocumentEditWindow {
    Q_OBJECT
public:
    explicit frmPact1(QWidget* parent = nullptr);

    // opened on one record by another window (the reminder): the record and
    // the opener's level, loaded
    static frmPact1* OpenRecord(qint64 id, int level, QWidget* parent);
};
