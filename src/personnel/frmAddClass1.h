#pragma once
#include "dialogs/RegisterEditWindow.h"

// one overtime record, added or changed
class frmAddClass1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmAddClass1(QWidget* parent = nullptr);
};
