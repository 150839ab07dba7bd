// The work-plan register (table Thing, 工作计划): the plans grouped by month,
// day carried out and state. Its edit window also opens on its own, on one
// plan at its opener's level (the reminder's row action).
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

const Register::Description& ThingRegister();

class frmThing : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmThing(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};

class frmThing1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmThing1(QWidget* parent = nullptr);
};
