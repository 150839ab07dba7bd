#include "frmAssetsUpdata.h"

#include "AssetPage.h"
#include "ClassPages.h"
#include "EditorCounters.h"

#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"
#include "widgets/WindowSize.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// a page of the tab control in a scroll area without a frame, asking for
// the room of the whole page
class PageScroll : public QScrollArea {
public:
    explicit PageScroll(QWidget* parent) : QScrollArea(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

// the tab control is the window less 720 twips high: 保存 and 退出 stand there
constexpr int kBelowTabs = 720;

const QString kAdd = QStringLiteral("增加状态");
const QString kChange = QStringLiteral("修改状态");

// the page (0 资产大类, 1 资产小类, 2 资产, 3 部门, 4 员工) and the frame's
// caption for the members; page -1 for a kind that has none
struct PageChoice {
    int page;
    QString caption;
};

PageChoice choose(const EditorMembers& m)
{
    const bool add = m.bAddMode == 1;
    const QString& k = m.Key;
    if (k == QLatin1String("X"))
        return {0, kAdd};
    if (k == QLatin1String("A"))
        return add ? PageChoice{1, kAdd} : PageChoice{0, kChange};
    if (k == QLatin1String("B"))
        return add ? PageChoice{2, kAdd} : PageChoice{1, kChange};
    if (k == QLatin1String("C"))
        return {2, kChange};
    if (k == QLatin1String("Y"))
        return {3, kAdd};
    if (k == QLatin1String("E"))
        return add ? PageChoice{4, kAdd} : PageChoice{3, kChange};
    if (k == QLatin1String("F"))
        return {4, kChange};
    return {-1, {}};
}

} // namespace

frmAssetsUpdata::frmAssetsUpdata(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAssetsUpdata"));
    setWindowTitle(QStringLiteral("数据模块"));
    S = new QTabWidget(this);
    S->setObjectName(QStringLiteral("S"));
    majorPage = new MajorClassPage(S);
    minorPage = new MinorClassPage(S);
    assetPage = new AssetPage(S);
    departmentPage = MakeDepartmentPage(S);
    employeePage = MakeEmployeePage(S);
    const QString captions[] = {QStringLiteral("资产大类"), QStringLiteral("资产小类"), QStringLiteral("资产"),
                                QStringLiteral("部门"), QStringLiteral("员工")};
    for (int i = 0; i < 5; ++i) {
        pages()[i]->setObjectName(QStringLiteral("S_%1").arg(i));
        // a page scrolls inside the tab control when the tab control is
        // smaller than it; the scroll area only holds it, so Tab passes it by
        auto* scroll = new PageScroll(S);
        scroll->setObjectName(QStringLiteral("SScroll_%1").arg(i));
        scroll->setWidget(pages()[i]);
        m_scrolls[size_t(i)] = scroll;
        S->addTab(scroll, captions[i]);
        S->setTabEnabled(i, false);
    }
    // the tab control across the window (its sides set as the window's size
    // changes), 保存 and 退出 in a row below it
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_tabRow = new QHBoxLayout;
    m_tabRow->addWidget(S);
    v->addLayout(m_tabRow, 1);
    // 保存 and 退出 stand 3460 and 2020 twips left of the window's right
    // edge (resizeEvent), in the 720 twips below the tab control
    m_bar = new QWidget(this);
    m_bar->setFixedHeight(TwipsToPixels(kBelowTabs));
    cmdOk = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdOk"), m_bar);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), m_bar);
    for (QPushButton* b : {cmdOk, cmdCancel})
        b->resize(b->sizeHint());
    v->addWidget(m_bar);
    // each page opens on its first field, a stored item's locked number too,
    // and Tab stops there
    for (EditorPage* p : pages())
        KeepTabStop(p->firstField());
    ArrangeTabOrder(this);

    connect(cmdOk, &QPushButton::clicked, this, &frmAssetsUpdata::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetsUpdata::cmdCancel_Click);
    connect(assetPage, &AssetPage::reloadRequested, this, &frmAssetsUpdata::refresh);
}

QSize frmAssetsUpdata::sizeHint() const
{
    // the page shown whole, without scroll bars, in a tab control the
    // window's outer width less 240 twips; the buttons below it
    const QSize pages = S->sizeHint();
    const int frame = OuterSize(this).width() - width();
    return {std::max(pages.width() + TwipsToPixels(240) - frame, TwipsToPixels(3460)),
            pages.height() + TwipsToPixels(kBelowTabs)};
}

void frmAssetsUpdata::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // the tab control the window's outer width less 240 twips, centred
    // across (a page that needs more room scrolls in it); its height gives
    // way to the row of 保存 and 退出: the inside less 720 twips, since the
    // outer height less 720 would leave that row less than its buttons need
    const int side = std::max(0, width() - LessTwips(OuterSize(this), 240, 0).width());
    m_tabRow->setContentsMargins(side / 2, 0, side - side / 2, 0);
    const int top = std::max(0, (m_bar->height() - cmdOk->height()) / 2);
    cmdOk->move(LeftOfOuterRight(this, 3460), top);
    cmdCancel->move(LeftOfOuterRight(this, 2020), top);
}

std::array<EditorPage*, 5> frmAssetsUpdata::pages() const
{
    return {majorPage, minorPage, assetPage, departmentPage, employeePage};
}

void frmAssetsUpdata::DataRefresh()
{
    m_level = PopedomLevel;
    refresh();
}

void frmAssetsUpdata::refresh()
{
    m_loaded = false;
    const PageChoice c = choose(m);
    m_page = c.page >= 0 ? pages()[c.page] : nullptr;
    for (int i = 0; i < 5; ++i) {
        S->setTabEnabled(i, i == c.page);
        // the window takes the size of the page shown: a page that cannot be
        // reached asks for no room
        const auto policy = i == c.page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_scrolls[size_t(i)]->setSizePolicy(policy, policy);
    }
    if (m_page) {
        S->setCurrentIndex(c.page);
        m_page->setFrameCaption(c.caption);
        try {
            m_page->prepare(m, m_level);
            m_page->firstField()->setFocus();
            m_loaded = true;
        } catch (const std::exception& e) {
            Ui::errorMsg(QStringLiteral("DataRefresh"), e, this);
        }
    }
    // a record that failed to load offers no 保存, nor does a read-only level
    cmdOk->setVisible(m_loaded && m_level >= 2 && m_page->canSave());
    // a page that shows more (a departed employee's departure) grows the window
    GrowWindow(this);
    // each page opens at its top left, wherever it was scrolled to before
    if (c.page >= 0) {
        m_scrolls[size_t(c.page)]->verticalScrollBar()->setValue(0);
        m_scrolls[size_t(c.page)]->horizontalScrollBar()->setValue(0);
    }
}

bool frmAssetsUpdata::cmdOk_Click()
{
    // the level is checked here too: 保存 is hidden, but never trusted to be
    if (!m_loaded || !m_page || m_level < 2 || !m_page->canSave())
        return false;
    if (!m_page->DataValid(m))
        return false;
    std::function<void()> tree;
    try {
        Db::Transaction tx;
        tree = m_page->store(m);
        tx.commit();
    } catch (const SaveRefused& r) {
        Ui::msg(r.text, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        if (r.focus)
            r.focus->setFocus();
        return false;
    } catch (const CounterFailed& e) {
        Ui::errorMsg(QStringLiteral("ReadLastID"), e, this);
        return false;
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    if (tree)
        tree();
    cmdCancel_Click();
    return true;
}

void frmAssetsUpdata::cmdCancel_Click() { CloseChildWindow(this); }
