#include "frmEmployee.h"

#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTableView>

using namespace Departure;

namespace {

QLineEdit* lineBox(const QString& name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(50);
    return b;
}

} // namespace

frmEmployee::frmEmployee(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEmployee"));
    setWindowTitle(kModuleName);
    m_level = PopedomLevel;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget(SSTab1);
    page->setObjectName(QStringLiteral("SSTab1_0"));
    SSTab1->addTab(page, QStringLiteral("员工状态信息"));

    model = new GridModel(this);
    model->setColumns(GridColumns(), GridModel::RunningNumber);
    M = new QTableView(page);
    M->setObjectName(QStringLiteral("M"));
    SetupGridView(M, model);

    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QWidget* f = Frame1;
    Label1 = NamedLabel(QStringLiteral("工    号"), QStringLiteral("Label1"), f);
    Label2 = NamedLabel(QStringLiteral("姓    名"), QStringLiteral("Label2"), f);
    Label3 = NamedLabel(QStringLiteral("状    态"), QStringLiteral("Label3"), f);
    Label4 = NamedLabel(QStringLiteral("离职日期"), QStringLiteral("Label4"), f);
    Label5 = NamedLabel(QStringLiteral("离职类型"), QStringLiteral("Label5"), f);
    Label6 = NamedLabel(QStringLiteral("离职原因"), QStringLiteral("Label6"), f);
    txtGid = lineBox(QStringLiteral("txtGid"), f);
    txtName = lineBox(QStringLiteral("txtName"), f);
    LockBox(txtGid);
    LockBox(txtName);
    cmbStatus = new QComboBox(f);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    cmbStatus->addItems({kStatusDeparted, kStatusEmployed});
    DTP1 = new QDateEdit(f);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP1->setCalendarPopup(true);
    DTP1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cmbDimissionType = new QComboBox(f);
    cmbDimissionType->setObjectName(QStringLiteral("cmbDimissionType"));
    SetComboEditable(cmbDimissionType);
    txtDimissionWhys = lineBox(QStringLiteral("txtDimissionWhys"), f);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdOk = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdOk"), Picture1);
    cmdDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdDel"), Picture1);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), Picture1);
    for (QPushButton* b : {cmdOk, cmdDel, cmdCancel})
        b->resize(b->sizeHint());
    // the grid lies over the frame, above its rows of fields
    M->raise();
    // the tab control and the bar below it follow the window's size
    // (resizeEvent), what its page holds follows the page's place
    WhenPlaced(page, [this] { placeOnPage(); });
    resize(9600 / 15, 7200 / 15);

    connect(cmbStatus, &QComboBox::currentIndexChanged, this, &frmEmployee::cmbStatus_Click);
    // a click in the grid (on the current row too) and a move of the current
    // row fill the fields from it
    OnItemChosen(M, [this](const QModelIndex& current) { fillFields(current.row()); }, ChosenBy::CurrentRow);
    connect(cmdOk, &QPushButton::clicked, this, &frmEmployee::cmdOk_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmEmployee::cmdDel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmployee::cmdCancel_Click);

    // load
    if (m_level == 1) {
        cmdDel->hide();
        cmdOk->hide();
    }
    LoadComboBox(QStringLiteral("Select DimissionType From Employee Group By DimissionType"), {}, cmbDimissionType,
                 QStringLiteral("DimissionType"));
    DTP1->setDate(Today());
    cmbStatus_Click();
    M_DateRefresh();
}

void frmEmployee::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // the tab control the inside less 240 × 720 twips, from 120/120; the bar
    // of buttons below it
    const QSize tab = LessTwips(size(), 240, 720);
    if (tab.isEmpty())
        return;
    SSTab1->setGeometry(QRect(QPoint(TwipsToPixels(120), TwipsToPixels(120)), tab));
    const int barTop = SSTab1->geometry().bottom() + 1;
    Picture1->setGeometry(0, barTop, width(), std::max(0, height() - barTop));
    // 保存 and 删除 at the bar's left, 退出 2020 twips left of the window's
    // (outer) right edge
    const int buttonTop = std::max(0, (Picture1->height() - cmdOk->height()) / 2);
    cmdOk->move(TwipsToPixels(120), buttonTop);
    cmdDel->move(cmdOk->geometry().right() + 1 + TwipsToPixels(90), buttonTop);
    cmdCancel->move(LeftOfOuterRight(this, 2020), buttonTop);
}

void frmEmployee::placeOnPage()
{
    QWidget* page = SSTab1->widget(0);
    // places in the window's inside, set in the page's coordinates
    const QPoint pageAt = page->mapTo(this, QPoint());
    const auto set = [&](QWidget* w, const QRect& inside) {
        w->setGeometry(inside.translated(-w->parentWidget()->mapTo(this, QPoint())));
    };
    // Frame1 the inside less 720 × 1680, across the middle of the tab control
    // from the top of its page
    const QSize frame = LessTwips(size(), 720, 1680);
    if (frame.isEmpty())
        return;
    const QRect frameAt(SSTab1->x() + (SSTab1->width() - frame.width()) / 2, pageAt.y(), frame.width(), frame.height());
    set(Frame1, frameAt);
    // the rows of fields 3400, 3040 and 2680 twips above the window's
    // (outer) bottom edge, in two columns across the frame
    const int rowTop[3] = {AboveOuterBottom(this, 3400), AboveOuterBottom(this, 3040), AboveOuterBottom(this, 2680)};
    // the grid W − 1380 wide across the frame; H − 4005 high as far as the
    // first row of fields leaves it room: below the tab control's captions
    // that row stands less than H − 4005 down, so the grid's height gives way
    const QSize grid = LessTwips(OuterSize(this), 1380, 4005);
    const int gridTop = frameAt.top() + TwipsToPixels(120);
    const int gridHeight = std::min(grid.height(), rowTop[0] - TwipsToPixels(90) - gridTop);
    const QRect gridAt(frameAt.left() + (frameAt.width() - grid.width()) / 2, gridTop, grid.width(), gridHeight);
    if (gridAt.isValid())
        set(M, gridAt);
    const int labelWidth = TwipsToPixels(960), gap = TwipsToPixels(60);
    const int left = gridAt.left(), middle = frameAt.left() + frameAt.width() / 2, right = gridAt.right() + 1;
    QWidget* cells[3][4] = {{Label1, txtGid, Label4, DTP1},
                            {Label2, txtName, Label5, cmbDimissionType},
                            {Label3, cmbStatus, Label6, txtDimissionWhys}};
    for (int r = 0; r < 3; ++r) {
        const int height = cells[r][1]->sizeHint().height();
        const int columns[2][2] = {{left, middle - gap}, {middle + gap, right}};
        for (int c = 0; c < 2; ++c) {
            const int x = columns[c][0], end = columns[c][1];
            set(cells[r][2 * c], QRect(x, rowTop[r], labelWidth, height));
            set(cells[r][2 * c + 1], QRect(x + labelWidth + gap, rowTop[r], std::max(0, end - x - labelWidth - gap), height));
        }
    }
}

void frmEmployee::M_DateRefresh(qint64 keepId)
{
    try {
        model->load(GridRows());
    } catch (const std::exception& e) {
        model->clearRows();
        Ui::errorMsg(QStringLiteral("M_DateRefresh"), e, this);
    }
    const int count = model->recordCount();
    cmdOk->setEnabled(count > 0);
    cmdDel->setEnabled(count > 0);
    if (count == 0) {
        txtName->clear();
        txtGid->clear();
        return;
    }
    int row = 0;
    for (int r = 0; r < count && keepId; ++r)
        if (model->text(r, ColId).toLongLong() == keepId) {
            row = r;
            break;
        }
    M->setCurrentIndex(model->index(row, ColGid));
    // the fields show the row even when the current index did not move
    fillFields(row);
}

void frmEmployee::fillFields(int row)
{
    if (!model->isRecordRow(row))
        return;
    const int index = cmbStatus->findText(model->text(row, ColStatus));
    if (index == cmbStatus->currentIndex())
        cmbStatus_Click();
    else
        cmbStatus->setCurrentIndex(index);
    ShowWhole(txtName, model->text(row, ColName));
    ShowWhole(txtGid, model->text(row, ColGid));
    if (cmbStatus->currentIndex() == 0) {
        const QDate d = ParseDate(model->text(row, ColDate));
        DTP1->setDate(d.isValid() ? d : Today());
        ShowComboText(cmbDimissionType, model->text(row, ColType));
        ShowWhole(txtDimissionWhys, model->text(row, ColWhys));
    }
}

void frmEmployee::cmbStatus_Click()
{
    const bool departed = cmbStatus->currentIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, DTP1, Label5, cmbDimissionType, Label6, txtDimissionWhys})
        w->setVisible(departed);
    if (!departed) {
        DTP1->setDate(Today());
        ShowComboText(cmbDimissionType, QString());
        txtDimissionWhys->clear();
    }
}

Shown frmEmployee::shown() const
{
    Shown s;
    s.id = model->text(M->currentIndex().row(), ColId).toLongLong();
    s.gid = txtGid->text();
    s.name = txtName->text();
    s.departed = cmbStatus->currentIndex() == 0;
    s.date = DTP1->date();
    s.type = cmbDimissionType->currentText();
    s.whys = txtDimissionWhys->text();
    return s;
}

bool frmEmployee::cmdOk_Click()
{
    if (m_level < 2 || !model->isRecordRow(M->currentIndex().row()))
        return false;
    const Shown s = shown();
    try {
        if (Save(s) == Outcome::OnLoan) {
            Ui::msg(QStringLiteral("该员工还有资产没有归还,不能设置离职"), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                    QStringLiteral("提示"), this);
            return false;
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    Ui::msg(QStringLiteral("保存完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    M_DateRefresh(s.id);
    // after a save the status and the two boxes go with the grid's rows too
    const bool rows = model->recordCount() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbStatus, txtName, txtGid})
        w->setEnabled(rows);
    return true;
}

void frmEmployee::cmdDel_Click()
{
    if (m_level < 2 || !model->isRecordRow(M->currentIndex().row()))
        return;
    const Shown s = shown();
    const QString refusal = QStringLiteral("不能删除这个员工,该员工有资产借用记录,数据涉及到查询");
    try {
        if (HasLoanRows(s.id)) {
            Ui::msg(refusal, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
            return;
        }
        if (Ui::msg(QStringLiteral("是否删除这个员工"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"),
                    this) != Ui::Answer::Ok)
            return;
        // a loan booked while the question waited still refuses
        if (Delete(s) == Outcome::OnLoan) {
            Ui::msg(refusal, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
            return;
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdDel_Click"), e, this);
        return;
    }
    M_DateRefresh();
}

void frmEmployee::cmdCancel_Click() { CloseChildWindow(this); }

void frmEmployee::closeEvent(QCloseEvent* e)
{
    // departed employees move under "离职员工" and deleted ones leave the tree
    RefreshMainTree();
    e->accept();
}
