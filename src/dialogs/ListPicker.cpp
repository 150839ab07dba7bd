/*
 * Runs a dialog of three lists in which choosing a row of the first or second makes the subclass
 * refill what lies below it, and the chosen row of the third is copied into the boxes. A subclass
 * calls buildLists, then addBox for each box, then finishLayout, because each step uses widgets
 * that the one before it created. Clicks pass through itemClick to rDataRefrsh and end in
 * ShowSelected, which also decides whether cmdOK can be pressed. The count m_filling marks
 * selection changes made by the code itself, so that they are not taken for clicks.
 */
#include "ListPicker.h"

#include "PickerModel.h"
#include "widgets/Controls.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeView>
#include <QVBoxLayout>

ListPicker::ListPicker(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QSize button(1200, 360);
    cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this, button);
    // Stays disabled until ShowSelected finds a text in txtID.
    cmdOK->setEnabled(false);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this, button);
    connect(cmdOK, &QPushButton::clicked, this, &ListPicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QTreeView* ListPicker::makeList(const char* name, const QList<Column>& columns)
{
    auto* list = new QTreeView(this);
    list->setObjectName(QString::fromLatin1(name));
    // The list is the model's parent and so deletes it; setModel alone would not take ownership.
    auto* model = new PickerModel(list);
    QStringList headings;
    for (const Column& c : columns)
        headings << c.heading;
    model->setHeadings(headings);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    // a column keeps its own width, or widens to show its heading and its
    // widest text whole
    QList<int> minimum;
    for (const Column& c : columns)
        minimum << TwipsToPixels(c.widthTwips);
    // Captures by value, since the lambda outlives this call: it runs once now for the headings
    // and again after each model reset.
    auto fit = [list, model, minimum] { FitColumns(list, list->header(), model, minimum); };
    fit();
    connect(model, &QAbstractItemModel::modelReset, list, fit);

    // a click (on the row chosen too), or a keyboard move that selects a
    // row, is the list's item click
    OnItemChosen(list, [this, list](const QModelIndex& row) {
        if (!m_filling)
            itemClick(list, row.row());
    });
    return list;
}

void ListPicker::buildLists(const QList<Column>& type, const QList<Column>& brand, const QList<Column>& model)
{
    lvwType = makeList("lvwType", type);
    lvwBrand = makeList("lvwBrand", brand);
    lvwModel = makeList("lvwModel", model);
    // Made without a parent: addBox fills it first, and finishLayout hands it to the dialog's
    // layout.
    m_boxRow = new QHBoxLayout;
}

QLineEdit* ListPicker::addBox(const char* name, const QString& label)
{
    auto* l = new QLabel(label, this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    LockBox(box);
    m_boxRow->addWidget(l);
    m_boxRow->addWidget(box, 1);
    m_boxes << box;
    // The first box added becomes txtID, so the order of the addBox calls decides which column the
    // dialog returns.
    if (m_boxes.size() == 1)
        txtID = box;
    return box;
}

void ListPicker::finishLayout()
{
    auto* lists = new QHBoxLayout;
    int total = 0;
    for (QTreeView* list : {lvwType, lvwBrand, lvwModel}) {
        int w = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            w += list->columnWidth(c);
        // the lists share the width as their columns do
        lists->addWidget(list, w);
        // Columns of 100 and 200 pixels add 300 + 24 to the dialog's starting width.
        total += w + 24;
    }
    m_boxRow->addSpacing(12);
    m_boxRow->addWidget(cmdOK);
    m_boxRow->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(lists, 1);
    v->addLayout(m_boxRow);
    resize(total, TwipsToPixels(6000));
    CentreOnScreen(this);
}

PickerModel* ListPicker::Model(QTreeView* list) const { return static_cast<PickerModel*>(list->model()); }

int ListPicker::SelectedRow(QTreeView* list) const
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListPicker::selectRow(QTreeView* list, int row)
{
    // A count rather than a flag, so that an inner raise and lower leaves an outer one standing.
    ++m_filling;
    // A row out of range clears the selection; fillList relies on this when it asks for row -1 of
    // an empty list.
    if (row < 0 || row >= list->model()->rowCount())
        list->selectionModel()->clear();
    else
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    --m_filling;
}

// The selection itself is made silently and itemClick is then called directly, so the click
// handling runs once, also when the row was selected before.
void ListPicker::ClickRow(QTreeView* list, int row)
{
    selectRow(list, row);
    itemClick(list, row);
}

QString ListPicker::clickKey(QTreeView* list, int row) const { return Model(list)->key(row); }

// A row of lvwModel has nothing below it to refill. The boxes are renewed for all three lists,
// because a refill may have removed the row they show.
void ListPicker::itemClick(QTreeView* list, int row)
{
    if (list == lvwType)
        rDataRefrsh(1, clickKey(list, row));
    else if (list == lvwBrand)
        rDataRefrsh(2, clickKey(list, row));
    ShowSelected();
}

void ListPicker::fillList(QTreeView* list, const QString& sql, const QVariantList& values, const QStringList& fields,
                          const QString& keyField, const QString& keyPrefix, bool markLast)
{
    PickerModel* model = Model(list);
    ++m_filling;
    model->clearRows();
    // Lowered before the query runs: Db::exec can throw, and a count left raised would make the
    // lists ignore every later click.
    --m_filling;
    QSqlQuery q = Db::exec(sql, values);
    // Positions are looked up once. A field the query lacks gives -1 and an empty cell, so the
    // cells after it stay under their headings.
    const QSqlRecord rec = q.record();
    QList<int> columns;
    for (const QString& f : fields)
        columns << rec.indexOf(f);
    // Without a key column no keys are stored and the model answers "" for each row. With the
    // prefix "A", a key value of 12 becomes "A12".
    const int keyColumn = keyField.isEmpty() ? -1 : rec.indexOf(keyField);
    std::vector<QStringList> rows;
    QStringList keys;
    while (Db::nextRow(q)) {
        QStringList row;
        for (int c : columns)
            row << (c < 0 ? QString() : NullToEmpty(q.value(c)).toString());
        rows.push_back(std::move(row));
        if (keyColumn >= 0)
            keys << keyPrefix + NullToEmpty(q.value(keyColumn)).toString();
    }
    ++m_filling;
    model->setRows(std::move(rows), std::move(keys));
    --m_filling;
    if (markLast)
        selectRow(list, model->rowCount() - 1);
}

void ListPicker::ShowSelected()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    const int row = Model(lvwModel)->rowCount() > 0 ? SelectedRow(lvwModel) : -1;
    // Box i takes column i; a box beyond the last column gets "" from text().
    if (row >= 0)
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setText(Model(lvwModel)->text(row, i));
    cmdOK->setEnabled(!txtID->text().isEmpty());
}

void ListPicker::cmdOK_Click()
{
    // Set before accept, so that the caller finds the choice as soon as the dialog closes.
    PickStr = txtID->text();
    accept();
}
