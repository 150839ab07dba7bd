/*
 * Packs edits of the navigation tree into callables to be run later; each asks for MainTree when
 * it runs, not when it is built, and does nothing without a tree.
 */
#include "NodeChanges.h"

#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

TreeChange AddTreeNode(const QString& parentKey, const QString& key, const QString& text, int image)
{
    // Captures by value, so the texts outlive the caller's arguments.
    return [=] {
        if (NavTree* tree = MainTree())
            tree->addNode(parentKey, key, text, image);
    };
}

TreeChange SetTreeNode(const QString& key, const QString& text)
{
    return [=] {
        NavTree* tree = MainTree();
        if (NavNode* node = tree ? tree->GetNodeIndex(key) : nullptr)
            tree->setNodeText(node, text);
    };
}

TreeChange MoveTreeNode(const QString& key, const QString& newParentKey, const QString& text, int image)
{
    return [=] {
        NavTree* tree = MainTree();
        if (!tree)
            return;
        // The old node goes before the new one is added under the same key; a key not found is
        // simply added.
        if (NavNode* node = tree->GetNodeIndex(key))
            tree->removeNode(node);
        tree->addNode(newParentKey, key, text, image);
    };
}
