#include "frmLog.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/WindowSize.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QResizeEvent>

namespace {

QComboBox* listBox(const char* name, const QStringList& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    SetComboEditable(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setMinimumWidth(150);
    return c;
}

template <typename Edit>
Edit* picker(const char* name, const QString& format, QWidget* parent)
{
    auto* e = new Edit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(format);
    return e;
}

// the tab control's corner in the window; the left of the frame and the
// grid (as far from the tab control's sides), the frame's top and the
// grid's, in the tab control (twips)
constexpr int kTabCorner = 120;
constexpr int kPageLeft = 345;
constexpr int kFrameTop = 480;
constexpr int kGridTop = 2700;

} // namespace

frmLog::frmLog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("日志查询"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->move(TwipsToPixels(kTabCorner), TwipsToPixels(kTabCorner));
    auto* page = new QWidget;

    Frame1 = new QGroupBox(QStringLiteral("查询条件"), page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    cmbUser = listBox("cmbUser", {}, Frame1);
    txtComputerName = new QLineEdit(Frame1);
    txtComputerName->setObjectName(QStringLiteral("txtComputerName"));
    txtComputerName->setMaxLength(50);
    cmbModuleName = listBox("cmbModuleName", LogQuery::ModuleNames(Edition), Frame1);
    cmbType = listBox("cmbType", LogQuery::TypeNames(), Frame1);
    DTP1 = picker<QDateEdit>("DTP1", QStringLiteral("yyyy-MM-dd"), Frame1);
    DTP1->setCalendarPopup(true);
    DTP2 = picker<QTimeEdit>("DTP2", QStringLiteral("HH:mm:ss"), Frame1);
    DTP3 = picker<QDateEdit>("DTP3", QStringLiteral("yyyy-MM-dd"), Frame1);
    DTP3->setCalendarPopup(true);
    DTP4 = picker<QTimeEdit>("DTP4", QStringLiteral("HH:mm:ss"), Frame1);
    auto label = [&](const QString& text, int row, int column) { grid->addWidget(new QLabel(text, Frame1), row, column); };
    label(QStringLiteral("操 作 员"), 0, 0);
    grid->addWidget(cmbUser, 0, 1);
    label(QStringLiteral("计算机名"), 0, 2);
    grid->addWidget(txtComputerName, 0, 3, 1, 2);
    label(QStringLiteral("模块名称"), 1, 0);
    grid->addWidget(cmbModuleName, 1, 1);
    label(QStringLiteral("操作类型"), 1, 2);
    grid->addWidget(cmbType, 1, 3, 1, 2);
    label(QStringLiteral("开始时间"), 2, 0);
    grid->addWidget(DTP1, 2, 1);
    grid->addWidget(DTP2, 2, 2);
    label(QStringLiteral("结束时间"), 2, 3);
    grid->addWidget(DTP3, 2, 4);
    grid->addWidget(DTP4, 2, 5);

    // the buttons two by two beside the conditions, so that the frame keeps
    // to the room above the grid
    cmdQuery = CommandButton(QStringLiteral("查询日志"), QStringLiteral("cmdQuery"), Frame1);
    cmdDel = CommandButton(QStringLiteral("删除日志"), QStringLiteral("cmdDel"), Frame1);
    cmdClearQuery = CommandButton(QStringLiteral("清除条件"), QStringLiteral("cmdClearQuery"), Frame1);
    cmdExit = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdExit"), Frame1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdQuery, 0, 0);
    buttons->addWidget(cmdDel, 0, 1);
    buttons->addWidget(cmdClearQuery, 1, 0);
    buttons->addWidget(cmdExit, 1, 1);
    grid->addLayout(buttons, 0, 6, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(7, 1);

    dbItem = new QTableView(page);
    dbItem->setObjectName(QStringLiteral("dbItem"));
    dbItem->setModel(&m_model);
    dbItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbItem->setTabKeyNavigation(false);   // Tab on to the next control
    dbItem->verticalHeader()->setVisible(false);
    // fixed row heights: the grid never measures a row it does not show
    dbItem->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbItem->verticalHeader()->setDefaultSectionSize(dbItem->fontMetrics().height() + 6);
    dbItem->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // a heading starts at its column's left edge, so the one of the wide 日志内容 shows
    dbItem->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QList<int> least;
    for (const auto& column : LogQuery::Columns())
        least << TwipsToPixels(column.widthTwips);
    FitGridColumns(dbItem, least);
    connect(&m_model, &QAbstractItemModel::modelReset, dbItem, [this, least] { FitGridColumns(dbItem, least); });

    stbItem = new QStatusBar(page);
    stbItem->setObjectName(QStringLiteral("stbItem"));
    stbItem->setSizeGripEnabled(false);
    stbItem_1 = new QLabel(stbItem);
    stbItem_1->setObjectName(QStringLiteral("stbItem_1"));
    stbItem->addWidget(stbItem_1, 1);
    SSTab1->addTab(page, QStringLiteral("条件查询"));
    // the page follows the tab control: the grid the window's outer size
    // less 1300 twips across and 4200 down, the status bar 2800 twips below
    // the grid's height and as wide, the frame of conditions above the grid.
    // The frame has no size of its own: it takes the room from its top to
    // the grid's, less 4 pixels, so that its lower edge stands clear of the
    // grid's top line instead of running into it
    WhenPlaced(page, [this] {
        const QSize grid = LessTwips(OuterSize(this), 1300, 4200);
        PlaceInTabControl(SSTab1, Frame1, {kPageLeft, kFrameTop},
                          {grid.width(), TwipsToPixels(kGridTop - kFrameTop) - 4});
        PlaceInTabControl(SSTab1, dbItem, {kPageLeft, kGridTop}, grid);
        PlaceInTabControl(SSTab1, stbItem, {kPageLeft, PixelsToTwips(grid.height()) + 2800},
                          {grid.width(), stbItem->sizeHint().height()});
    });
    resize(900, 560);

    connect(cmdQuery, &QPushButton::clicked, this, &frmLog::cmdQuery_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmLog::cmdDel_Click);
    connect(cmdClearQuery, &QPushButton::clicked, this, &frmLog::cmdClearQuery_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
    connect(&m_model, &LogModel::pageFailed, this,
            [this](const QString& e) { Ui::errorMsg(QStringLiteral("dbItem"), e, this); }, Qt::QueuedConnection);

    LoadComboBox(QStringLiteral("SELECT Name FROM Users ORDER BY ID"), {}, cmbUser, QStringLiteral("Name"));
    // the last 24 hours
    const QDateTime now = Now();
    DTP1->setDate(now.date().addDays(-1));
    DTP2->setTime(now.time());
    DTP3->setDate(now.date());
    DTP4->setTime(now.time());
    // only a shown result can be deleted
    cmdDel->setEnabled(false);
}

void frmLog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // the tab control the window's outer size less 600 twips across and 720
    // down; a size that cannot be set is passed over
    const QSize tab = LessTwips(OuterSize(this), 600, 720);
    if (!tab.isEmpty())
        SSTab1->resize(tab);
}

bool frmLog::DataValid()
{
    return CheckComboText(cmbModuleName, QStringLiteral("模块名称")) && CheckComboText(cmbType, QStringLiteral("操作类型"));
}

LogQuery::Fields frmLog::BuildWhere() const
{
    // to the second, both ends included
    auto at = [](const QDateEdit* d, const QTimeEdit* t) {
        const QTime time = t->time();
        return QDateTime(d->date(), QTime(time.hour(), time.minute(), time.second()));
    };
    return {at(DTP1, DTP2), at(DTP3, DTP4), cmbUser->currentText(), cmbModuleName->currentText(),
            txtComputerName->text(), cmbType->currentText()};
}

void frmLog::cmdQuery_Click()
{
    if (!DataValid())
        return;
    try {
        m_model.load(LogQuery::Condition(BuildWhere()));
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdQuery_Click"), e, this);
        return;
    }
    stbItem_1->setText(QStringLiteral("共查到") + QString::number(m_model.count()) + QStringLiteral("条数据"));
    cmdDel->setEnabled(m_model.count() > 0);
    if (m_model.count() == 0)
        Ui::msg(QStringLiteral("没有检索到符合条件的数据"), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                QStringLiteral("提示"), this);
}

void frmLog::cmdDel_Click()
{
    if (!m_model.loaded() || m_model.count() == 0)
        return;
    if (Ui::msg(QStringLiteral("是否删除日志信息"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"),
                this) != Ui::Answer::Ok)
        return;
    try {
        // the rows of the result shown, whatever the fields hold now
        LogQuery::DeleteRows(m_model.condition(), m_model.newestId());
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdDel_Click"), e, this);
        return;
    }
    m_model.clear();
    cmdDel->setEnabled(false);
}

void frmLog::cmdClearQuery_Click()
{
    for (QComboBox* c : {cmbUser, cmbModuleName, cmbType})
        ShowComboText(c, QString());
    txtComputerName->clear();
}
