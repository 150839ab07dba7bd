#pragma once
#include "dialogs/RegisterListWindow.h"

// 请假记录: leave records, grouped by month, kind or name
class frmAttendance : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmAttendance(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
};
