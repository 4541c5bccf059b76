#pragma once

#include "cursor.h"
#include "recordsource.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>
#include <memory>

// One row as a data source keeps it: its rowid (0 for a query's row or one not yet written)
// and its fields as stored.
struct SourceRow {
    qint64 rowid = 0;
    QVariantList values;
};

// Reads a record source in blocks. Every read starts the statement at the offset reached and
// resets it before returning, so a list left on screen holds no read of the file: other
// connections save and checkpoint while it is shown. Prepared once, reused by every refresh.
// Deletes made here are allowed for (rowRemoved); rows that others add or delete between two
// reads may shift the later ones by a row until the next refresh.
class BlockReader {
public:
    BlockReader(const QSqlDatabase &db, const RecordSource &source);

    // Empty once prepared; otherwise why the source cannot be read.
    QString error() const;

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
    std::unique_ptr<Cursor> m_count;
    std::unique_ptr<Cursor> m_rows;
    bool m_hasRowid = false;
    QStringList m_fields;
    QVector<const schema::Column *> m_columns;
    QVariantList m_bind;
    int m_offset = 0;
};
