/*
 * Fills a KeyedTree with one expanded root folder and a child folder per code-list node,
 * registering the three folder images first under keys 1, 2 and 3 so that addNode and
 * lists::fillTree can name them; fillAreaTree feeds it the nodes of the T_B_Line_Type code list.
 */
#include "areatree.h"

#include "keyedtree.h"
#include "lists.h"

#include <QIcon>

void fillFolderTree(KeyedTree *tree, const QString &rootText,
                    const QVector<codelists::Node> &nodes) {
    const QString folder = QStringLiteral("1");
    const QString ticked = QStringLiteral("2");
    const QString window = QStringLiteral("3");
    tree->setImage(folder, QIcon(QStringLiteral(":/icons/folder_closed.png")));
    tree->setImage(ticked, QIcon(QStringLiteral(":/icons/folder_ticked.png")));
    tree->setImage(window, QIcon(QStringLiteral(":/icons/folder_window.png")));
    const QString root = QStringLiteral("a");
    tree->addNode({}, root, rootText, window, ticked);
    lists::fillTree(tree, root, nodes, QStringLiteral("b"), folder, ticked);
    tree->node(root)->setExpanded(true);
}

void fillAreaTree(KeyedTree *tree, const QString &rootText) {
    fillFolderTree(tree, rootText,
                   codelists::nodes(codelists::codeList(QStringLiteral("T_B_Line_Type"))));
}
