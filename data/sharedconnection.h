#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <functional>

// The process-wide connection. Editors reopen it at load to fill their lists; each reopening
// releases the previous one. Lists are read whole at once, so it keeps no record set open.
// Read failures are reported through dataerrors.h.
class SharedConnection {
public:
    static void open();
    static QSqlDatabase database();

    // One column of every row of the query, blanks trimmed, read at once: no read of the
    // file stays open behind the list it fills.
    static QStringList readList(const QString &sql, const QString &column,
                                const QVariantList &bindValues = {});
};

// Replaces the shared connection and its ten slots.
void OpenSharedConnection();

// A short-lived connection that fills a tree: it opens, reads the query's rows in order and
// closes again. Rows are handed out as records with case-insensitive column lookup.
class TreeLoaderConnection {
public:
    using RowHandler = std::function<void(const QSqlRecord &row)>;
    // Returns the number of rows read, or -1 when the query failed (reported).
    static int load(const QString &sql, const RowHandler &handler,
                    const QVariantList &bindValues = {});
};
