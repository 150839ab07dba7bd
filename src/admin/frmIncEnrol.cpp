/*
 * Loads the company record into a form once, in the constructor, and writes the four contact
 * fields back when the clerk saves. The unit name is only displayed: its box is read-only and
 * cmdOk_Click does not pass it on. Errors from loading or saving are shown as messages and leave
 * the window usable.
 */
#include "frmIncEnrol.h"

#include "AdminForms.h"
#include "CompanyData.h"

#include "common/UiSeam.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"

#include <QLineEdit>
#include <QPushButton>

frmIncEnrol::frmIncEnrol(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmIncEnrol"));
    setWindowTitle(QStringLiteral("公司注册"));
    // The buttons are made before the form because MakeTabForm takes them as arguments.
    cmdOk = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    TabForm form = MakeTabForm(this, QStringLiteral("公司注册信息"), {cmdOk, cmdCancel});
    txtUnit = AddLineRow(form, QStringLiteral("单位名称"), QStringLiteral("txtUnit"), 50);
    txtUnit->setReadOnly(true);
    txtUnit->setStyleSheet(QStringLiteral("background-color: #e0e0e0"));
    txtAddress = AddLineRow(form, QStringLiteral("单位地址"), QStringLiteral("txtAddress"), 50);
    txtTel = AddLineRow(form, QStringLiteral("单位电话"), QStringLiteral("txtTel"), 50);
    txtPost = AddLineRow(form, QStringLiteral("邮编编码"), QStringLiteral("txtPost"), 50);
    txtEmail = AddLineRow(form, QStringLiteral("电子邮件"), QStringLiteral("txtEmail"), 50);
    txtAddress->setMinimumWidth(300);
    connect(cmdOk, &QPushButton::clicked, this, &frmIncEnrol::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The record is read whole before the first box is filled, so a failed read leaves all five
    // boxes empty. The error is shown and the window still opens.
    try {
        const CompanyRecord r = LoadCompanyRecord();
        ShowWhole(txtUnit, r.unit);
        ShowWhole(txtAddress, r.address);
        ShowWhole(txtTel, r.tel);
        ShowWhole(txtPost, r.post);
        ShowWhole(txtEmail, r.email);
        WidenFor(txtUnit, r.unit);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e, this);
    }
    // the name box is read-only but Tab still stops on it, so its text can
    // be selected and copied; the window opens there
    SetTabChain({txtUnit, txtAddress, txtTel, txtPost, txtEmail, cmdOk, cmdCancel});
    FocusFirstBox(this);
}

// Returns true once the contact data is saved and false when saving threw. Neither case closes the
// window, so the clerk can correct a value and save again or leave with the other button.
bool frmIncEnrol::cmdOk_Click()
{
    try {
        SaveCompanyContact(txtAddress->text(), txtTel->text(), txtPost->text(), txtEmail->text());
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    Ui::msg(QStringLiteral("保存完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    return true;
}
