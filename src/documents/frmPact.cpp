#include "frmPact.h"

#include "DocumentRegisters.h"

#include "common/RegisterStore.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"

#include <QComboBox>

frmPact::frmPact(QWidget* parent) : RegisterListWindow(PactRegister(), parent)
{
    setObjectName(QStringLiteral("frmPact"));
}

RegisterEditWindow* frmPact::makeEditWindow() { return new frmPact1(this); }

void frmPact::cmdQuery_Click()
{
    // an amount that is no number matches nothing on any backend: say so
    const Register::QueryField& f = m_d.queryFields.value(std::max(0, cmbField->currentIndex()));
    const QString typed = cmbContent->currentText();
    if (f.kind == Register::Kind::Money && !typed.isEmpty() && !IsNumeric(typed)) {
        Ui::errorMsg(QStringLiteral("M_Show"), f.caption + QStringLiteral("不是数字:") + typed, this);
        cmbContent->setFocus();
        return;
    }
    RegisterListWindow::cmdQuery_Click();
}

frmPact1::frmPact1(QWidget* parent)
    : DocumentEditWindow(PactRegister(), {QStringLiteral("HT-"), QStringLiteral("Pact")}, parent)
{
    setObjectName(QStringLiteral("frmPact1"));
}

frmPact1* frmPact1::OpenRecord(qint64 id, int level, QWidget* parent)
{
    auto* w = new frmPact1(parent);
    w->ID = id;
    w->bAddMode = false;
    w->Level = level;
    w->Form_Load();
    return w;
}

bool frmPact1::DataValid()
{
    // the required fields first, then the amount
    const std::optional<Register::InputProblem> problem = Register::CheckInput(m_d, values());
    if (problem && problem->required)
        return RegisterEditWindow::DataValid();
    const int money = Register::FieldIndex(m_d, QStringLiteral("Money"));
    if (!IsNumeric(text(money))) {
        Ui::msg(QStringLiteral("请输入数字"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        if (QWidget* w = control(money))
            w->setFocus();
        return false;
    }
    return RegisterEditWindow::DataValid();
}
