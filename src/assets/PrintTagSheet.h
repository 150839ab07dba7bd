// The asset label sheets of 资产标签打印: the catalogue tree in which the clerk
// ticks items, the rules by which a tick spreads through it, and the sheet of
// label blocks built from the ticked items. Plain logic, no widgets: the
// window (frmPrintTag) moves these to and from its tree and its sheet.
#pragma once
#include "dialogs/ReportSheet.h"

#include <QDate>
#include <QString>
#include <vector>

namespace PrintTag {

// pictures of the label tree (iltIcon1)
enum Picture : int {
    PictureItem = 1,          // an item with nothing out (state 0 or 3)
    PictureRoot = 2,          // 资产类
    PictureMajor = 4,         // a major class
    PictureMinor = 5,         // a minor class
    PicturePartlyOut = 6,     // an item partly lent or issued (1 or 4)
    PictureAllOut = 7         // an item wholly lent or issued (2 or 5)
};

// the picture of an item by its circulation state; 0 for an empty state or
// one outside 0 to 5, whose item has no node
int ItemPicture(const QVariant& state);

struct Node {
    QString key;       // "X", ID1, ID2 or ID3 (the last letter is the kind)
    QString text;
    int picture = 0;
    int parent = -1;   // index of the parent node; -1 for the root
};

// true for the key of an asset item
bool IsItemKey(const QString& key);

// The catalogue as the tree holds it, in the tree's order: the root "X"
// 资产类, the major classes, the minor classes, the items (each by XID).
// An item reads "[" asset number "]" name; an item whose state is empty or
// outside 0 to 5 is left out. Nodes are added to `nodes` as they are read;
// a failed query, or a class or item whose parent has no node, throws
// DbError and leaves the nodes read before it.
void LoadCatalogue(std::vector<Node>& nodes);

// The ticks of the tree. A tick spreads down to every node below, and up:
// ticking a node ticks its parent and grandparent; unticking one unticks its
// parent unless another child of it is still ticked, then its grandparent
// unless another node at its own depth under the grandparent is still
// ticked. Nothing spreads further.
class Ticks {
public:
    explicit Ticks(const std::vector<Node>& nodes);

    // the user ticks or unticks node n; returns the nodes whose state
    // changed, n included when it changed
    std::vector<int> set(int n, bool ticked);
    bool ticked(int n) const { return m_ticked.at(size_t(n)); }
    // the indexes of the ticked items, in the tree's order
    std::vector<int> tickedItems() const;

private:
    void change(int n, bool ticked, std::vector<int>& changed);
    bool anyTicked(const std::vector<int>& nodes) const;
    std::vector<int> m_parent;
    std::vector<bool> m_item;
    std::vector<std::vector<int>> m_children;
    std::vector<bool> m_ticked;
};

// an item to label: its tree key and the text of its node
struct Label {
    QString key;
    QString text;
};

// what a label shows besides the fixed texts
struct Signature {
    QString unitName;     // the title: unitName + " 固定资产标签"
    QString userName;     // 制 签 人
    QDate today;          // 制签时间 and the print header
};

// the statements that read the items of these keys afresh, with their values:
// one statement per kChunk keys
struct ItemQuery {
    QString sql;
    QVariantList params;
};
inline constexpr int kChunk = 500;
std::vector<ItemQuery> ItemQueries(const std::vector<Label>& labels);

// Builds the sheet: clears all of it, sets the print header "资产标签打印" and
// the date, writes one ruled block of ten rows per label (block k from row
// 10k-9) and sets the four column widths. Each item is read afresh; one that
// no longer exists throws DbError at its block, the blocks before it staying
// written. progress is told of each block written; when it returns false the
// build stops there and false is returned.
bool BuildSheet(ReportSheet& sheet, const std::vector<Label>& labels, const Signature& sign,
                const Report::Progress& progress = {});

} // namespace PrintTag
