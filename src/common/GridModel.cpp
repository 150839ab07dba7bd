/*
 * Answers a table view with texts from rows held outright or, for a paged load, from pages read by
 * key when a cell is first asked for, with a totals row beneath. A cell request runs from data()
 * through text() to pagedCells(); what a read finds gone or changed is queued by settleLater() and
 * applied by settle() from the event loop, because rows must not be removed while a view draws
 * them. readAllRows() turns a paged load into held rows. m_summed and m_beyond run parallel to the
 * source's keys, so dropping a key means dropping its part of both.
 */
#include "GridModel.h"

#include "FreeAside.h"
#include "Money.h"
#include "Twips.h"
#include "mdlFunction.h"
#include "mdlDbConn.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>


GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel()
{
    // the rows of a long list (all read for a report) go beside the program:
    // its window closes without waiting for them
    FreeAside(m_rows, m_rows.size());
    // Pages times kPageRows may overstate the rows a little, as the last page can be short.
    FreeAside(m_pages, m_pages.size() * kPageRows);
    FreeAside(m_summed, m_summed.size());
    m_beyond.clear();
}

// The record ID's place and the widths go back to their defaults here, so setRecordIdAfter() and
// width changes belong after this call. The header height is kept.
void GridModel::setColumns(const QList<Column>& dataColumns, Options options)
{
    beginResetModel();
    m_options = options;
    m_columns = dataColumns;
    m_runningWidth = kRunningNumberWidth;
    m_idWidth = 0;
    m_idAfter = -1;
    m_rows.clear();
    m_totals.reset();
    m_blankRow = false;
    dropSource();
    dropSums();
    endResetModel();
    // Sent after the reset has ended, so that a listener can ask the model for its new columns.
    emit columnsChanged();
}

int GridModel::idColumn() const
{
    if (!m_options.testFlag(RecordId))
        return -1;
    // With a running number, four data columns and m_idAfter 2, the record ID is column 1 + 2 = 3,
    // between the second and third data columns. With m_idAfter -1 or 4 it is column 1 + 4 = 5,
    // the last.
    return firstDataColumn() + (m_idAfter >= 0 && m_idAfter < dataColumnCount() ? m_idAfter : dataColumnCount());
}

void GridModel::setRecordIdAfter(int n)
{
    // The rows stay, but grid columns change their meaning, so the views have to start afresh.
    beginResetModel();
    m_idAfter = n;
    endResetModel();
    emit columnsChanged();
}

int GridModel::dataColumn(int k) const
{
    const int column = firstDataColumn() + k;
    const int id = idColumn();
    // Data columns at or past the record ID move one to the right: with the ID in column 3, data
    // column 1 is grid column 2 and data column 2 is grid column 4.
    return id >= 0 && column >= id ? column + 1 : column;
}

int GridModel::dataIndex(int column) const
{
    // The reverse of dataColumn(): with the ID in column 3 and a running number, grid column 4
    // gives 4 - 1 = 3, less one for the ID, so data column 2.
    int k = column - firstDataColumn();
    const int id = idColumn();
    if (id >= 0 && column >= id) {
        if (column == id)
            return -1;
        --k;
    }
    return k >= 0 && k < dataColumnCount() ? k : -1;
}

QString GridModel::headerText(int column) const
{
    if (m_options.testFlag(RunningNumber) && column == 0)
        return QStringLiteral("ID");
    const int k = dataIndex(column);
    return k >= 0 ? m_columns[k].caption : QString();
}

GridModel::Kind GridModel::columnKind(int column) const
{
    if (m_options.testFlag(RunningNumber) && column == 0)
        return Kind::Number;
    const int k = dataIndex(column);
    return k >= 0 ? m_columns[k].kind : Kind::Text;
}

int GridModel::columnWidthTwips(int column) const
{
    if (m_options.testFlag(RunningNumber) && column == 0)
        return m_runningWidth;
    if (column == idColumn())
        return m_idWidth;
    const int k = dataIndex(column);
    return k >= 0 ? m_columns[k].widthTwips : 0;
}

void GridModel::setColumnWidthTwips(int column, int twips)
{
    if (m_options.testFlag(RunningNumber) && column == 0)
        m_runningWidth = twips;
    else if (column == idColumn())
        m_idWidth = twips;
    else if (const int k = dataIndex(column); k >= 0)
        m_columns[k].widthTwips = twips;
    else
        return;
    emit columnsChanged();
}

void GridModel::setHeaderHeightTwips(int twips)
{
    m_headerHeight = twips;
    emit columnsChanged();
}

void GridModel::load(QList<Row> rows, std::optional<QStringList> totals)
{
    beginResetModel();
    dropSource();
    dropSums();
    m_rows = std::move(rows);
    m_totals = std::move(totals);
    // A totals row already gives an empty grid one row, so the blank row is left out then.
    m_blankRow = m_rows.isEmpty() && !m_totals && m_options.testFlag(BlankRowWhenEmpty);
    endResetModel();
}

void GridModel::loadPaged(RowSource source, std::optional<QStringList> totals)
{
    beginResetModel();
    dropSource();
    dropSums();
    m_rows.clear();
    m_source = std::move(source);
    m_totals = std::move(totals);
    const size_t sums = size_t(m_source->totalled.size());
    // The sums are taken over when there is one cell per key and totalled column: 3 keys and 2
    // columns need 6 cells, and beyond needs 3 masks or none. Otherwise the totals passed in stay
    // as they are.
    if (sums > 0 && size_t(m_source->summed.size()) == m_source->keys.size() * sums &&
        (m_source->beyond.empty() || m_source->beyond.size() == m_source->keys.size())) {
        // Moved out of the source, so that the cells are held once and follow() can change them in
        // place.
        m_totalled = std::exchange(m_source->totalled, {});
        m_summed = std::exchange(m_source->summed, {});
        m_beyond = std::exchange(m_source->beyond, {});
        sumRows();
    }
    m_source->totalled.clear();
    m_source->summed.clear();
    m_source->beyond.clear();
    // Worked out after the sums, because sumRows() sets m_totals: an empty load with totalled
    // columns shows the totals row and no blank row.
    m_blankRow = m_source->keys.empty() && !m_totals && m_options.testFlag(BlankRowWhenEmpty);
    endResetModel();
}

// The raised serial makes a queued settle() of the old load do nothing, and resetting the waits
// does the same for a kept retry. Callers do this inside a model reset or before they tell the
// views of the new rows.
void GridModel::dropSource()
{
    m_source.reset();
    m_pages.clear();
    m_waits.reset();
    m_gone.clear();
    ++m_serial;
}

void GridModel::dropSums()
{
    m_totalled.clear();
    FreeAside(m_summed, m_summed.size());
    m_beyond.clear();
}

// Row i's cells start at i * t: with 2 totalled columns, row 3 has cells 6 and 7. A row beyond the
// kept cells is left alone. The answer lets the caller sum again when a figure really differs.
bool GridModel::follow(size_t i, const QStringList& cells) const
{
    const qsizetype t = m_totalled.size();
    if (!sumsFollow() || qsizetype(i + 1) * t > m_summed.size())
        return false;
    bool changed = false;
    for (qsizetype j = 0; j < t; ++j) {
        const QString cell = cells.value(m_totalled[j].index);
        QString& held = m_summed[qsizetype(i) * t + j];
        if (cell == held)
            continue;
        // An unchanged cell has been skipped above, so its beyond bit stays set and keeps the
        // total empty.
        held = cell;
        // an amount shown is one held; an empty cell read again counts nothing
        if (i < m_beyond.size())
            m_beyond[i] &= ~(1u << j);
        changed = true;
    }
    return changed;
}

void GridModel::sumRows()
{
    if (!sumsFollow())
        return;
    // the totalled cells are kept side by side: column j of them is the
    // data column m_totalled[j].index
    const qsizetype t = m_totalled.size();
    QList<GridTotals::Column> kept;
    // Renumbered from 0 because m_summed holds the totalled cells alone; the texts go back to
    // their real data columns at the end.
    for (qsizetype j = 0; j < t; ++j)
        kept.append({int(j), m_totalled[j].kind});
    GridTotals sums(kept, int(t));
    for (qsizetype at = 0; at < m_summed.size(); ++at) {
        // With 3 totalled columns, cell 7 belongs to row 2, column 1.
        const size_t row = size_t(at / t);
        const qsizetype j = at % t;
        sums.addCell(j, m_summed[at], row < m_beyond.size() && ((m_beyond[row] >> j) & 1u) != 0);
    }
    const QStringList texts = sums.texts();
    QStringList out(dataColumnCount());
    for (qsizetype j = 0; j < m_totalled.size(); ++j)
        if (const int k = m_totalled[j].index; k >= 0 && k < out.size())
            out[k] = texts[j];
    m_totals = std::move(out);
}

void GridModel::settleLater(const QList<qint64>& gone) const
{
    // Noted before the flag is tested, so that several pages read in one drawing share a single
    // queued settle(). The list may be empty when just the figures changed.
    m_gone += gone;
    if (m_settling)
        return;
    m_settling = true;
    auto* self = const_cast<GridModel*>(this);
    // The model is the call's context object, so Qt discards the call if the model is destroyed
    // first.
    QMetaObject::invokeMethod(self, [self, serial = m_serial] { self->settle(serial); }, Qt::QueuedConnection);
}

void GridModel::settle(quint64 serial)
{
    m_settling = false;
    // another load, or every row read, since
    if (!m_source || serial != m_serial)
        return;
    std::vector<qint64>& keys = m_source->keys;
    // The list is emptied before the loop: removing rows can make a view read pages at once, and
    // what those reads find gone collects in a fresh list.
    for (const qint64 key : std::exchange(m_gone, {})) {
        // The row is looked up anew for each key, since every removal shifts the rows after it.
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end())
            continue;
        const int row = int(at - keys.begin());
        beginRemoveRows({}, row, row);
        keys.erase(at);
        // The row's cells go together with its key, or the later rows would be summed from the
        // wrong cells: row 4 with 2 totalled columns loses cells 8 and 9.
        if (sumsFollow())
            m_summed.remove(qsizetype(row) * m_totalled.size(), m_totalled.size());
        if (size_t(row) < m_beyond.size())
            m_beyond.erase(m_beyond.begin() + row);
        // the pages after it hold other rows now
        m_pages.clear();
        // The old pages are dropped by now, because views told of the removal may ask for cells
        // straight away.
        endRemoveRows();
    }
    if (keys.empty() && !m_totals && !m_blankRow && m_options.testFlag(BlankRowWhenEmpty)) {
        beginInsertRows({}, 0, 0);
        m_blankRow = true;
        endInsertRows();
    }
    if (sumsFollow()) {
        sumRows();
        // The totals row comes right after the records, so its number is the record count after
        // the removals.
        const int row = recordCount();
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// One retry serves all the waiting pages. While it is kept, further pages are just added to the
// list and `wait` is not asked again.
bool PageWaits::mustWait(QAbstractItemModel* model, int index, int pageRows, const Wait& wait)
{
    if (!wait)
        return false;
    if (!m_retryKept) {
        QPointer<QAbstractItemModel> shown(model);
        const auto retry = [this, shown, pageRows, generation = m_generation] {
            // the model has gone, or loaded other rows since
            if (!shown || m_generation != generation)
                return;
            // Both are cleared before the views are told, because they ask for the cells again at
            // once and may have to wait anew with a new retry.
            m_retryKept = false;
            const QList<int> pages = std::exchange(m_pages, {});
            const int rows = shown->rowCount();
            for (const int page : pages) {
                const int first = page * pageRows;
                // With 450 rows and pages of 200, page 2 covers rows 400 to 449. If the rows have
                // shrunk to 380, first lies past last and the page is skipped.
                const int last = std::min(rows, first + pageRows) - 1;
                if (first <= last)
                    emit shown->dataChanged(shown->index(first, 0), shown->index(last, shown->columnCount() - 1));
            }
        };
        if (!wait(retry))
            return false;
        m_retryKept = true;
    }
    // Each cell of a waiting page asks again, but the page is listed once.
    if (!m_pages.contains(index))
        m_pages.append(index);
    return true;
}

void PageWaits::reset()
{
    m_pages.clear();
    m_retryKept = false;
    // A retry handed out earlier cannot be called back; it finds another generation and returns.
    ++m_generation;
}

namespace {
// pages kept at most; a grid shows a screen or two of them
constexpr int kCachedPages = 64;
} // namespace

// Both ends are held to the key count: of 450 keys, page 2 gets the 50 from 400 on, and a page
// past the end gets none.
std::vector<qint64> GridModel::pageKeys(int index) const
{
    const std::vector<qint64>& keys = m_source->keys;
    const size_t first = std::min(keys.size(), size_t(index) * kPageRows);
    const size_t end = std::min(keys.size(), first + kPageRows);
    return std::vector<qint64>(keys.begin() + qsizetype(first), keys.begin() + qsizetype(end));
}

// The reference points into m_pages or to a shared blank, and is good until the pages next change,
// so take the text from it before asking for another row.
const QStringList& GridModel::pagedCells(int row) const
{
    const int index = row / kPageRows;
    auto it = m_pages.constFind(index);
    if (it == m_pages.constEnd()) {
        if (m_waits.mustWait(const_cast<GridModel*>(this), index, kPageRows, m_source->wait)) {
            // Nothing is stored for a waiting page, so the next request tries the reader again.
            static const QStringList blank;
            return blank;
        }
        // At the limit the whole store is dropped, not the oldest page; the pages still on screen
        // are read again when drawn.
        if (m_pages.size() >= kCachedPages)
            m_pages.clear();
        const std::vector<qint64> keys = pageKeys(index);
        // Sized in advance, so that a row gone or a failed read leaves an empty list in its place
        // and the lookup at the end stays in range.
        QList<QStringList> rows(qsizetype(keys.size()));
        QList<qint64> gone;
        bool changed = false;
        try {
            const QHash<qint64, QStringList> read = m_source->read(keys);
            const size_t first = size_t(index) * kPageRows;
            for (size_t i = 0; i < keys.size(); ++i) {
                const auto found = read.constFind(keys[i]);
                if (found == read.constEnd()) {
                    gone << keys[i];
                    continue;
                }
                rows[qsizetype(i)] = *found;
                // follow() stands first because `||` would skip it once changed is true, and the
                // later rows' figures would not be taken over.
                changed = follow(first + i, *found) || changed;
            }
        } catch (const std::exception& e) {
            emit pageFailed(QString::fromUtf8(e.what()));
        }
        if (changed || !gone.isEmpty())
            settleLater(gone);
        // Stored even after a failed read: the page then shows blank without a new read and a new
        // pageFailed for every cell drawn.
        it = m_pages.insert(index, std::move(rows));
    }
    // Row 450 is found in page 2 at place 50.
    return it->at(row % kPageRows);
}

bool GridModel::readAllRows(const std::function<bool(qint64 done, qint64 total)>& progress)
{
    if (!m_source)
        return true;
    // a reading in another window would be ended by this one: the clerk tries again later
    if (m_source->wait && m_source->wait([] {}))
        throw DbError(QStringLiteral("正在读取其他数据，请稍后再试"));
    const std::vector<qint64>& keys = m_source->keys;
    const qint64 total = qint64(keys.size());
    qint64 done = 0;
    bool stopped = false;
    // counts a row read; false once progress has stopped the reading
    const auto rowRead = [&] {
        constexpr qint64 kRowsPerStep = 256;
        // The count is capped because a reader may report more rows than there are keys.
        if (++done % kRowsPerStep == 0 && progress && !progress(std::min(done, total), total))
            stopped = true;
        return !stopped;
    };
    QList<Row> rows(qsizetype(keys.size()));
    qsizetype kept = 0;
    std::vector<size_t> gone;
    // the rows read are held in the keys' order; a row gone is left out,
    // and the 合计 row adds what was read
    const auto take = [&](size_t i, const QHash<qint64, QStringList>& read) {
        // follow() is given the key's place i, not the place in rows, since m_summed still has the
        // cells of the gone rows at this point.
        const auto found = read.constFind(keys[i]);
        if (found == read.constEnd()) {
            gone.push_back(i);
            return;
        }
        rows[kept++] = {*found, QString::number(keys[i])};
        follow(i, *found);
    };
    if (m_source->readAll) {
        const QHash<qint64, QStringList> read = m_source->readAll(rowRead);
        // Nothing has been taken over yet, so a stopped reading leaves the grid as it was.
        if (stopped)
            return false;
        for (size_t i = 0; i < keys.size(); ++i)
            take(i, read);
    } else {
        // Every page is read before the first is taken over, so that a stop or an exception
        // halfway changes nothing in the model.
        std::vector<QHash<qint64, QStringList>> pages;
        for (int index = 0; size_t(index) * kPageRows < keys.size(); ++index) {
            pages.push_back(m_source->read(pageKeys(index)));
            for (size_t i = size_t(index) * kPageRows; i < std::min(keys.size(), size_t(index + 1) * kPageRows); ++i)
                if (!rowRead())
                    return false;
        }
        for (size_t i = 0; i < keys.size(); ++i)
            take(i, pages[i / kPageRows]);
    }
    if (!gone.empty()) {
        // Fewer rows need a full reset. When none is gone, dataChanged below is enough and the
        // views keep their selection.
        beginResetModel();
        rows.resize(kept);
        // the gone rows' figures leave the sums, the last first
        const qsizetype t = m_totalled.size();
        // gone is in ascending order, so going backwards keeps the remaining places right: with 2
        // and 5 gone, removing 5 first leaves 2 where it was.
        for (auto i = gone.rbegin(); i != gone.rend(); ++i) {
            if (sumsFollow())
                m_summed.remove(qsizetype(*i) * t, t);
            if (*i < m_beyond.size())
                m_beyond.erase(m_beyond.begin() + qsizetype(*i));
        }
    }
    // This ends the life of `keys`, which refers into the source; from here recordCount() counts
    // m_rows.
    dropSource();
    m_rows = std::move(rows);
    if (sumsFollow()) {
        // Summed before dropSums(), which clears the cells and columns that sumRows() needs. After
        // that the totals are fixed texts.
        sumRows();
        // held rows are never read again
        dropSums();
    }
    m_blankRow = m_rows.isEmpty() && !m_totals && m_options.testFlag(BlankRowWhenEmpty);
    if (!gone.empty())
        endResetModel();
    else if (rowCount() > 0)
        // the same rows, their texts as read now
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return true;
}

void GridModel::clearRows()
{
    beginResetModel();
    dropSource();
    dropSums();
    m_rows.clear();
    m_totals.reset();
    m_blankRow = false;
    endResetModel();
}

QString GridModel::recordId(int row) const
{
    if (!isRecordRow(row))
        return QString();
    // Comes from the keys for a paged load, so asking for an ID reads no page.
    return m_source ? QString::number(m_source->keys[size_t(row)]) : m_rows[row].id;
}

int GridModel::rowOf(qint64 id) const
{
    if (m_source) {
        const auto& keys = m_source->keys;
        const auto at = std::find(keys.begin(), keys.end(), id);
        return at == keys.end() ? -1 : int(at - keys.begin());
    }
    // Held IDs are compared as text, so 17 finds "17" but not "017".
    const QString key = QString::number(id);
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].id == key)
            return row;
    return -1;
}

QString GridModel::text(int row, int column) const
{
    // a data cell of a record row, nearly every call
    if (row >= 0 && row < recordCount()) {
        const int k = dataIndex(column);
        if (k >= 0) {
            const QStringList& cells = m_source ? pagedCells(row) : m_rows[row].cells;
            return k < cells.size() ? cells.at(k) : QString();
        }
    }
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const bool running = m_options.testFlag(RunningNumber);
    if (running && column == 0) {
        if (isRecordRow(row))
            return QString::number(row + 1);
        return isTotalsRow(row) ? QStringLiteral("合计") : QString();
    }
    if (column == idColumn())
        return recordId(row);
    // The totals row takes its texts from m_totals; the blank row has no cells and gives an empty
    // text.
    const int k = dataIndex(column);
    const QStringList* cells = isRecordRow(row) ? (m_source ? &pagedCells(row) : &m_rows[row].cells)
                               : isTotalsRow(row) ? &*m_totals
                                                  : nullptr;
    return cells && k >= 0 && k < cells->size() ? cells->at(k) : QString();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows beneath a cell, so a valid parent gets 0.
    if (parent.isValid())
        return 0;
    return recordCount() + (m_totals ? 1 : 0) + (m_blankRow ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return dataColumnCount() + (m_options.testFlag(RunningNumber) ? 1 : 0) + (m_options.testFlag(RecordId) ? 1 : 0);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return headerText(section);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}


// Each amount starts as a zero that is present; an absent one means the total is lost. ::Money is
// the amount type, as plain Money in this class is the kind of column.
GridTotals::GridTotals(QList<Column> columns, int dataColumns)
    : m_columns(std::move(columns)), m_dataColumns(dataColumns), m_money(m_columns.size(), ::Money()),
      m_numbers(m_columns.size(), 0.0)
{
}

namespace {

// the leading number of a cell: a cell that is a number whole is read at
// once (most are), any other as Val reads it
double leadingNumber(const QString& cell)
{
    bool ok = false;
    const double d = cell.toDouble(&ok);
    return ok && std::isfinite(d) ? d : Val(cell);
}

} // namespace

void GridTotals::add(const QStringList& cells)
{
    // A row shorter than the column's index yields an empty cell here.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        addCell(i, cells.value(m_columns[i].index));
}

void GridTotals::addCell(qsizetype i, const QString& cell, bool stored)
{
    switch (m_columns[i].kind) {
    case Money: {
        std::optional<::Money> m = ::Money::parse(cell);
        if (!m)
            m = LeadingMoney(cell);
        // a cell or a sum beyond what an amount holds leaves no total, and
        // so does an empty cell where an amount is stored
        if (stored && cell.isEmpty())
            m.reset();
        // Once a total is absent it stays so, whatever cells follow. shown() is added so that the
        // total agrees with the amounts on display.
        m_money[i] = m && m_money[i] ? m_money[i]->plus(m->shown()) : std::nullopt;
        break;
    }
    case Whole: {
        bool whole = false;
        const qint64 n = cell.toLongLong(&whole);
        // "12" is read as a whole number, "12.5" fails that and is read by leadingNumber();
        // together they make 24.5.
        m_numbers[i] += whole ? double(n) : leadingNumber(cell);
        break;
    }
    case Leading: m_numbers[i] += leadingNumber(cell); break;
    }
}

void GridTotals::add(const QStringList& cells, const std::function<bool(int dataColumn)>& stored)
{
    add(cells);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const int k = m_columns[i].index;
        // stored() is asked last, so just for empty Money cells. The empty cell has already been
        // added by then, but the total is dropped afterwards, as addCell() does with its stored
        // flag.
        if (m_columns[i].kind == Money && cells.value(k).isEmpty() && stored(k))
            m_money[i] = std::nullopt;
    }
}

QStringList GridTotals::texts() const
{
    QStringList out(m_dataColumns);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const int k = m_columns[i].index;
        if (k < 0 || k >= m_dataColumns)
            continue;
        if (m_columns[i].kind == Money) {
            out[k] = MoneyText(m_money[i]);
        } else {
            const double n = m_numbers[i];
            // A sum of 12 is written "12" and one of 12.5 "12.5". The bound of 9e15 lies below
            // 2^53, up to which a double holds every whole number; larger sums are written with 15
            // digits.
            out[k] = n == std::floor(n) && std::abs(n) < 9e15 ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
        }
    }
    return out;
}
