#include "NavRows.h"

#include "NavTable.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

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

QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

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

} // namespace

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

// one build: the nodes are made away from the view and joined to it at the end
class TreeBuild {
public:
    // the nodes join tree, whose rows left out and error the build writes;
    // rows are read on db, or taken from feed when there is one
    TreeBuild(BuiltTree& tree, QSqlDatabase db, RowFeed* feed = nullptr)
        : m_tree(tree), m_store(*tree.store), m_nodes(tree.nodes), m_db(std::move(db)), m_feed(feed)
    {
    }

    // the company with its group nodes: what the tree shows before any row is read
    NavNode* topLevels(const QString& unitName, int edition)
    {
        NavNode* root = m_store.make(QStringLiteral("W"), unitName, 7);
        m_nodes.insert(root);
        for (const NavRow& r : NavTable())
            if (r.slot == NavSlot::Node && QLatin1String(r.parent) == QLatin1String("W") &&
                ShownInEdition(r.editions, edition))
                add(root, QString::fromUtf8(r.name), QString::fromUtf8(r.caption), r.image);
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
            if (go())
                moduleNodes(edition);
        } catch (const DbError& e) {
            m_tree.error = e.text;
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
    void skip(const QString& what) { m_tree.skipped << what; }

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
            if (image == 0) {
                // a state that is a number outside 0 to 5 has no node; one
                // that is empty or no number is a row the tree cannot show
                bool number = false;
                if (const QVariant state = q.value(4); !state.isNull())
                    state.toString().trimmed().toDouble(&number);
                if (!number)
                    skip(QStringLiteral("资产 %1 的状态不是数字").arg(text(q.value(1))));
                return;
            }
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
            const auto id = WholeNumber(q.value(0));
            if (!id)
                return;
            all.push_back({*id, text(q.value(1))});
            const QString father = text(q.value(2));
            if (father.isEmpty())
                tops.push_back(all.size() - 1);
            else if (const auto f = WholeNumber(father))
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
            NavNode* n = add(parent, NumberKey(all[i].id, QLatin1Char('E')), all[i].name, 5);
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
            if (!m_nodes.contains(NumberKey(d.id, QLatin1Char('E'))))
                skip(QStringLiteral("部门 %1 %2").arg(d.id).arg(d.name));
    }

    void staff()
    {
        rows(kEmployed, [&](const TreeRow& q) {
            const auto id = WholeNumber(q.value(0));
            const auto dept = WholeNumber(q.value(2));
            if (!id || !dept || !addUnder(NumberKey(*dept, QLatin1Char('E')), NumberKey(*id, QLatin1Char('F')),
                                          text(q.value(1)), EmployeeNodeImage(q.value(3))))
                skip(QStringLiteral("员工 %1 %2").arg(text(q.value(0)), text(q.value(1))));
        });
        NavNode* departed = nullptr;
        rows(kDeparted, [&](const TreeRow& q) {
            if (!departed)
                departed = add(node(QStringLiteral("Y")), QStringLiteral("Q"), QStringLiteral("离职员工"), 28);
            const auto id = WholeNumber(q.value(0));
            if (!id || !departed ||
                !add(departed, NumberKey(*id, QLatin1Char('F')), text(q.value(1)), EmployeeNodeImage(q.value(2))))
                skip(QStringLiteral("员工 %1 %2").arg(text(q.value(0)), text(q.value(1))));
        });
    }

    // each open loan twice: under the asset and under the borrower; a loan
    // whose item or borrower has no node (an item in a state outside 0 to 5,
    // or a row left out above) has nowhere to go and is left out whole
    void loans()
    {
        rows(kLoans, [&](const TreeRow& q) {
            const auto id = WholeNumber(q.value(1));
            const auto eid = WholeNumber(q.value(2));
            if (!id)
                return;
            NavNode* item = node(text(q.value(0)));
            NavNode* borrower = eid ? node(NumberKey(*eid, QLatin1Char('F'))) : nullptr;
            if (!item || !borrower) {
                skip(QStringLiteral("借用 %1").arg(*id));
                return;
            }
            const QString quantity = text(q.value(4));
            add(item, NumberKey(*id, QLatin1Char('G')),
                text(q.value(3)) + QLatin1Char('[') + quantity + QLatin1Char(']'), EmployeeNodeImage(q.value(6)));
            add(borrower, NumberKey(*id, QLatin1Char('H')),
                text(q.value(5)) + QLatin1Char('[') + quantity + QLatin1Char(']'), 2);
        });
    }

    // the module and tool nodes below the group nodes
    void moduleNodes(int edition)
    {
        for (const NavRow& r : NavTable())
            if (r.slot == NavSlot::Node && *r.parent && QLatin1String(r.parent) != QLatin1String("W") &&
                ShownInEdition(r.editions, edition))
                addUnder(QString::fromUtf8(r.parent), QString::fromUtf8(r.name), QString::fromUtf8(r.caption), r.image);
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

    BuiltTree& m_tree;
    NodeStore& m_store;
    NavIndex& m_nodes;
    QSqlDatabase m_db;
    RowFeed* m_feed;
    QString m_lastParentKey;
    NavNode* m_lastParent = nullptr;
};

namespace {

// the nodes of the last build of this program: the next build's hash starts at that size
std::atomic<qsizetype> g_lastNodeCount{0};

// Where a build reads its rows: ahead, on a connection of the tree's own on
// one snapshot, so that a row written meanwhile joins no build. Inside a
// transaction only the program's own connection (DataLink) sees its writes,
// so the build reads there; and when no second connection can be had, the
// rows are read on DataLink after all.
bool readsOnOwnConnection() { return !Db::inTransaction(); }

// a whole build into tree, its rows read on db or taken from feed
void buildTree(BuiltTree& tree, const QString& unitName, int edition, bool showNumbers, QSqlDatabase db,
           RowFeed* feed = nullptr, const std::atomic_bool* cancel = nullptr)
{
    tree.nodes.reserve(g_lastNodeCount.load());
    TreeBuild b(tree, std::move(db), feed);
    tree.root = b.topLevels(unitName, edition);
    b.rest(edition, showNumbers, cancel);
}

} // namespace

QStringList NavRows::Queries(int edition)
{
    QStringList out;
    if (edition != 3)
        out << kMajors << kMinors << kItems;
    out << kBranches << kEmployed << kDeparted;
    if (edition != 3)
        out << kLoans;
    return out;
}

BuiltTree NavRows::TopLevels(const QString& unitName, int edition)
{
    BuiltTree t;
    t.root = TreeBuild(t, QSqlDatabase()).topLevels(unitName, edition);
    return t;
}

TreeRead::TreeRead(const QString& unitName, int edition, bool showNumbers)
{
    // the rows are read ahead while the nodes are made
    if (readsOnOwnConnection())
        m_feed = std::make_unique<RowFeed>(NavRows::Queries(edition));
    buildTree(tree, unitName, edition, showNumbers, Db::link(), m_feed.get());
    g_lastNodeCount = tree.nodes.size();
}

TreeRead::~TreeRead() = default;

ReadRows TreeRead::finish()
{
    if (!m_feed)
        return {};
    m_feed->finish();
    return m_feed->takeRows();
}

struct TreeFill::State {
    QString unitName;
    int edition = 0;
    bool showNumbers = false;
    std::unique_ptr<QThread> thread;
    std::atomic_bool cancel{false};
    // written by the thread, read once it has ended
    bool opened = false;
    BuiltTree tree;
    QSemaphore ready;   // released once the fill's rows are fixed

    void build(QSqlDatabase db) { buildTree(tree, unitName, edition, showNumbers, std::move(db), nullptr, &cancel); }
};

TreeFill::TreeFill(const QString& unitName, int edition, bool showNumbers) : m(std::make_unique<State>())
{
    m->unitName = unitName;
    m->edition = edition;
    m->showNumbers = showNumbers;
    State* f = m.get();
    m->thread.reset(QThread::create([f, name = ownConnectionName("TreeFill")] {
        const OwnConnection c(name);
        f->opened = c.opened();
        // the window goes on once the rows it will show are fixed
        f->ready.release();
        if (f->opened)
            f->build(c.db());
    }));
}

TreeFill::~TreeFill()
{
    m->cancel = true;
    m->thread->wait();
}

QThread* TreeFill::thread() const { return m->thread.get(); }

void TreeFill::start()
{
    m->thread->start();
    m->ready.acquire();
}

BuiltTree TreeFill::take()
{
    m->thread->wait();
    if (!m->opened) {
        // no second connection to be had: the rows are read on the program's own
        m->tree = BuiltTree();
        m->build(Db::link());
    }
    g_lastNodeCount = m->tree.nodes.size();
    return std::move(m->tree);
}
