#pragma once
#include "common/GridModel.h"

#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QStyleOptionViewItem>
#include <optional>

class QAbstractItemView;
class QTableView;

// shows the model in a list grid: whole-row selection, one row at a time,
// read-only, Tab on to the next control, no row heads, the header height in
// twips at 15 twips a pixel, fixed row height. A column is as wide as the
// model's width in twips (width 0 hides it), or wider when its header or one
// of its values needs more (see FitGridColumns); the widths follow every load
// and header change. Column 0 is the grid's fixed column: it stays at the
// left edge when the grid scrolls sideways and is drawn in the button face,
// as the header is; a click on it chooses its row as a click on the row does,
// the grid left where it is scrolled sideways, and a double-click on it does
// what one on the row does. A cell that a key, a click or SetCurrentRecord
// brings into view shows whole beside it.
enum class FixedColumn { Column0, None };
void SetupGridView(QTableView* M, GridModel* model, FixedColumn fixed = FixedColumn::Column0);

// makes the record's row the grid's current one, else the record row at
// `row` (the last when the grid has fewer), and scrolls it into view; a grid
// without records is left as it is
void SetCurrentRecord(QTableView* M, const GridModel& model, std::optional<qint64> record, int row);

// the width in pixels of the widest of the grids with every shown column
// side by side, its frame and vertical scroll bar included
int WidestGridWidth(const QList<const QTableView*>& grids);

// the rows measured for a column's width: a screen of rows at 1000 pixels
inline constexpr int kFirstScreenRows = 50;
// sets each shown column of the grid to the widest of its least width in
// pixels, its header and the values of its first screen (and the running
// number of a grid model's last row), each measured as GridCellWidth (a
// least width of 0 leaves a hidden column alone); afterwards a column widens
// for a wider value in a row as the row comes into view, and never narrows
void FitGridColumns(QTableView* M, const QList<int>& leastPixels);
// the least width of the cell's column that shows the cell's text whole, as
// the view's delegate and style draw it (font, margins, a grid's line); for
// the grids and for the lists of the pickers
int GridCellWidth(const QAbstractItemView* M, const QModelIndex& index);
// the options with which the view's delegate draws and measures a cell (the
// view's font, left-aligned text cut at the right); the cell's rectangle unset
QStyleOptionViewItem GridCellOption(const QAbstractItemView* M);
