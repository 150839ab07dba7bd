#include "RegisterListWindow.h"

#include "RegisterEditWindow.h"
#include "dialogs/mdlPrint.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

namespace {
constexpr int kListWidth = 2025;
}

RegisterListWindow::RegisterListWindow(const Register::Description& description, QWidget* parent)
    : QWidget(parent), m_d(description)
{
    // a register that no right guards takes no level from its opener
    m_level = m_d.readRights.isEmpty() && m_d.writeRights.isEmpty() ? 2 : PopedomLevel;
    setWindowTitle(m_d.caption);

    L = new QTreeWidget(this);
    L->setObjectName(QStringLiteral("L"));
    L->setRootIsDecorated(false);
    L->setFixedWidth(TwipsToPixels(kListWidth));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setFixedWidth(TwipsToPixels(kListWidth));

    m_model = new GridModel(this);
    M = new QTableView(this);
    M->setObjectName(QStringLiteral("M"));
    SetupGridView(M, m_model);

    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdRefresh = CommandButton(QStringLiteral("刷新列表"), QStringLiteral("cmdRefresh"), Picture1);
    cmdAdd = CommandButton(QStringLiteral("增加"), QStringLiteral("cmdAdd"), Picture1);
    cmdDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdDel"), Picture1);
    cmdSave = CommandButton(QStringLiteral("修改"), QStringLiteral("cmdSave"), Picture1);
    cmdExcel = CommandButton(QStringLiteral("生成报表"), QStringLiteral("cmdExcel"), Picture1);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), Picture1);
    auto* bar = new QHBoxLayout(Picture1);
    for (QPushButton* b : {cmdRefresh, cmdAdd, cmdDel, cmdSave, cmdExcel}) {
        b->setFixedSize(TwipsToPixels(1400), TwipsToPixels(360));
        bar->addWidget(b);
    }
    bar->addStretch();
    cmdCancel->setFixedSize(TwipsToPixels(1400), TwipsToPixels(360));
    bar->addWidget(cmdCancel);

    // the grid right of the list; the query bar under the grid
    auto* layout = new QGridLayout(this);
    layout->addWidget(L, 0, 0);
    layout->addWidget(cmbType, 1, 0);
    if (!m_d.queryFields.isEmpty()) {
        auto* P2 = new QWidget(this);
        P2->setObjectName(QStringLiteral("P2"));
        auto* Label5 = new QLabel(QStringLiteral("查询条件"), P2);
        Label5->setObjectName(QStringLiteral("Label5"));
        cmbField = new QComboBox(P2);
        cmbField->setObjectName(QStringLiteral("cmbField"));
        cmbContent = new QComboBox(P2);
        cmbContent->setObjectName(QStringLiteral("cmbContent"));
        cmbContent->setEditable(true);
        cmbContent->setInsertPolicy(QComboBox::NoInsert);
        cmdQuery = CommandButton(QStringLiteral("查询"), QStringLiteral("cmdQuery"), P2);
        auto* queryBar = new QHBoxLayout(P2);
        queryBar->setContentsMargins(0, 0, 0, 0);
        queryBar->addWidget(Label5);
        queryBar->addWidget(cmbField);
        queryBar->addWidget(cmbContent, 1);
        queryBar->addWidget(cmdQuery);
        layout->addWidget(M, 0, 1);
        layout->addWidget(P2, 1, 1);
        connect(cmbField, &QComboBox::activated, this, &RegisterListWindow::cmbField_Click);
        connect(cmdQuery, &QPushButton::clicked, this, &RegisterListWindow::cmdQuery_Click);
        connect(cmbContent->lineEdit(), &QLineEdit::returnPressed, this, &RegisterListWindow::cmdQuery_Click);
    } else {
        layout->addWidget(M, 0, 1, 2, 1);
    }
    layout->addWidget(Picture1, 2, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    resize(TwipsToPixels(12000), TwipsToPixels(7000));

    connect(cmbType, &QComboBox::activated, this, &RegisterListWindow::cmbType_Click);
    connect(L, &QTreeWidget::currentItemChanged, this, &RegisterListWindow::L_Click);
    connect(M, &QTableView::doubleClicked, this, &RegisterListWindow::cmdSave_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &RegisterListWindow::cmdRefresh_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &RegisterListWindow::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &RegisterListWindow::cmdDel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &RegisterListWindow::cmdSave_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &RegisterListWindow::cmdExcel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // the load: buttons by level, the header, the kinds; the first kind shows
    // its groups and every row
    if (m_level < 2)
        for (QPushButton* b : {cmdAdd, cmdDel, cmdSave, cmdExcel})
            b->hide();
    M_Load();
    for (const Register::Grouping& g : m_d.groupings)
        cmbType->addItem(g.caption, g.kind);
    if (cmbType->count() > 0) {
        cmbType->setCurrentIndex(0);
        cmbType_Click();
    } else {
        M_Show(0, std::nullopt);
    }
    FieldList();
}

RegisterEditWindow* RegisterListWindow::makeEditWindow() { return new RegisterEditWindow(m_d, this); }

void RegisterListWindow::M_Load()
{
    m_model->setColumns(Register::GridColumns(m_d));
    m_model->setHeaderHeightTwips(GridModel::kHeaderHeight);
}

void RegisterListWindow::L_Show(int kind, const QString& caption)
{
    const QSignalBlocker quiet(L);
    L->clear();
    L->setColumnCount(3);
    L->setHeaderLabels({QString(), caption, QString()});
    L->header()->resizeSection(0, TwipsToPixels(400));
    L->header()->resizeSection(1, TwipsToPixels(1500));
    L->setColumnHidden(2, true);
    auto* all = new QTreeWidgetItem(L, {QStringLiteral("0"), QStringLiteral("全部"), QString()});
    L->setCurrentItem(all);
    const Register::Grouping* g = m_d.grouping(kind);
    if (!g)
        return;
    try {
        int position = 0;
        for (const QString& value : Register::GroupValues(m_d, *g)) {
            auto* item = new QTreeWidgetItem(L, {QString::number(++position), value, value});
            item->setData(2, Qt::UserRole, value);
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("L_Show"), e, this);
    }
}

void RegisterListWindow::M_Show(int kind, const std::optional<QString>& value, const SqlCondition& cond)
{
    cmdDel->setEnabled(true);
    cmdSave->setEnabled(true);
    try {
        SqlCondition condition = cond;
        if (const Register::Grouping* g = m_d.grouping(kind))
            condition &= Register::GroupCondition(*g, value);
        Register::LoadGrid(m_d, condition, *m_model);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("M_Show"), e, this);
    }
    if (m_model->recordCount() == 0) {
        cmdDel->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

int RegisterListWindow::currentKind() const { return cmbType->currentData().toInt(); }

std::optional<QString> RegisterListWindow::currentGroup() const
{
    const QTreeWidgetItem* item = L->currentItem();
    const QVariant value = item ? item->data(2, Qt::UserRole) : QVariant();
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void RegisterListWindow::cmbType_Click()
{
    L_Show(currentKind(), cmbType->currentText());
    M_Show(currentKind(), currentGroup());
}

void RegisterListWindow::L_Click()
{
    M_Show(currentKind(), currentGroup());
}

void RegisterListWindow::cmdRefresh_Click() { L_Show(currentKind(), cmbType->currentText()); }

void RegisterListWindow::FieldList()
{
    if (!cmbField)
        return;
    cmbField->clear();
    for (const Register::QueryField& f : m_d.queryFields)
        cmbField->addItem(f.caption);
    cmbField->setCurrentIndex(0);
    cmbField_Click();
}

void RegisterListWindow::cmbField_Click()
{
    const Register::QueryField& f = m_d.queryFields.value(std::max(0, cmbField->currentIndex()));
    cmbContent->clear();
    cmbContent->setEditText(QString());
    switch (f.offer) {
    case Register::QueryField::Offer::Stored:
        LoadComboBox(Register::StoredValuesSql(m_d, f.column), {}, cmbContent, f.column);
        break;
    case Register::QueryField::Offer::Departments:
        LoadComboBox(Register::kDepartmentNamesSql, {}, cmbContent, QStringLiteral("Name"));
        break;
    case Register::QueryField::Offer::Now:
        cmbContent->addItem(DateTimeText(Now()));
        cmbContent->setCurrentIndex(0);
        break;
    case Register::QueryField::Offer::None: break;
    }
    // fixed offers, none chosen
    if (!f.offered.isEmpty()) {
        cmbContent->addItems(f.offered);
        cmbContent->setCurrentIndex(-1);
        cmbContent->setEditText(QString());
    }
}

void RegisterListWindow::cmdQuery_Click()
{
    const Register::QueryField& f = m_d.queryFields.value(std::max(0, cmbField->currentIndex()));
    const QString typed = cmbContent->currentText();
    const std::optional<SqlCondition> c = Register::QueryCondition(f, typed);
    if (!c) {
        if (f.kind == Register::Kind::Date || f.kind == Register::Kind::DateTime)
            Ui::msg(QStringLiteral("非法时间格式"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        else
            Ui::errorMsg(QStringLiteral("cmdQuery_Click"), f.caption + QLatin1Char(':') + typed, this);
        cmbContent->setFocus();
        return;
    }
    M_Show(currentKind(), currentGroup(), *c);
}

bool RegisterListWindow::runEditWindow(bool adding, qint64 id)
{
    std::unique_ptr<RegisterEditWindow> w(makeEditWindow());
    w->ID = id;
    w->bAddMode = adding;
    w->Level = m_level;
    w->Form_Load();
    w->exec();
    if (w->blnChange)
        M_Show(currentKind(), currentGroup());
    return w->blnChange;
}

void RegisterListWindow::cmdAdd_Click() { runEditWindow(true, 0); }

void RegisterListWindow::cmdSave_Click()
{
    const QString id = m_model->recordId(M->currentIndex().row());
    if (id.isEmpty())
        return;
    runEditWindow(false, id.toLongLong());
}

QString RegisterListWindow::LogText(int row) const
{
    QStringList cells;
    for (int i = 0; i < m_model->dataColumnCount(); ++i)
        cells << m_model->text(row, m_model->firstDataColumn() + i);
    return Register::DeleteLogText(m_d, cells, m_model->recordId(row));
}

void RegisterListWindow::cmdDel_Click()
{
    const int row = M->currentIndex().row();
    const QString id = m_model->recordId(row);
    if (id.isEmpty())
        return;
    if (m_level < 2) {
        NoRight(this);
        return;
    }
    // asked before the transaction begins
    if (Ui::msg(QStringLiteral("是否删除这个") + m_d.thing, Ui::Icon::Question, Ui::Buttons::OkCancel,
                QStringLiteral("提示"), this) != Ui::Answer::Ok)
        return;
    try {
        if (Register::DeleteRecord(m_d, id.toLongLong(), LogText(row)) == Register::WriteResult::Missing) {
            Ui::errorMsg(QStringLiteral("cmdDel_Click"), Register::kRecordGone, this);
            return;
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdDel_Click"), e, this);
        return;
    }
    M_Show(currentKind(), currentGroup());
}

void RegisterListWindow::cmdExcel_Click() { ShowGridReport(*m_model, m_d.caption); }
