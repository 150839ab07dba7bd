// The master-data editor "数据模块": one child window, reused by every tree
// command, with a page per kind of record (资产大类, 资产小类, 资产, 部门, 员工)
// of which only the prepared one can be reached, and 保存/退出 below.
#pragma once
#include "EditorPage.h"

#include "mainwindow/MasterDataEditor.h"

#include <QWidget>
#include <array>

class AssetPage;
class MajorClassPage;
class MinorClassPage;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QTabWidget;

class frmAssetsUpdata : public QWidget, public MasterDataEditor {
    Q_OBJECT
public:
    explicit frmAssetsUpdata(QWidget* parent = nullptr);

    EditorMembers& members() override { return m; }
    // copies the access level PopedomLevel holds now and prepares the page
    void DataRefresh() override;
    int level() const { return m_level; }
    // the page that DataRefresh prepared last (nullptr before, or when the
    // members named no page)

    // Key, sName, ID1, ID2, ID3, bAddMode
    EditorMembers m;

    QTabWidget* S;
    MajorClassPage* majorPage;
    MinorClassPage* minorPage;
    AssetPage* assetPage;
    EditorPage* departmentPage;
    EditorPage* employeePage;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    bool cmdOk_Click();
    void cmdCancel_Click();

    // the page shown whole with the buttons below it
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // prepares the page with the level copied at the last DataRefresh
    void refresh();
    std::array<EditorPage*, 5> pages() const;

    int m_level = 0;
    QHBoxLayout* m_tabRow;
    std::array<QScrollArea*, 5> m_scrolls{};   // each page in its scroll area, the tab control's page
    QWidget* m_bar;   // the row of 保存 and 退出
    EditorPage* m_page = nullptr;
    bool m_loaded = false;
};
