// What the main window knows of the windows its tree commands open: the
// master-data editor (frmAssetsUpdata) and the loan return window
// (frmAssetsBorrow1), both of the asset module, and the record sections
// window that the editor opens. They are reached only through the window
// table and these interfaces.
#pragma once
#include <QString>

// what a tree command puts into the editor's public members; a member that a
// command does not set keeps what the last command left in it
struct EditorMembers {
    QString Key;        // "X", "A", "B", "C", "Y", "E", "F"
    QString sName;      // text of the chosen node
    QString ID1;
    QString ID2;
    QString ID3;
    int bAddMode = 1;   // 1 add, 2 change
};

class MasterDataEditor {
public:
    virtual ~MasterDataEditor() = default;
    virtual EditorMembers& members() = 0;
    // prepares the page for the members and the access level PopedomLevel
    // holds now, and loads the record; failures are shown
    virtual void DataRefresh() = 0;
};

class LoanReturnWindow {
public:
    virtual ~LoanReturnWindow() = default;
    // the loan (Borrow.ID) and the text of its node
    virtual void setLoan(qint64 id, const QString& assetsName) = 0;
    virtual void DataRefresh() = 0;
};

// The record sections window of one employee (frmEmployee1, personnel
// module), which the editor's employee page opens modally through the window
// table: the employee's ID, the tab to show first and the access level the
// editor was opened with.
class RecordSectionsWindow {
public:
    virtual ~RecordSectionsWindow() = default;
    // loads the employee's sections and certificates at that level (failures
    // are shown) and makes tab the current tab
    virtual void showEmployee(qint64 eid, int tab, int level) = 0;
};
