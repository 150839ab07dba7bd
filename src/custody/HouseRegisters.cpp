#include "HouseRegisters.h"

#include "HouseFees.h"

#include "common/GridModel.h"
#include "common/RegisterBuilders.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "dialogs/EditFieldControls.h"
#include "dialogs/RegisterErrors.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Register::Build;
using Register::Values;

namespace {

// the fees of the dormitory, with it
bool deleteFeesOfHouse(const Register::DeletedRow& row)
{
    Db::exec(QStringLiteral("DELETE FROM HouseFee WHERE HID = ?"), {row.id}, row.db);
    return true;
}

} // namespace

const Register::Description& HouseRegister()
{
    static const Register::Description d = [] {
        Register::Description r = Custody::ShortRegister("House", "宿舍管理", "宿舍信息", 13);
        r.columns = {
            column("Name", "宿舍号", 1000),
            column("Type", "类型", 1500),
            column("Tel", "电话", 1500),
            column("Admin", "舍长", 1500),
            column("People", "入住员工", 3000),
            column("Thing", "宿舍物品", 3000),
            column("Memo", "备注", 4000),
        };
        r.queryFields = literal(columnQueries(r.columns, {offers("Type", Values::Sorted)}));
        r.fields = {
            required(line("Name", "宿 舍 号", "txtName"), "宿舍号不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            line("Tel", "电    话", "txtTel"),
            named(line("Admin", "舍    长", "txtAdmin"), "cmdQuery1"),
            wide(named(line("People", "入住员工", "txtPeople", 0), "cmdQuery")),
            wide(line("Thing", "宿舍物品", "txtThing")),
            memo(),
        };
        r.deleteHooks.after = deleteFeesOfHouse;
        // taller than the frame's window, for the fee grid
        designedEdit(r, 6255);
        // the dormitory's fields, then the fee page's own order (收费单位 and
        // the grid last), 保存 and 退出
        r.tabOrder = names({"txtName", "cmbType", "txtTel", "txtAdmin", "txtPeople", "txtThing", "txtMemo", "txtFeeName",
                            "cmbFeeType", "DTP1", "txtFeeMoney", "txtFeeMemo", "cmdFeeAdd", "cmdFeeDel", "cmdFeeSave",
                            "cmbFeeUnit", "M", "cmdSave", "cmdCancel"});
        return r;
    }();
    return d;
}

frmHouse1::frmHouse1(QWidget* parent) : RegisterEditWindow(HouseRegister(), parent)
{
    setObjectName(QStringLiteral("frmHouse1"));
    auto* page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("费用列表"));

    m_fees = new GridModel(this);
    M = new QTableView(page);
    M->setObjectName(QStringLiteral("M"));
    SetupGridView(M, m_fees);
    // the fees' grid is 10335 × 3495 twips: the window is that much taller
    // than the other registers' edit windows
    M->setFixedSize(TwipsToPixels(10335), TwipsToPixels(3495));
    m_fee = new EditFieldForm(HouseFees::FeeRegister(), page);
    cmdFeeAdd = CommandButton(QStringLiteral("增加"), QStringLiteral("cmdFeeAdd"), page);
    cmdFeeDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdFeeDel"), page);
    cmdFeeSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdFeeSave"), page);

    // the grid across the page; under it the fee's three rows of two
    // fields, each row with its button at the right. Hidden (read-only, or a
    // dormitory not stored yet) the buttons keep their room, so the window
    // has one width however it opens.
    auto* fields = new QGridLayout;
    // on the dormitory's window of a designed size, each box at its width
    m_fee->layOut(fields, EditFieldForm::BoxWidths::Designed);
    int row = 0;
    for (QPushButton* b : {cmdFeeAdd, cmdFeeDel, cmdFeeSave}) {
        KeepRoomWhenHidden(b);
        fields->addWidget(b, row++, 6);
    }
    // 60 twips in from the page's edges, so the grid and the rows keep to
    // the tab control's 10575 × 5535
    auto* layout = new QVBoxLayout(page);
    const int edge = TwipsToPixels(60);
    layout->setContentsMargins(edge, edge, edge, edge);
    layout->setSpacing(edge);
    layout->addWidget(M, 0, Qt::AlignLeft);
    layout->addLayout(fields);
    layout->addStretch(1);

    M_Load();
    m_fee->follow(M, m_fees);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmHouse1::SSTab1_Click);
    connect(cmdFeeAdd, &QPushButton::clicked, this, &frmHouse1::cmdFeeAdd_Click);
    connect(cmdFeeDel, &QPushButton::clicked, this, &frmHouse1::cmdFeeDel_Click);
    connect(cmdFeeSave, &QPushButton::clicked, this, &frmHouse1::cmdFeeSave_Click);
}

bool frmHouse1::Form_Load()
{
    const bool loaded = RegisterEditWindow::Form_Load();
    if (Level < 2)
        for (QPushButton* b : {cmdFeeAdd, cmdFeeDel, cmdFeeSave})
            b->hide();
    // the kinds and units of every dormitory's fees
    m_fee->load(false);
    // no fee is ever entered for a dormitory that is not stored, or whose
    // row could not be read
    HID = !bAddMode && loaded ? ID : 0;
    if (HID <= 0) {
        for (QPushButton* b : {cmdFeeAdd, cmdFeeDel, cmdFeeSave})
            b->hide();
        SSTab1->setTabEnabled(1, false);
    }
    return loaded;
}

void frmHouse1::M_Load()
{
    m_fees->setColumns(Register::GridColumns(HouseFees::FeeRegister()));
    m_fees->setHeaderHeightTwips(GridModel::kHeaderHeight);
}

void frmHouse1::SSTab1_Click(int page)
{
    // the dormitory's 保存 rests while its fees are shown
    cmdSave->setEnabled(page != 1);
    if (page == 1)
        M_Show();
}

void frmHouse1::setFeeFields(bool enabled)
{
    for (int i = 0; i < HouseFees::FeeRegister().fields.size(); ++i)
        m_fee->control(i)->setEnabled(enabled);
}

void frmHouse1::clearFeeFields()
{
    // every box empty, the date today
    const Register::Description& d = HouseFees::FeeRegister();
    for (int i = 0; i < d.fields.size(); ++i)
        m_fee->setText(i, d.fields[i].kind == Register::Kind::Date ? DateText(Today()) : QString());
}

void frmHouse1::M_Show(std::optional<qint64> fee, int row)
{
    try {
        HouseFees::Load(HID, *m_fees);
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("M_Show"), e, this);
    }
    if (m_fees->recordCount() == 0) {
        cmdFeeDel->setEnabled(false);
        cmdFeeSave->setEnabled(false);
        clearFeeFields();
        setFeeFields(false);
        return;
    }
    for (QPushButton* b : {cmdFeeAdd, cmdFeeDel, cmdFeeSave})
        b->setEnabled(true);
    setFeeFields(true);
    // the fee asked for, else the row at `row`; the fields follow it
    SetCurrentRecord(M, *m_fees, fee, row);
    m_fee->showCurrent();
}

void frmHouse1::cmdFeeAdd_Click()
{
    bFeeAddMode = !bFeeAddMode;
    cmdFeeAdd->setText(bFeeAddMode ? QStringLiteral("取消增加") : QStringLiteral("增加"));
    cmdFeeDel->setEnabled(!bFeeAddMode);
    cmdFeeSave->setEnabled(bFeeAddMode);
    // the current fee cannot change while a new one is entered
    M->setEnabled(!bFeeAddMode);
    if (!bFeeAddMode) {
        // the fee current before 增加 is current again
        const QString before = m_fees->recordId(M->currentIndex().row());
        M_Show(before.isEmpty() ? std::nullopt : std::optional<qint64>(before.toLongLong()));
        return;
    }
    setFeeFields(true);
    clearFeeFields();
    m_fee->control(m_fee->field(QStringLiteral("Name")))->setFocus();
}

HouseFees::Fee frmHouse1::typedFee() const
{
    const auto typed = [this](const char* name) { return m_fee->text(m_fee->field(QLatin1String(name))); };
    return {typed("Name"), typed("Type"), typed("FeeDate"), typed("Money"), typed("Unit"), typed("Memo")};
}

bool frmHouse1::DataValid1()
{
    const std::optional<HouseFees::Problem> problem = HouseFees::Check(typedFee());
    if (!problem)
        return true;
    Ui::msg(problem->message, problem->critical ? Ui::Icon::Critical : Ui::Icon::Exclamation, Ui::Buttons::Ok,
            QStringLiteral("提示"), this);
    m_fee->control(m_fee->field(problem->field))->setFocus();
    return false;
}

bool frmHouse1::cmdFeeSave_Click()
{
    if (Level < 2) {
        NoRight(this);
        return false;
    }
    if (!DataValid1())
        return false;
    const QString id = m_fees->recordId(M->currentIndex().row());
    if (!bFeeAddMode && id.isEmpty())
        return false;
    qint64 saved = 0;
    try {
        if (HouseFees::Save(HID, bFeeAddMode, id.toLongLong(), typedFee(), &saved) == Register::WriteResult::Missing) {
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdFeeSave_Click"), Register::kRecordGone, this);
            return false;
        }
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("cmdFeeSave_Click"), e, this);
        return false;
    }
    bFeeAddMode = false;
    Ui::msg(QStringLiteral("保存完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    M->setEnabled(true);
    cmdFeeAdd->setText(QStringLiteral("增加"));
    // the fee just saved is the current one
    M_Show(saved);
    return true;
}

void frmHouse1::cmdFeeDel_Click()
{
    const QString id = m_fees->recordId(M->currentIndex().row());
    if (id.isEmpty())
        return;
    if (Level < 2) {
        NoRight(this);
        return;
    }
    // asked before the transaction begins
    if (Ui::msg(QStringLiteral("是否删除这个费用信息"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"),
                this) != Ui::Answer::Ok)
        return;
    const int row = M->currentIndex().row();
    try {
        if (HouseFees::Delete(HID, id.toLongLong()) == Register::WriteResult::Missing)
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdFeeDel_Click"), Register::kRecordGone, this);
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("cmdFeeDel_Click"), e, this);
        return;
    }
    // the fee that took the deleted one's place is current
    M_Show(std::nullopt, row);
}
