#pragma once

#include "tablereader.h"

#include <QVariantList>
#include <QVector>
#include <optional>

// The rows of a list in print order: a table's rows read block by block, then its totals
// row when it has one; or the rows a composed list was given.
class ReportRows {
public:
    ReportRows(const TableReader &table, const std::optional<QVariantList> &totals);
    explicit ReportRows(const QVector<QVariantList> &given);

    void seek(qint64 row);
    // Up to 'limit' rows on from the last read (or the seek); false on a database failure.
    bool read(int limit, QVector<QVariantList> *rows);

private:
    std::optional<TableReader> m_table;
    std::optional<QVariantList> m_totals;
    QVector<QVariantList> m_given;
    qint64 m_next = 0; // the row the next read starts at
    bool m_tableDone = false;
};
