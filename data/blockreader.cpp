#include "blockreader.h"

BlockReader::BlockReader(const QSqlDatabase &db, const RecordSource &source)
    : m_count(Cursor::open(db, source.countSql())), m_rows(Cursor::open(db, source.readSql())) {
    // A server tells a statement's columns only once it runs: an empty page tells them.
    if (m_rows->columnCount() == 0) {
        m_rows->exec(source.bindValues() + QVariantList{0, 0});
        m_rows->finish();
    }
    const int columnCount = m_rows->columnCount();
    m_hasRowid = source.isTable() && columnCount > 0;
    for (int i = m_hasRowid ? 1 : 0; i < columnCount; ++i) {
        m_fields << m_rows->columnName(i);
        const schema::Table *table = schema::findTable(m_rows->originTable(i));
        m_columns << (table ? schema::findColumn(*table, m_rows->originColumn(i)) : nullptr);
    }
}

QString BlockReader::error() const {
    return m_count->error().isEmpty() ? m_rows->error() : m_count->error();
}

int BlockReader::restart(const QVariantList &bindValues) {
    m_bind = bindValues;
    m_offset = 0;
    const bool counted = m_count->exec(m_bind) && m_count->next();
    const int total = counted ? m_count->value(0).toInt() : -1;
    m_count->finish();
    return total;
}

QVector<SourceRow> BlockReader::read(int count) {
    QVector<SourceRow> rows;
    if (!m_rows->exec(m_bind + QVariantList{count, m_offset}))
        return rows;
    rows.reserve(count);
    const int first = m_hasRowid ? 1 : 0;
    while (rows.size() < count && m_rows->next()) {
        SourceRow row;
        row.rowid = m_hasRowid ? m_rows->value(0).toLongLong() : 0;
        row.values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values << m_rows->value(first + i);
        rows << std::move(row);
    }
    m_rows->finish();
    m_offset += rows.size();
    return rows;
}
