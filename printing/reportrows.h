#pragma once

#include "tablereader.h"

#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

// The rows of a list in print order: a table's rows read block by block, then its totals
// row when it has one; or the rows a composed list was given.
class ReportRows {
public:
    // Reads the totals row; false on a database failure.
    using Totals = std::function<bool(QVariantList *)>;
    // 'totals' (when set) gives the row after the table's last.
    ReportRows(const TableReader &table, const Totals &totals);
    explicit ReportRows(const QVector<QVariantList> &given);

    void seek(qint64 row);
    // Up to 'limit' rows on from the last read (or the seek); false on a database failure.
    bool read(int limit, QVector<QVariantList> *rows);

private:
    std::optional<TableReader> m_table;
    Totals m_totals;
    bool m_totalsRead = false;
    QVector<QVariantList> m_given;
    qint64 m_next = 0; // the row the next read starts at
    bool m_tableDone = false;
};
