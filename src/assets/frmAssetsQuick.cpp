#include "frmAssetsQuick.h"

#include "frmAssetsBorrow2.h"

#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/mdlPrint.h"
#include "mainwindow/frmMain.h"
#include "widgets/TabOrder.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/WindowSize.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyle>
#include <iterator>
#include <algorithm>

using QuickLane::List;

namespace {

constexpr int kButtonWidth = 1400, kButtonHeight = 360, kBoxWidth = 1500, kStripHeight = 600;
// the tab control is the window's outer size less these twips, a grid the tab control less these
constexpr QSize kTabLess(360, 1200), kGridLess(240, 880);

// the left edges in twips of 增加借用, 归还, 增加领用, 生成报表, the search type,
// the search text and 查询 on each page; 0 = hidden
struct Strip {
    int add, del, issue, excel, type, text, query;
};
constexpr Strip kStrips[] = {{360, 1800, 0, 3240, 4680, 6220, 7760},
                             {0, 0, 0, 360, 1800, 3340, 4880},
                             {0, 0, 360, 1800, 3240, 4780, 6320}};

const char* const kFillNames[] = {"M_Show", "M1_Show", "M2_Show"};

} // namespace

frmAssetsQuick::frmAssetsQuick(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAssetsQuick"));
    setWindowTitle(QStringLiteral("资产借领还列表"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const char* const gridNames[] = {"M", "M1", "M2"};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1_%1").arg(i));
        m_models[i] = new GridModel(this);
        m_models[i]->setColumns(QuickLane::Columns(List(i)));
        m_grids[i] = new QTableView(page);
        m_grids[i]->setObjectName(QString::fromLatin1(gridNames[i]));
        SetupGridView(m_grids[i], m_models[i]);
        // the grid takes its place as its page takes the tab control's size
        QTableView* grid = m_grids[i];
        WhenPlaced(page, [this, grid] { placeGrid(grid); });
        SSTab1->addTab(page, QuickLane::Caption(List(i)));
    }
    M = m_grids[0];
    M1 = m_grids[1];
    M2 = m_grids[2];

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QSize button(kButtonWidth, kButtonHeight);
    cmdAdd = CommandButton(QStringLiteral("增加借用"), QStringLiteral("cmdAdd"), Picture1, button);
    cmdDel = CommandButton(QStringLiteral("归还"), QStringLiteral("cmdDel"), Picture1, button);
    cmdSave = CommandButton(QStringLiteral("增加领用"), QStringLiteral("cmdSave"), Picture1, button);
    cmdExcel = CommandButton(QStringLiteral("生成报表"), QStringLiteral("cmdExcel"), Picture1, button);
    cmdQuery = CommandButton(QStringLiteral("查询"), QStringLiteral("cmdQuery"), Picture1, button);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), Picture1, button);
    cmbQueryType = new QComboBox(Picture1);
    cmbQueryType->setObjectName(QStringLiteral("cmbQueryType"));
    txtQuery = new QLineEdit(Picture1);
    txtQuery->setObjectName(QStringLiteral("txtQuery"));
    for (QWidget* w : std::initializer_list<QWidget*>{cmbQueryType, txtQuery})
        w->setFixedSize(TwipsToPixels(kBoxWidth), TwipsToPixels(kButtonHeight));

    // the tab control, its grids and the strip follow the window's size
    // (resizeEvent)
    resize(TwipsToPixels(12000), TwipsToPixels(7000));

    connect(cmbQueryType, &QComboBox::activated, this, &frmAssetsQuick::cmbQueryType_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmAssetsQuick::cmdQuery_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAssetsQuick::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmAssetsQuick::cmdDel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetsQuick::cmdSave_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmAssetsQuick::cmdExcel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
    // the strip's controls are placed by hand: Tab takes them left to right
    SetTabChain({SSTab1, M, M1, M2, cmdAdd, cmdDel, cmdSave, cmdExcel, cmbQueryType, txtQuery, cmdQuery, cmdCancel});
}

QSize frmAssetsQuick::sizeHint() const
{
    // the widest grid's columns side by side: a grid is the window's outer
    // width less 600 twips (its tab control's 360 and its own 240)
    int columns = 0;
    for (const QTableView* grid : m_grids)
        columns = std::max(columns, grid->horizontalHeader()->length() + 2 * grid->frameWidth() +
                                        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid));
    const int frame = OuterSize(this).width() - width();
    return {columns + TwipsToPixels(kGridLess.width() + kTabLess.width()) - frame, TwipsToPixels(7000)};
}

const GridModel& frmAssetsQuick::grid(List list) const { return *m_models[int(list)]; }

void frmAssetsQuick::Form_Load()
{
    cmbQueryType->clear();
    cmbQueryType->addItems(QuickLane::QueryTypes());
    cmbQueryType->setCurrentIndex(0);
    {
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(intTab);
    }
    SSTab1_Click(intTab);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmAssetsQuick::SSTab1_Click);
}

void frmAssetsQuick::fill(List list)
{
    const int i = int(list);
    try {
        m_models[i]->load(QuickLane::ListRows(list, cmbQueryType->currentIndex(), txtQuery->text()));
    } catch (const std::exception& e) {
        // the list was cleared before its rows were read: none of the rows
        // it showed before stays
        m_models[i]->load({});
        Ui::msg(QString::fromLatin1(kFillNames[i]) + QStringLiteral("()错误为:") + Ui::errorDescription(e),
                Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    }
    // 归还 takes back the lent list's current row: only a real row will do
    if (list == List::Lent)
        cmdDel->setEnabled(m_models[i]->recordCount() > 0);
}

void frmAssetsQuick::M_Show() { fill(List::Lent); }
void frmAssetsQuick::M1_Show() { fill(List::Returned); }
void frmAssetsQuick::M2_Show() { fill(List::Issued); }

void frmAssetsQuick::SSTab1_Click(int page)
{
    if (page < 0 || page > 2)
        return;
    const Strip& s = kStrips[page];
    auto place = [](QWidget* w, int left) {
        w->setVisible(left > 0);
        if (left > 0)
            w->move(TwipsToPixels(left), TwipsToPixels(120));
    };
    place(cmdAdd, s.add);
    place(cmdDel, s.del);
    place(cmdSave, s.issue);
    place(cmdExcel, s.excel);
    place(cmbQueryType, s.type);
    place(txtQuery, s.text);
    place(cmdQuery, s.query);
    txtQuery->clear();
    fill(List(page));
}

void frmAssetsQuick::cmbQueryType_Click() { txtQuery->clear(); }

void frmAssetsQuick::cmdQuery_Click()
{
    M_Show();
    M1_Show();
    M2_Show();
}

void frmAssetsQuick::movement(int right, int borrow, const QString& aid, std::initializer_list<List> reload)
{
    if (!HasRight(AssetsPopedom, right)) {
        NoRight(this);
        return;
    }
    bool saved = false;
    {
        frmAssetsBorrow2 dialog(this);
        dialog.Borrow = borrow;
        dialog.AID = aid;
        dialog.Form_Load();
        dialog.exec();
        saved = dialog.blnOK;
    }
    for (List l : reload)
        fill(l);
    if (!saved)
        return;
    if (frmMain* m = frmMain::instance())
        m->TreeRefreshKeepingPlace();
}

void frmAssetsQuick::cmdAdd_Click() { movement(16, 0, QString(), {List::Lent}); }

void frmAssetsQuick::cmdDel_Click()
{
    const GridModel& lent = *m_models[0];
    const int row = std::max(0, M->currentIndex().row());
    const QString aid = lent.isRecordRow(row) ? lent.text(row, lent.firstDataColumn() + 2) : QString();
    movement(17, 1, aid, {List::Lent, List::Returned});
}

void frmAssetsQuick::cmdSave_Click() { movement(18, 2, QString(), {List::Issued}); }

void frmAssetsQuick::cmdExcel_Click()
{
    const int page = SSTab1->currentIndex();
    if (page >= 0 && page < 3)
        ShowGridReport(*m_models[page], QuickLane::Caption(List(page)));
}

void frmAssetsQuick::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // from the window's outer size: the tab control W − 360 × H − 1200 at
    // 120/120, the strip along the bottom, 退出 in it at W − 1860. A size that
    // cannot be set is passed over.
    const QSize outer = OuterSize(this);
    const QSize tab = LessTwips(outer, kTabLess.width(), kTabLess.height());
    if (!tab.isEmpty())
        SSTab1->setGeometry(QRect(QPoint(TwipsToPixels(120), TwipsToPixels(120)), tab));
    Picture1->setGeometry(0, std::max(0, height() - TwipsToPixels(kStripHeight)), width(), TwipsToPixels(kStripHeight));
    cmdCancel->move(std::max(0, TwipsToPixels(PixelsToTwips(outer.width()) - 1860)), TwipsToPixels(120));
}

void frmAssetsQuick::placeGrid(QTableView* grid)
{
    // a page's grid: the tab control less 240 × 880, at 120/480 in it
    PlaceInTabControl(SSTab1, grid, {120, 480}, LessTwips(SSTab1->size(), kGridLess.width(), kGridLess.height()));
}
