// The canteen purchase list (table Refectory, 食堂管理): the purchases grouped
// by kind, day and month with the 合计 of quantity and amount, and their edit
// window, whose amount box proposes quantity times unit price.
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

const Register::Description& RefectoryRegister();

class frmRefectory : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmRefectory(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};

class frmRefectory1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmRefectory1(QWidget* parent = nullptr);
};
