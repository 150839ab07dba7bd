#include "GridView.h"

#include "common/Twips.h"

#include <QHeaderView>
#include <QTableView>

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
        for (int c = 0; c < model->columnCount(); ++c) {
            const int px = TwipsToPixels(model->columnWidthTwips(c));
            M->setColumnHidden(c, px == 0);
            if (px > 0)
                M->setColumnWidth(c, px);
        }
    };
    QObject::connect(model, &GridModel::columnsChanged, M, apply);
    QObject::connect(model, &QAbstractItemModel::modelReset, M, apply);
    apply();
}
