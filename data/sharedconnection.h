#pragma once

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <functional>

// Lists read whole at once for drop-downs and trees, each on a connection borrowed for that
// read: no read of the database stays open behind the list it fills, and no connection is
// held between two lists. Read failures are reported through dataerrors.h.
class SharedConnection {
public:
    // One column of every row of the query, blanks trimmed.
    static QStringList readList(const QString &sql, const QString &column,
                                const QVariantList &bindValues = {});
};

// Fills a tree: reads the query's rows in order on a borrowed connection. Rows are handed out as
// records with case-insensitive column lookup.
class TreeLoaderConnection {
public:
    using RowHandler = std::function<void(const QSqlRecord &row)>;
    // Returns the number of rows read, or -1 when the query failed (reported).
    static int load(const QString &sql, const RowHandler &handler,
                    const QVariantList &bindValues = {});
};
