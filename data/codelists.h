#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The lists drop-down boxes offer, named by the table they come from: a code table's names, or
// the group numbers, route names and department names other tables store as values. Windows name
// the table; the statement that reads it is written here.
namespace codelists {

struct List {
    QString table;  // as the schema names it
    QString column; // the column listed
};

// The list of 'table' (e.g. "T_B_Paper_Type"): its name column, or the column other tables
// store its rows by. For a table the schema does not know, reported, a List without a column,
// which reads as empty.
List codeList(const QString &table);

// Every entry of the list in stored order, blanks trimmed; failures are reported.
QStringList read(const List &list);

// A tree's node for an entry: its key (an lngid) and its caption.
struct Node {
    QString key;
    QString text;
};
// One node per row in lngid order; failures are reported and read as no node.
QVector<Node> nodes(const List &list);
// One node per entry without its outer blanks (the full-width one too), in the order of those
// texts, keyed by the lowest lngid among its rows: keys stay unique whatever the stored text.
QVector<Node> trimmedNodes(const List &list);

} // namespace codelists
