/*
 * Reads the asset catalogue into a flat vector of nodes linked by parent index, spreads ticks
 * through it and turns chosen items into a sheet of label blocks. LoadCatalogue fills the vector;
 * a Ticks object copies its shape, so it has to be built again after a reload, and a node number
 * means the same position in both. BuildSheet then takes labels by key, reads their items again in
 * chunks through ItemQueries and readItems, and writes block after block with writeBlock.
 */
#include "PrintTagSheet.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>

namespace PrintTag {

namespace {

QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

// Goes through the text form, so a numeric column and a text column holding digits are read alike.
// Null, blank and non-numeric values give nullopt, which lets the callers tell "no value" from a
// real 0.
std::optional<double> number(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// adds a node under the node keyed parentKey; throws when there is none or
// the key is taken
void addNode(std::vector<Node>& nodes, QHash<QString, int>& index, const QString& parentKey, const QString& key,
             const QString& shown, int picture, const QString& what)
{
    // The default -1 marks a missing parent; 0 could not, since it is the index of the root.
    const int parent = index.value(parentKey, -1);
    if (parent < 0)
        throw DbError(what + shown + QStringLiteral("的上级分类不存在"));
    // Keys of all levels share this one index, so a class and an item cannot have the same key
    // either.
    if (index.contains(key))
        throw DbError(what + shown + QStringLiteral("的编码") + key + QStringLiteral("重复"));
    // The size before push_back is the index the new node is about to get, so this line has to
    // come first.
    index.insert(key, int(nodes.size()));
    nodes.push_back({key, shown, picture, parent});
}

// the columns a label shows, in the order of the item statement
const QString kItemColumns = QStringLiteral(
    "ID3, ID, Name, Config, SerialNumber, Type, Purpose, Room, Unit, BuyDate, BuyPrice, BuyMan, Man");
// The order must match kItemColumns: readItems uses each value both as the column number in the
// query and as the slot in ItemRow. A new column needs its place in both lists, with FCount
// staying last.
enum ItemField { FKey, FId, FName, FConfig, FSerial, FType, FPurpose, FRoom, FUnit, FBuyDate, FPrice, FBuyMan, FMan, FCount };

using ItemRow = std::array<QString, FCount>;

// 0 reads as 固定资产 and every other number as 消耗品; an empty or non-numeric type leaves the cell
// blank.
QString typeText(const QVariant& v)
{
    const auto n = number(v);
    if (!n)
        return {};
    return *n == 0 ? QStringLiteral("固定资产") : QStringLiteral("消耗品");
}

// Replaces the map with the rows of one chunk, keyed by ID3. If two rows carry the same key, the
// first one read is kept.
void readItems(const ItemQuery& query, QHash<QString, ItemRow>& items)
{
    items.clear();
    Db::forEachRow(query.sql, query.params, [&](const QSqlQuery& q) {
        ItemRow row;
        for (int f = 0; f < FCount; ++f)
            row[size_t(f)] = text(q.value(f));
        // The loop has stored the plain texts; type, date and price are now overwritten with the
        // form the label shows.
        row[FType] = typeText(q.value(FType));
        row[FBuyDate] = DateText(Db::toDate(q.value(FBuyDate)));
        row[FPrice] = QStringLiteral("￥") + FormatMoney(NullToEmpty(q.value(FPrice)));
        if (!items.contains(row[FKey]))
            items.insert(row[FKey], row);
    });
}

const QString kSong = QStringLiteral("宋体");

// one label block: the title on row top, the 28 ruled cells below it
void writeBlock(ReportSheet& sheet, int top, const ItemRow& item, const QString& title, const Signature& sign,
                const QString& today)
{
    using namespace Report;
    // long names, configurations and suppliers wrap inside their cells, whose
    // rows grow to show every line
    static const FormatPatch body =
        FormatPatch().setFont(kSong, 12).setAlignment(HAlign::Center, true, VAlign::Center).setAllBorders(LineStyle::Thin);
    static const FormatPatch price = FormatPatch().setNumberFormat(yuanFormat());
    static const FormatPatch bold = FormatPatch().setBold(true);
    static const FormatPatch heading =
        FormatPatch().setFont(kSong, 20).setBold(true).setAlignment(HAlign::Left, false, VAlign::Center);

    // With top = 1 the title sits in row 1, column 2, the ruled cells fill rows 2 to 8, and rows 9
    // and 10 stay free before the next block at row 11. The body format goes on first so that the
    // bold of the caption columns 1 and 3 is laid over it.
    sheet.formatRange({top + 1, 1, top + 7, 4}, body);
    sheet.formatRange({top + 1, 1, top + 7, 1}, bold);
    sheet.formatRange({top + 1, 3, top + 7, 3}, bold);
    sheet.formatRange({top, 2, top, 2}, heading);
    sheet.setText(top, 2, title);

    const auto at = [&](ItemField f) { return item[size_t(f)]; };
    const std::array<std::array<QString, 4>, 7> cells = {{
        {QStringLiteral("资产编号"), at(FId), QStringLiteral("资产名称"), at(FName)},
        {QStringLiteral("资产配置"), at(FConfig), QStringLiteral("序列号"), at(FSerial)},
        {QStringLiteral("资产类型"), at(FType), QStringLiteral("资产用途"), at(FPurpose)},
        {QStringLiteral("存放位置"), at(FRoom), QStringLiteral("计量单位"), at(FUnit)},
        {QStringLiteral("购买时间"), at(FBuyDate), QStringLiteral("购买单价"), at(FPrice)},
        {QStringLiteral("供 应 商"), at(FBuyMan), QStringLiteral("借 用 人"), at(FMan)},
        {QStringLiteral("制 签 人"), sign.userName, QStringLiteral("制签时间"), today},
    }};
    // cells[r][c] lands in row top + 1 + r, column c + 1. The price at r = 4, c = 3 therefore goes
    // to row top + 5, column 4, which the code below addresses directly; moving it in the table
    // means changing that address too.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            sheet.setText(top + 1 + r, c + 1, cells[size_t(r)][size_t(c)]);
    // the price is a number shown as the program writes money, so a
    // spreadsheet can sum it
    if (const auto amount = numberShownAs(at(FPrice), yuanFormat())) {
        // Replaces the text the loop wrote there; a price that yields no amount keeps its text.
        sheet.formatRange({top + 5, 4, top + 5, 4}, price);
        sheet.setNumber(top + 5, 4, *amount);
    }
}

} // namespace

int ItemPicture(const QVariant& state)
{
    const auto n = number(state);
    // Fractions are refused before the switch: 1.5 would be cut to 1 and get the picture of state
    // 1, but as 1.5 differs from 1 the result is 0.
    if (!n || *n != double(qint64(*n)))
        return 0;
    switch (qint64(*n)) {
    case 0:
    case 3: return PictureItem;
    case 1:
    case 4: return PicturePartlyOut;
    case 2:
    case 5: return PictureAllOut;
    default: return 0;
    }
}

// The test is case-sensitive. Ticks decides from this last letter alone which nodes count as
// items, not from their pictures.
bool IsItemKey(const QString& key) { return key.endsWith(QLatin1Char('C')); }

// The levels are read from the top down because addNode refuses a node whose parent is not in the
// index yet. The index lives just for this load; afterwards the nodes are tied together by their
// parent numbers.
void LoadCatalogue(std::vector<Node>& nodes)
{
    nodes.clear();
    QHash<QString, int> index;
    nodes.push_back({QStringLiteral("X"), QStringLiteral("资产类"), PictureRoot, -1});
    index.insert(QStringLiteral("X"), 0);
    Db::forEachRow(QStringLiteral("Select ID1, Name From Dictionary Where Grade=1 Order By XID"), {},
                   [&](const QSqlQuery& q) {
                       addNode(nodes, index, QStringLiteral("X"), text(q.value(0)), text(q.value(1)), PictureMajor,
                               QStringLiteral("大类"));
                   });
    Db::forEachRow(QStringLiteral("Select ID1, ID2, Name From Dictionary Where Grade=2 Order By XID"), {},
                   [&](const QSqlQuery& q) {
                       addNode(nodes, index, text(q.value(0)), text(q.value(1)), text(q.value(2)), PictureMinor,
                               QStringLiteral("小类"));
                   });
    Db::forEachRow(QStringLiteral("Select ID2, ID3, ID, Name, Borrow From Dictionary Where Grade=4 Order By XID"), {},
                   [&](const QSqlQuery& q) {
                       const int picture = ItemPicture(q.value(4));
                       // Leaving before addNode means that a skipped item is not checked for a
                       // missing parent or a repeated key either.
                       if (picture == 0)
                           return;
                       // Number A1 with the name Desk gives "[A1]Desk".
                       const QString shown =
                           QLatin1Char('[') + text(q.value(2)) + QLatin1Char(']') + text(q.value(3));
                       addNode(nodes, index, text(q.value(0)), text(q.value(1)), shown, picture,
                               QStringLiteral("资产"));
                   });
}

// Copies parents, item flags and child lists, so the node vector is not needed afterwards, but
// later changes to it are not followed. All nodes start unticked.
Ticks::Ticks(const std::vector<Node>& nodes)
    : m_parent(nodes.size(), -1), m_item(nodes.size(), false), m_children(nodes.size()), m_ticked(nodes.size(), false)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        m_parent[i] = nodes[i].parent;
        m_item[i] = IsItemKey(nodes[i].key);
        if (nodes[i].parent >= 0)
            m_children.at(size_t(nodes[i].parent)).push_back(int(i));
    }
}

// Records real changes alone. One call of set() moves nodes in a single direction, so a node
// enters the list at most once.
void Ticks::change(int n, bool ticked, std::vector<int>& changed)
{
    if (m_ticked[size_t(n)] == ticked)
        return;
    m_ticked[size_t(n)] = ticked;
    changed.push_back(n);
}

bool Ticks::anyTicked(const std::vector<int>& nodes) const
{
    return std::any_of(nodes.begin(), nodes.end(), [this](int i) { return m_ticked[size_t(i)]; });
}

std::vector<int> Ticks::set(int n, bool ticked)
{
    std::vector<int> changed;
    change(n, ticked, changed);
    // downwards: everything below takes the state
    std::vector<int> below = m_children.at(size_t(n));
    // An explicit stack walks the whole subtree. It goes on below nodes that already have the
    // state, because a ticked class may still hold unticked children after one of them was
    // unticked by itself.
    while (!below.empty()) {
        const int b = below.back();
        below.pop_back();
        change(b, ticked, changed);
        const auto& children = m_children[size_t(b)];
        below.insert(below.end(), children.begin(), children.end());
    }
    // upwards: parent and grandparent, no further
    const int parent = m_parent[size_t(n)];
    if (parent < 0)
        return changed;
    const int grand = m_parent[size_t(parent)];
    if (ticked) {
        change(parent, true, changed);
        if (grand >= 0)
            change(grand, true, changed);
        return changed;
    }
    // n already has its new state here, so what keeps the parent ticked is a ticked sibling of n.
    if (!anyTicked(m_children[size_t(parent)]))
        change(parent, false, changed);
    if (grand >= 0) {
        bool kept = false;
        // Looks at the nodes at n's own depth, the parent's children included, and not at the
        // uncles' own ticks. Unticking the last ticked item of one minor class keeps the major
        // class ticked while an item of another minor class is ticked; a ticked uncle without
        // ticked children does not keep it.
        for (int uncle : m_children[size_t(grand)])
            if (anyTicked(m_children[size_t(uncle)])) {
                kept = true;
                break;
            }
        if (!kept)
            change(grand, false, changed);
    }
    return changed;
}

std::vector<int> Ticks::tickedItems() const
{
    std::vector<int> items;
    // Classes carry ticks as well, so the item flag sorts them out.
    for (size_t i = 0; i < m_ticked.size(); ++i)
        if (m_ticked[i] && m_item[i])
            items.push_back(int(i));
    return items;
}

// Statement k covers the labels from 500k on, and BuildSheet relies on this split. 1201 labels
// give statements of 500, 500 and 201 keys; an empty list gives none. The keys are bound as
// parameters, one mark for each.
std::vector<ItemQuery> ItemQueries(const std::vector<Label>& labels)
{
    std::vector<ItemQuery> queries;
    for (size_t first = 0; first < labels.size(); first += kChunk) {
        const size_t count = std::min(labels.size() - first, size_t(kChunk));
        ItemQuery q;
        QStringList marks;
        for (size_t i = first; i < first + count; ++i) {
            marks << QStringLiteral("?");
            q.params << labels[i].key;
        }
        q.sql = QStringLiteral("Select %1 From Dictionary Where ID3 In (%2)").arg(kItemColumns, marks.join(QLatin1Char(',')));
        queries.push_back(std::move(q));
    }
    return queries;
}

bool BuildSheet(ReportSheet& sheet, const std::vector<Label>& labels, const Signature& sign,
                const Report::Progress& progress)
{
    // a build keeps nothing of an earlier, longer one
    if (sheet.lastRow() > 0 && sheet.lastCol() > 0)
        sheet.clearRange(1, 1, sheet.lastRow(), sheet.lastCol());
    const QString today = DateText(sign.today);
    sheet.setPrintHeader(QStringLiteral("资产标签打印") + today);

    const QString title = sign.unitName + QStringLiteral(" 固定资产标签");
    const std::vector<ItemQuery> queries = ItemQueries(labels);
    QHash<QString, ItemRow> items;
    const qint64 total = qint64(labels.size());
    for (qint64 k = 0; k < total; ++k) {
        // At k = 0, 500, 1000 and so on the next chunk is loaded and the previous one dropped, so
        // items holds one chunk at a time. The label's key must therefore belong to statement k /
        // kChunk.
        if (k % kChunk == 0)
            readItems(queries[size_t(k / kChunk)], items);
        const Label& label = labels[size_t(k)];
        const auto item = items.constFind(label.key);
        if (item == items.cend())
            throw DbError(QStringLiteral("资产") + label.text + QStringLiteral("已经不存在"));
        // Computed in 64 bits, so the product cannot overflow an int before the row limit is
        // checked. The third label, k = 2, takes rows 21 to 30; top + 9 is the last row of the
        // block.
        const qint64 top = 10 * k + 1;
        if (top + 9 > Report::kMaxRows)
            throw DbError(QStringLiteral("标签太多,一张表最多容纳%1个标签").arg(Report::kMaxRows / 10));
        writeBlock(sheet, int(top), *item, title, sign, today);
        if (!Report::goOn(progress, k + 1, total))
            return false;
    }
    // Reached after the last block, so a stopped build leaves without setting widths. With no
    // labels the loop is skipped, and the sheet gets its print header and widths and counts as
    // built.
    const int widths[] = {2500, 5500, 2500, 5500};
    for (int c = 1; c <= 4; ++c)
        sheet.setColWidth(c, widths[c - 1]);
    return true;
}

} // namespace PrintTag
