// Changes of the main window's tree after a committed save of the
// master-data editor. Each finds its nodes by key when it runs; a node that
// is missing by then (the tree was rebuilt, another window removed it) is
// skipped, and nothing happens while no main window is open.
#pragma once
#include <QString>
#include <functional>

using TreeChange = std::function<void()>;

// a new last child of the node parentKey
TreeChange AddTreeNode(const QString& parentKey, const QString& key, const QString& text, int image);
// the node's text
TreeChange SetTreeNode(const QString& key, const QString& text);
// the node removed and added anew under newParentKey
TreeChange MoveTreeNode(const QString& key, const QString& newParentKey, const QString& text, int image);
