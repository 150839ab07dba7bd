#include "RegisterListWindow.h"

#include "EditFieldControls.h"
#include "RegisterEditWindow.h"
#include "RegisterErrors.h"
#include "dialogs/mdlPrint.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
constexpr int kListWidth = 2025;
// the command buttons under the grid, in twips
constexpr QSize kButton(1400, 360);
constexpr int kButtonGap = 40;
constexpr int kStripHeight = 495;
// the grouped form's query bar, and how far its list reaches below the grid
// (the key list's, which has no kinds under it)
constexpr int kQueryBarHeight = 580;
constexpr int kListBelowGrid = 280;
constexpr int kKeysBelowGrid = 600;
constexpr int kKindsHeight = 300;
// the window as designed (its inner area), the grid's left beside the list,
// and what the grid leaves of the outer size: across beside the list or in
// the short form, down over a query bar or without one
constexpr int kDesignWidth = 9885;
constexpr int kDesignHeight = 6600;
constexpr int kGridLeft = 2040;
constexpr int kListedLess = 2155;
constexpr int kShortLess = 100;
constexpr int kQueryLess = 1660;
constexpr int kBareLess = 1060;

// the grouping list: its columns as narrow as their widths, however wide the
// font's widest glyph; a row made current (a click, a key) is brought into
// view up and down only, so the positions stay whole, and sideways the list
// stays where the clerk scrolled it
class GroupingList : public QTreeWidget {
public:
    explicit GroupingList(QWidget* parent) : QTreeWidget(parent) { header()->setMinimumSectionSize(0); }
    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        const int sideways = horizontalScrollBar()->value();
        QTreeWidget::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
    }
};

// the list L: "全部" (chosen) and the values, each with its position
void fillList(const Register::Description& m_d, QTreeWidget* L, const QString& caption,
              const std::function<QStringList()>& values)
{
    const QSignalBlocker quiet(L);
    L->clear();
    L->setColumnCount(3);
    L->setHeaderLabels({QString(), caption, QString()});
    L->header()->resizeSection(0, TwipsToPixels(400));
    L->header()->resizeSection(1, TwipsToPixels(1500));
    L->setColumnHidden(2, true);
    L->setCurrentItem(new QTreeWidgetItem(L, {QStringLiteral("0"), QStringLiteral("全部"), QString()}));
    if (!values)
        return;
    try {
        int position = 0;
        for (const QString& value : values()) {
            auto* item = new QTreeWidgetItem(L, {QString::number(++position), value, value});
            item->setData(2, Qt::UserRole, value);
        }
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("L_Show"), e, L->window());
    }
}
} // namespace

RegisterListWindow::RegisterListWindow(const Register::Description& description, const QString& name,
                                       const QString& editName, QWidget* parent)
    : RegisterListWindow(description, parent)
{
    setObjectName(name);
    m_editName = editName;
}

RegisterListWindow::RegisterListWindow(const Register::Description& description, QWidget* parent)
    : QWidget(parent), m_d(description)
{
    // a register that no right guards takes no level from its opener
    m_level = m_d.readRights.isEmpty() && m_d.writeRights.isEmpty() ? 2 : PopedomLevel;
    setWindowTitle(m_d.caption);
    // the grid shows as many rows and columns as the main window has room for
    if (m_d.listMaximised)
        MaximiseWhenShown(this);
    else
        FillRoomWhenShown(this);

    L = new GroupingList(this);
    L->setObjectName(QStringLiteral("L"));
    L->setRootIsDecorated(false);
    L->setFixedWidth(TwipsToPixels(kListWidth));
    // the columns keep their widths; the list's room beyond them stays blank
    L->header()->setStretchLastSection(false);
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setFixedWidth(TwipsToPixels(kListWidth));

    m_model = new GridModel(this);
    M = new QTableView(this);
    M->setObjectName(QStringLiteral("M"));
    // a column is as narrow as its width and what it shows allow, however
    // wide the font's widest glyph (the running number's 500 twips)
    M->horizontalHeader()->setMinimumSectionSize(0);
    SetupGridView(M, m_model);
    // rows are read as the grid shows them; a page that fails is told once
    // the drawing is done
    connect(
        m_model, &GridModel::pageFailed, this,
        [this](const QString& e) { RegisterUi::errorMsg(m_d, QStringLiteral("M_Show"), e, this); }, Qt::QueuedConnection);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdRefresh = CommandButton(QStringLiteral("刷新列表"), QStringLiteral("cmdRefresh"), Picture1, kButton);
    cmdAdd = CommandButton(QStringLiteral("增加"), QStringLiteral("cmdAdd"), Picture1, kButton);
    cmdDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdDel"), Picture1, kButton);
    cmdSave = CommandButton(QStringLiteral("修改"), QStringLiteral("cmdSave"), Picture1, kButton);
    cmdExcel = CommandButton(QStringLiteral("生成报表"), QStringLiteral("cmdExcel"), Picture1, kButton);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), Picture1, kButton);
    m_strip = {cmdRefresh, cmdAdd, cmdDel, cmdSave, cmdExcel};

    // the query bar under the grid: its field, the value and 查询
    if (!m_d.queryFields.isEmpty()) {
        P2 = new QWidget(this);
        P2->setObjectName(QStringLiteral("P2"));
        auto* Label5 = new QLabel(QStringLiteral("查询条件"), P2);
        Label5->setObjectName(QStringLiteral("Label5"));
        cmbField = new QComboBox(P2);
        cmbField->setObjectName(QStringLiteral("cmbField"));
        cmbContent = new QComboBox(P2);
        cmbContent->setObjectName(QStringLiteral("cmbContent"));
        SetComboEditable(cmbContent);
        cmbContent->setInsertPolicy(QComboBox::NoInsert);
        cmdQuery = CommandButton(QStringLiteral("查询"), QStringLiteral("cmdQuery"), P2);
        auto* queryBar = new QHBoxLayout(P2);
        queryBar->setContentsMargins(0, 0, 0, 0);
        queryBar->addWidget(Label5);
        queryBar->addWidget(cmbField);
        queryBar->addWidget(cmbContent, 1);
        queryBar->addWidget(cmdQuery);
        connect(cmbField, &QComboBox::activated, this, &RegisterListWindow::cmbField_Click);
        connect(cmdQuery, &QPushButton::clicked, this, &RegisterListWindow::cmdQuery_Click);
        connect(cmbContent->lineEdit(), &QLineEdit::returnPressed, this, &RegisterListWindow::cmdQuery_Click);
    }
    // the places follow the window's outer size (Form_Resize); it opens at
    // the inner area it was designed at
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));

    connect(cmbType, &QComboBox::activated, this, &RegisterListWindow::cmbType_Click);
    // a click on a group lists it without the query's condition, also the
    // group already chosen (so a clerk clears a query); the keys list the
    // group they move to
    OnItemChosen(L, [this](const QModelIndex&) { L_Click(); });
    connect(M, &QTableView::doubleClicked, this, &RegisterListWindow::cmdSave_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &RegisterListWindow::cmdRefresh_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &RegisterListWindow::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &RegisterListWindow::cmdDel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &RegisterListWindow::cmdSave_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &RegisterListWindow::cmdExcel_Click);
    // its frame in the main window's area goes with it
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });

    // the short form has no grouping list; neither it nor the key list has
    // kinds or 刷新列表
    if (m_d.form != Register::ListForm::Grouped) {
        m_strip.removeOne(cmdRefresh);
        delete cmbType;
        cmbType = nullptr;
        delete cmdRefresh;
        cmdRefresh = nullptr;
    }
    if (m_d.form == Register::ListForm::Short) {
        delete L;
        L = nullptr;
    }

    // the load: buttons by level, the header, the kinds; the first kind shows
    // its groups and every row
    if (m_level < 2)
        for (QPushButton* b : {cmdAdd, cmdDel, cmdSave, cmdExcel})
            b->hide();
    M_Load();
    switch (m_d.form) {
    case Register::ListForm::Grouped:
        for (const Register::Grouping& g : m_d.groupings)
            cmbType->addItem(g.caption, g.kind);
        if (cmbType->count() > 0) {
            cmbType->setCurrentIndex(0);
            cmbType_Click();
        } else {
            M_Show(0, std::nullopt);
        }
        break;
    case Register::ListForm::Short: M_Show(SqlCondition()); break;
    case Register::ListForm::KeyList:
        L_ShowKeys();
        M_Show(Register::kAllKeys, SqlCondition());
        break;
    }
    FieldList();
    Form_Resize();
}

void RegisterListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void RegisterListWindow::Form_Resize()
{
    // in twips, from the window's outer size W × H (its frame included)
    const QSize outer = OuterSize(this);
    const int W = PixelsToTwips(outer.width());
    const int H = PixelsToTwips(outer.height());
    const auto px = [](int twips) { return TwipsToPixels(twips); };

    // the button strip along the bottom edge; the buttons keep their lefts
    // from 240 on, 40 apart (the grouped form's 增加 400 after 刷新列表), and
    // 退出 keeps W − 1860
    Picture1->setGeometry(0, height() - px(kStripHeight), width(), px(kStripHeight));
    const int buttonTop = (Picture1->height() - px(kButton.height())) / 2;
    int left = 240;
    for (QPushButton* b : std::as_const(m_strip)) {
        b->move(px(left), buttonTop);
        left += std::max(kButton.width(), PixelsToTwips(b->width())) + (b == cmdRefresh ? 400 : kButtonGap);
    }
    if (W - 1860 > 0)
        cmdCancel->move(px(W - 1860), buttonTop);

    // the grid from the top, right of the list (the short form: from the
    // left edge) and W − 2155 wide (W − 100); H − 1660 high over the query
    // bar, H − 1060 without one. A size that would not be positive is
    // passed over: the control keeps its place.
    const bool shortForm = m_d.form == Register::ListForm::Short;
    const int gridLeft = shortForm ? 0 : kGridLeft;
    const QSize grid(W - (shortForm ? kShortLess : kListedLess), H - (P2 ? kQueryLess : kBareLess));
    if (grid.width() > 0 && grid.height() > 0)
        M->setGeometry(px(gridLeft), 0, px(grid.width()), px(grid.height()));
    if (P2 && grid.width() > 0 && grid.height() > 0)
        P2->setGeometry(px(gridLeft), px(grid.height()), px(grid.width()), px(kQueryBarHeight));
    if (!L)
        return;
    // the list reaches 280 below the grid beside the query bar (the key
    // list 600), or ends 300 above the grid's foot over its kinds, which
    // are 300 high and so end where the grid ends
    const int listHeight = grid.height() + (!P2 ? -kKindsHeight : cmbType ? kListBelowGrid : kKeysBelowGrid);
    if (listHeight > 0) {
        L->setGeometry(0, 0, px(kListWidth), px(listHeight));
        if (cmbType)
            cmbType->setGeometry(0, px(listHeight), px(kListWidth), px(kKindsHeight));
    }
}

RegisterEditWindow* RegisterListWindow::makeEditWindow()
{
    RegisterEditWindow* w = m_makeEdit ? m_makeEdit(this) : new RegisterEditWindow(m_d, this);
    if (!m_editName.isEmpty())
        w->setObjectName(m_editName);
    return w;
}

void RegisterListWindow::M_Load()
{
    m_model->setColumns(Register::GridColumns(m_d));
    m_model->setColumnWidthTwips(0, m_d.runningNumberWidth);
    if (const int n = Register::KeyPosition(m_d); n >= 0)
        m_model->setRecordIdAfter(n);
    m_model->setHeaderHeightTwips(GridModel::kHeaderHeight);
}

void RegisterListWindow::L_Show(int kind, const QString& caption)
{
    const Register::Grouping* g = m_d.grouping(kind);
    fillList(m_d, L, caption, g ? std::function<QStringList()>([this, g] { return Register::GroupValues(m_d, *g); })
                           : std::function<QStringList()>());
}

void RegisterListWindow::M_Show(int kind, const std::optional<QString>& value, const SqlCondition& cond)
{
    cmdDel->setEnabled(true);
    cmdSave->setEnabled(true);
    try {
        SqlCondition condition = cond;
        if (const Register::Grouping* g = m_d.grouping(kind))
            condition &= Register::GroupCondition(*g, value);
        Register::LoadGridPaged(m_d, condition, *m_model);
    } catch (const std::exception& e) {
        // 删除 and 修改 stay as the fill's start left them
        RegisterUi::errorMsg(m_d, QStringLiteral("M_Show"), e, this);
        return;
    }
    fitAmountColumns();
    if (m_model->recordCount() == 0) {
        cmdDel->setEnabled(false);
        cmdSave->setEnabled(false);
        return;
    }
    // until a row is clicked, 修改 and 删除 act on the first data row
    M->setCurrentIndex(m_model->index(0, m_model->firstDataColumn()));
}

int RegisterListWindow::currentKind() const { return cmbType ? cmbType->currentData().toInt() : 0; }

std::optional<QString> RegisterListWindow::currentGroup() const
{
    const QTreeWidgetItem* item = L ? L->currentItem() : nullptr;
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
    if (m_d.form == Register::ListForm::KeyList)
        M_Show(currentKey(), SqlCondition());
    else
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
    if (f.offer == Register::Values::Now) {
        // a date field is offered today's date, a date-time the present time
        cmbContent->addItem(f.kind == Register::Kind::Date ? DateText(Today()) : DateTimeText(Now()));
        cmbContent->setCurrentIndex(0);
    }
    // the stored values it offers, then its fixed offers, none chosen
    FillValues(cmbContent, m_d, f.offer, f.column, f.offered, false);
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
            // a number tested before the fill, which it would fail
            RegisterUi::errorMsg(m_d, QStringLiteral("M_Show"), f.caption + QLatin1Char(':') + typed + QStringLiteral(" 不是数字"),
                                 this);
        cmbContent->setFocus();
        return;
    }
    switch (m_d.form) {
    case Register::ListForm::Grouped: M_Show(currentKind(), currentGroup(), *c); break;
    case Register::ListForm::Short: M_Show(*c); break;
    case Register::ListForm::KeyList: M_Show(currentKey(), *c); break;
    }
}

bool RegisterListWindow::runEditWindow(bool adding, qint64 id)
{
    std::unique_ptr<RegisterEditWindow> w(makeEditWindow());
    w->ID = id;
    w->bAddMode = adding;
    w->Level = m_level;
    w->Form_Load();
    // a key-list window hands its chosen key to a new record
    if (adding && m_d.form == Register::ListForm::KeyList && currentKey() != Register::kAllKeys)
        for (int i = 0; i < m_d.fields.size(); ++i)
            if (m_d.fields[i].column == m_d.keyList.field)
                w->setText(i, currentKey());
    const std::optional<qint64> before = currentRecord();
    const int beforeRow = M->currentIndex().row();
    w->exec();
    // the short and key-list forms refill after every close, saved or not;
    // the record just saved is current, else the one current before
    if (w->blnChange)
        refill(w->ID, 0);
    else if (m_d.form != Register::ListForm::Grouped)
        refill(before, beforeRow);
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
        cells << m_model->text(row, m_model->dataColumn(i));
    return Register::DeleteLogText(m_d, cells, m_model->recordId(row));
}

void RegisterListWindow::cmdDel_Click()
{
    DeleteCurrent(QStringLiteral("是否删除这个") + m_d.thing, QStringLiteral("cmdDel_Click"), m_d.deleteHooks);
}

bool RegisterListWindow::DeleteCurrent(const QString& question, const QString& handler, const Register::DeleteHooks& hooks)
{
    const int row = M->currentIndex().row();
    const QString id = m_model->recordId(row);
    if (id.isEmpty())
        return false;
    if (m_level < 2) {
        NoRight(this);
        return false;
    }
    // asked before the transaction begins
    if (Ui::msg(question, Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"), this) != Ui::Answer::Ok)
        return false;
    try {
        if (Register::DeleteRecord(m_d, id.toLongLong(), LogText(row), hooks) == Register::WriteResult::Missing) {
            RegisterUi::errorMsg(m_d, handler, Register::kRecordGone, this);
            return false;
        }
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, handler, e, this);
        return false;
    }
    // the row that took the deleted one's place is current (the last when
    // the deleted one was last)
    refill(std::nullopt, row);
    return true;
}

// a number or an amount is never cut short: its column widens to the widest
// of the first rows and the 合计 row (no later page of a long grid is read)
void RegisterListWindow::fitAmountColumns()
{
    const int rows = m_model->rowCount();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        const bool amount = std::any_of(m_d.columns.begin(), m_d.columns.end(), [&](const Register::Column& col) {
            return col.caption == caption && (col.kind == Register::Kind::Money || col.kind == Register::Kind::Number);
        });
        if (!amount)
            continue;
        int need = 0;
        const auto measure = [&](int r) { need = std::max(need, GridCellWidth(M, m_model->index(r, c))); };
        for (int r = 0; r < std::min(rows, 100); ++r)
            measure(r);
        if (rows > 100 && !m_d.totals.isEmpty())
            measure(rows - 1);
        if (need > M->columnWidth(c))
            M->setColumnWidth(c, need);
    }
}

QSize RegisterListWindow::sizeHint() const
{
    QSize hint(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
    const int columns = M->horizontalHeader()->length() + M->verticalHeader()->width() + 2 * M->frameWidth() +
                        M->verticalScrollBar()->sizeHint().width();
    if (columns > M->width())
        hint.setWidth(std::max(hint.width(), width() + columns - M->width()));
    return hint;
}

void RegisterListWindow::cmdExcel_Click()
{
    // the grid's rows read in one go rather than a page at a time, under the
    // report's progress; rows gone meanwhile leave the grid, and the row
    // current before stays current
    const std::optional<qint64> record = currentRecord();
    const int row = M->currentIndex().row();
    ShowGridReport(*m_model, m_d.caption,
                   [this](const std::exception& e) { RegisterUi::errorMsg(m_d, QStringLiteral("cmdExcel_Click"), e, this); });
    if (!M->currentIndex().isValid())
        SetCurrentRecord(M, *m_model, record, row);
}

// the forms of the list window and a register's own commands

void RegisterListWindow::M_Show(const SqlCondition& cond) { M_Show(0, std::nullopt, cond); }

void RegisterListWindow::M_Show(const QString& key, const SqlCondition& cond)
{
    M_Show(0, std::nullopt, Register::KeyCondition(m_d, key) && cond);
}

void RegisterListWindow::L_ShowKeys()
{
    fillList(m_d, L, m_d.keyList.caption, [this] { return Register::KeyValues(m_d); });
}

QString RegisterListWindow::currentKey() const { return currentGroup().value_or(Register::kAllKeys); }

void RegisterListWindow::refill(std::optional<qint64> record, int row)
{
    switch (m_d.form) {
    case Register::ListForm::Grouped: M_Show(currentKind(), currentGroup()); break;
    case Register::ListForm::Short: M_Show(SqlCondition()); break;
    case Register::ListForm::KeyList: M_Show(currentKey(), SqlCondition()); break;
    }
    // the fill made the first data row current
    SetCurrentRecord(M, *m_model, record, row);
}

std::optional<qint64> RegisterListWindow::currentRecord() const
{
    const QString id = m_model->recordId(M->currentIndex().row());
    if (id.isEmpty())
        return std::nullopt;
    return id.toLongLong();
}

QPushButton* RegisterListWindow::addCommand(const QString& caption, const QString& name)
{
    QPushButton* b = CommandButton(caption, name, Picture1, kButton);
    // after the last button of the strip, before 退出
    m_strip << b;
    if (m_level < 2)
        b->hide();
    Form_Resize();
    return b;
}

void RegisterListWindow::addOwnCommand(const RegisterCommand& command)
{
    auto* own = findChild<QPushButton*>(command.name);
    if (own && own->parentWidget() == Picture1)
        disconnect(own, &QPushButton::clicked, this, nullptr);
    else
        own = addCommand(command.caption, command.name);
    connect(own, &QPushButton::clicked, this, [this, run = command.run] { run(*this); });
}
