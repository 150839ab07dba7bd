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
// it in place; rebuild builds everything again from the account set.
#pragma once
#include "NavRows.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <QTreeView>
#include <memory>
#include <vector>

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

    // throws the tree away and builds it again from the account set, with
    // only the company open: the expanded and selected nodes are lost (the
    // main window keeps them where it must). A failed query ends the build
    // and is shown, rows that cannot hang anywhere are left out and shown
    // once after the build
    void rebuild();
    // the same build without making the window wait: the company and its
    // group nodes show at once, the rows below them are read on a connection
    // of its own beside the window and join the tree when read (a message of
    // the build shows then). Every lookup and change below waits for them
    // first, so callers see the whole tree.
    void beginRebuild();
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
    QModelIndex indexOf(const NavNode* node) const { return m_model.indexOf(node); }

    // keys of the expanded nodes, in tree order
    QStringList expandedKeys() const;
    // expands the nodes of these keys and selects the node of selectedKey;
    // whole keys only, and keys that are no longer built are passed over
    void restoreState(const QStringList& expanded, const QString& selectedKey);

    // the queries of a build, in the order in which they run, for this edition
    static QStringList TreeQueries(int edition) { return NavRows::Queries(edition); }

signals:
    void itemClicked(NavNode* node, int column);
    void rightPressed(const QPoint& pos);   // viewport coordinates
    void mouseReleased();
    void nodeDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // a click beside the nodes keeps the selected node selected
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class NavNode;
    void ensureFilled() const;
    // a running fill is stopped and thrown away
    void dropFill();
    // shows the built nodes in place of the old ones, which it answers
    std::unique_ptr<OldNodes> showNodes(BuiltTree& built);
    void changed(NavNode* node);

    NavModel m_model;
    NavIndex m_nodes;
    std::vector<std::unique_ptr<NodeStore>> m_stores;   // every node shown, in blocks
    std::unique_ptr<TreeFill> m_fill;
    quint64 m_fillSerial = 0;   // the fills started, the running one last
    TreeSweeper m_sweeper;      // frees the nodes of the builds before
};
