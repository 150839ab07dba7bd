#include "frmRemind.h"

#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/WindowTable.h"
#include "widgets/GridView.h"
#include "widgets/WindowSize.h"

#include <QResizeEvent>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

using namespace Reminder;

namespace {
// the tab control's corner in the window, and each grid's corner in the tab
// control (twips)
constexpr int kTabCorner = 120;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 480;
// the tab control is the window's outer size less these (twips), the grids
// the tab control less these
constexpr int kTabLessWidth = 360;
constexpr int kTabLessHeight = 720;
constexpr int kGridLessWidth = 240;
constexpr int kGridLessHeight = 880;
} // namespace

frmRemind::frmRemind(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRemind"));
    setWindowTitle(QStringLiteral("提醒预警"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (List list : {Plans, Contracts, Loans, EmployeeContracts}) {
        const Tab& tab = TabOf(list);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1_%1").arg(int(list)));
        m_models[list] = new GridModel(this);
        SetupGrid(list, *m_models[list]);
        auto* view = new QTableView(page);
        view->setObjectName(tab.grid);
        SetupGridView(view, m_models[list]);
        grids[list] = view;
        SSTab1->addTab(page, tab.caption);
        // each grid the tab control less 240 twips across and 880 down, placed
        // from the tab control's corner whichever page holds it
        WhenPlaced(page, [this, view] {
            PlaceInTabControl(SSTab1, view, {kGridLeft, kGridTop},
                              LessTwips(SSTab1->size(), kGridLessWidth, kGridLessHeight));
        });
        if (tab.keyColumn >= 0)
            connect(view, &QTableView::doubleClicked, this,
                    [this, list](const QModelIndex& index) { RowAction(list, index.row()); });
    }
    SSTab1->move(TwipsToPixels(kTabCorner), TwipsToPixels(kTabCorner));
    resize(TwipsToPixels(12000), TwipsToPixels(7000));

    // the edition's tabs: the current one first, then the others cannot be chosen
    const EditionTabs tabs = TabsOf(Edition);
    SSTab1->setCurrentIndex(tabs.current);
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->setTabEnabled(i, tabs.filled.contains(List(i)));
    for (List list : tabs.filled)
        Show(list);
}

QSize frmRemind::sizeHint() const
{
    // every shown column of the widest grid side by side: the grid is the
    // window's outer width less 360 and 240 twips
    const int widest = WidestGridWidth({grids.begin(), grids.end()});
    const int frame = OuterSize(this).width() - width();
    return {TwipsToPixels(PixelsToTwips(widest) + kTabLessWidth + kGridLessWidth) - frame, height()};
}

void frmRemind::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // the tab control the window's outer size less 360 twips across and 720
    // down; a size that cannot be set is passed over
    const QSize tab = LessTwips(OuterSize(this), kTabLessWidth, kTabLessHeight);
    if (!tab.isEmpty())
        SSTab1->resize(tab);
}

void frmRemind::Show(List list)
{
    try {
        const qint64 count = Fill(list, Today(), *m_models[list]);
        SSTab1->setTabText(list, TabOf(list).title + QString::number(count) + QStringLiteral("]"));
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const DbError*>(&e);
        Ui::msg(TabOf(list).fill + QStringLiteral("()错误为:") + (db ? db->text : QString::fromUtf8(e.what())),
                Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    }
}

void frmRemind::RowAction(List list, int row)
{
    const QString key = m_models[list]->text(row, TabOf(list).keyColumn);
    if (key.isEmpty())
        return;
    // the reminder opens the record with the right that its own register asks
    const int level = RowActionLevel(list);
    if (level == 0) {
        NoRight(this);
        return;
    }
    PopedomLevel = level;
    ShowTableDialog(RowActionWindow(list), this, key.toLongLong());
    Show(list);
}
