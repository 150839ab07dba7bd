// The one model behind every list grid `M` (register lists, pickers, the
// report copies): rows of texts under a header row.
//
// Layout of a standard grid (options RunningNumber | RecordId | BlankRowWhenEmpty):
//   column 0            "ID", 500 twips wide, the running row number 1, 2, ...
//   columns 1..k        the caller's data columns (captions and widths in twips)
//   column k + 1        no caption, width 0: the record ID of the row
//                       (setRecordIdAfter puts it between two data columns)
// The rows are the record rows in the order given, then the "合计" row when
// the load has totals. An empty load shows one blank row (or the 合计 row
// alone). Every fill is one bulk load (one model reset), never cell by cell,
// so a grid of 100,000 rows fills in a blink; a paged load (RowSource) holds
// only the keys and reads the rows' cells as they are shown.
//
//   model.setColumns({{"资产编号", 1500}, {"资产名称", 2000}});
//   QList<GridModel::Row> rows;
//   rows.append({{"A001", "电脑"}, "17"});        // texts of columns 1..k, record ID
//   model.load(std::move(rows), QStringList{"", "合计值"});   // optional totals
//   model.recordId(row);    // "" on the blank row and on the 合计 row
//
// SetupGridView() (widgets/GridView.h) puts a QTableView on it with the widths (a width of 0 hides
// the column, so the record ID never shows) and the header height.
#pragma once
#include "Money.h"

#include <QAbstractTableModel>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The pages of a model that reads its rows a page at a time as they are
// shown and that had to wait: their reader could not read when they were
// wanted (another reading held the connection). They show blank meanwhile;
// once the reader can read, the model's rows of those pages are told changed,
// so the views ask for them again.
class PageWaits {
public:
    using Wait = std::function<bool(std::function<void()> retry)>;
    // true when page `index` (of pageRows rows of `model`) must wait: a retry
    // is kept already or `wait` keeps one now
    bool mustWait(QAbstractItemModel* model, int index, int pageRows, const Wait& wait);
    // a new load: the pages waiting so far are forgotten
    void reset();

private:
    QList<int> m_pages;
    bool m_retryKept = false;
    quint64 m_generation = 0;
};

// The 合计 row of a grid: each totalled column adds its cells as the grid
// shows them.
//   Money     amounts as shown ("0.00", Money::shown), exactly; a cell that
//             is no amount counts its leading number
//   Whole     quantities: a whole number exactly, any other cell its leading
//             number ("12", or "12.5" once a part is not whole)
//   Leading   the leading number of each cell ("3.5 km" counts 3.5)
// Columns that are not totalled stay empty in the 合计 row. A Money total
// that would include an amount beyond what one holds (its cell shown empty
// though the row stores a value) or that goes beyond itself is empty, never
// a smaller sum.
//
//   GridTotals sums({{6, GridTotals::Whole}, {8, GridTotals::Money}}, 15);
//   for (const auto& row : rows) sums.add(row.cells);
//   model.load(rows, sums.texts());
class GridTotals {
public:
    enum Kind { Money, Whole, Leading };
    struct Column {
        int index;   // the data column (0 = grid column 1)
        Kind kind;
    };
    GridTotals(QList<Column> columns, int dataColumns);
    bool isEmpty() const { return m_columns.isEmpty(); }
    void add(const QStringList& cells);
    // the same for a row read from the account set: stored(k) says whether
    // the row stores a value for data column k, so that a Money cell shown
    // empty though one is stored (beyond what an amount holds) empties its
    // total
    void add(const QStringList& cells, const std::function<bool(int dataColumn)>& stored);
    // one cell of the totalled column i (of the columns given); stored: the
    // row stores a value there
    void addCell(qsizetype i, const QString& cell, bool stored = false);
    // the texts of the 合计 row's data columns
    QStringList texts() const;

private:
    QList<Column> m_columns;
    int m_dataColumns;
    QList<std::optional<::Money>> m_money;   // per totalled column; none: beyond an amount
    QList<double> m_numbers;  // per totalled column
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Option {
        NoOptions = 0,
        RunningNumber = 1,       // column 0 "ID" with the running row number
        RecordId = 2,            // a hidden last column with the record ID
        BlankRowWhenEmpty = 4,   // an empty load without totals shows one blank row
        Standard = RunningNumber | RecordId | BlankRowWhenEmpty
    };
    Q_DECLARE_FLAGS(Options, Option)

    // what a column's texts are: plain text (codes, identity and account
    // numbers too), numbers, or money amounts ("0.00"); a report copy writes
    // numbers and amounts as numbers
    enum class Kind { Text, Number, Money };
    struct Column {
        QString caption;
        int widthTwips = 1000;
        Kind kind = Kind::Text;
    };
    struct Row {
        QStringList cells;   // texts of the data columns 1..k (missing ones are empty)
        QString id;          // the record ID (hidden last column)
    };

    static constexpr int kRunningNumberWidth = 500;
    static constexpr int kHeaderHeight = 500;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // the header; drops every row
    void setColumns(const QList<Column>& dataColumns, Options options = Standard);
    Options options() const { return m_options; }
    int dataColumnCount() const { return int(m_columns.size()); }
    // the grid column of data column 1 (1 with a running number, else 0)
    int firstDataColumn() const { return m_options.testFlag(RunningNumber) ? 1 : 0; }
    // the column of the record ID; -1 without RecordId
    int idColumn() const;
    // the record ID's hidden column placed after the first n data columns,
    // the rest following it (a negative n or one past the data columns: the
    // last column); setColumns puts it back last
    void setRecordIdAfter(int n);
    // the grid column of data column k (0 = the first data column)
    int dataColumn(int k) const;
    QString headerText(int column) const;
    // the running number is a Number, the record ID Text
    Kind columnKind(int column) const;
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);
    int headerHeightTwips() const { return m_headerHeight; }
    void setHeaderHeightTwips(int twips);

    // replaces every row at once; totals (texts of the data columns) add the 合计 row
    void load(QList<Row> rows, std::optional<QStringList> totals = std::nullopt);

    // Rows read as they are shown: the keys of every record row in their
    // order, and readers of their cells. A row's cells are read a page at a
    // time when one of them is first asked for (drawn, copied, logged), so a
    // grid of 100,000 rows shows its first screen after reading the keys.
    //   read      the cells of the rows of some keys, by key (a key missing
    //             from the result is a row gone, see below)
    //   readAll   the cells of every row in one reading (empty: page by page);
    //             it tells `rowRead` of each row it has read and stops
    //             reading when that answers false
    //   wait      when the readers cannot read now (another reading holds
    //             their connection): keeps `retry` to run once they can and
    //             answers true; the page shows blank meanwhile and its rows
    //             are refreshed then (empty: they can always read)
    //   totalled  the columns the 合计 row adds, and
    //   summed    the cells of those columns of each key's row as they stood
    //             when the keys were read: row after row in the keys' order
    //   beyond    per key's row (or none): bit j set where column j stores an
    //             amount beyond what one holds (shown empty)
    // With them the 合计 row follows the rows: it is the sum of the rows as
    // the grid holds them, and a row read again with other figures changes
    // it (without them the totals stay as loaded).
    // A row whose key a reader finds no more is gone: the grid drops it (and
    // its part of the 合计 row) rather than show it blank.
    // A reader's exception leaves the page blank and is told by pageFailed.
    struct RowSource {
        std::vector<qint64> keys;
        std::function<QHash<qint64, QStringList>(const std::vector<qint64>& keys)> read;
        std::function<QHash<qint64, QStringList>(const std::function<bool()>& rowRead)> readAll = {};
        std::function<bool(std::function<void()> retry)> wait = {};
        QList<GridTotals::Column> totalled = {};
        QStringList summed = {};
        std::vector<quint32> beyond = {};
    };
    static constexpr int kPageRows = 200;
    // replaces every row at once with rows read as they are shown
    void loadPaged(RowSource source, std::optional<QStringList> totals = std::nullopt);
    // reads the cells of every row that has not been read yet, so that a copy
    // of the whole grid reads them at once (rows gone meanwhile are dropped,
    // the 合计 row follows what was read); throws the reader's exception, and
    // DbError while the readers cannot read now (see RowSource::wait).
    // `progress` hears the rows read of every record row every few hundred
    // rows; when it answers false the reading stops there, the grid stays as
    // it was and the answer is false.
    bool readAllRows(const std::function<bool(qint64 done, qint64 total)>& progress = {});
    // rows of a paged load not read for good yet (readAllRows reads them)
    bool hasUnreadRows() const { return m_source.has_value(); }
    // no rows at all (not even the blank row)
    void clearRows();

    int recordCount() const { return m_source ? int(m_source->keys.size()) : int(m_rows.size()); }
    bool isRecordRow(int row) const { return row >= 0 && row < recordCount(); }
    bool isTotalsRow(int row) const { return m_totals && row == recordCount(); }
    bool isBlankRow(int row) const { return m_blankRow && row == 0; }
    // "" on the blank row, the 合计 row and rows out of range
    QString recordId(int row) const;
    // the record row that holds the record ID; -1 when none does
    int rowOf(qint64 id) const;
    // the text the grid shows in a cell
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // the header (columns, widths, header height) changed
    void columnsChanged();
    // a page of rows read as they are shown could not be read (its rows show
    // blank)
    void pageFailed(const QString& description) const;

private:
    // the data column of a grid column; -1 for the running number, the
    // record ID and columns out of range
    int dataIndex(int column) const;
    // the cells of a record row of a paged load (its page read when needed)
    const QStringList& pagedCells(int row) const;
    // the keys of a page of a paged load
    std::vector<qint64> pageKeys(int index) const;
    void dropSource();
    void dropSums();
    // whether the 合计 row follows the rows
    bool sumsFollow() const { return !m_totalled.isEmpty(); }
    // record row i's totalled cells become `cells`; true when they changed
    bool follow(size_t i, const QStringList& cells) const;
    // the 合计 row, summed from the rows held
    void sumRows();
    // after a page read: the rows found gone are dropped and the 合计 row
    // follows what changed, once the drawing that read them is done
    void settleLater(const QList<qint64>& gone) const;
    void settle(quint64 serial);

    Options m_options = Standard;
    QList<Column> m_columns;
    int m_runningWidth = kRunningNumberWidth;
    int m_idWidth = 0;
    int m_idAfter = -1;
    int m_headerHeight = kHeaderHeight;
    QList<Row> m_rows;
    std::optional<QStringList> m_totals;
    bool m_blankRow = false;
    // a paged load: its source and the pages read (rows by page number)
    std::optional<RowSource> m_source;
    mutable QHash<int, QList<QStringList>> m_pages;
    mutable PageWaits m_waits;
    // the 合计 row following the rows: its columns and each record row's cells
    QList<GridTotals::Column> m_totalled;
    mutable QStringList m_summed;          // row after row
    mutable std::vector<quint32> m_beyond; // per row, or none
    // rows found gone and figures changed by page reads, settled once
    mutable QList<qint64> m_gone;
    mutable bool m_settling = false;
    quint64 m_serial = 0;   // the paged load in force
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridModel::Options)
