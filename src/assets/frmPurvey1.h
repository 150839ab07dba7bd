#pragma once
#include "dialogs/RegisterEditWindow.h"

// one supplier, added or changed
class frmPurvey1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmPurvey1(QWidget* parent = nullptr);
};
