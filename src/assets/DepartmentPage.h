// The 部门 page of the master-data editor: adds a department at the top
// level or under a department ("Y") and renames one ("E", change), with the
// list M2 of the employees of the department and of its subtree.
#pragma once
#include "EditorPage.h"

class GridModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

class DepartmentPage : public EditorPage {
    Q_OBJECT
public:
    explicit DepartmentPage(QWidget* parent = nullptr);

    QGroupBox* Frame1;   // Frame1_4
    QLabel* Label4;
    QLineEdit* txtBranch;
    QTableView* M2;
    GridModel* M2Model;

    void prepare(const EditorMembers& m, int level) override;
    bool DataValid(const EditorMembers& m) override;
    std::function<void()> store(const EditorMembers& m) override;
    QWidget* firstField() const override;
    void setFrameCaption(const QString& caption) override;

    // fills M2 with the employees of the department and its subtree; a
    // failure is shown ("M2_Show的错误为:")
    void M2_Show(const QString& department);
};
