// The read-only list behind the pickers: rows of texts under column headings,
// each row with an optional key, loaded in one piece from a query whose
// values are bound.
#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QAbstractItemView;
class QFontMetrics;
class QHeaderView;

class PickerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PickerModel(QObject* parent = nullptr);

    // the column headings; removes every row
    void setHeadings(const QStringList& headings);
    // replaces every row at once; keys may be empty or one per row
    void setRows(std::vector<QStringList> rows, QStringList keys = {});
    void clearRows();

    QStringList headings() const { return m_headings; }
    QString text(int row, int column) const;
    QString key(int row) const;
    // the row of the widest text of a column in the font, -1 when the
    // column has no text
    int widestRow(int column, const QFontMetrics& metrics) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    std::vector<QStringList> m_rows;
    QStringList m_keys;
};

// widens each column of a view over the model so that its heading and every
// text of it show whole (the font's own widths and the style's margins),
// never narrower than its minimum in minimumPixels (missing entries are 0)
void FitColumns(QAbstractItemView* view, QHeaderView* header, const PickerModel* model,
                const QList<int>& minimumPixels);
// the width in pixels a column needs for its heading and its widest text
int FittingColumnWidth(const QAbstractItemView* view, const QHeaderView* header, const PickerModel* model, int column);

// a query read whole: its column names and every row as texts (Null as "");
// throws DbError
struct QueryTexts {
    QStringList columns;
    std::vector<QStringList> rows;
};
QueryTexts ReadQueryTexts(const QString& sql, const QVariantList& params = {});
