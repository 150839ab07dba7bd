/*
 * Declares the company files' list window and the numbering edit window that it creates through
 * makeEditWindow, with itself as parent.
 */
#pragma once
#include "DocumentEditWindow.h"
#include "dialogs/RegisterListWindow.h"

// 公司文件: company files with one picture each
class frmDocument : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

protected:
    RegisterEditWindow* makeEditWindow() override;

};

class frmDocument1 : public DocumentEditWindow {
    Q_OBJECT
public:
    explicit frmDocument1(QWidget* parent = nullptr);

};
