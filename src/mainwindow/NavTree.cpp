#include "NavTree.h"

#include "NavImages.h"
#include "frmMain.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSemaphore>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// the nodes a tree shows, taken out of it as one piece
struct NavTree::Nodes {
    NavIndex index;
    std::vector<std::unique_ptr<NodeStore>> stores;
    std::vector<std::vector<QVariant>> rows;   // the rows read for a build
};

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

namespace {

const QString kMajors = QStringLiteral("Select ID1, Name From Dictionary Where Grade=1 Order By XID");
const QString kMinors = QStringLiteral("Select ID1, ID2, Name From Dictionary Where Grade=2 Order By XID");
const QString kItems =
    QStringLiteral("Select ID2, ID3, ID, Name, Borrow From Dictionary Where Grade=4 Order By XID");
const QString kBranches = QStringLiteral("Select ID, Name, Father From Branch Order By ID");
const QString kEmployed = QStringLiteral("Select ID, Name, Branch, Sex From Employee Where Status=1 Order By ID");
const QString kDeparted = QStringLiteral("Select ID, Name, Sex From Employee Where Status=0 Order By ID");
// the loans lent out and not yet returned, of staff still employed (+B.Grade:
// each item is found by its key, whether or not the set has statistics)
const QString kLoans = QStringLiteral(
    "Select B.ID3, A.ID, A.EID, C.Name As Ename, A.BorrowNumber, B.Name, C.Sex "
    "From Borrow A, Dictionary B, Employee C "
    "Where A.EID=C.ID And A.AID=B.ID And +B.Grade=4 And A.BorrowStatus=1 And C.Status=1 Order By A.ID");

struct ModuleNode {
    const char* parent;
    const char* key;
    const char* text;
    int image;
};

// the module and tool nodes of the full suite, in the order they are added
const ModuleNode kModuleNodes[] = {
    {"T", "O", "公司文件", 32},   {"T", "N", "行政发文", 33},   {"T", "M", "会议文件", 31},
    {"T", "*", "合同文件", 17},   {"T", "$", "外来文件", 46},   {"Z", "I", "请假记录", 38},
    {"Z", "?", "加班记录", 39},   {"Z", "L", "宿舍管理", 5},    {"Z", "V", "食堂管理", 34},
    {"Z", "U", "钥匙管理", 4},    {"Z", "%", "印章管理", 12},   {"Z", "<", "检查记录", 35},
    {"Z", "A1", "来访登记", 28},  {"Z", "(", "放行条登记", 51}, {"Z", "A2", "票务管理", 21},
    {"Z", "A3", "电话费用", 22},  {"Z", "A9", "报销费用", 36},  {"Z", "A8", "来往信函", 25},
    {"Z", "J", "通讯录", 50},     {"Z", "R", "工作计划", 20},   {"#", "#4", "车辆管理", 42},
    {"#", "#5", "出车记录", 23},  {"#", "#6", "车辆费用", 26},  {"#", "#7", "投保记录", 43},
    {"#", "#@", "维修记录", 44},  {"/", "A0", "扫描图片", 27},  {"/", "A&", "摄像头拍照", 48},
    {"/", "K", "金额大写转换", 16}, {"/", "P", "电话区号邮政编码", 15}, {"/", "-", "身份证号码验证", 47},
    {"/", ">", "1900-2100万年历", 24}, {"/", "S", "常用网址", 30}, {"/", "+", "计算器", 40},
};

// a whole number stored as a number or as text ("012" holds 12); nullopt
// for Null, empty or anything else
std::optional<qint64> wholeNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();   // the usual case, read without a text
    default: break;
    }
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

// made in one piece: a build makes a hundred thousand of them
QString numberKey(qint64 n, QChar kind)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    QString key(qsizetype(end - digits) + 1, Qt::Uninitialized);
    QChar* out = key.data();
    for (const char* c = digits; c != end; ++c)
        *out++ = QLatin1Char(*c);
    *out = kind;
    return key;
}


} // namespace

int EmployeeNodeImage(const QVariant& sex) { return text(sex) == QStringLiteral("男") ? 1 : 49; }

int AssetStateImage(const QVariant& state)
{
    switch (wholeNumber(state).value_or(-1)) {
    case 0:
    case 3: return 2;
    case 1:
    case 4: return 10;
    case 2:
    case 5: return 11;
    default: return 0;
    }
}

namespace {

// the rows of the account set as they are now, on a connection of the tree's
// own: a read transaction whose first statement fixes what every later query
// on it sees, so a row written meanwhile joins no build (SQLite holds writers'
// commits back until the reading ends, PostgreSQL lets them pass)
bool beginSnapshot(QSqlDatabase& db)
{
    QSqlQuery q(db);
    const bool server = Db::backend(db) == Backend::PostgreSQL;
    if (server && !q.exec(QStringLiteral("SET client_encoding TO 'UTF8'")))
        return false;
    if (!q.exec(server ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                       : QStringLiteral("BEGIN")) ||
        !q.exec(QStringLiteral("SELECT COUNT(*) FROM UnitInfo")))
        return false;
    try {
        return Db::nextRow(q);
    } catch (const DbError&) {
        return false;
    }
}

// opens a connection of the tree's own, a clone of DataLink, on its snapshot;
// it is closed and removed when the returned guard goes
class OwnConnection {
public:
    explicit OwnConnection(const QString& name) : m_name(name)
    {
        m_db = QSqlDatabase::cloneDatabase(Db::kConnectionName, name);
        m_opened = m_db.open() && beginSnapshot(m_db);
    }
    ~OwnConnection()
    {
        if (m_db.isOpen()) {
            QSqlQuery(m_db).exec(QStringLiteral("COMMIT"));
            m_db.close();
        }
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    bool opened() const { return m_opened; }
    QSqlDatabase db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_opened = false;
};

QString ownConnectionName(const char* what)
{
    static std::atomic<quint64> serial{0};
    return QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(++serial);
}

// one row of a build's queries: straight from the query, or from a batch read ahead
class TreeRow {
public:
    explicit TreeRow(const QSqlQuery& q) : m_query(&q) {}
    explicit TreeRow(const QVariant* values) : m_values(values) {}
    QVariant value(int i) const { return m_values ? m_values[i] : m_query->value(i); }

private:
    const QSqlQuery* m_query = nullptr;
    const QVariant* m_values = nullptr;
};

// The rows of a build's queries read ahead, in their order, on a connection
// of the tree's own in a thread of its own: the build makes the nodes of one
// batch of rows while the next batch is read.
class RowFeed {
public:
    explicit RowFeed(QStringList queries) : m_queries(std::move(queries))
    {
        m_thread = std::thread([this, name = ownConnectionName("TreeRows")] { readAll(name); });
    }
    ~RowFeed() { finish(); }
    // the rows the build has read, to be freed away from the reading thread
    std::vector<std::vector<QVariant>> takeRows() { return std::move(m_done); }
    // stops the reading and waits for it
    void finish()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    RowFeed(const RowFeed&) = delete;
    RowFeed& operator=(const RowFeed&) = delete;

    // hands each row of the next query, which is sql, to row; false when no
    // connection of the tree's own could be had, and the caller reads its
    // rows itself. Throws DbError when the reading failed.
    template <typename F>
    bool read(const QString& sql, F&& row)
    {
        if (m_none)
            return false;
        if (m_next >= m_queries.size() || m_queries[m_next] != sql) {
            // read out of order: the build reads the rest itself
            m_none = true;
            return false;
        }
        for (;;) {
            Batch b = pop();
            for (size_t i = 0; i < b.values.size(); i += size_t(b.columns))
                row(TreeRow(&b.values[i]));
            const End end = b.end;
            const QString error = b.error;
            // kept until the tree is swept: freed here they would wait on
            // the reading thread's allocations
            m_done.push_back(std::move(b.values));
            switch (end) {
            case End::More: break;
            case End::Query: ++m_next; return true;
            case End::Failed: throw DbError(error);
            case End::NoConnection: m_none = true; return false;
            }
        }
    }

private:
    enum class End { More, Query, Failed, NoConnection };
    struct Batch {
        std::vector<QVariant> values;   // the rows one after the other
        int columns = 1;
        End end = End::More;
        QString error;
    };
    static constexpr size_t kBatchRows = 1024;

    void readAll(const QString& name)
    {
        const OwnConnection c(name);
        if (c.opened())
            readQueries(c.db());
        else
            push(Batch{{}, 1, End::NoConnection, {}});
    }

    void readQueries(const QSqlDatabase& db)
    {
        try {
            for (const QString& sql : m_queries) {
                Batch b;
                Db::forEachRow(sql, {}, [&](const QSqlQuery& q) {
                    if (m_stop)
                        return false;
                    if (b.values.empty()) {
                        b.columns = q.record().count();
                        b.values.reserve(kBatchRows * size_t(b.columns));
                    }
                    for (int i = 0; i < b.columns; ++i)
                        b.values.push_back(q.value(i));
                    if (b.values.size() >= kBatchRows * size_t(b.columns)) {
                        const int columns = b.columns;
                        push(std::exchange(b, {}));
                        b.columns = columns;
                    }
                    return true;
                }, db);
                if (m_stop)
                    return;
                b.end = End::Query;
                push(std::move(b));
            }
        } catch (const DbError& e) {
            push(Batch{{}, 1, End::Failed, e.text});
        }
    }

    void push(Batch b)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_batches.push_back(std::move(b));
        }
        m_filled.notify_one();
    }
    Batch pop()
    {
        std::unique_lock lock(m_mutex);
        m_filled.wait(lock, [this] { return !m_batches.empty(); });
        Batch b = std::move(m_batches.front());
        m_batches.pop_front();
        return b;
    }
    const QStringList m_queries;
    qsizetype m_next = 0;   // the next query the build reads
    bool m_none = false;
    std::atomic_bool m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_filled;   // a batch to build from
    std::deque<Batch> m_batches;
    std::vector<std::vector<QVariant>> m_done;   // the batches built from
    std::thread m_thread;
};

} // namespace

// one build: the nodes are made away from the view and joined to it at the end
class TreeBuild {
public:
    // rows are read on db, or taken from feed when there is one
    TreeBuild(NodeStore& store, NavIndex& nodes, QSqlDatabase db, RowFeed* feed = nullptr)
        : m_store(store), m_nodes(nodes), m_db(std::move(db)), m_feed(feed)
    {
    }

    QStringList skipped;   // rows left out, described for the user
    QString error;         // the failed query that ended the build

    // the company with its group nodes: what the tree shows before any row is read
    NavNode* topLevels(const QString& unitName, int edition)
    {
        NavNode* root = m_store.make(QStringLiteral("W"), unitName, 7);
        m_nodes.insert(root);
        if (edition != 3)
            add(root, QStringLiteral("X"), QStringLiteral("资产类"), 3);
        add(root, QStringLiteral("Y"), QStringLiteral("员工类"), 6);
        if (edition == 0) {
            add(root, QStringLiteral("T"), QStringLiteral("文件类"), 14);
            add(root, QStringLiteral("#"), QStringLiteral("车辆类"), 41);
            add(root, QStringLiteral("Z"), QStringLiteral("办公类"), 19);
            add(root, QStringLiteral("/"), QStringLiteral("小工具"), 37);
        }
        return root;
    }

    // everything below the group nodes, read from the account set; a failed
    // query ends the build with what was built so far
    void rest(int edition, bool showNumbers, const std::atomic_bool* cancel = nullptr)
    {
        const auto go = [cancel] { return !cancel || !cancel->load(); };
        try {
            if (edition != 3 && go())
                catalogue(showNumbers);
            if (go())
                departments();
            if (go())
                staff();
            if (edition != 3 && go())
                loans();
            if (edition == 0 && go())
                moduleNodes();
        } catch (const DbError& e) {
            error = e.text;
        }
    }

    NavNode* add(NavNode* parent, const QString& key, const QString& text, int image)
    {
        if (key.isEmpty())
            return nullptr;
        NavNode* node = m_nodes.insertNew(key, [&] { return m_store.make(key, text, image); });
        if (!node)
            return nullptr;   // the key is taken
        parent->adopt(node);
        if (key == m_lastParentKey)
            m_lastParent = node;
        return node;
    }
    NavNode* addUnder(const QString& parentKey, const QString& key, const QString& text, int image)
    {
        // rows come grouped by their parent: the last parent is looked up once
        if (parentKey != m_lastParentKey) {
            m_lastParentKey = parentKey;
            m_lastParent = m_nodes.value(parentKey);
        }
        return m_lastParent ? add(m_lastParent, key, text, image) : nullptr;
    }
    void skip(const QString& what) { skipped << what; }

    void catalogue(bool showNumbers)
    {
        rows(kMajors, [&](const TreeRow& q) {
            if (!add(node(QStringLiteral("X")), text(q.value(0)), text(q.value(1)), 8))
                skip(QStringLiteral("资产大类 ") + text(q.value(0)));
        });
        rows(kMinors, [&](const TreeRow& q) {
            if (!addUnder(text(q.value(0)), text(q.value(1)), text(q.value(2)), 9))
                skip(QStringLiteral("资产小类 ") + text(q.value(1)));
        });
        rows(kItems, [&](const TreeRow& q) {
            const int image = AssetStateImage(q.value(4));
            if (image == 0)
                return;   // a state outside 0 to 5 has no node
            const QString name = text(q.value(3));
            const QString shown = showNumbers ? QLatin1Char('[') + text(q.value(2)) + QLatin1Char(']') + name : name;
            if (!addUnder(text(q.value(0)), text(q.value(1)), shown, image))
                skip(QStringLiteral("资产 ") + text(q.value(1)));
        });
    }

    // departments hang under their parent, parents first, siblings in ID order
    void departments()
    {
        struct Dept {
            qint64 id;
            QString name;
        };
        std::vector<Dept> all;   // in ID order
        std::vector<size_t> tops;
        std::unordered_map<qint64, std::vector<size_t>> below;
        rows(kBranches, [&](const TreeRow& q) {
            const auto id = wholeNumber(q.value(0));
            if (!id)
                return;
            all.push_back({*id, text(q.value(1))});
            const QString father = text(q.value(2));
            if (father.isEmpty())
                tops.push_back(all.size() - 1);
            else if (const auto f = wholeNumber(father))
                below[*f].push_back(all.size() - 1);
            // a parent that is no number leaves the department unreached
        });
        // depth first; children are pushed in reverse so that the lowest ID
        // comes off the stack first
        std::vector<std::pair<NavNode*, size_t>> stack;
        NavNode* y = node(QStringLiteral("Y"));
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
            stack.emplace_back(y, *it);
        qsizetype added = 0;
        while (!stack.empty()) {
            const auto [parent, i] = stack.back();
            stack.pop_back();
            NavNode* n = add(parent, numberKey(all[i].id, QLatin1Char('E')), all[i].name, 5);
            if (!n)
                continue;
            ++added;
            const auto kids = below.find(all[i].id);
            if (kids == below.end())
                continue;
            for (auto k = kids->second.rbegin(); k != kids->second.rend(); ++k)
                stack.emplace_back(n, *k);
        }
        if (added == qsizetype(all.size()))
            return;
        // what was not reached names a parent that does not exist or lies in a cycle
        for (const Dept& d : all)
            if (!m_nodes.contains(numberKey(d.id, QLatin1Char('E'))))
                skip(QStringLiteral("部门 %1 %2").arg(d.id).arg(d.name));
    }

    void staff()
    {
        rows(kEmployed, [&](const TreeRow& q) {
            const auto id = wholeNumber(q.value(0));
            const auto dept = wholeNumber(q.value(2));
            if (!id || !dept || !addUnder(numberKey(*dept, QLatin1Char('E')), numberKey(*id, QLatin1Char('F')),
                                          text(q.value(1)), EmployeeNodeImage(q.value(3))))
                skip(QStringLiteral("员工 %1 %2").arg(text(q.value(0)), text(q.value(1))));
        });
        NavNode* departed = nullptr;
        rows(kDeparted, [&](const TreeRow& q) {
            if (!departed)
                departed = add(node(QStringLiteral("Y")), QStringLiteral("Q"), QStringLiteral("离职员工"), 28);
            const auto id = wholeNumber(q.value(0));
            if (!id || !departed ||
                !add(departed, numberKey(*id, QLatin1Char('F')), text(q.value(1)), EmployeeNodeImage(q.value(2))))
                skip(QStringLiteral("员工 %1 %2").arg(text(q.value(0)), text(q.value(1))));
        });
    }

    // each open loan twice: under the asset and under the borrower; a loan of
    // an item or a borrower without a node has nowhere to go
    void loans()
    {
        rows(kLoans, [&](const TreeRow& q) {
            const auto id = wholeNumber(q.value(1));
            const auto eid = wholeNumber(q.value(2));
            if (!id)
                return;
            const QString quantity = text(q.value(4));
            addUnder(text(q.value(0)), numberKey(*id, QLatin1Char('G')),
                     text(q.value(3)) + QLatin1Char('[') + quantity + QLatin1Char(']'), EmployeeNodeImage(q.value(6)));
            if (eid)
                addUnder(numberKey(*eid, QLatin1Char('F')), numberKey(*id, QLatin1Char('H')),
                         text(q.value(5)) + QLatin1Char('[') + quantity + QLatin1Char(']'), 2);
        });
    }

    void moduleNodes()
    {
        for (const ModuleNode& m : kModuleNodes)
            addUnder(QString::fromLatin1(m.parent), QString::fromLatin1(m.key), QString::fromUtf8(m.text), m.image);
    }

    NavNode* node(const QString& key) const { return m_nodes.value(key); }

private:
    template <typename F>
    void rows(const QString& sql, F&& row)
    {
        if (m_feed && m_feed->read(sql, row))
            return;
        Db::forEachRow(sql, {}, [&](const QSqlQuery& q) { row(TreeRow(q)); }, m_db);
    }

    NodeStore& m_store;
    NavIndex& m_nodes;
    QSqlDatabase m_db;
    RowFeed* m_feed;
    QString m_lastParentKey;
    NavNode* m_lastParent = nullptr;
};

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

QStringList NavTree::TreeQueries(int edition)
{
    QStringList out;
    if (edition != 3)
        out << kMajors << kMinors << kItems;
    out << kBranches << kEmployed << kDeparted;
    if (edition != 3)
        out << kLoans;
    return out;
}

namespace {

// the messages of a build: a failed query, or the rows left out
void reportBuild(const QString& error, const QStringList& skipped, QWidget* parent)
{
    if (!error.isEmpty()) {
        Ui::errorMsg(QStringLiteral("TreeRefresh"), error, parent);
    } else if (!skipped.isEmpty()) {
        constexpr qsizetype kShown = 5;
        QString what = skipped.mid(0, kShown).join(QStringLiteral("; "));
        if (skipped.size() > kShown)
            what += QStringLiteral(" ...");
        Ui::errorMsg(QStringLiteral("TreeRefresh"),
                     QStringLiteral("%1行数据的上级节点不存在或关键字重复,没有显示在树中: ").arg(skipped.size()) + what,
                     parent);
    }
}

// the nodes of the last build of this program: the next build's hash starts at that size
std::atomic<qsizetype> g_lastNodeCount{0};

} // namespace

// a fill: the whole build made on a connection of its own in a thread of its
// own, away from the view, handed over when done
struct NavTree::Fill {
    quint64 serial = 0;
    std::unique_ptr<QThread> thread;
    std::atomic_bool cancel{false};
    // written by the thread, read once it has ended
    bool opened = false;
    std::unique_ptr<NodeStore> store = std::make_unique<NodeStore>();
    NavNode* root = nullptr;   // its own company node with its own group nodes
    NavIndex nodes;
    QStringList skipped;
    QString error;

    QSemaphore ready;   // released once the fill's rows are fixed

    void build(const QString& unitName, int edition, bool showNumbers, QSqlDatabase db)
    {
        nodes.reserve(g_lastNodeCount.load());
        TreeBuild b(*store, nodes, std::move(db));
        root = b.topLevels(unitName, edition);
        b.rest(edition, showNumbers, &cancel);
        skipped = b.skipped;
        error = b.error;
    }
};

NavTree::~NavTree()
{
    dropFill();
    if (m_sweeper.joinable())
        m_sweeper.join();
    if (!m_model.m_top.empty())
        m_model.m_top.front()->m_tree = nullptr;
}

std::unique_ptr<NavTree::Nodes> NavTree::showNodes(NavNode* root, std::unique_ptr<NodeStore> store, NavIndex index)
{
    auto old = std::make_unique<Nodes>();
    m_model.beginResetModel();
    if (!m_model.m_top.empty())
        m_model.m_top.front()->m_tree = nullptr;
    m_model.m_top = {root};
    root->m_tree = this;
    root->m_row = 0;
    old->index = std::move(m_nodes);
    old->stores = std::move(m_stores);
    m_nodes = std::move(index);
    m_stores.clear();
    m_stores.push_back(std::move(store));
    m_model.endResetModel();
    // the tree shows what was built, with the root open
    expand(m_model.indexOf(root));
    return old;
}

void NavTree::sweep(std::unique_ptr<Nodes> old)
{
    if (m_sweeper.joinable())
        m_sweeper.join();
    m_sweeper = std::thread([old = std::move(old)]() mutable { old.reset(); });
}

void NavTree::TreeRefresh()
{
    dropFill();
    auto store = std::make_unique<NodeStore>();
    NavIndex index;
    index.reserve(g_lastNodeCount.load());
    // the rows are read ahead on a connection of the tree's own while the
    // nodes are made; inside a transaction only DataLink sees its own writes
    std::optional<RowFeed> feed;
    if (!Db::inTransaction())
        feed.emplace(TreeQueries(Edition));
    TreeBuild b(*store, index, Db::link(), feed ? &*feed : nullptr);
    NavNode* root = b.topLevels(UnitName, Edition);
    b.rest(Edition, showAssetNumbers);
    g_lastNodeCount = index.size();
    std::unique_ptr<Nodes> old = showNodes(root, std::move(store), std::move(index));
    if (feed) {
        feed->finish();
        old->rows = feed->takeRows();
    }
    sweep(std::move(old));
    reportBuild(b.error, b.skipped, this);
}

void NavTree::beginTreeRefresh()
{
    dropFill();
    auto store = std::make_unique<NodeStore>();
    NavIndex index;
    TreeBuild top(*store, index, QSqlDatabase());
    NavNode* root = top.topLevels(UnitName, Edition);
    // the group nodes can be opened before their rows are there
    for (NavNode* group : root->m_children)
        group->m_showIndicator = true;
    sweep(showNodes(root, std::move(store), std::move(index)));

    static quint64 serial = 0;
    m_fill = std::make_unique<Fill>();
    Fill* f = m_fill.get();
    f->serial = ++serial;
    const QString unitName = UnitName;
    const int edition = Edition;
    const bool numbers = showAssetNumbers;
    f->thread.reset(QThread::create([f, unitName, edition, numbers, name = ownConnectionName("TreeFill")] {
        const OwnConnection c(name);
        f->opened = c.opened();
        // the window goes on once the rows it will show are fixed
        f->ready.release();
        if (f->opened)
            f->build(unitName, edition, numbers, c.db());
    }));
    connect(f->thread.get(), &QThread::finished, this, [this, s = f->serial] {
        if (m_fill && m_fill->serial == s)
            finishFill();
    }, Qt::QueuedConnection);
    f->thread->start();
    f->ready.acquire();
}

bool NavTree::isFilling() const { return m_fill != nullptr; }

void NavTree::finishFill()
{
    if (!m_fill)
        return;
    const std::unique_ptr<Fill> f = std::move(m_fill);
    f->thread->wait();
    if (!f->opened) {
        // no second connection to be had: the rows are read on the program's own
        f->store = std::make_unique<NodeStore>();
        f->nodes.clear();
        f->build(UnitName, Edition, showAssetNumbers, Db::link());
    }
    g_lastNodeCount = f->nodes.size();
    // the built rows move under the nodes the tree shows already, which keep
    // their state (opened, selected) and their place
    NavNode* shownRoot = m_nodes.value(QStringLiteral("W"));
    f->nodes.put(shownRoot);
    bool emptyGroups = false;
    for (NavNode* built : f->root->m_children) {
        NavNode* shown = m_nodes.value(built->key);
        f->nodes.put(shown);
        shown->m_showIndicator = false;
        if (built->m_children.empty()) {
            emptyGroups = true;
            continue;
        }
        m_model.beginInsertRows(m_model.indexOf(shown), 0, built->childCount() - 1);
        shown->m_children = std::move(built->m_children);
        for (NavNode* n : shown->m_children)
            n->m_parent = shown;
        m_model.endInsertRows();
    }
    if (emptyGroups) {
        // a group node left without rows loses its opening sign
        emit m_model.layoutAboutToBeChanged();
        emit m_model.layoutChanged();
    }
    m_nodes.swap(f->nodes);
    m_stores.push_back(std::move(f->store));
    reportBuild(f->error, f->skipped, this);
}

void NavTree::dropFill()
{
    if (!m_fill)
        return;
    m_fill->cancel = true;
    m_fill->thread->wait();
    m_fill.reset();
}

void NavTree::ensureFilled() const { const_cast<NavTree*>(this)->finishFill(); }

NavNode* NavTree::GetNodeIndex(const QString& key) const
{
    ensureFilled();
    return m_nodes.value(key);
}

NavNode* NavTree::addNode(const QString& parentKey, const QString& key, const QString& text, int image)
{
    ensureFilled();
    NavNode* parent = m_nodes.value(parentKey);
    if (!parent || key.isEmpty() || m_nodes.contains(key))
        return nullptr;
    NavNode* node = m_stores.back()->make(key, text, image);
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
    return c.isValid() && selectionModel()->isSelected(c) ? NavModel::node(c) : nullptr;
}

QString NavTree::selectedKind() const { return nodeKind(selectedNode()); }

QStringList NavTree::expandedKeys() const
{
    ensureFilled();
    QStringList out;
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
    if (NavNode* n = m_nodes.value(selectedKey))
        setCurrentItem(n);
}

void NavTree::mousePressEvent(QMouseEvent* e)
{
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton)
        emit rightPressed(e->position().toPoint());
}

void NavTree::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeView::mouseReleaseEvent(e);
    emit mouseReleased();
}

void NavTree::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    emit nodeDoubleClicked();
}

NavTree* MainTree()
{
    frmMain* m = frmMain::instance();
    return m ? m->T : nullptr;
}

void TreeRefresh()
{
    if (NavTree* t = MainTree())
        t->TreeRefresh();
}

NavNode* GetNodeIndex(const QString& key)
{
    NavTree* t = MainTree();
    return t ? t->GetNodeIndex(key) : nullptr;
}
