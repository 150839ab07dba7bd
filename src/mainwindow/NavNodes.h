// The nodes of the navigation tree, the blocks they are made in, their index
// by key, and their keys and images. A build makes a hundred thousand nodes:
// made in blocks and found through an index over the keys they hold
// themselves, they cost no allocation and no copy of a key each.
#pragma once
#include <QIcon>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class NavTree;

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
    // the node joins this one's children as the last
    void adopt(NavNode* node)
    {
        node->m_parent = this;
        node->m_row = childCount();
        m_children.push_back(node);
    }

    QString m_text;
    NavNode* m_parent = nullptr;
    NavTree* m_tree = nullptr;   // set on the top-level node while a tree shows it
    int m_row = 0;               // its place among its parent's children
    bool m_showIndicator = false;   // can be opened before its rows are there
    std::vector<NavNode*> m_children;
};

// The nodes of a build, made in blocks: a build makes a hundred thousand of
// them, which are then not a hundred thousand allocations, and they go all at
// once. A node taken out of the tree stays in its block until the tree is
// built again.
class NodeStore {
public:
    NavNode* make(const QString& key, const QString& text, int image)
    {
        if (m_blocks.empty() || m_blocks.back().size() == kBlock) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlock);
        }
        return &m_blocks.back().emplace_back(key, text, image);
    }

private:
    static constexpr size_t kBlock = 4096;
    std::vector<std::vector<NavNode>> m_blocks;   // never grown past kBlock: the nodes stay where they are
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

// The node of a numbered row has the number with its kind letter as its key
// ("12E": the department 12).

// a whole number stored as a number or as text ("012" holds 12); nullopt
// for Null, empty or anything else
std::optional<qint64> WholeNumber(const QVariant& v);
// the key of a numbered node, made in one piece: a build makes a hundred
// thousand of them
QString NumberKey(qint64 n, QChar kind);
// the image of an asset item's node by its circulation state (0 or 3: 2,
// 1 or 4: 10, 2 or 5: 11); 0 for any other state, whose item gets no node
int AssetStateImage(const QVariant& state);
// the image of an employee's node (and of a loan under the item) by sex
int EmployeeNodeImage(const QVariant& sex);
