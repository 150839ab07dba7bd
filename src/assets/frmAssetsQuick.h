// The quick lane's list window 资产借领还列表: the lendings still out, the
// returned lendings and the issues on three pages, searched by employee name,
// asset name or asset number, and the buttons that lend, take back and issue
// through the circulation dialog (frmAssetsBorrow2). After a saved movement
// the navigation tree is rebuilt.
#pragma once
#include "QuickLane.h"

#include <QWidget>

class GridModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class frmAssetsQuick : public QWidget {
    Q_OBJECT
public:
    explicit frmAssetsQuick(QWidget* parent = nullptr);

    // the page shown at the opening: 0 lent, 1 returned, 2 issued
    int intTab = 0;

    QTabWidget* SSTab1;
    QTableView *M, *M1, *M2;
    QWidget* Picture1;
    QPushButton *cmdAdd, *cmdDel, *cmdSave, *cmdExcel, *cmdQuery, *cmdCancel;
    QComboBox* cmbQueryType;
    QLineEdit* txtQuery;

    // the list of a page as shown
    const GridModel& grid(QuickLane::List list) const;

    void Form_Load();
    void M_Show();
    void M1_Show();
    void M2_Show();
    void SSTab1_Click(int page);
    void cmbQueryType_Click();
    void cmdQuery_Click();
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdExcel_Click();

    // wide enough for every column of its lists
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fill(QuickLane::List list);
    // a page's grid at its place and size in the tab control
    void placeGrid(QTableView* grid);
    // opens the circulation dialog in this mode after the right check, then
    // reloads the lists and, after a save, the tree
    void movement(int right, int borrow, const QString& aid, std::initializer_list<QuickLane::List> reload);

    GridModel* m_models[3];
    QTableView* m_grids[3];
};
