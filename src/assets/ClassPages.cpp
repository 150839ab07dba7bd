/*
 * Holds the two class pages of the editor and the list of items they share. prepare fills the
 * fields from the EditorMembers, DataValid refuses blank ones, and store writes the catalogue and
 * the log and hands back a function that changes the tree. That function is returned and not run
 * here, so the tree stays untouched until the caller invokes it. The Key of the members decides
 * between adding and changing, and each page reads it differently.
 */
#include "ClassPages.h"

#include "CatalogueStore.h"
#include "EditorLogText.h"
#include "NodeChanges.h"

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

namespace {

const QString kModule = QStringLiteral("资产管理");

// The view is a child of the frame and shows the page's one model, so loading that model refreshes
// the list without touching the view.
QTableView* listOf(QGroupBox* frame, GridModel* model, const QString& name)
{
    auto* view = Named(new QTableView(frame), name);
    SetupGridView(view, model);
    return view;
}

// the refusal of an empty field
bool required(QLineEdit* field, const QString& message)
{
    // Blanks are trimmed for this test only; store passes on the text as typed, with any blanks
    // around it.
    if (!TrimBlanks(field->text()).isEmpty())
        return true;
    Ui::msg(message, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), field->window());
    field->setFocus();
    return false;
}

} // namespace

// The list is declared outside the try and filled in place, so the rows read before a failure are
// still there for the catch block. That block loads them without totals before it shows the
// message.
void M_Show(GridModel* model, const QString& key, bool minor, QWidget* parent)
{
    Catalogue::ClassList list;
    try {
        Catalogue::ClassItems(key, minor, list);
        model->load(std::move(list.rows), list.totals);
    } catch (const std::exception& e) {
        model->load(std::move(list.rows));
        Ui::errorMsg(QStringLiteral("M_Show"), e, parent);
    }
}

// The model is made here with its columns, before the derived constructor attaches its view.
// Frame1 owns it, and the frame belongs to the page, so Qt deletes them together.
ClassPage::ClassPage(const QString& frameName, QWidget* parent) : EditorPage(parent)
{
    Frame1 = Named(new QGroupBox(this), frameName);
    PlaceFrame(this, Frame1);
    model = new GridModel(Frame1);
    model->setColumns(Catalogue::ClassListColumns(), GridModel::RunningNumber);
}

void ClassPage::setFrameCaption(const QString& caption) { Frame1->setTitle(caption); }

MajorClassPage::MajorClassPage(QWidget* parent) : ClassPage(QStringLiteral("Frame1_0"), parent)
{
    Label1 = Named(new QLabel(QStringLiteral("资产大类"), Frame1), QStringLiteral("Label1"));
    txtAssets = Named(new QLineEdit(Frame1), QStringLiteral("txtAssets"));
    M = listOf(Frame1, model, QStringLiteral("M"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtAssets, 0, 1);
    AddFrameList(g, M, 1, 2, 1200);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
}

void MajorClassPage::prepare(const EditorMembers& m, int)
{
    // On this page "A" means changing the major class, while store takes "X" as adding one. The
    // minor page uses "A" for adding, so the letters can't be carried over from one page to the
    // other.
    const bool change = m.Key == QLatin1String("A");
    // a change shows the node's text as the name
    txtAssets->setText(change ? m.sName : QString());
    // When adding, the list is only hidden; the model keeps its old rows until the next change
    // loads it again.
    M->setVisible(change);
    if (change)
        M_Show(model, m.ID1, false, this);
}

bool MajorClassPage::DataValid(const EditorMembers&) { return required(txtAssets, QStringLiteral("资产大类不能为空")); }

// The catalogue write comes first because adding yields the key the new tree node needs. If it
// throws, neither the log row nor the tree function comes about.
std::function<void()> MajorClassPage::store(const EditorMembers& m)
{
    const QString name = txtAssets->text();
    const bool add = m.Key == QLatin1String("X");
    std::function<void()> tree;
    if (add) {
        const QString id1 = Catalogue::AddMajorClass(name);
        tree = AddTreeNode(QStringLiteral("X"), id1, name, 8);
    } else {
        Catalogue::RenameMajorClass(m.ID1, name);
        tree = SetTreeNode(m.ID1, name);
    }
    WriteLog(kModule, EditorLogText(add, {LogPairOf(Label1, txtAssets)}));
    return tree;
}

QWidget* MajorClassPage::firstField() const { return txtAssets; }

MinorClassPage::MinorClassPage(QWidget* parent) : ClassPage(QStringLiteral("Frame1_1"), parent)
{
    Label2 = Named(new QLabel(QStringLiteral("资产小类"), Frame1), QStringLiteral("Label2"));
    Label3 = Named(new QLabel(QStringLiteral("编号前缀"), Frame1), QStringLiteral("Label3"));
    txtType = Named(new QLineEdit(Frame1), QStringLiteral("txtType"));
    txtAutoID = Named(new QLineEdit(Frame1), QStringLiteral("txtAutoID"));
    M1 = listOf(Frame1, model, QStringLiteral("M1"));
    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label2, 0, 0);
    g->addWidget(txtType, 0, 1);
    g->addWidget(Label3, 1, 0);
    g->addWidget(txtAutoID, 1, 1);
    AddFrameList(g, M1, 2, 2, 1440);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
}

void MinorClassPage::prepare(const EditorMembers& m, int)
{
    // Any key but "B" is treated as adding: the fields are emptied, the list is hidden and nothing
    // is read from the database.
    if (m.Key != QLatin1String("B")) {
        txtType->clear();
        txtAutoID->clear();
        M1->hide();
        return;
    }
    // a change shows the name and prefix of the class's row; a row that
    // cannot be read stops here, the page keeping what it showed
    const auto c = Catalogue::ReadMinorClass(m.ID2);
    if (!c)
        throw DbError(QStringLiteral("该资产小类已经不存在"));
    txtAutoID->setText(c->prefix);
    txtType->setText(c->name);
    M1->show();
    M_Show(model, m.ID2, true, this);
}

bool MinorClassPage::DataValid(const EditorMembers&)
{
    // The && stops at the first blank field, so the user gets one message at a time and the focus
    // stays on the field it names.
    return required(txtType, QStringLiteral("资产小类不能为空")) && required(txtAutoID, QStringLiteral("编号前缀不能为空"));
}

std::function<void()> MinorClassPage::store(const EditorMembers& m)
{
    const QString name = txtType->text();
    const QString prefix = txtAutoID->text();
    const bool add = m.Key == QLatin1String("A");
    std::function<void()> tree;
    if (add) {
        // m.ID1, the major class, is the parent both of the new row and of its node; a change
        // works on m.ID2 instead.
        const QString id2 = Catalogue::AddMinorClass(m.ID1, name, prefix);
        tree = AddTreeNode(m.ID1, id2, name, 9);
    } else {
        Catalogue::ChangeMinorClass(m.ID2, name, prefix);
        tree = SetTreeNode(m.ID2, name);
    }
    WriteLog(kModule, EditorLogText(add, {LogPairOf(Label2, txtType), LogPairOf(Label3, txtAutoID)}));
    return tree;
}

QWidget* MinorClassPage::firstField() const { return txtType; }
