// The two class pages of the master-data editor: 资产大类 (a major class's
// name, list M of its items) and 资产小类 (a minor class's name and asset-number
// prefix, list M1 of its items).
#pragma once
#include "EditorPage.h"

class GridModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

// a class page: its frame (Frame1_0 or Frame1_1) and the list of the
// class's items below its fields
class ClassPage : public EditorPage {
    Q_OBJECT
public:
    ClassPage(const QString& frameName, QWidget* parent);
    void setFrameCaption(const QString& caption) override;

    QGroupBox* Frame1;
    GridModel* model;
};

class MajorClassPage : public ClassPage {
    Q_OBJECT
public:
    explicit MajorClassPage(QWidget* parent = nullptr);
    void prepare(const EditorMembers& m, int level) override;
    bool DataValid(const EditorMembers& m) override;
    std::function<void()> store(const EditorMembers& m) override;
    QWidget* firstField() const override;

    QLabel* Label1;
    QLineEdit* txtAssets;
    QTableView* M;
};

class MinorClassPage : public ClassPage {
    Q_OBJECT
public:
    explicit MinorClassPage(QWidget* parent = nullptr);
    void prepare(const EditorMembers& m, int level) override;
    bool DataValid(const EditorMembers& m) override;
    std::function<void()> store(const EditorMembers& m) override;
    QWidget* firstField() const override;

    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtType;
    QLineEdit* txtAutoID;
    QTableView* M1;
};

// fills a class page's list with the items of the class and the 合计 row;
// a failure is shown ("M_Show的错误为:") and leaves the list with the items
// read before it, without the 合计 row
void M_Show(GridModel* model, const QString& key, bool minor, QWidget* parent);
