#include "PickerModel.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QSqlQuery>
#include <QSqlRecord>

PickerModel::PickerModel(QObject* parent) : QAbstractTableModel(parent) {}

void PickerModel::setHeadings(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

void PickerModel::setRows(std::vector<QStringList> rows, QStringList keys)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    endResetModel();
}

void PickerModel::clearRows() { setRows({}); }

QString PickerModel::text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    const QStringList& r = m_rows[size_t(row)];
    return column < r.size() ? r[column] : QString();
}

QString PickerModel::key(int row) const { return row >= 0 && row < m_keys.size() ? m_keys[row] : QString(); }

int PickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PickerModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_headings.size()); }

QVariant PickerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return text(index.row(), index.column());
    return {};
}

QVariant PickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_headings.size() ? QVariant(m_headings[section]) : QVariant();
    return section + 1;
}

QueryTexts ReadQueryTexts(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Db::exec(sql, params);
    QueryTexts out;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << NullToEmpty(q.value(i)).toString();
        out.rows.push_back(std::move(row));
    }
    return out;
}
