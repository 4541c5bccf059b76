#pragma once

#include "codelists.h"

#include <QString>

class KeyedTree;

// A folder tree of the workspaces: a root (key "a", an open folder before a window) with one
// closed-folder child per node (key "b" + the node's key), both showing the ticked folder while
// selected; the root expanded.
void fillFolderTree(KeyedTree *tree, const QString &rootText,
                    const QVector<codelists::Node> &nodes);

// The route-area tree: one child per row of T_B_Line_Type in LngID order (key "b" + LngID).
void fillAreaTree(KeyedTree *tree, const QString &rootText);
