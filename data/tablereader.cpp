/*
 * Builds one checked select list per reader, with rowid added last, and runs each count, block
 * read or sum as its own query through queryrows::read, labelled with the schema's table name.
 * Block reads go by offset after a seek and, once a block has returned rows, go on by rowid after
 * the last one seen. Between calls a reader keeps only m_skip and m_lastRowid. An unknown table or
 * column makes the reader invalid: the constructor reports it once, and every method then fails
 * without querying.
 */
#include "tablereader.h"

#include "database.h"
#include "dataerrors.h"
#include "queryrows.h"
#include "schema.h"

namespace {
QString quoted(const QString &name) {
    return schema::identifier(name, database::dialect());
}
} // namespace

TableReader::TableReader(const QString &table, const QStringList &columns) {
    const schema::Table *t = schema::findTable(table);
    m_valid = t != nullptr;
    QStringList select;
    for (const QString &c : columns) {
        // The && short-circuits, so *t is never dereferenced when the table is unknown. One
        // unknown column makes the whole reader invalid.
        m_valid = m_valid && schema::findColumn(*t, c);
        select << quoted(c);
    }
    select << QStringLiteral("rowid");
    m_name = table;
    m_table = quoted(table);
    m_columns = select.join(QLatin1Char(','));
    if (!m_valid)
        dataerrors::report(QStringLiteral("无法读取表 %1：表或列不存在").arg(table));
}

qint64 TableReader::count() const {
    QVector<QVariantList> rows;
    if (!m_valid || !run(QStringLiteral("SELECT count(*) FROM ") + m_table, {}, &rows))
        return -1;
    // An empty result reads as 0 here, not -1.
    return rows.value(0).value(0).toLongLong();
}

void TableReader::seek(qint64 row) {
    m_skip = row;
}

bool TableReader::read(int limit, QVector<QVariantList> *rows) {
    rows->clear();
    if (!m_valid)
        return false;
    // Rowid order is the order a whole-table read returns; going on after the last rowid
    // keeps each block as cheap as the first, wherever the table was left.
    const QString head = QStringLiteral("SELECT %1 FROM %2 ").arg(m_columns, m_table);
    // Example: seek(100) then read(50) runs OFFSET 100 LIMIT 50. If that block's last row has
    // rowid 173, the next read asks for rowid > 173. A fresh reader starts with m_skip 0, so its
    // first read is OFFSET 0.
    const bool ok =
        m_skip >= 0
            ? run(head + QStringLiteral("ORDER BY rowid LIMIT ? OFFSET ?"), {limit, m_skip}, rows)
            : run(head + QStringLiteral("WHERE rowid > ? ORDER BY rowid LIMIT ?"),
                  {m_lastRowid, limit}, rows);
    if (!ok)
        return false;
    for (QVariantList &row : *rows) {
        // Taking the rowid off each row leaves callers only the columns they named. A read that
        // returns no rows keeps the previous position and mode.
        m_lastRowid = row.takeLast().toLongLong();
        m_skip = -1;
    }
    return true;
}

bool TableReader::run(const QString &sql, const QVariantList &bind,
                      QVector<QVariantList> *rows) const {
    return queryrows::read(sql, bind, rows, QStringLiteral("读取表 %1").arg(m_name));
}

bool TableReader::sums(const QStringList &columns, QVariantList *totals) const {
    QStringList summed;
    // Exact on either engine, in the form a column of it keeps: whole ten-thousandths or decimals.
    for (const QString &column : columns)
        summed << QStringLiteral("sum(%1)").arg(quoted(column));
    QVector<QVariantList> rows;
    if (!m_valid ||
        !run(QStringLiteral("SELECT %1 FROM %2").arg(summed.join(QLatin1Char(',')), m_table), {},
             &rows))
        return false;
    *totals = rows.value(0);
    return true;
}
