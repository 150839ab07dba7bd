// The rows of the navigation tree: the queries of a build, the nodes made
// from their rows, and the reading with all its threads. A build reads its
// rows ahead on a connection of the tree's own, on one snapshot, while the
// nodes are made; a fill makes the whole build in a thread of its own while
// the window goes on; the nodes of a rebuilt tree are freed in a thread of
// their own.
#pragma once
#include "NavNodes.h"

#include <QStringList>
#include <memory>
#include <thread>
#include <vector>

class QThread;
class RowFeed;

// the rows read for a build, freed with its nodes
using ReadRows = std::vector<std::vector<QVariant>>;

// a tree built from the account set, not shown yet
struct BuiltTree {
    std::unique_ptr<NodeStore> store = std::make_unique<NodeStore>();
    NavIndex nodes;
    NavNode* root = nullptr;   // the company with its group nodes
    QStringList skipped;       // rows left out, described for the user
    QString error;             // the failed query that ended the build
};

namespace NavRows {
// the queries of a build, in the order in which they run, for this edition
QStringList Queries(int edition);
// the company with its group nodes: what the tree shows before any row is read
BuiltTree TopLevels(const QString& unitName, int edition);
} // namespace NavRows

// A whole build made now, in the window's thread: everything below the group
// nodes from the account set. A failed query ends it with what was built so
// far; rows that cannot hang anywhere are left out.
class TreeRead {
public:
    TreeRead(const QString& unitName, int edition, bool showNumbers);
    ~TreeRead();
    TreeRead(const TreeRead&) = delete;
    TreeRead& operator=(const TreeRead&) = delete;

    BuiltTree tree;
    // ends the reading ahead and answers the rows it read, to be freed with
    // the old nodes
    ReadRows finish();

private:
    std::unique_ptr<RowFeed> m_feed;
};

// A whole build made on a connection of its own in a thread of its own,
// away from the window, and taken over when done.
class TreeFill {
public:
    TreeFill(const QString& unitName, int edition, bool showNumbers);
    // a running fill is stopped and waited for
    ~TreeFill();
    TreeFill(const TreeFill&) = delete;
    TreeFill& operator=(const TreeFill&) = delete;

    // the thread, whose end says that the build is done (connect to it before start)
    QThread* thread() const;
    // starts the build and returns once the rows it will show are fixed
    void start();
    // waits for the build and answers it
    BuiltTree take();

private:
    struct State;
    std::unique_ptr<State> m;
};

// the nodes a tree showed, taken out of it as one piece, with the rows read for them
struct OldNodes {
    NavIndex index;
    std::vector<std::unique_ptr<NodeStore>> stores;
    ReadRows rows;
};

// frees the nodes of rebuilt trees in a thread of its own, one tree after the other
class TreeSweeper {
public:
    TreeSweeper() = default;
    ~TreeSweeper() { wait(); }
    TreeSweeper(const TreeSweeper&) = delete;
    TreeSweeper& operator=(const TreeSweeper&) = delete;

    void sweep(std::unique_ptr<OldNodes> old)
    {
        wait();
        m_thread = std::thread([old = std::move(old)]() mutable { old.reset(); });
    }

private:
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    std::thread m_thread;
};
