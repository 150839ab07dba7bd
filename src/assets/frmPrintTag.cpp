/*
 * Loads the asset catalogue into a tree of check boxes, writes a label for each ticked item into a
 * report sheet, and prints or exports that sheet. Form_Load fills m_nodes and builds m_items
 * beside it, so one index names the same node in both vectors and in m_ticks. A click on a check
 * box goes through T_NodeCheck to m_ticks, which holds the ticks that cmdShowReport_Click later
 * reads. Printing and exporting work on the sheet held by F1Book1, and their buttons stay disabled
 * until a first build has run to its end.
 */
#include "frmPrintTag.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetActions.h"
#include "dialogs/ReportSheetProgress.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/WindowWork.h"
#include "mainwindow/NavImages.h"
#include "widgets/TabOrder.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"

#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTreeWidget>

using namespace PrintTag;

namespace {

// Holds the item's index into m_nodes, which leads T_NodeCheck from a tree item back to its node.
constexpr int kIndexRole = Qt::UserRole + 1;

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// the label tree's pictures drawn with the navigation tree's images of the
// same things
QIcon pictureIcon(int picture)
{
    switch (picture) {
    case PictureRoot: return TreeImage(3);
    case PictureMajor: return TreeImage(8);
    case PictureMinor: return TreeImage(9);
    case PictureItem: return TreeImage(2);
    case PicturePartlyOut: return TreeImage(10);
    case PictureAllOut: return TreeImage(11);
    default: return {};
    }
}

} // namespace

void frmPrintTag::designAt(QWidget* control, const QRect& inTabs)
{
    // Only the size is applied here. The place is kept in tab control coordinates until
    // placeOnPage knows where the page itself stands.
    m_designed.insert(control, inTabs);
    control->resize(inTabs.size());
}

frmPrintTag::frmPrintTag(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrintTag"));
    setWindowTitle(QStringLiteral("资产标签打印"));
    // Qt holds back the resize event of a hidden window until it is shown, so Form_Resize does not
    // run before the controls below exist.
    resize(TwipsToPixels(11340), TwipsToPixels(8430));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(240, 120, 10935, 7815));
    auto* page0 = new QWidget(SSTab1);
    page0->setObjectName(QStringLiteral("SSTab1_0"));
    auto* page1 = new QWidget(SSTab1);
    page1->setObjectName(QStringLiteral("SSTab1_1"));
    SSTab1->addTab(page0, QStringLiteral("条件查询"));
    SSTab1->addTab(page1, QStringLiteral("报表显示"));

    // the controls of a page stand where they are designed in the tab
    // control, whatever the height of its tab bar (eventFilter)
    T = new QTreeWidget(page0);
    T->setObjectName(QStringLiteral("T"));
    T->setHeaderHidden(true);
    designAt(T, twipsRect(360, 960, 5175, 5325));
    QFont treeFont(QStringLiteral("宋体"));
    treeFont.setPointSizeF(14.25);
    T->setFont(treeFont);

    auto button = [this, page0](const char* caption, const char* name, int top) {
        QPushButton* b = CommandButton(QString::fromUtf8(caption), QString::fromLatin1(name), page0);
        designAt(b, twipsRect(6000, top, 1400, 360));
        return b;
    };
    cmdShowReport = button("显示报表", "cmdShowReport", 960);
    QFont buttonFont(QStringLiteral("宋体"));
    buttonFont.setPointSize(9);
    cmdShowReport->setFont(buttonFont);
    cmdPrintReport = button("打印报表", "cmdPrintReport", 1320);
    cmdExcel = button("导出Excel", "cmdExcel", 1680);
    cmdExit = button("退出", "cmdExit", 2040);
    cmdPrintReport->setEnabled(false);
    cmdExcel->setEnabled(false);

    F1Book1 = new ReportSheetView(page1);
    F1Book1->setObjectName(QStringLiteral("F1Book1"));
    designAt(F1Book1, twipsRect(240, 840, 10455, 6735));
    for (QWidget* page : {page0, page1})
        WhenPlaced(page, [this, page] { placeOnPage(page); });

    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setTextVisible(false);
    // A range of 0 to 0 would make Qt show a moving busy bar, hence the maximum of 1 while idle.
    PB->setRange(0, 1);
    PB->setValue(0);
    PB->setGeometry(twipsRect(0, 8280, 11415, 135));

    SetTabChain({T, cmdShowReport, cmdPrintReport, cmdExcel, cmdExit});
    // the window opens with the focus on the tree
    T->setFocus();

    // itemChanged also fires for changes made by code, so Form_Load and T_NodeCheck set m_applying
    // around their own writes.
    connect(T, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { T_NodeCheck(item); });
    connect(cmdShowReport, &QPushButton::clicked, this, &frmPrintTag::cmdShowReport_Click);
    connect(cmdPrintReport, &QPushButton::clicked, this, &frmPrintTag::cmdPrintReport_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmPrintTag::cmdExcel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPrintTag::cmdExit_Click);

    Form_Load();
}

frmPrintTag::~frmPrintTag() = default;

QTreeWidgetItem* frmPrintTag::node(const QString& key) const
{
    // The loop is bounded by m_items, whose entry i belongs to m_nodes[i]. If a key occurred
    // twice, the first node would be returned.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_nodes[i].key == key)
            return m_items[i];
    return nullptr;
}

void frmPrintTag::Form_Load()
{
    SSTab1->setTabEnabled(1, false);
    // Clearing the tree deletes its items, so the pointers in m_items have to go with them.
    T->clear();
    m_items.clear();
    try {
        LoadCatalogue(m_nodes);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e, this);
    }
    // the nodes read before a failure stay
    m_applying = true;
    m_items.reserve(m_nodes.size());
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        // A parent must come before its children in m_nodes, because its item is looked up in the
        // part of m_items already built. A node with parent 2 hangs under m_items[2]; a negative
        // parent puts it at the top level.
        auto* item = n.parent < 0 ? new QTreeWidgetItem(T) : new QTreeWidgetItem(m_items[size_t(n.parent)]);
        item->setText(0, n.text);
        item->setIcon(0, pictureIcon(n.picture));
        item->setData(0, kIndexRole, int(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        m_items.push_back(item);
    }
    m_applying = false;
    m_ticks = std::make_unique<Ticks>(m_nodes);
    // the root opens on the major classes, which stay closed
    if (m_items.size() > 1)
        m_items[0]->setExpanded(true);
}

void frmPrintTag::T_NodeCheck(QTreeWidgetItem* item)
{
    // Leaves out the signals caused by the window's own writes, and those that arrive before the
    // first load has made m_ticks.
    if (m_applying || !item || !m_ticks)
        return;
    const int n = item->data(0, kIndexRole).toInt();
    const bool ticked = item->checkState(0) == Qt::Checked;
    // itemChanged does not say what changed. When the box agrees with m_ticks there is nothing to
    // pass on.
    if (m_ticks->ticked(n) == ticked)
        return;
    m_applying = true;
    T->setCurrentItem(item);
    // set() returns the indexes of the nodes whose tick changed, which can be others than the one
    // clicked. Their boxes are then brought in line with m_ticks, with m_applying keeping these
    // writes from coming back here.
    for (int changed : m_ticks->set(n, ticked))
        m_items[size_t(changed)]->setCheckState(0, m_ticks->ticked(changed) ? Qt::Checked : Qt::Unchecked);
    m_applying = false;
}

void frmPrintTag::cmdShowReport_Click()
{
    std::vector<Label> labels;
    if (m_ticks)
        for (int i : m_ticks->tickedItems())
            labels.push_back({m_nodes[size_t(i)].key, m_nodes[size_t(i)].text});
    // One step more than there are labels: three ticked items give 0 to 4. With nothing ticked the
    // maximum is still 1, so the bar does not turn into a busy one.
    PB->setRange(0, int(labels.size()) + 1);
    PB->setValue(0);
    PB->show();
    bool done = false;
    const WindowWork work(this);
    try {
        Report::ProgressDialog dialog(this, QStringLiteral("正在生成标签..."));
        const Report::Progress dialogProgress = dialog.progress();
        // Moves the window's own bar and then hands on the answer of the dialog's callback, which
        // is how 取消 reaches BuildSheet.
        const Report::Progress progress = work.progress([&](qint64 written, qint64 total) {
            PB->setValue(int(written));
            return dialogProgress(written, total);
        });
        done = BuildSheet(F1Book1->sheet(), labels, {UnitName, UserName, Today()}, progress);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdShowReport_Click"), e, this);
        // Leaves the buttons and the report page as they were, so a failed first build opens
        // neither printing nor exporting.
        return;
    }
    if (!done)
        return;   // stopped with 取消: the blocks written so far stay
    PB->hide();
    cmdPrintReport->setEnabled(true);
    cmdExcel->setEnabled(true);
    SSTab1->setTabEnabled(1, true);
    SSTab1->setCurrentIndex(1);
}

void frmPrintTag::cmdPrintReport_Click()
{
    const WindowWork work(this);
    // Prints the sheet as last built; ticks changed since then count only after 显示报表 has run
    // again.
    Report::printWithQuestion(F1Book1->sheet(), this, QStringLiteral("cmdPrintReport_Click"));
}

void frmPrintTag::cmdExcel_Click()
{
    const WindowWork work(this);
    Report::exportToExcel(F1Book1->sheet(), this, QStringLiteral("cmdExcel_Click"));
}

void frmPrintTag::cmdExit_Click() { CloseChildWindow(this); }

void frmPrintTag::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmPrintTag::placeOnPage(QWidget* page)
{
    // The designed places count from the tab control's corner, but move() counts from the page's.
    // With the page at (2, 30), a control designed at pixel (24, 64) is moved to (22, 34).
    const QPoint corner = page->mapTo(SSTab1, QPoint());
    // m_designed holds the controls of both pages, so those of the other page are passed over.
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it)
        if (it.key()->parentWidget() == page)
            it.key()->move(it.value().topLeft() - corner);
}

void frmPrintTag::Form_Resize()
{
    // from the window's outer size, its border and caption included
    const int w = PixelsToTwips(OuterSize(this).width());
    const int h = PixelsToTwips(OuterSize(this).height());
    // a size that cannot be set is left alone, control by control
    const auto fits = [](int width, int height) { return width > 0 && height > 0; };
    // An outer size of 11340 by 8430 twips gives a tab control of 10740 by 7710.
    if (fits(w - 600, h - 720))
        SSTab1->resize(TwipsToPixels(w - 600), TwipsToPixels(h - 720));
    // The sheet gives up a further 480 and 1120 twips for its margins in the tab control: 10260 by
    // 6590 in the same example.
    if (fits(w - 600 - 480, h - 720 - 1120))
        F1Book1->resize(TwipsToPixels(w - 600 - 480), TwipsToPixels(h - 720 - 1120));
    if (fits(w - 45, h - 600))
        PB->setGeometry(0, TwipsToPixels(h - 600), TwipsToPixels(w - 45), PB->height());
    // Only the tree's height follows the window. At an outer height of 2040 twips or less it keeps
    // the height it had.
    if (fits(T->width(), h - 2040))
        T->resize(T->width(), TwipsToPixels(h - 2040));
}
