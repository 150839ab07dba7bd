#pragma once
#include "common/GridModel.h"

class QTableView;

// shows the model in a list grid: whole-row selection, one row at a time,
// read-only, no row heads, the model's column widths in twips at 15 twips a
// pixel (width 0 hides the column) and header height, fixed row height; widths follow later header changes
void SetupGridView(QTableView* M, GridModel* model);
