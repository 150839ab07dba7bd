/*
 * Holds a table of texts in memory and replaces it in one piece between beginResetModel and
 * endResetModel, so a load reaches the views as a single modelReset. widestRow finds the text that
 * decides a column's width, FittingColumnWidth turns it into pixels and compares it with the
 * heading, and FitColumns applies the result to the header. Rows may be shorter than the headings:
 * text() and key() answer "" outside their range. ReadQueryTexts reads a query into rows of the
 * shape that setRows takes.
 */
#include "PickerModel.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "widgets/GridView.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

PickerModel::PickerModel(QObject* parent) : QAbstractTableModel(parent) {}

void PickerModel::setHeadings(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    // Rows and keys go too, since they were laid out for the former columns.
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

// Both lists are taken by value and moved in, so a caller that moves them hands over a large
// result without copying it. Keys belong to rows by position.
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

int PickerModel::widestRow(int column, const QFontMetrics& metrics) const
{
    // a text is no wider than the sum of its characters' widths (kerning
    // only narrows it), which is cheap to add up from a table: the texts are
    // measured whole from the largest sum down until no sum can beat the
    // widest, so a list of 100,000 rows is sized at once
    const QFontMetricsF exact(metrics);
    // Each distinct character is measured once and then looked up here.
    QHash<char16_t, qreal> advance;
    std::vector<std::pair<qreal, qsizetype>> sums;
    sums.reserve(m_rows.size());
    qreal widest = 0;
    int row = -1;
    const auto measure = [&](qsizetype r) {
        const qreal width = exact.horizontalAdvance(m_rows[size_t(r)][column]);
        // The first text measured counts even at width 0. Among equal widths the one measured
        // first stays.
        if (row < 0 || width > widest) {
            widest = width;
            row = int(r);
        }
    };
    for (qsizetype r = 0; r < qsizetype(m_rows.size()); ++r) {
        const QStringList& cells = m_rows[size_t(r)];
        // Empty cells are passed over, so a column without text ends with row -1.
        if (column >= cells.size() || cells[column].isEmpty())
            continue;
        qreal sum = 0;
        bool simple = true;
        for (const QChar ch : cells[column]) {
            // Half of a surrogate pair or a combining mark has no useful width alone, so such a
            // text gets no sum and is measured whole at once.
            if (ch.isSurrogate() || ch.category() == QChar::Mark_NonSpacing) {
                simple = false;
                break;
            }
            auto it = advance.constFind(ch.unicode());
            if (it == advance.constEnd())
                it = advance.insert(ch.unicode(), exact.horizontalAdvance(ch));
            sum += *it;
        }
        if (simple)
            sums.emplace_back(sum, r);
        else
            measure(r);
    }
    std::sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [sum, r] : sums) {
        // With sums 90, 80 and 60, if the first text measures 85 whole, the second cannot exceed
        // 80 and the loop ends after one measurement.
        if (row >= 0 && sum <= widest)
            break;
        measure(r);
    }
    return row;
}

int PickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PickerModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_headings.size()); }

QVariant PickerModel::data(const QModelIndex& index, int role) const
{
    // Refuses an index from another model, one out of range and one with a parent, as a table has
    // no child rows.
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
    // Row headings count from 1 while sections count from 0.
    return section + 1;
}

int FittingColumnWidth(const QAbstractItemView* view, const QHeaderView* header, const PickerModel* model, int column)
{
    // the widest text, measured as the view's delegate draws it
    const int row = model->widestRow(column, view->fontMetrics());
    const int cell = row < 0 ? 0 : GridCellWidth(view, model->index(row, column));
    // the header's own measure of its heading (font, margins, sort mark)
    const int heading = model->headings().value(column).isEmpty() ? 0 : header->sectionSizeHint(column);
    // A cell of 140 and a heading of 95 give 140. With neither text nor heading the result is 0,
    // and FitColumns falls back on the minimum.
    return std::max(cell, heading);
}

void FitColumns(QAbstractItemView* view, QHeaderView* header, const PickerModel* model, const QList<int>& minimumPixels)
{
    for (int c = 0; c < model->columnCount(); ++c)
        header->resizeSection(c, std::max(minimumPixels.value(c), FittingColumnWidth(view, header, model, c)));
}

QueryTexts ReadQueryTexts(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Db::exec(sql, params);
    QueryTexts out;
    // The names come from the query's record, so a query that finds no rows still yields its
    // columns.
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        out.columns << rec.fieldName(i);
    while (Db::nextRow(q)) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << NullToEmpty(q.value(i)).toString();
        out.rows.push_back(std::move(row));
    }
    return out;
}
