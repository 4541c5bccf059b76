#pragma once

#include "jetfile.h"
#include "schema.h"

#include <QStringList>
#include <QVector>

// Which tables and columns of a Jet file are ours, and how each value comes across.
namespace mapping {

struct TablePlan {
    const jet::Table *source = nullptr;
    const schema::Table *target = nullptr;
    QVector<int> sourceColumn; // per target column: its index in the source, -1 when absent
};

struct Plan {
    QVector<TablePlan> tables;  // in the order of 'ours'
    QStringList unknownTables;  // the file's tables we have no place for
    QStringList unknownColumns; // "table.column" of known tables, likewise
};

// Matches the file's tables and columns onto 'ours' by name, letter case ignored.
Plan plan(const QVector<jet::Table> &found, const QVector<schema::Table> &ours);

// Whether a text column holds a name other rows refer to, or the login account: such keys
// come across without surrounding blanks, so that they still match what refers to them.
bool isKey(const schema::Table &table, const schema::Column &column);

// One value made ready for its column by the rule typed values follow; an invalid QVariant
// with 'reason' set when the column cannot hold it.
QVariant convert(const schema::Table &table, const schema::Column &column, const QVariant &value,
                 QString *reason);

} // namespace mapping
