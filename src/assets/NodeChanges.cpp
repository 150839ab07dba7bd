#include "NodeChanges.h"

#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

TreeChange AddTreeNode(const QString& parentKey, const QString& key, const QString& text, int image)
{
    return [=] {
        if (NavTree* tree = MainTree())
            tree->addNode(parentKey, key, text, image);
    };
}

TreeChange SetTreeNode(const QString& key, const QString& text, int image)
{
    return [=] {
        NavTree* tree = MainTree();
        NavNode* node = tree ? tree->GetNodeIndex(key) : nullptr;
        if (!node)
            return;
        tree->setNodeText(node, text);
        if (image >= 0)
            tree->setNodeImage(node, image);
    };
}

TreeChange MoveTreeNode(const QString& key, const QString& newParentKey, const QString& text, int image)
{
    return [=] {
        NavTree* tree = MainTree();
        if (!tree)
            return;
        if (NavNode* node = tree->GetNodeIndex(key))
            tree->removeNode(node);
        tree->addNode(newParentKey, key, text, image);
    };
}
