// The shape shared by the asset picker and the employee picker: three lists
// side by side (groups, subgroups, the rows to choose from), read-only boxes
// that show the chosen row, 确定 and 退出. 确定 returns the first box in
// PickStr; 退出 leaves PickStr as the caller set it.
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariantList>

class PickerModel;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeView;

class ListPicker : public QDialog {
    Q_OBJECT
public:
    QTreeView* lvwType;
    QTreeView* lvwBrand;
    QTreeView* lvwModel;
    QLineEdit* txtID;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    PickerModel* Model(QTreeView* list) const;
    // the selected row of a list, -1 when none is selected
    int SelectedRow(QTreeView* list) const;
    // selects a row of a list as a click would (runs the list's click handling)
    void ClickRow(QTreeView* list, int row);

    // refills the lists below a group (kind 1) or a subgroup (kind 2)
    virtual void rDataRefrsh(int kind, const QString& key) = 0;
    // shows the selected row of the last list in the boxes
    void ShowSelected();

public slots:
    void cmdOK_Click();

protected:
    struct Column {
        QString heading;
        int widthTwips;
    };
    explicit ListPicker(QWidget* parent);
    // the three lists with their columns; the boxes follow the last list's
    // columns in order, the first box being txtID
    void buildLists(const QList<Column>& type, const QList<Column>& brand, const QList<Column>& model);
    QLineEdit* addBox(const char* name, const QString& label);
    void finishLayout();

    // replaces a list's rows with a query's fields (Null as ""); keyField
    // (with keyPrefix before it) gives each row its key; markLast selects
    // the last row as the rows are added. The rows are removed first, so a
    // failed query leaves the list empty. Throws DbError.
    void fillList(QTreeView* list, const QString& sql, const QVariantList& values, const QStringList& fields,
                  const QString& keyField = {}, const QString& keyPrefix = {}, bool markLast = false);
    void selectRow(QTreeView* list, int row);
    // what a click on a row of lvwType or lvwBrand hands to rDataRefrsh
    virtual QString clickKey(QTreeView* list, int row) const;

private:
    QTreeView* makeList(const char* name, const QList<Column>& columns);
    void itemClick(QTreeView* list, int row);

    QList<QLineEdit*> m_boxes;
    QHBoxLayout* m_boxRow = nullptr;
    int m_filling = 0;
};
