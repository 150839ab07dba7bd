#pragma once
#include "dialogs/RegisterEditWindow.h"

// one leave record, added or changed
class frmAttendance1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmAttendance1(QWidget* parent = nullptr);
};
