/*
 * Declares the dispatches' list window, which overrides both the edit window it creates and its
 * report command, and the numbering edit window.
 */
#pragma once
#include "DocumentEditWindow.h"
#include "dialogs/RegisterListWindow.h"

// 行政发文: administrative dispatches; 生成报表 prints the selected one
class frmFile : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmFile(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;
    void cmdExcel_Click() override;
};

class frmFile1 : public DocumentEditWindow {
    Q_OBJECT
public:
    explicit frmFile1(QWidget* parent = nullptr);

};
