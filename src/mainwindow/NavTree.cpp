/*
 * Shows the navigation nodes in a tree view and keeps three things in step: the child lists the
 * model reads, the key index that lookups use, and the stores that own the nodes. rebuild reads
 * all rows before it swaps the tree, while beginRebuild swaps in the top levels at once and leaves
 * the rest to a fill, which finishFill later joins under the nodes already shown. Swapped-out
 * nodes go to the sweeper. Single nodes are changed through NavTree, so that the view is told of
 * it.
 */
#include "NavTree.h"

#include "NavImages.h"

#include "common/UiSeam.h"
#include "common/mdlVariable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QThread>
#include <utility>
#include <vector>

QIcon NavNode::icon(int column) const { return column == 0 ? TreeImage(image) : QIcon(); }

QVariant NavNode::data(int column, int role) const
{
    if (column != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_text;
    case Qt::DecorationRole: return TreeImage(image);
    case NavTree::KeyRole: return key;
    case NavTree::ImageRole: return image;
    default: return {};
    }
}

// Only a top node carries m_tree, so the way there leads up through the parents. The answer is
// nullptr for a node that was removed or swapped out, and the state methods below then do nothing
// or answer false.
NavTree* NavNode::tree() const
{
    const NavNode* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n->m_tree;
}

bool NavNode::isExpanded() const
{
    const NavTree* t = tree();
    return t && t->isExpanded(t->indexOf(this));
}

void NavNode::setExpanded(bool on)
{
    if (NavTree* t = tree())
        t->setExpanded(t->indexOf(this), on);
}

bool NavNode::isSelected() const
{
    const NavTree* t = tree();
    return t && t->selectionModel()->isSelected(t->indexOf(this));
}

void NavNode::setSelected(bool on)
{
    if (NavTree* t = tree())
        t->selectionModel()->select(t->indexOf(this), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

const std::vector<NavNode*>& NavModel::children(const QModelIndex& parent) const
{
    // An invalid index stands for the unseen root above the company, as Qt models have it.
    return parent.isValid() ? node(parent)->m_children : m_top;
}

QModelIndex NavModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<NavNode*>& list = children(parent);
    return row < int(list.size()) ? createIndex(row, 0, list[size_t(row)]) : QModelIndex();
}

QModelIndex NavModel::parent(const QModelIndex& child) const
{
    const NavNode* n = node(child);
    return n ? indexOf(n->m_parent) : QModelIndex();
}

int NavModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : int(children(parent).size());
}

int NavModel::columnCount(const QModelIndex&) const { return 1; }

bool NavModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    const NavNode* n = node(parent);
    // m_showIndicator gives a group its opening sign while its rows are still being read, although
    // rowCount answers 0 for it.
    return n ? !n->m_children.empty() || n->m_showIndicator : !m_top.empty();
}

QVariant NavModel::data(const QModelIndex& index, int role) const
{
    const NavNode* n = node(index);
    return n ? n->data(index.column(), role) : QVariant();
}

Qt::ItemFlags NavModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

NavTree::NavTree(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("T"));
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a long label shows whole, and the tree scrolls sideways to it
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit itemClicked(NavModel::node(index), index.column()); });
}

namespace {

// the messages of a build: a failed query, or the rows left out
void reportBuild(const QString& error, const QStringList& skipped, QWidget* parent)
{
    if (!error.isEmpty()) {
        Ui::errorMsg(QStringLiteral("TreeRefresh"), error, parent);
    } else if (!skipped.isEmpty()) {
        // With 7 rows left out, the message gives the number 7, names the first 5 and ends in "
        // ...".
        constexpr qsizetype kShown = 5;
        QString what = skipped.mid(0, kShown).join(QStringLiteral("; "));
        if (skipped.size() > kShown)
            what += QStringLiteral(" ...");
        Ui::errorMsg(QStringLiteral("TreeRefresh"),
                     QStringLiteral("%1行数据的上级节点不存在、关键字重复或状态不是数字,没有显示在树中: ").arg(skipped.size()) + what,
                     parent);
    }
}

} // namespace

NavTree::~NavTree()
{
    dropFill();
    if (!m_model.m_top.empty())
        m_model.m_top.front()->m_tree = nullptr;
}

// Swaps the built nodes in and hands the old ones to the caller. The old index and stores must
// outlive endResetModel, because until then the view may still hold indexes that point to old
// nodes. Of built only the nodes and the store are moved out, so its error and skipped rows can
// still be reported afterwards. built.root must not be null.
std::unique_ptr<OldNodes> NavTree::showNodes(BuiltTree& built)
{
    auto old = std::make_unique<OldNodes>();
    m_model.beginResetModel();
    if (!m_model.m_top.empty())
        m_model.m_top.front()->m_tree = nullptr;
    NavNode* root = built.root;
    m_model.m_top = {root};
    root->m_tree = this;
    root->m_row = 0;
    old->index = std::move(m_nodes);
    old->stores = std::move(m_stores);
    m_nodes = std::move(built.nodes);
    m_stores.clear();
    m_stores.push_back(std::move(built.store));
    m_model.endResetModel();
    // the tree shows what was built, with the root open
    expand(m_model.indexOf(root));
    return old;
}

void NavTree::rebuild()
{
    // A fill still running belongs to the tree being replaced, and its rows must not join the new
    // one.
    dropFill();
    TreeRead read(UnitName, Edition, showAssetNumbers);
    std::unique_ptr<OldNodes> old = showNodes(read.tree);
    old->rows = read.finish();
    m_sweeper.sweep(std::move(old));
    reportBuild(read.tree.error, read.tree.skipped, this);
}

void NavTree::beginRebuild()
{
    dropFill();
    BuiltTree top = NavRows::TopLevels(UnitName, Edition);
    // the group nodes can be opened before their rows are there
    for (NavNode* group : top.root->m_children)
        group->m_showIndicator = true;
    m_sweeper.sweep(showNodes(top));

    m_fill = std::make_unique<TreeFill>(UnitName, Edition, showAssetNumbers);
    // The connection is made before the start, so that the end of the thread cannot be missed. The
    // end arrives through the event queue and may come after its fill was dropped: if fill 1 has
    // ended but fill 2 was started meanwhile, the late call carries 1, m_fillSerial is 2, and
    // nothing is joined.
    connect(m_fill->thread(), &QThread::finished, this, [this, s = ++m_fillSerial] {
        if (m_fill && m_fillSerial == s)
            finishFill();
    }, Qt::QueuedConnection);
    m_fill->start();
}

bool NavTree::isFilling() const { return m_fill != nullptr; }

void NavTree::finishFill()
{
    if (!m_fill)
        return;
    // m_fill is emptied before the rows are joined, so a lookup made from a slot during the join
    // finds no fill and does not enter here again.
    BuiltTree built = std::exchange(m_fill, nullptr)->take();
    // the built rows move under the nodes the tree shows already, which keep
    // their state (opened, selected) and their place
    NavNode* shownRoot = m_nodes.value(QStringLiteral("W"));
    // The built index becomes the tree's index at the end, so its entries for the root and the
    // groups have to lead to the nodes on show, not to their built twins.
    built.nodes.put(shownRoot);
    bool emptyGroups = false;
    for (NavNode* group : built.root->m_children) {
        // Each built group needs a shown group with the same key; both builds take the same
        // company name and edition.
        NavNode* shown = m_nodes.value(group->key);
        built.nodes.put(shown);
        shown->m_showIndicator = false;
        // An empty group is passed over because its row range would be 0 to -1, which
        // beginInsertRows does not allow.
        if (group->m_children.empty()) {
            emptyGroups = true;
            continue;
        }
        // The shown group has no rows yet, since addNode joins a fill before it adds anything.
        // Three built rows thus go in as 0 to 2, and each keeps the m_row it was built with.
        m_model.beginInsertRows(m_model.indexOf(shown), 0, group->childCount() - 1);
        shown->m_children = std::move(group->m_children);
        for (NavNode* n : shown->m_children)
            n->m_parent = shown;
        m_model.endInsertRows();
    }
    if (emptyGroups) {
        // a group node left without rows loses its opening sign
        emit m_model.layoutAboutToBeChanged();
        // No rows were inserted for these groups, so without this signal the view would keep the
        // sign it has already laid out.
        emit m_model.layoutChanged();
    }
    m_nodes.swap(built.nodes);
    // The store is added, not exchanged: the company and the groups on show still live in the
    // earlier one.
    m_stores.push_back(std::move(built.store));
    reportBuild(built.error, built.skipped, this);
}

void NavTree::dropFill()
{
    // a running fill is stopped and waited for as it goes
    m_fill.reset();
}

// Even a const lookup can therefore insert rows and show the message of the build.
void NavTree::ensureFilled() const { const_cast<NavTree*>(this)->finishFill(); }

// The pointer is good until the next build, which gives the old stores away to be freed.
NavNode* NavTree::GetNodeIndex(const QString& key) const
{
    ensureFilled();
    return m_nodes.value(key);
}

NavNode* NavTree::addNode(const QString& parentKey, const QString& key, const QString& text, int image)
{
    // The fill is joined before the tests, otherwise a parent or a taken key among the unread rows
    // would be overlooked.
    ensureFilled();
    NavNode* parent = m_nodes.value(parentKey);
    if (!parent || key.isEmpty() || m_nodes.contains(key))
        return nullptr;
    NavNode* node = m_stores.back()->make(key, text, image);
    // The new row number is the old child count: with 4 children, the new node becomes row 4.
    m_model.beginInsertRows(m_model.indexOf(parent), parent->childCount(), parent->childCount());
    parent->adopt(node);
    m_model.endInsertRows();
    m_nodes.insert(node);
    return node;
}

void NavTree::removeNode(NavNode* node)
{
    if (!node)
        return;
    ensureFilled();
    // The keys of the whole subtree leave the index first, so that no lookup can find a node that
    // is no longer in the tree.
    std::vector<NavNode*> stack{node};
    while (!stack.empty()) {
        NavNode* n = stack.back();
        stack.pop_back();
        m_nodes.remove(n->key);
        stack.insert(stack.end(), n->m_children.begin(), n->m_children.end());
    }
    // the node stays in its block, out of the tree, until the next build
    std::vector<NavNode*>& siblings = node->m_parent ? node->m_parent->m_children : m_model.m_top;
    const int row = node->m_row;
    m_model.beginRemoveRows(m_model.indexOf(node->m_parent), row, row);
    siblings.erase(siblings.begin() + row);
    // The model builds its indexes from m_row, so the siblings behind the gap must move up: with
    // row 1 of 4 removed, rows 2 and 3 become 1 and 2.
    for (size_t i = size_t(row); i < siblings.size(); ++i)
        siblings[i]->m_row = int(i);
    if (!node->m_parent)
        node->m_tree = nullptr;
    node->m_parent = nullptr;
    m_model.endRemoveRows();
}

void NavTree::changed(NavNode* node)
{
    const QModelIndex i = m_model.indexOf(node);
    emit m_model.dataChanged(i, i);
}

// The key and the index entry stay as they are, so the node is still found after a new text.
void NavTree::setNodeText(NavNode* node, const QString& text)
{
    if (!node)
        return;
    node->m_text = text;
    changed(node);
}

void NavTree::setNodeImage(NavNode* node, int image)
{
    if (!node)
        return;
    node->image = image;
    changed(node);
}

QString NavTree::nodeKey(const NavNode* node) { return node ? node->key : QString(); }

QString NavTree::nodeKind(const NavNode* node)
{
    const QString key = nodeKey(node);
    // A key "12C" gives "C"; a null node gives an empty string, like an empty key.
    return key.isEmpty() ? QString() : key.right(1);
}

int NavTree::nodeImage(const NavNode* node) { return node ? node->image : 0; }

NavNode* NavTree::topLevelItem(int i) const
{
    return i >= 0 && i < topLevelItemCount() ? m_model.m_top[size_t(i)] : nullptr;
}

void NavTree::setCurrentItem(const NavNode* node) { setCurrentIndex(m_model.indexOf(node)); }

NavNode* NavTree::selectedNode() const
{
    const QModelIndex c = currentIndex();
    // The current item can be deselected, for example by setSelected(false), and then counts as no
    // selection.
    return c.isValid() && selectionModel()->isSelected(c) ? NavModel::node(c) : nullptr;
}

QString NavTree::selectedKind() const { return nodeKind(selectedNode()); }

QStringList NavTree::expandedKeys() const
{
    ensureFilled();
    QStringList out;
    // The stack is filled in reverse so that the first node is popped first and its children come
    // before its next sibling. Nodes without children are left out, even if they are marked as
    // expanded.
    std::vector<NavNode*> stack(m_model.m_top.rbegin(), m_model.m_top.rend());
    while (!stack.empty()) {
        NavNode* n = stack.back();
        stack.pop_back();
        if (n->m_children.empty())
            continue;
        if (isExpanded(m_model.indexOf(n)))
            out << n->key;
        stack.insert(stack.end(), n->m_children.rbegin(), n->m_children.rend());
    }
    return out;
}

void NavTree::restoreState(const QStringList& expanded, const QString& selectedKey)
{
    ensureFilled();
    for (const QString& key : expanded)
        if (NavNode* n = m_nodes.value(key))
            expand(m_model.indexOf(n));
    // When the key is gone, the current item stays as it is.
    if (NavNode* n = m_nodes.value(selectedKey))
        setCurrentItem(n);
}

QItemSelectionModel::SelectionFlags NavTree::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Only mouse and other pointer events beside the nodes are held back; keys and calls from code
    // follow the normal rules.
    if (!index.isValid() && event && event->isPointerEvent())
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void NavTree::mousePressEvent(QMouseEvent* e)
{
    // The base class goes first, so that the pressed node is already current when rightPressed is
    // sent.
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton)
        emit rightPressed(e->position().toPoint());
}

void NavTree::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class sends clicked from here, so itemClicked comes before mouseReleased.
    QTreeView::mouseReleaseEvent(e);
    emit mouseReleased();
}

void NavTree::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    // The signal names no node and is also sent for a double click beside the nodes.
    emit nodeDoubleClicked();
}
