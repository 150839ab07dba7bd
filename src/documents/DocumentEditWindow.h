// The edit window of the document registers: the register's edit window
// with 获取最新编号 beside the number box. Each click proposes the next
// serial after the stored counter; a save after a proposal raises the
// counter to the last proposal's serial in the save's transaction, and is
// refused when it still holds the proposal and another save took it meanwhile.
#pragma once
#include "DocumentNumber.h"
#include "dialogs/RegisterEditWindow.h"

class QPushButton;

class DocumentEditWindow : public RegisterEditWindow {
    Q_OBJECT
public:
    DocumentEditWindow(const Register::Description& d, DocumentNumber number, QWidget* parent = nullptr);

    void cmdGetID_Click();

protected:
    std::optional<Register::SaveExtras> SaveExtras() override;

    QPushButton* cmdGetID = nullptr;

private:
    DocumentNumber m_number;
    int m_numberField = -1;
    qint64 GetCount = 0;   // clicks on 获取最新编号 in this window
    qint64 NewNo = 0;      // the serial of the last proposal
    bool blnGetID = false; // a proposal was made
    QString m_proposal;    // the number last proposed, as the box got it
};
