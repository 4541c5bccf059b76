#pragma once

#include "datagrid.h"

#include <QVector>

// The code tables kept in system maintenance, each one node of the category tree and one grid.
struct CodeTable {
    QString category; // the key of its category node
    QString key;      // its node's key
    QString caption;  // its node's caption
    QString table;
    QVector<GridColumn> columns;
};

struct CodeTableCategory {
    QString key;
    QString caption;
};

namespace codetables {
// The tables in grid order: the n-th is shown in DataGrid<n> over Adodc<n>.
const QVector<CodeTable> &all();
// The category nodes in the tree's order.
const QVector<CodeTableCategory> &categories();
} // namespace codetables
