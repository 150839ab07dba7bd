#pragma once
#include "dialogs/RegisterListWindow.h"

// 加班记录: overtime records, grouped by month or name
class frmAddClass : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmAddClass(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};
