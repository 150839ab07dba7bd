#pragma once
#include "DocumentEditWindow.h"
#include "dialogs/RegisterListWindow.h"

// 会议文件: meeting files; 生成报表 prints the selected meeting's minutes
class frmMeeting : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmMeeting(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
    void cmdExcel_Click() override;
};

class frmMeeting1 : public DocumentEditWindow {
    Q_OBJECT
public:
    explicit frmMeeting1(QWidget* parent = nullptr);

};
