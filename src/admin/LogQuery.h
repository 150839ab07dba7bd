// The operation-log viewer's query: the lists it offers, the condition of its
// fields, and the model that shows a result of any length. The model reads
// the keys of every matching row at once (their count is the result's size)
// and the rows themselves a page at a time as the grid shows them, so a
// million rows show at once and scroll to the last one.
#pragma once
#include "common/GridModel.h"
#include "common/SqlCondition.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace LogQuery {

// the module names of the edition, in the list's order
QStringList ModuleNames(int edition);
// the operation types
QStringList TypeNames();

struct Fields {
    QDateTime start;        // both ends included, to the second
    QDateTime end;
    QString user;           // each restricts only when not empty, matched as typed
    QString moduleName;
    QString computerName;
    QString type;
};
// the time window, then Users, ModuleName, ComputerName, Type
SqlCondition Condition(const Fields& f);

// the seven columns: caption, width in twips
struct Column {
    const char* caption;
    const char* field;
    int widthTwips;
};
const std::vector<Column>& Columns();

// deletes the rows of a shown result: its condition, up to its newest key
// (rows logged later are not among the shown); returns the rows deleted;
// throws DbError (nothing deleted)
qint64 DeleteRows(const SqlCondition& condition, qint64 newestId);

} // namespace LogQuery

class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageRows = 200;

    explicit LogModel(QObject* parent = nullptr);

    // runs the query: every key matching, newest first; throws DbError (the
    // model then keeps its former rows)
    void load(const SqlCondition& condition);
    // no rows
    void clear();

    qint64 count() const { return qint64(m_ids.size()); }
    qint64 newestId() const { return m_ids.empty() ? 0 : m_ids.front(); }
    const SqlCondition& condition() const { return m_condition; }
    bool loaded() const { return m_loaded; }
    // the key and the texts of a row (the page is read when needed)
    qint64 id(int row) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // a page could not be read (its rows show blank)
    void pageFailed(const QString& description) const;

private:
    const QList<QStringList>& page(int index) const;

    SqlCondition m_condition;
    bool m_loaded = false;
    std::vector<qint64> m_ids;
    mutable QHash<int, QList<QStringList>> m_pages;
    // pages wanted while another window read rows from DataLink
    mutable PageWaits m_waits;
};
