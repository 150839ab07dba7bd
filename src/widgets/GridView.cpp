#include "GridView.h"

#include "common/Twips.h"

#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTableView>
#include <algorithm>

void FitGridColumns(QTableView* M, const QList<int>& leastPixels)
{
    const QAbstractItemModel* model = M->model();
    if (!model)
        return;
    QHeaderView* header = M->horizontalHeader();
    // the delegate draws a cell's text inside a margin on either side; the
    // grid line takes a pixel of the cell
    const int margin = 2 * (M->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, M) + 1) + (M->showGrid() ? 1 : 0);
    const QFontMetrics metrics = M->fontMetrics();
    const int rows = std::min(model->rowCount(), kFirstScreenRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (M->isColumnHidden(c))
            continue;
        int width = std::max(leastPixels.value(c), header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            if (!text.isEmpty())
                width = std::max(width, metrics.horizontalAdvance(text) + margin);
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
