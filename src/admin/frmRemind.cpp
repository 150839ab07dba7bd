#include "frmRemind.h"

#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/WindowTable.h"
#include "widgets/GridView.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Reminder;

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
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(view);
        SSTab1->addTab(page, tab.caption);
        if (tab.keyColumn >= 0)
            connect(view, &QTableView::doubleClicked, this,
                    [this, list](const QModelIndex& index) { RowAction(list, index.row()); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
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
    return GridWindowSizeHint(this, QWidget::sizeHint(), {grids.begin(), grids.end()});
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
