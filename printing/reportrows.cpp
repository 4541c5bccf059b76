/*
 * Reads a list's rows in blocks from either a caller's vector or a table, and appends the totals
 * row once, after the table's last row.
 */
#include "reportrows.h"

ReportRows::ReportRows(const TableReader &table, const Totals &totals)
    : m_table(table), m_totals(totals) {}

ReportRows::ReportRows(const QVector<QVariantList> &given) : m_given(given) {}

// Seeking clears both flags, so a later page that reaches the end gets the totals row again.
void ReportRows::seek(qint64 row) {
    m_next = row;
    m_tableDone = false;
    m_totalsRead = false;
    if (m_table)
        m_table->seek(row);
}

bool ReportRows::read(int limit, QVector<QVariantList> *rows) {
    rows->clear();
    if (!m_table) {
        *rows = m_given.mid(m_next, limit);
        m_next += rows->size();
        return true;
    }
    // Once the table is done, it is not read again; only a totals row still owed is added.
    if (!m_tableDone && !m_table->read(limit, rows))
        return false;
    m_next += rows->size();
    // A short read means the table has no more rows: the totals row follows them once.
    if (rows->size() < limit) {
        m_tableDone = true;
        if (m_totals && !m_totalsRead) {
            QVariantList totals;
            if (!m_totals(&totals))
                return false;
            rows->append(totals);
            m_totalsRead = true;
        }
    }
    return true;
}
