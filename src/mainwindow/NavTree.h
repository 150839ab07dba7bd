// The navigation tree of the main window: the company, the asset catalogue
// with the circulation state of every item, the departments with their
// staff, the open loans under the asset and under the borrower, and in the
// full suite the module and tool nodes.
//
// Every node has a text key whose last character is its kind ("W" company,
// "X" 资产类, "Y" 员工类, "A"/"B"/"C" major class, minor class, asset item,
// "E" department, "F" employee, "Q" 离职员工, "G"/"H" an open loan under the
// asset and under the borrower, and one kind per module or tool node). Windows
// that change a single record find its node by key (GetNodeIndex) and change
// it in place; TreeRefresh rebuilds everything from the account set.
#pragma once
#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <QTreeView>
#include <memory>
#include <thread>
#include <vector>

class NavTree;
class NodeStore;

// One node of the tree: its key, text and image number, and its place. The
// nodes of a build are made in blocks (NodeStore) and shown through the
// tree's own model; the reading side follows the usual tree-item calls.
class NavNode {
public:
    NavNode(const QString& key, const QString& text, int image) : key(key), image(image), m_text(text) {}

    const QString key;
    int image;

    QString text(int column = 0) const { return column == 0 ? m_text : QString(); }
    QIcon icon(int column = 0) const;
    // the text, the picture, the key (NavTree::KeyRole) and the image number (ImageRole)
    QVariant data(int column, int role) const;
    NavNode* parent() const { return m_parent; }   // nullptr at the top level
    int childCount() const { return int(m_children.size()); }
    NavNode* child(int i) const { return i >= 0 && i < childCount() ? m_children[size_t(i)] : nullptr; }
    int indexOfChild(const NavNode* node) const { return node && node->m_parent == this ? node->m_row : -1; }
    // the state in the tree that shows the node (false while none does)
    bool isExpanded() const;
    void setExpanded(bool on);
    bool isSelected() const;
    void setSelected(bool on);

private:
    friend class NavTree;
    friend class NavModel;
    friend class TreeBuild;
    NavTree* tree() const;

    QString m_text;
    NavNode* m_parent = nullptr;
    NavTree* m_tree = nullptr;   // set on the top-level node while a tree shows it
    int m_row = 0;               // its place among its parent's children
    bool m_showIndicator = false;   // can be opened before its rows are there
    std::vector<NavNode*> m_children;
};

// The tree's index of its nodes by key: open addressing over the keys the
// nodes hold themselves, so a build's hundred thousand entries are no
// allocations and no copies of keys. Keys are hashed with the standard
// library's string hash (Qt's own is several times slower on processors
// whose masked vector loads it uses are slow).
class NavIndex {
public:
    NavNode* value(const QString& key) const;
    bool contains(const QString& key) const { return value(key) != nullptr; }
    // the node joins the index under its key: false, and nothing changes,
    // when the key is taken
    bool insert(NavNode* node);
    // the node make() gives joins the index under key, which it holds; make
    // is not called, and the answer is nullptr, when the key is taken
    template <typename Make>
    NavNode* insertNew(const QString& key, Make&& make)
    {
        reserve(m_size + 1);
        const size_t hash = keyHash(key);
        Slot& s = m_slots[find(key, hash)];
        if (s.node)
            return nullptr;
        s = {hash, make()};
        ++m_size;
        return s.node;
    }
    // the node takes the place of the one with its key, or joins
    void put(NavNode* node);
    void remove(const QString& key);
    qsizetype size() const { return m_size; }
    // room for this many without growing
    void reserve(qsizetype n);
    void clear() { *this = {}; }
    void swap(NavIndex& other) noexcept
    {
        m_slots.swap(other.m_slots);
        std::swap(m_size, other.m_size);
    }

private:
    struct Slot {
        size_t hash = 0;
        NavNode* node = nullptr;   // nullptr: free
    };
    static size_t keyHash(const QString& key);
    // the slot of key: its node's, or the free one where it would go
    size_t find(const QString& key, size_t hash) const;
    void grow(size_t count);

    std::vector<Slot> m_slots;   // a power of two of them, or none
    qsizetype m_size = 0;
};

// the model the view reads the nodes through
class NavModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static NavNode* node(const QModelIndex& index)
    {
        return index.isValid() ? static_cast<NavNode*>(index.internalPointer()) : nullptr;
    }
    QModelIndex indexOf(const NavNode* node) const
    {
        return node ? createIndex(node->m_row, 0, const_cast<NavNode*>(node)) : QModelIndex();
    }

private:
    friend class NavTree;
    const std::vector<NavNode*>& children(const QModelIndex& parent) const;
    std::vector<NavNode*> m_top;
};

class NavTree : public QTreeView {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, ImageRole };

    explicit NavTree(QWidget* parent = nullptr);
    ~NavTree() override;

    // asset items show "[" asset number "]" before the name (资产编号显示)
    bool showAssetNumbers = false;

    // throws the tree away and builds it again from the account set; a failed
    // query ends the build and is shown, rows that cannot hang anywhere are
    // left out and shown once after the build
    void TreeRefresh();
    // the same build without making the window wait: the company and its
    // group nodes show at once, the rows below them are read on a connection
    // of its own beside the window and join the tree when read (a message of
    // the build shows then). Every lookup and change below waits for them
    // first, so callers see the whole tree.
    void beginTreeRefresh();
    bool isFilling() const;
    // joins the rows of a running fill now, waiting for them if need be
    void finishFill();

    // the node with exactly this key, or nullptr
    NavNode* GetNodeIndex(const QString& key) const;
    // a new last child of the node parentKey; nullptr when the parent is
    // missing or the key is taken
    NavNode* addNode(const QString& parentKey, const QString& key, const QString& text, int image);
    // removes the node with everything below it
    void removeNode(NavNode* node);
    void setNodeText(NavNode* node, const QString& text);
    void setNodeImage(NavNode* node, int image);
    qsizetype nodeCount() const
    {
        ensureFilled();
        return m_nodes.size();
    }

    static QString nodeKey(const NavNode* node);
    static QString nodeKind(const NavNode* node);
    static int nodeImage(const NavNode* node);
    // the selected node (the current item), and its kind ("" when none)
    NavNode* selectedNode() const;
    QString selectedKind() const;

    // the nodes as the view has them
    int topLevelItemCount() const { return int(m_model.m_top.size()); }
    NavNode* topLevelItem(int i) const;
    NavNode* currentItem() const { return NavModel::node(currentIndex()); }
    void setCurrentItem(const NavNode* node);
    NavNode* itemAt(const QPoint& pos) const { return NavModel::node(indexAt(pos)); }
    QRect visualItemRect(const NavNode* node) const { return visualRect(m_model.indexOf(node)); }
    void scrollToItem(const NavNode* node) { scrollTo(m_model.indexOf(node)); }
    void expandItem(const NavNode* node) { expand(m_model.indexOf(node)); }
    QModelIndex indexOf(const NavNode* node) const { return m_model.indexOf(node); }

    // keys of the expanded nodes, in tree order
    QStringList expandedKeys() const;
    // expands the nodes of these keys and selects the node of selectedKey;
    // whole keys only, and keys that are no longer built are passed over
    void restoreState(const QStringList& expanded, const QString& selectedKey);

    // the queries of a build, in the order in which they run, for this edition
    static QStringList TreeQueries(int edition);

signals:
    void itemClicked(NavNode* node, int column);
    void rightPressed(const QPoint& pos);   // viewport coordinates
    void mouseReleased();
    void nodeDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class NavNode;
    struct Fill;
    struct Nodes;   // the nodes of a tree with their index, as one piece
    void ensureFilled() const;
    // a running fill is stopped and thrown away
    void dropFill();
    // shows these nodes in place of the old ones, which it answers: they are
    // freed in a thread of their own (sweep)
    std::unique_ptr<Nodes> showNodes(NavNode* root, std::unique_ptr<NodeStore> store, NavIndex index);
    void sweep(std::unique_ptr<Nodes> old);
    void changed(NavNode* node);

    NavModel m_model;
    NavIndex m_nodes;
    std::vector<std::unique_ptr<NodeStore>> m_stores;   // every node shown, in blocks
    std::unique_ptr<Fill> m_fill;
    std::thread m_sweeper;
};

// the image of an asset item's node by its circulation state (0 or 3: 2,
// 1 or 4: 10, 2 or 5: 11); 0 for any other state, whose item gets no node
int AssetStateImage(const QVariant& state);

// the image of an employee's node (and of a loan under the item) by sex
int EmployeeNodeImage(const QVariant& sex);
// the tree of the main window (nullptr while no main window is open)
NavTree* MainTree();
// rebuilds the main window's tree; nothing when no main window is open
void TreeRefresh();
// the main window's node with this key, or nullptr
NavNode* GetNodeIndex(const QString& key);
