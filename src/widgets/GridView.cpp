#include "GridView.h"

#include "common/Twips.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

void SetCurrentRecord(QTableView* M, const GridModel& model, std::optional<qint64> record, int row)
{
    const int records = model.recordCount();
    if (records == 0)
        return;
    int current = record ? model.rowOf(*record) : -1;
    if (current < 0)
        current = std::clamp(row, 0, records - 1);
    const QModelIndex index = model.index(current, model.firstDataColumn());
    M->setCurrentIndex(index);
    M->scrollTo(index);
}

QStyleOptionViewItem GridCellOption(const QTableView* M)
{
    QStyleOptionViewItem option;
    option.initFrom(M);
    option.widget = M;
    option.font = M->font();
    option.fontMetrics = M->fontMetrics();
    option.textElideMode = M->textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (M->wordWrap())
        option.features |= QStyleOptionViewItem::WrapText;
    return option;
}

int GridCellWidth(const QTableView* M, const QModelIndex& index)
{
    // the delegate's own measure of the cell as the view lays it out: the
    // text's width rounded up (a text a fraction of a pixel wider than its
    // room is cut with "…"), the style's margins on either side; the grid
    // line takes a pixel of the cell
    return M->itemDelegateForIndex(index)->sizeHint(GridCellOption(M), index).width() + (M->showGrid() ? 1 : 0);
}

void FitGridColumns(QTableView* M, const QList<int>& leastPixels)
{
    const QAbstractItemModel* model = M->model();
    if (!model)
        return;
    QHeaderView* header = M->horizontalHeader();
    const int rows = std::min(model->rowCount(), kFirstScreenRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (M->isColumnHidden(c))
            continue;
        int width = std::max(leastPixels.value(c), header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            if (!index.data(Qt::DisplayRole).toString().isEmpty())
                width = std::max(width, GridCellWidth(M, index));
        }
        M->setColumnWidth(c, width);
    }
}

QSize GridWindowSizeHint(const QWidget* window, QSize own, const QList<const QTableView*>& grids)
{
    int grid = 0;
    for (const QTableView* M : grids)
        grid = std::max(grid, M->horizontalHeader()->length() + 2 * M->frameWidth() +
                                  M->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, M));
    // the window's margins, and as much again for the tab page and its frame
    const QMargins m = window->layout() ? window->layout()->contentsMargins() : QMargins();
    return own.expandedTo(QSize(grid + 2 * (m.left() + m.right()) + 8, 0));
}

void SetupGridView(QTableView* M, GridModel* model)
{
    M->setModel(model);
    M->setSelectionBehavior(QAbstractItemView::SelectRows);
    M->setSelectionMode(QAbstractItemView::SingleSelection);
    M->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the window's next control; the arrows move between rows
    M->setTabKeyNavigation(false);
    M->setWordWrap(false);
    M->verticalHeader()->hide();
    M->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    M->verticalHeader()->setDefaultSectionSize(M->fontMetrics().height() + 6);
    M->horizontalHeader()->setHighlightSections(false);
    auto apply = [M, model]() {
        if (M->model() != model)
            return;
        QHeaderView* header = M->horizontalHeader();
        header->setFixedHeight(TwipsToPixels(model->headerHeightTwips()));
        QList<int> least;
        for (int c = 0; c < model->columnCount(); ++c) {
            const int px = TwipsToPixels(model->columnWidthTwips(c));
            M->setColumnHidden(c, px == 0);
            least << px;
        }
        FitGridColumns(M, least);
    };
    QObject::connect(model, &GridModel::columnsChanged, M, apply);
    QObject::connect(model, &QAbstractItemModel::modelReset, M, apply);
    apply();
}
