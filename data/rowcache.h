#pragma once

#include "blockreader.h"

#include <QSet>
#include <QVector>

// The rows of a record source read so far, and the rows added since it opened, kept after them.
// Reads go on from the count taken at opening: rows others add later wait for a restart. A row
// added here and written is listed once: a later block that meets it skips it.
class RowCache {
public:
    // Starts over on 'reader', counting its rows for these bind values; false on failure.
    bool restart(BlockReader *reader, const QVariantList &bindValues);
    void clear();

    // Rows of the source not read yet, and every row the cache stands for.
    int unread() const { return m_unread; }
    int total() const { return size() + m_unread; }
    // Rows held: the source's read so far, then the added ones.
    int size() const { return m_read.size() + m_added.size(); }
    int readCount() const { return m_read.size(); }

    SourceRow *at(int row);
    const SourceRow *at(int row) const;

    // Up to 'wanted' further rows of the source, not yet held: hold them with keep(). Why a
    // read failed is in the reader's error().
    QVector<SourceRow> readOn(int wanted);
    void keep(QVector<SourceRow> rows) { m_read.append(std::move(rows)); }

    // Adds a row after every other one; its index.
    int add(SourceRow row);
    // The added row now has a rowid of its own.
    void written(qint64 rowid) { m_writtenIds.insert(rowid); }
    void remove(int row);

private:
    BlockReader *m_reader = nullptr;
    int m_unread = 0;
    QVector<SourceRow> m_read;
    QVector<SourceRow> m_added;
    QSet<qint64> m_writtenIds;
};
