/*
 * Edits the default texts listed by ManDefaults(), one line box for each. The constructor builds
 * the boxes in that list's order and fills them from the globals, and cmdOk_Click hands the typed
 * texts to SaveManDefaults in the same order, so position alone ties a text to its default.
 */
#include "frmManEnrol.h"

#include "AdminForms.h"
#include "ManDefaults.h"

#include "common/UiSeam.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"

#include <QLineEdit>
#include <QPushButton>

frmManEnrol::frmManEnrol(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmManEnrol"));
    setWindowTitle(QStringLiteral("员工其他信息字段定义"));
    cmdOk = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    TabForm form = MakeTabForm(this, QStringLiteral("员工其他信息字段定义信息"), {cmdOk, cmdCancel});
    for (const ManDefault& d : ManDefaults()) {
        QLineEdit* box = AddLineRow(form, d.label, d.control);
        box->setMinimumWidth(360);
        box->setText(*d.global);
        // The tooltip keeps the text as loaded; typing in the box does not change it.
        box->setToolTip(*d.global);
        boxes << box;
    }
    // the nine boxes in their order, then 保存 and 退出; the window opens on
    // the first box
    QList<QWidget*> chain(boxes.begin(), boxes.end());
    chain << cmdOk << cmdCancel;
    SetTabChain(chain);
    FocusFirstBox(this);
    FixedDialog(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmManEnrol::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmManEnrol::cmdOk_Click()
{
    QStringList texts;
    for (const QLineEdit* box : boxes)
        texts << box->text();
    // No value means the save went through; a failure is told and returns before accept(), so the
    // dialog stays open with the typed texts.
    if (const std::optional<ManSaveFailure> failed = SaveManDefaults(texts)) {
        if (failed->missingFile)
            Ui::msg(failed->reason, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        else
            Ui::errorMsg(QStringLiteral("cmdOk_Click"), failed->reason, this);
        return false;
    }
    Ui::msg(QStringLiteral("保存完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    accept();
    return true;
}
