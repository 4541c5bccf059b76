#pragma once

#include <QString>

class KeyedTree;

// A folder tree of the workspaces: a root (key "a", an open folder before a window) with one
// closed-folder child per row of 'sql' (key "b" + the key column, text the text column), both
// showing the ticked folder while selected; the root expanded.
void fillFolderTree(KeyedTree *tree, const QString &rootText, const QString &sql,
                    const QString &keyColumn, const QString &textColumn);

// The route-area tree: one child per row of T_B_Line_Type in LngID order (key "b" + LngID).
void fillAreaTree(KeyedTree *tree, const QString &rootText);
