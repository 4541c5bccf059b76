/*
 * Keeps a source's rows in two lists, those read from a BlockReader and those added here, both
 * reached through one index with the read rows first. Call restart() before readOn(), then hand
 * each block back through keep().
 */
#include "rowcache.h"

// clear() runs first so that the previous reader's rows and written ids go. A negative count means
// failure and leaves unread at zero.
bool RowCache::restart(BlockReader *reader, const QVariantList &bindValues) {
    clear();
    m_reader = reader;
    const int count = reader->restart(bindValues);
    m_unread = std::max(count, 0);
    return count >= 0;
}

void RowCache::clear() {
    m_reader = nullptr;
    m_unread = 0;
    m_read.clear();
    m_added.clear();
    m_writtenIds.clear();
}

SourceRow *RowCache::at(int row) {
    if (row < 0)
        return nullptr;
    if (row < m_read.size())
        return &m_read[row];
    row -= m_read.size();
    return row < m_added.size() ? &m_added[row] : nullptr;
}

const SourceRow *RowCache::at(int row) const {
    return const_cast<RowCache *>(this)->at(row);
}

QVector<SourceRow> RowCache::readOn(int wanted) {
    QVector<SourceRow> block;
    if (!m_reader)
        return block;
    wanted = std::min(wanted, m_unread);
    while (block.size() < wanted) {
        const QVector<SourceRow> read = m_reader->read(wanted - block.size());
        for (const SourceRow &row : read) {
            if (!m_writtenIds.contains(row.rowid))
                block << row;
        }
        if (read.isEmpty())
            break;
    }
    // The block is short only when the reader ran dry, so nothing is left unread; otherwise, with
    // unread 120 and a block of 50, 70 remain.
    m_unread = block.size() < wanted ? 0 : m_unread - block.size();
    return block;
}

int RowCache::add(SourceRow row) {
    m_added << std::move(row);
    return size() - 1;
}

void RowCache::remove(int row) {
    if (row < m_read.size()) {
        m_read.remove(row);
        m_reader->rowRemoved();
    } else {
        m_added.remove(row - m_read.size());
    }
}
