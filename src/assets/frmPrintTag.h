// 资产标签打印: the asset catalogue as a tree with check boxes; 显示报表 writes
// one label block per ticked item into the sheet, which 打印报表 prints and
// 导出Excel saves. The window reads the account set only.
#pragma once
#include "PrintTagSheet.h"

#include <QHash>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ReportSheetView;

class frmPrintTag : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintTag(QWidget* parent = nullptr);
    ~frmPrintTag() override;

    QTabWidget* SSTab1;
    QTreeWidget* T;
    QPushButton *cmdShowReport, *cmdPrintReport, *cmdExcel, *cmdExit;
    ReportSheetView* F1Book1;
    QProgressBar* PB;

    // the node of a key, or nullptr
    QTreeWidgetItem* node(const QString& key) const;

    void Form_Load();
    void T_NodeCheck(QTreeWidgetItem* node);
    void cmdShowReport_Click();
    void cmdPrintReport_Click();
    void cmdExcel_Click();
    void cmdExit_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
    // a control of a page at its designed place in the tab control (pixels)
    void designAt(QWidget* control, const QRect& inTabs);
    // the page's controls at their places, as the tab control places the page
    void placeOnPage(QWidget* page);

    std::vector<PrintTag::Node> m_nodes;
    std::vector<QTreeWidgetItem*> m_items;   // the tree's node of each m_nodes entry
    std::unique_ptr<PrintTag::Ticks> m_ticks;
    bool m_applying = false;
    QHash<QWidget*, QRect> m_designed;
};
