// A dialog where a clerk types a record (an edit window, a movement or loan
// form, the company data): Escape never throws a typed entry away. It
// closes an open calendar or list and otherwise does nothing; 退出 is the
// way out. Message boxes, pickers and the login window keep Escape.
//
// A press of its buttons is answered once, as in every window of the program
// (Application.h).
#pragma once
#include <QDialog>

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
