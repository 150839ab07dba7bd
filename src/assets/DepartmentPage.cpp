/*
 * Builds the one-field form for a department's name and turns a save into a database write
 * followed by a change of the tree. prepare fills the form, DataValid refuses a blank name, and
 * store writes the record with its log row, then returns the tree step for the caller to run after
 * the commit. ID1 means two things: the parent's number when Key is "Y", otherwise the
 * department's own number.
 */
#include "DepartmentPage.h"

#include "DepartmentData.h"
#include "EditorLogText.h"

#include "common/GridModel.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

DepartmentPage::DepartmentPage(QWidget* parent) : EditorPage(parent)
{
    setObjectName(QStringLiteral("DepartmentPage"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1_4"));
    Label4 = new QLabel(QStringLiteral("部    门"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    txtBranch = new QLineEdit(Frame1);
    txtBranch->setObjectName(QStringLiteral("txtBranch"));
    auto* star = RequiredStar(Frame1);
    M2Model = new GridModel(this);
    M2Model->setColumns(DepartmentEmployeeColumns(), GridModel::RunningNumber | GridModel::BlankRowWhenEmpty);
    M2 = new QTableView(Frame1);
    M2->setObjectName(QStringLiteral("M2"));
    SetupGridView(M2, M2Model);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(txtBranch, 0, 1);
    grid->addWidget(star, 0, 2);
    grid->setColumnStretch(3, 1);
    AddFrameList(grid, M2, 1, 4, 1200);
    grid->setRowStretch(1, 1);
    PlaceFrame(this, Frame1);
}

void DepartmentPage::setFrameCaption(const QString& caption) { Frame1->setTitle(caption); }

QWidget* DepartmentPage::firstField() const { return txtBranch; }

void DepartmentPage::prepare(const EditorMembers& m, int)
{
    if (m.Key == QLatin1String("Y")) {
        setFrameCaption(QStringLiteral("增加状态"));
        txtBranch->clear();
        // A department being added has no employees yet, so the list is hidden and left unfilled.
        M2->hide();
    } else {
        setFrameCaption(QStringLiteral("修改状态"));
        txtBranch->setText(m.sName);
        M2->show();
        M2_Show(m.ID1);
    }
    txtBranch->setFocus();
}

void DepartmentPage::M2_Show(const QString& department)
{
    try {
        LoadDepartmentEmployees(*M2Model, KeyNumber(department));
    } catch (const std::exception& e) {
        // The failure ends here, so prepare still goes on to set the focus and the name can be
        // changed without the list.
        Ui::errorMsg(QStringLiteral("M2_Show"), e, this);
    }
}

bool DepartmentPage::DataValid(const EditorMembers&)
{
    // The trimmed text is only tested; store hands on the text as it was typed.
    if (TrimBlanks(txtBranch->text()).isEmpty()) {
        Ui::msg(QStringLiteral("部门不能为空"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtBranch->setFocus();
        return false;
    }
    return true;
}

std::function<void()> DepartmentPage::store(const EditorMembers& m)
{
    const QString name = txtBranch->text();
    if (m.Key == QLatin1String("Y")) {
        // ID1 is the parent's number, "" (or the root's own "Y") at the top
        const QString father = m.ID1 == QLatin1String("Y") ? QString() : m.ID1.trimmed();
        // The record is added first because the number it returns makes the key of the new tree
        // node.
        const qint64 id = AddDepartment(name, father);
        WriteLog(kPeopleLogModule, EditorLogText(true, {{Label4->text(), name}}));
        return AddTreeNode(DepartmentParentNodeKey(father), DepartmentNodeKey(id), name, kDepartmentImage);
    }
    const qint64 id = KeyNumber(m.ID1);
    RenameDepartment(id, name);
    WriteLog(kPeopleLogModule, EditorLogText(false, {{Label4->text(), name}}));
    // A rename does not touch the parent, so the node only needs its new text.
    return SetTreeNode(DepartmentNodeKey(id), name);
}

EditorPage* MakeDepartmentPage(QWidget* parent) { return new DepartmentPage(parent); }
