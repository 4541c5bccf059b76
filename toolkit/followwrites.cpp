/*
 * Hooks listeners onto the RecordChanges singleton's written signal, which names the table that
 * was written. tables calls a callback for matching table names. source re-reads a BoundDataSource
 * in place when its record source reads a written table.
 */
#include "followwrites.h"

#include "bounddatasource.h"
#include "recordchanges.h"

namespace followwrites {

void tables(QObject *context, const QStringList &tables, std::function<void()> reread) {
    QObject::connect(RecordChanges::instance(), &RecordChanges::written, context,
                     [tables, reread = std::move(reread)](const QString &table) {
                         // Table names match without regard to case.
                         if (tables.contains(table, Qt::CaseInsensitive))
                             reread();
                     });
}

void source(BoundDataSource *source, std::function<void(int)> listed) {
    QObject::connect(RecordChanges::instance(), &RecordChanges::written, source,
                     [source, listed = std::move(listed)](const QString &table) {
                         // The source is skipped when it is closed, is itself writing, holds
                         // unsaved edits, or does not read the written table.
                         if (!source->isOpen() || source->isWriting() || source->isDirty() ||
                             !source->recordSource().tables().contains(table, Qt::CaseInsensitive))
                             return;
                         // The source is the connection's context, so the listener ends when the
                         // source is destroyed.
                         source->rereadInPlace();
                         if (listed)
                             listed(source->recordCount());
                     });
}

} // namespace followwrites
