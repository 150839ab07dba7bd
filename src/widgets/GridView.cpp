#include "GridView.h"

#include "common/Twips.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
// The grid's fixed column: a view of column 0 alone laid over the grid's left
// edge, on the grid's own model and selection, so that column 0 stays in
// place while the other columns scroll sideways beneath it. It scrolls up and
// down with the grid and takes no focus; the mouse over it is handed to the
// grid as over column 0, so a click or a double-click there does what it
// does on the grid's own column 0, without scrolling the grid sideways. A
// cell the grid brings into view shows whole beside it.
class FixedColumnView : public QTableView {
public:
    explicit FixedColumnView(QTableView* M) : QTableView(M), m_grid(M)
    {
        setObjectName(QStringLiteral("fixedColumn"));
        setModel(M->model());
        setSelectionModel(M->selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionBehavior(M->selectionBehavior());
        setSelectionMode(M->selectionMode());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionsClickable(false);
        // fixed cells are drawn in the button face, as the header is, and
        // show no selection
        QPalette look = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            look.setColor(group, QPalette::Base, look.color(group, QPalette::Button));
            look.setColor(group, QPalette::AlternateBase, look.color(group, QPalette::Button));
            look.setColor(group, QPalette::Highlight, look.color(group, QPalette::Button));
            look.setColor(group, QPalette::Text, look.color(group, QPalette::ButtonText));
            look.setColor(group, QPalette::HighlightedText, look.color(group, QPalette::ButtonText));
        }
        setPalette(look);
        // the grid's cells lie under this view: its own viewport lies below
        M->viewport()->stackUnder(this);
        viewport()->installEventFilter(this);
        M->viewport()->installEventFilter(this);
        M->installEventFilter(this);
        QScrollBar* mine = verticalScrollBar();
        QScrollBar* grid = M->verticalScrollBar();
        connect(grid, &QScrollBar::rangeChanged, this, [this] { follow(); });
        connect(grid, &QScrollBar::valueChanged, mine, &QScrollBar::setValue);
        connect(mine, &QScrollBar::valueChanged, grid, &QScrollBar::setValue);
        connect(M->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { follow(); });
        connect(M->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { follow(); });
        // the grid's own scroll to a cell knows nothing of the fixed column:
        // a cell it brings into view, as a key or a program makes it current,
        // is moved on from beneath the fixed column (a press makes its cell
        // current without scrolling to it)
        connect(M->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
            if (gridAlive() && m_grid->hasAutoScroll())
                showWhole(current);
        });
        // the grid scrolls to a pressed cell only once a double-click's time
        // has passed (the second click finds the cell where the first did):
        // the fixed column moves it on from beneath itself then
        m_pressedLater.setSingleShot(true);
        connect(M, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            m_pressed = index;
            if (m_grid->hasAutoScroll())
                m_pressedLater.start(QApplication::doubleClickInterval() + 100);
        });
        connect(M, &QAbstractItemView::doubleClicked, &m_pressedLater, &QTimer::stop);
        connect(&m_pressedLater, &QTimer::timeout, this, [this] {
            if (m_pressed.isValid() && m_pressed == m_grid->currentIndex())
                showWhole(m_pressed);
        });
        follow();
    }

    // scrolls the grid sideways so that the cell shows whole beside the fixed
    // column (a cell wider than the room from its left edge); a cell of
    // column 0 shows in the fixed column itself
    void showWhole(const QModelIndex& index)
    {
        if (!gridAlive() || !isVisible() || !index.isValid() || index.column() == 0 || m_grid->isColumnHidden(index.column()))
            return;
        const int left = m_grid->columnViewportPosition(index.column());
        const int right = left + m_grid->columnWidth(index.column());
        const int room = m_grid->viewport()->width();
        int by = 0;
        if (left < width())
            by = left - width();
        else if (right > room)
            by = std::min(right - room, left - width());
        if (by != 0)
            m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->value() + by);
    }

    // takes the grid's row height, header height, column 0's width and its
    // place over the grid's left edge; hidden with column 0
    void follow()
    {
        if (!gridAlive())
            return;
        const QTableView* M = m_grid;
        if (model() != M->model())
            return;
        for (int c = 1; c < model()->columnCount(); ++c)
            setColumnHidden(c, true);
        setColumnHidden(0, false);
        const int width = M->isColumnHidden(0) ? 0 : M->columnWidth(0);
        setColumnWidth(0, width);
        // (a header sets its default size on every one of its rows, even an
        // unchanged one: only a new size is set)
        const int rowHeight = M->verticalHeader()->defaultSectionSize();
        if (verticalHeader()->defaultSectionSize() != rowHeight)
            verticalHeader()->setDefaultSectionSize(rowHeight);
        setShowGrid(M->showGrid());
        setGridStyle(M->gridStyle());
        const QHeaderView* header = M->horizontalHeader();
        horizontalHeader()->setVisible(!header->isHidden());
        horizontalHeader()->setFixedHeight(header->height());
        const QRect cells = M->viewport()->geometry();
        const int top = header->isHidden() ? cells.top() : cells.top() - header->height();
        setGeometry(cells.left(), top, std::min(width, cells.width()), cells.bottom() + 1 - top);
        setVisible(width > 0 && model()->columnCount() > 0);
        verticalScrollBar()->setRange(M->verticalScrollBar()->minimum(), M->verticalScrollBar()->maximum());
        verticalScrollBar()->setValue(M->verticalScrollBar()->value());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!gridAlive())
            return QTableView::eventFilter(watched, event);
        if (watched == viewport())
            return forward(event) || QTableView::eventFilter(watched, event);
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            follow();
        return QTableView::eventFilter(watched, event);
    }

    void updateGeometries() override
    {
        QTableView::updateGeometries();
        if (!gridAlive())
            return;
        // the view's own layout would set its scroll range from its rows
        // alone; the grid's range is the one that counts
        verticalScrollBar()->setRange(m_grid->verticalScrollBar()->minimum(), m_grid->verticalScrollBar()->maximum());
        verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
    }

private:
    // the grid is still a grid: while it is being destroyed (its children,
    // this view among them, go last) its events and signals reach this view
    // from what is left of it, a plain widget
    bool gridAlive() const { return qobject_cast<const QTableView*>(static_cast<const QObject*>(m_grid)) != nullptr; }

    // the mouse over the fixed column, given to the grid's cells at the same
    // place in column 0; the grid stays where it was scrolled to sideways
    bool forward(QEvent* event)
    {
        QWidget* cells = m_grid->viewport();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() + QPointF(m_grid->columnViewportPosition(0), 0);
            QMouseEvent there(mouse->type(), at, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            // the event's time goes with it: the pointer keeps the time of
            // its last press, by which the next press is a double-click
            there.setTimestamp(mouse->timestamp());
            QScrollBar* sideways = m_grid->horizontalScrollBar();
            const int scrolled = sideways->value();
            if (event->type() == QEvent::MouseButtonPress)
                m_column = m_grid->currentIndex().column();
            const QPointer<QTableView> grid(m_grid);
            QCoreApplication::sendEvent(cells, &there);
            if (!grid)
                return true;
            // the row's current cell stays in the column it was in (or the
            // first one beside the fixed column), so the arrow keys move on
            // from there; the grid stays where it was scrolled sideways,
            // though that column is out of sight (and though a drag down the
            // fixed column scrolled it to column 0). A double-click keeps
            // the cell its press made current: what it opens moves the grid
            // as it does from the row's other cells.
            const QModelIndex current = m_grid->currentIndex();
            if (current.isValid() && current.column() == 0) {
                int column = m_column;
                if (column <= 0 || m_grid->isColumnHidden(column))
                    column = firstWholeColumn();
                if (column > 0)
                    m_grid->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                                              QItemSelectionModel::NoUpdate);
                sideways->setValue(scrolled);
            }
            event->setAccepted(there.isAccepted());
            return true;
        }
        case QEvent::Wheel:
            QCoreApplication::sendEvent(cells, event);
            return true;
        default:
            return false;
        }
    }

    // the first shown column right of the fixed column not partly beneath it
    int firstWholeColumn() const
    {
        const QHeaderView* header = m_grid->horizontalHeader();
        for (int v = header->visualIndexAt(width()); v >= 0 && v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (c > 0 && !header->isSectionHidden(c) && m_grid->columnViewportPosition(c) >= width())
                return c;
        }
        return -1;
    }

    QTableView* m_grid;
    int m_column = -1;   // the grid's current column when the press began
    QPersistentModelIndex m_pressed;   // the grid's cell last pressed
    QTimer m_pressedLater;
};
} // namespace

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
    if (auto* fixed = M->findChild<FixedColumnView*>(QString(), Qt::FindDirectChildrenOnly))
        fixed->showWhole(index);
}

QStyleOptionViewItem GridCellOption(const QAbstractItemView* M)
{
    QStyleOptionViewItem option;
    option.initFrom(M);
    option.widget = M;
    option.font = M->font();
    option.fontMetrics = M->fontMetrics();
    option.textElideMode = M->textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const auto* table = qobject_cast<const QTableView*>(M);
    const auto* tree = qobject_cast<const QTreeView*>(M);
    if ((table && table->wordWrap()) || (tree && tree->wordWrap()))
        option.features |= QStyleOptionViewItem::WrapText;
    return option;
}

int GridCellWidth(const QAbstractItemView* M, const QModelIndex& index)
{
    // the delegate's own measure of the cell as the view lays it out: the
    // text's width rounded up (a text a fraction of a pixel wider than its
    // room is cut with "…"), the style's margins on either side; a grid's
    // line takes a pixel of the cell
    const auto* table = qobject_cast<const QTableView*>(M);
    return M->itemDelegateForIndex(index)->sizeHint(GridCellOption(M), index).width() +
           (table && table->showGrid() ? 1 : 0);
}

namespace {

// Widens a grid's columns for the rows it brings into view after its first
// screen: each row is measured the first time it is shown (scrolled to, the
// grid grown, its cells read anew), so no row is read for it that the grid
// would not draw. A column widens only for a value wider than any measured
// before, so a column the clerk narrowed stays so until such a value comes.
class ColumnsFollowRows : public QObject {
public:
    static constexpr const char* kName = "columnsFollowRows";

    explicit ColumnsFollowRows(QTableView* M) : QObject(M), m_grid(M)
    {
        setObjectName(QLatin1String(kName));
        M->viewport()->installEventFilter(this);
        connect(M->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureShown(); });
        m_later.setSingleShot(true);
        m_later.setInterval(0);
        connect(&m_later, &QTimer::timeout, this, [this] { measureShown(); });
    }

    static ColumnsFollowRows* of(QTableView* M)
    {
        if (QObject* known = M->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
            return static_cast<ColumnsFollowRows*>(known);
        return new ColumnsFollowRows(M);
    }

    // the grid's columns were just fitted to its first `measured` rows
    void fitted(int measured)
    {
        follow(m_grid->model());
        const QAbstractItemModel* model = m_grid->model();
        m_widest.clear();
        for (int c = 0; model && c < model->columnCount(); ++c)
            m_widest << m_grid->columnWidth(c);
        m_measured.assign(model ? size_t(model->rowCount()) : 0, false);
        std::fill_n(m_measured.begin(), std::min<size_t>(size_t(std::max(measured, 0)), m_measured.size()), true);
        measureShown();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            measureShown();
        return false;
    }

private:
    void follow(QAbstractItemModel* model)
    {
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        const auto rowsAnew = [this] {
            m_measured.assign(size_t(m_model->rowCount()), false);
            m_later.start();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, rowsAnew);
        connect(model, &QAbstractItemModel::rowsRemoved, this, rowsAnew);
        connect(model, &QAbstractItemModel::layoutChanged, this, rowsAnew);
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
            for (int r = std::max(top.row(), 0); r <= bottom.row() && size_t(r) < m_measured.size(); ++r)
                m_measured[size_t(r)] = false;
            m_later.start();
        });
    }

    // the rows in view not measured yet
    void measureShown()
    {
        const QAbstractItemModel* model = m_grid->model();
        if (!model || model != m_model || m_grid->viewport()->height() <= 0)
            return;
        const int rows = model->rowCount();
        if (m_measured.size() != size_t(rows))
            m_measured.assign(size_t(rows), false);
        const int first = m_grid->rowAt(0);
        if (first < 0)
            return;
        int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        const int columns = model->columnCount();
        while (m_widest.size() < columns)
            m_widest << m_grid->columnWidth(int(m_widest.size()));
        QList<int> needed = m_widest;
        for (int r = first; r <= last; ++r) {
            if (m_measured[size_t(r)])
                continue;
            m_measured[size_t(r)] = true;
            for (int c = 0; c < columns; ++c) {
                if (m_grid->isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c);
                if (!index.data(Qt::DisplayRole).toString().isEmpty())
                    needed[c] = std::max(needed[c], GridCellWidth(m_grid, index));
            }
        }
        for (int c = 0; c < columns; ++c) {
            if (needed[c] <= m_widest[c])
                continue;
            m_widest[c] = needed[c];
            if (needed[c] > m_grid->columnWidth(c))
                m_grid->setColumnWidth(c, needed[c]);
        }
    }

    QTableView* m_grid;
    QPointer<QAbstractItemModel> m_model;
    QList<int> m_widest;            // per column: the widest value measured, or its fitted width
    std::vector<bool> m_measured;   // per row
    QTimer m_later;                 // rows read anew are measured once the event that changed them is done
};

} // namespace

void FitGridColumns(QTableView* M, const QList<int>& leastPixels)
{
    const QAbstractItemModel* model = M->model();
    if (!model)
        return;
    QHeaderView* header = M->horizontalHeader();
    const int rows = std::min(model->rowCount(), kFirstScreenRows);
    // the running number of the last row and the 合计 below it, known
    // without reading a row: the column takes them at once
    QList<QModelIndex> numbers;
    if (const auto* grid = qobject_cast<const GridModel*>(model);
        grid && grid->options().testFlag(GridModel::RunningNumber) && grid->rowCount() > rows)
        numbers = {grid->index(grid->recordCount() - 1, 0), grid->index(grid->rowCount() - 1, 0)};
    for (int c = 0; c < model->columnCount(); ++c) {
        if (M->isColumnHidden(c))
            continue;
        int width = std::max(leastPixels.value(c), header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            if (!index.data(Qt::DisplayRole).toString().isEmpty())
                width = std::max(width, GridCellWidth(M, index));
        }
        if (c == 0)
            for (const QModelIndex& index : std::as_const(numbers))
                if (index.isValid() && !index.data(Qt::DisplayRole).toString().isEmpty())
                    width = std::max(width, GridCellWidth(M, index));
        M->setColumnWidth(c, width);
    }
    ColumnsFollowRows::of(M)->fitted(rows);
}

int WidestGridWidth(const QList<const QTableView*>& grids)
{
    int widest = 0;
    for (const QTableView* M : grids)
        widest = std::max(widest, M->horizontalHeader()->length() + 2 * M->frameWidth() +
                                      M->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, M));
    return widest;
}

void SetupGridView(QTableView* M, GridModel* model, FixedColumn fixed)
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
    // a heading widens its column by what its text needs, not by the font's
    // widest glyph (the header's own least width)
    M->horizontalHeader()->setMinimumSectionSize(
        2 * M->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, M->horizontalHeader()));
    std::function<void()> apply = [M, model]() {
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
    if (fixed == FixedColumn::Column0) {
        // the columns pass beneath the fixed column a pixel at a time
        M->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        delete M->findChild<FixedColumnView*>(QString(), Qt::FindDirectChildrenOnly);
        const QPointer<FixedColumnView> column = new FixedColumnView(M);
        apply = [apply, column] {
            apply();
            if (column)
                column->follow();
        };
    }
    QObject::connect(model, &GridModel::columnsChanged, M, apply);
    QObject::connect(model, &QAbstractItemModel::modelReset, M, apply);
    apply();
}
