#include "frmMain.h"

#include "NavImages.h"
#include "NavTable.h"
#include "NavTree.h"
#include "WindowTable.h"
#include "frmSetWidth.h"

#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/ProgramIcon.h"
#include "widgets/TabOrder.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>

namespace {

frmMain* g_main = nullptr;

// settings of the build, unless the run settings name others
QString marquee()
{
    return MarqueeText.isEmpty()
               ? QStringLiteral("Kestrin 软件工作室  地址:示例市示例路1号  电话:010-00000000  网址:www.example.com")
               : MarqueeText;
}
// the hint box keeps its width and grows to the height of the lines its text
// takes at that width (never below its design height), laid out as the box
// lays out its own lines
void FitHintBox(QPlainTextEdit* box, int designHeight)
{
    const QTextDocument* doc = box->document();
    const qreal margin = doc->documentMargin();
    // the box keeps a pixel for the cursor at the end of a line
    const qreal width = box->width() - 2 * box->frameWidth() - 2 * margin - box->cursorWidth();
    qreal height = 0;
    for (const QString& paragraph : box->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, box->font());
        layout.setTextOption(doc->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    // the margin above and below the lines, and a pixel the box keeps free
    // below its last line
    const int needed = int(std::ceil(height + 2 * margin)) + 1 + 2 * box->frameWidth();
    box->setFixedHeight(std::max(designHeight, needed));
}

// the tree and the hint box in the left panel, placed on every change of the
// panel's size: the tree from the top left corner, as high as the panel less
// 480 twips; the hint box at the panel's height less 480, 495 high (its last
// 15 twips below the panel). A hint box that grows to show its text whole
// grows upward, and the tree is shorter by as much.
class PanelPlaces : public QObject {
public:
    PanelPlaces(QWidget* panel, QWidget* tree, QWidget* hint)
        : QObject(panel), m_panel(panel), m_tree(tree), m_hint(hint)
    {
        panel->installEventFilter(this);
        hint->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        const int top = m_panel->height() - TwipsToPixels(480) - (m_hint->height() - TwipsToPixels(495));
        // a negative height (the window minimised) is passed over
        m_tree->setGeometry(0, 0, m_tree->width(), std::max(0, top));
        m_hint->move(0, top);
    }
    QWidget* m_panel;
    QWidget* m_tree;
    QWidget* m_hint;
};

QString homePage() { return HomePageUrl.isEmpty() ? QStringLiteral("https://www.example.com/") : HomePageUrl; }
QString shopPage() { return ShopPageUrl.isEmpty() ? QStringLiteral("https://shop.example.com/") : ShopPageUrl; }

QLabel* statusPanel(QStatusBar* bar, const QString& name, const QString& image, int stretch, int minWidth)
{
    auto* box = new QWidget(bar);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    auto* icon = new QLabel(box);
    icon->setPixmap(ThemeImage(image).pixmap(16, 16));
    auto* text = new QLabel(box);
    text->setObjectName(name);
    row->addWidget(icon);
    row->addWidget(text, 1);
    box->setMinimumWidth(minWidth);
    if (stretch > 0)
        bar->addWidget(box, stretch);
    else
        bar->addPermanentWidget(box);
    return text;
}

} // namespace

QString frmMain::MainCaption()
{
    QString kind;
    if (DbType == kDbTypeLocal)
        kind = QStringLiteral(" 单机版:");
    else if (DbType == kDbTypeServer)
        kind = QStringLiteral(" 网络版:");
    else
        return QString();
    return ProgramTitle() + kind + ProgramVersion() + QStringLiteral("  [") + UnitName + QStringLiteral("]");
}

frmMain* frmMain::instance() { return g_main; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    g_main = this;
    // the child windows and dialogs show the program's icon, never the toolkit's
    InstallProgramIcon();

    P = new QWidget(this);
    P->setObjectName(QStringLiteral("P"));
    T = new NavTree(P);
    Text1 = new QPlainTextEdit(P);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFixedSize(TwipsToPixels(3495), TwipsToPixels(495));
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { FitHintBox(Text1, TwipsToPixels(495)); });
    new PanelPlaces(P, T, Text1);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDI"));
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(P);
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    terCompany = new QTimer(this);
    terCompany->setObjectName(QStringLiteral("terCompany"));
    terCompany->setInterval(400);
    connect(terCompany, &QTimer::timeout, this, &frmMain::terCompany_Timer);

    connect(T, &NavTree::mouseReleased, this, &frmMain::T_MouseUp);
    connect(T, &NavTree::rightPressed, this, &frmMain::T_MouseDown);
    connect(T, &NavTree::itemClicked, this, [this](NavNode* node, int) { T_NodeClick(node); });
    connect(T, &NavTree::nodeDoubleClicked, this, &frmMain::T_DblClick);

    // the load
    SetWidth(TreeWidth);
    SetEditionMenu();
    ReadUnitInfo();
    WriteLog(QStringLiteral("系统登录"), QStringLiteral("【登录】 用户名称:") + UserName);
    // the window shows with the tree's top levels; its rows are read beside it
    T->beginRebuild();
    const QString caption = MainCaption();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    sbrPanel2->setText(QStringLiteral("用户名称:") + UserName);
    AssetClip = AssetClipRecord();
    AssetClip.Type = 0;
    AssetClip.BuyDate = Today();
    AssetClip.BuyNumber = QStringLiteral("1");
    AssetClip.BuyPrice = QStringLiteral("0");
    AssetClip.BuyMoney = QStringLiteral("0.00");
    Text1->setPlainText(Edition == 3 ? QStringLiteral("员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作")
                                     : QStringLiteral("资产类和员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作"));
    resize(1024, 700);
    terCompany->start();
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_reminderShown)
        return;
    m_reminderShown = true;
    Query_Remind_Click();
}

frmMain::~frmMain()
{
    terCompany->stop();
    if (g_main == this)
        g_main = nullptr;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    QHash<QString, QMenu*> menus;
    for (const NavRow& r : NavTable()) {
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromUtf8(r.caption);
        switch (r.slot) {
        case NavSlot::Menu:
        case NavSlot::Popup: {
            // the pop-up menu of the tree never stands in the bar
            QMenu* m = r.slot == NavSlot::Menu ? bar->addMenu(caption) : new QMenu(caption, this);
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            menus.insert(name, m);
            break;
        }
        case NavSlot::Item: {
            auto* a = new QAction(caption, this);
            a->setObjectName(name);
            a->setCheckable(r.checkable);
            a->setChecked(r.checked);
            if (r.shortcut)
                a->setShortcut(QKeySequence(r.shortcut));
            menus.value(QString::fromLatin1(r.menu))->addAction(a);
            connect(a, &QAction::triggered, this, [this, &r] { RunRow(r); });
            break;
        }
        case NavSlot::Line: {
            QAction* a = menus.value(QString::fromLatin1(r.menu))->addSeparator();
            a->setParent(this);
            a->setObjectName(name);
            break;
        }
        default: break;
        }
    }
    AssetsModify = menus.value(QStringLiteral("AssetsModify"));
    // below its items 【查看】 lists the open child windows
    m_see = menus.value(QStringLiteral("See"));
    connect(m_see, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
}

void frmMain::buildToolbar()
{
    tbrTools = addToolBar(QStringLiteral("tbrTools"));
    tbrTools->setObjectName(QStringLiteral("tbrTools"));
    tbrTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrTools->setMovable(false);
    for (const NavRow* r : NavButtons()) {
        const int index = int(m_buttons.size()) + 1;
        QAction* a = nullptr;
        if (!*r->caption) {
            a = tbrTools->addSeparator();
        } else {
            a = tbrTools->addAction(ThemeImage(QString::fromLatin1(r->icon)), QString::fromUtf8(r->caption));
            connect(a, &QAction::triggered, this, [this, index] { tbrTools_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("tbrTools_%1").arg(index));
        m_buttons << a;
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrStatus"));
    sbrPanel1 = statusPanel(bar, QStringLiteral("sbrPanel1"), QStringLiteral("applications-internet"), 1, 0);
    sbrPanel2 = statusPanel(bar, QStringLiteral("sbrPanel2"), QStringLiteral("avatar-default"), 0, TwipsToPixels(3881));
    sbrPanel3 = statusPanel(bar, QStringLiteral("sbrPanel3"), QStringLiteral("x-office-calendar"), 0, TwipsToPixels(2999));
    sbrPanel3->setText(DateText(Today()));
}

QAction* frmMain::menuItem(const QString& name) const { return findChild<QAction*>(name); }

QAction* frmMain::toolButton(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

bool frmMain::AssetsShowChecked() const { return menuItem(QStringLiteral("Assets_Show"))->isChecked(); }

void frmMain::SetEditionMenu()
{
    AssetsModify->menuAction()->setVisible(false);
    for (const NavRow& r : NavTable()) {
        QAction* a = r.slot == NavSlot::Menu || r.slot == NavSlot::Item || r.slot == NavSlot::Line
                         ? menuItem(QString::fromLatin1(r.name))
                         : nullptr;
        if (a && !ShownInEdition(r.editions, Edition))
            a->setVisible(false);
    }
    const std::vector<const NavRow*> buttons = NavButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!ShownInEdition(buttons[i]->editions, Edition))
            m_buttons[qsizetype(i)]->setVisible(false);
}

void frmMain::SetWidth(qint64 w)
{
    // a width the panel cannot take is passed over, as is a tree narrower than 0
    if (w < 0 || w > std::numeric_limits<qint32>::max() - kTwipsPerPixel)
        return;
    P->setFixedWidth(TwipsToPixels(int(w)));
    if (w >= 60)
        T->setFixedWidth(TwipsToPixels(int(w - 60)));
}

void frmMain::terCompany_Timer()
{
    ++MarqueeChars;
    ++tRefresh;
    if (MarqueeChars > 500)
        MarqueeChars = 0;
    sbrPanel1->setText(marquee().left(MarqueeChars));
    sbrPanel3->setText(DateText(Today()));
    if (tRefresh > TreeRefreshTicks && !m_rebuilding)
        TreeRefreshKeepingPlace();
}

void frmMain::TreeRefresh() { T->rebuild(); }

void frmMain::TreeRefreshKeepingPlace()
{
    // the ticks go on while a message of the rebuild waits for the user:
    // they count towards the next rebuild and start none under it
    m_rebuilding = true;
    tRefresh = 0;
    Node_R();
    TreeRefresh();
    Node_W();
    m_rebuilding = false;
}

void frmMain::Node_R()
{
    ExpandedKeys = T->expandedKeys();
    SelectedKeys = NavTree::nodeKey(T->selectedNode());
}

void frmMain::Node_W() { T->restoreState(ExpandedKeys, SelectedKeys); }

void frmMain::Assets_Show_Click()
{
    // the tree's setting is the mark; a click on the checkable item has
    // flipped the item already, so the mark is set from the tree's setting
    const bool show = !T->showAssetNumbers;
    menuItem(QStringLiteral("Assets_Show"))->setChecked(show);
    toolButton(1)->setText(show ? QStringLiteral("隐含编号") : QStringLiteral("显示编号"));
    T->showAssetNumbers = show;
    TreeRefresh();
}

QMdiSubWindow* frmMain::showChild(QWidget* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    // the size the window gave itself, if any, is its first size
    const QSize design = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    // the box the window chose for the focus, else its first input box
    QWidget* chosen = w->focusWidget();
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // the size its content needs, or the size it gave itself when larger
    if (design.isValid())
        w->setProperty("designSize", design);
    GrowWindow(w, design);
    m_mdi->setActiveSubWindow(sub);
    if (chosen && chosen != w && chosen->isVisibleTo(w))
        chosen->setFocus();
    else
        FocusFirstBox(w);
    return sub;
}

QWidget* frmMain::LoadedWindow(const QString& name) const
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

bool frmMain::OpenWindow(const QString& name, qint64 arg)
{
    const WindowEntry* e = FindWindow(name);
    if (!e) {
        Ui::errorMsg(QStringLiteral("OpenWindow"), QStringLiteral("没有名为") + name + QStringLiteral("的窗口"), this);
        return false;
    }
    // a window is single: one that is open already comes to the front
    if (QWidget* open = LoadedWindow(name)) {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        if (sub) {
            if (sub->isMinimized() || sub->isHidden())
                sub->showNormal();
            GrowWindow(open, open->property("designSize").toSize());
            m_mdi->setActiveSubWindow(sub);
        }
        return true;
    }
    // a window that cannot be made or loaded is reported, and the program goes on
    const QString procedure = name + QStringLiteral("_Load");
    std::unique_ptr<QWidget> w;
    try {
        w.reset(e->create(e->show == WindowShow::Modal ? this : nullptr, arg));
    } catch (const std::exception& ex) {
        Ui::errorMsg(procedure, ex, this);
        return false;
    }
    if (!w)
        return false;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    if (e->show == WindowShow::Modal) {
        if (auto* d = qobject_cast<QDialog*>(w.get()))
            d->exec();
        return true;
    }
    showChild(w.release());
    return true;
}

void frmMain::UnloadForm(const QString& name)
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            CloseUnlessBusy(sub, true);
}

void frmMain::See_WinCloseAll_Click()
{
    // the child windows from the last opened down, each with its own closing
    // (a window whose own handler runs, under its message box or a dialog it
    // runs, closes once that handler has returned)
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        CloseUnlessBusy(*it, true);
    // and any other window of the program that is open beside the main window
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->isModal() && w->objectName().startsWith(QLatin1String("frm")))
            CloseUnlessBusy(w, false);
}

void frmMain::arrange(bool oneAboveTheOther)
{
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : m_mdi->subWindowList())
        if (s->isVisible() && !s->isMinimized())
            subs << s;
    if (subs.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (oneAboveTheOther) {
            const int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void frmMain::fillWindowList()
{
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    if (!subs.isEmpty())
        m_windowList << m_see->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = m_see->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { m_mdi->setActiveSubWindow(sub); });
        m_windowList << a;
    }
}

std::optional<frmMain::WindowRights> frmMain::OpenerRights(const QString& window)
{
    const auto column = [](const QString* global) {
        for (const auto& [name, g] : RightStringGlobals())
            if (g == global)
                return name;
        return QString();
    };
    for (const NavRow& r : NavTable())
        if (r.right.read && *r.window && QLatin1String(r.window) == window)
            return WindowRights{column(r.right.read), r.right.readCode, column(r.right.write), r.right.writeCode};
    return std::nullopt;
}

void frmMain::RunRow(const NavRow& row)
{
    if (row.close == NavClose::First)
        See_WinCloseAll_Click();
    const NavRight& right = row.right;
    if (right.write) {
        bool held = false;
        if (right.read) {
            PopedomLevel = AccessLevel(*right.read, right.readCode, *right.write, right.writeCode);
            held = PopedomLevel != 0;
        } else {
            held = HasRight(*right.write, right.writeCode);
        }
        if (!held) {
            ::NoRight(this);
            return;
        }
    }
    if (row.close == NavClose::OnRight)
        See_WinCloseAll_Click();
    if (row.action)
        (this->*row.action)();
    else if (*row.window)
        OpenWindow(QString::fromLatin1(row.window), row.arg);
}

void frmMain::RunItem(const QString& name)
{
    if (const NavRow* r = FindNavItem(name))
        RunRow(*r);
}

void frmMain::System_Width_Click()
{
    {
        frmSetWidth dlg(this);
        dlg.exec();
    }
    SetWidth(TreeWidth);
}

void frmMain::System_Exit_Click() { ExitSystem(); }

void frmMain::QuickLane(int page) { RunItem(QStringLiteral("Assets_%1").arg(page + 1)); }

void frmMain::Query_Remind_Click() { RunItem(QStringLiteral("Query_Remind")); }

void frmMain::Setup_Employee_Click() { RunItem(QStringLiteral("Setup_Employee")); }

void frmMain::See_WinCascade_Click() { m_mdi->cascadeSubWindows(); }

void frmMain::See_WinTileHorizontal_Click() { arrange(true); }

void frmMain::See_WinTileVertical_Click() { arrange(false); }

void frmMain::See_tools_Click() { tbrTools->setVisible(menuItem(QStringLiteral("See_tools"))->isChecked()); }

void frmMain::See_State_Click() { statusBar()->setVisible(menuItem(QStringLiteral("See_State"))->isChecked()); }

void frmMain::Help_Help_Click()
{
    if (HelpFile.isEmpty() || !FileExists(HelpFile)) {
        Ui::msg(QStringLiteral("没有发现文件：") + HelpFile, Ui::Icon::Critical, Ui::Buttons::Ok,
                QStringLiteral("提示"), this);
        return;
    }
    Ui::backend().openWithAssociatedProgram(HelpFile);
}

void frmMain::Help_Readme_Click() { Ui::backend().openWithAssociatedProgram(homePage()); }

void frmMain::Help_Taobao_Click() { Ui::backend().openWithAssociatedProgram(shopPage()); }

void frmMain::tbrTools_ButtonClick(int index)
{
    const std::vector<const NavRow*> buttons = NavButtons();
    if (index < 1 || index > int(buttons.size()) || !*buttons[size_t(index) - 1]->caption)
        return;
    const NavRow* button = buttons[size_t(index) - 1];
    See_WinCloseAll_Click();
    if (*button->as)
        RunItem(QString::fromLatin1(button->as));
    else
        RunRow(*button);
}

void frmMain::closeEvent(QCloseEvent* e)
{
    e->accept();
    ExitSystem();
}

NavTree* MainTree()
{
    frmMain* m = frmMain::instance();
    return m ? m->T : nullptr;
}

void RefreshMainTree()
{
    if (frmMain* m = frmMain::instance())
        m->TreeRefresh();
}

NavNode* GetNodeIndex(const QString& key)
{
    NavTree* t = MainTree();
    return t ? t->GetNodeIndex(key) : nullptr;
}
