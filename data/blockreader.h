#pragma once

#include "cursor.h"
#include "recordsource.h"
#include "schema.h"

#include <QStringList>
#include <QVector>

// One row as a data source keeps it: its rowid (0 for a query's row or one not yet written)
// and its fields as stored.
struct SourceRow {
    qint64 rowid = 0;
    QVariantList values;
};

// Reads a record source in blocks. Every read borrows a connection, starts the statement at the
// offset reached and resets it before giving the connection back, so a list left on screen
// holds neither a read nor a connection: other connections save and checkpoint while it is
// shown. Its statements are prepared once per connection and kept there.
// Deletes made here are allowed for (rowRemoved); rows that others add or delete between two
// reads may shift the later ones by a row until the next refresh.
class BlockReader {
public:
    explicit BlockReader(const RecordSource &source);

    // Empty after a read that worked; otherwise why the source cannot be read.
    QString error() const { return m_error; }

    // Result columns, rowid excluded, and the schema column each is read from (nullptr for
    // a computed one such as a sum).
    const QStringList &fields() const { return m_fields; }
    const QVector<const schema::Column *> &columns() const { return m_columns; }

    // Counts the rows for these bind values and goes back to the first; -1 on failure.
    int restart(const QVariantList &bindValues);
    // At most 'count' rows from where the last read stopped; fewer at the end or on failure.
    QVector<SourceRow> read(int count);
    // A row already read was deleted: the rows after it come one place earlier.
    void rowRemoved() { --m_offset; }

private:
    bool failed(const QString &error);

    QString m_countSql;
    QString m_readSql;
    QString m_error;
    bool m_hasRowid = false;
    QStringList m_fields;
    QVector<const schema::Column *> m_columns;
    QVariantList m_bind;
    int m_offset = 0;
};
