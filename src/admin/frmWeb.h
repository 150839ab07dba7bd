#pragma once
#include "dialogs/RegisterListWindow.h"

// 常用网址: the web addresses, grouped by type
class frmWeb : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmWeb(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};
