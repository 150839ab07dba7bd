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
#include <QHash>
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <thread>
#include <vector>

class NavNode;

// a node's key in the tree's index, hashed with the standard library's
// string hash: Qt's own hash of a QString is several times slower on
// processors whose masked vector loads it uses are slow, and a build hashes
// a key for every node
struct NavKey {
    QString text;
    NavKey(const QString& key) : text(key) {}   // implicit: every caller holds its key as a QString
    bool operator==(const NavKey&) const = default;
};
size_t qHash(const NavKey& key, size_t seed = 0) noexcept;
using NavIndex = QHash<NavKey, QTreeWidgetItem*>;

class NavTree : public QTreeWidget {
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
    QTreeWidgetItem* GetNodeIndex(const QString& key) const;
    // a new last child of the node parentKey; nullptr when the parent is
    // missing or the key is taken
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text, int image);
    // removes the node with everything below it
    void removeNode(QTreeWidgetItem* node);
    void setNodeText(QTreeWidgetItem* node, const QString& text);
    void setNodeImage(QTreeWidgetItem* node, int image);
    qsizetype nodeCount() const
    {
        ensureFilled();
        return m_nodes.size();
    }

    static QString nodeKey(const QTreeWidgetItem* node);
    static QString nodeKind(const QTreeWidgetItem* node);
    static int nodeImage(const QTreeWidgetItem* node);
    // the selected node (the current item), and its kind ("" when none)
    QTreeWidgetItem* selectedNode() const;
    QString selectedKind() const;

    // keys of the expanded nodes, in tree order
    QStringList expandedKeys() const;
    // expands the nodes of these keys and selects the node of selectedKey;
    // whole keys only, and keys that are no longer built are passed over
    void restoreState(const QStringList& expanded, const QString& selectedKey);

    // the queries of a build, in the order in which they run, for this edition
    static QStringList TreeQueries(int edition);

signals:
    void rightPressed(const QPoint& pos);   // viewport coordinates
    void mouseReleased();
    void nodeDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    struct Fill;
    void ensureFilled() const;
    // a running fill is stopped and thrown away
    void dropFill();
    // takes every node out of the tree; they are deleted in a thread of their own
    void dropNodes();
    // the same in two steps: the nodes taken out, then deleted
    struct OldNodes {
        std::vector<QTreeWidgetItem*> items;
        NavIndex index;
    };
    OldNodes takeNodes();
    void sweep(OldNodes old);

    NavIndex m_nodes;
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
QTreeWidgetItem* GetNodeIndex(const QString& key);
