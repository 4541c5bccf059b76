/*
 * Implements BlockReader. The constructor learns the result columns and maps each one to its
 * schema column. restart runs the count statement and rewinds. read runs the paged statement, with
 * the page size and offset bound after the source's own values.
 */
#include "blockreader.h"

#include "connectionpool.h"

BlockReader::BlockReader(const RecordSource &source)
    : m_countSql(source.countSql()), m_readSql(source.readSql()) {
    // A source that could not be built is kept as failed, and its columns stay empty.
    if (!source.error().isEmpty()) {
        failed(source.error());
        return;
    }
    database::Connection connection;
    if (!connection.isOpen()) {
        failed(connection.error());
        return;
    }
    Cursor &rows = connection.cursor(m_readSql);
    // A server tells a statement's columns only once it runs: an empty page tells them.
    if (rows.columnCount() == 0) {
        // The last two bind values are the page's row count and offset, as in read(); asking for
        // zero rows only makes the server describe its columns.
        rows.exec(source.bindValues() + QVariantList{0, 0});
        rows.finish();
    }
    m_error = rows.error();
    const int columnCount = rows.columnCount();
    // A table source's first column is its rowid, which is left out of the fields.
    m_hasRowid = source.isTable() && columnCount > 0;
    for (int i = m_hasRowid ? 1 : 0; i < columnCount; ++i) {
        m_fields << rows.columnName(i);
        const schema::Table *table = schema::findTable(rows.originTable(i));
        // A column traced to a known table maps to its schema column; otherwise it maps to the
        // source's computed column of that name, which may be nullptr.
        m_columns << (table ? schema::findColumn(*table, rows.originColumn(i))
                            : source.computedAs(rows.columnName(i)));
    }
}

bool BlockReader::failed(const QString &error) {
    m_error = error;
    return false;
}

int BlockReader::restart(const QVariantList &bindValues) {
    m_bind = bindValues;
    m_offset = 0;
    database::Connection connection;
    if (!connection.isOpen()) {
        failed(connection.error());
        return -1;
    }
    Cursor &count = connection.cursor(m_countSql);
    const bool counted = count.exec(m_bind) && count.next();
    // Gives -1 when the count cannot run; the offset is reset either way.
    const int total = counted ? count.value(0).toInt() : -1;
    m_error = count.error();
    count.finish();
    return total;
}

QVector<SourceRow> BlockReader::read(int count) {
    QVector<SourceRow> rows;
    database::Connection connection;
    if (!connection.isOpen()) {
        failed(connection.error());
        return rows;
    }
    Cursor &cursor = connection.cursor(m_readSql);
    // The count and offset follow the source's bind values; e.g. after two reads of 50 rows, the
    // next asks for rows from offset 100.
    if (!cursor.exec(m_bind + QVariantList{count, m_offset})) {
        failed(cursor.error());
        return rows;
    }
    rows.reserve(count);
    const int first = m_hasRowid ? 1 : 0;
    while (rows.size() < count && cursor.next()) {
        SourceRow row;
        row.rowid = m_hasRowid ? cursor.value(0).toLongLong() : 0;
        row.values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values << cursor.value(first + i);
        rows << std::move(row);
    }
    m_error = cursor.error();
    cursor.finish();
    // Advancing by the rows actually read lets the next call continue where this one stopped.
    m_offset += rows.size();
    return rows;
}
