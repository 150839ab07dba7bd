#pragma once
#include "dialogs/RegisterListWindow.h"

// 供应商管理: the suppliers, grouped by type
class frmPurvey : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmPurvey(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};
