/*
 * Turns a typed amount into capital numerals: on a click of cmdOk the text of Text1 is read as an
 * amount, converted by MoneyToCapital and written to Text2.
 */
#include "frmMoneySwitch.h"

#include "AdminForms.h"
#include "mdlCMoney.h"

#include "widgets/TabOrder.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"

#include <QLineEdit>
#include <QPushButton>

frmMoneySwitch::frmMoneySwitch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMoneySwitch"));
    setWindowTitle(QStringLiteral("金额大写转换"));
    cmdOk = CommandButton(QStringLiteral("转换"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    TabForm form = MakeTabForm(this, QStringLiteral("金额大写转换"), {cmdOk, cmdCancel});
    Text1 = AddLineRow(form, QStringLiteral("金额数字"), QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("0"));
    Text2 = AddLineRow(form, QStringLiteral("金额大写"), QStringLiteral("Text2"));
    // Read-only still takes the focus, so the result can be selected and copied.
    Text2->setReadOnly(true);
    Text2->setMinimumWidth(360);
    // the amount first, then its words, then the buttons; the window opens
    // on the amount
    SetTabChain({Text1, Text2, cmdOk, cmdCancel});
    Text1->setFocus();
    FixedDialog(this);
    // Sized to its rows before it is centred, since a change of size afterwards would move it off
    // centre.
    adjustSize();
    CentreOnScreen(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmMoneySwitch::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMoneySwitch::cmdOk_Click() { Text2->setText(MoneyToCapital(ReadTypedAmount(Text1->text()))); }
