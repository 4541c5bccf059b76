/*
 * Hands every caller one shared RecordChanges object, and announce emits its written signal for a
 * table row.
 */
#include "recordchanges.h"

RecordChanges *RecordChanges::instance() {
    // Built on the first call; every later call returns this same object.
    static RecordChanges changes;
    return &changes;
}

namespace recordchanges {

void announce(const QString &table, qint64 rowid) {
    emit RecordChanges::instance()->written(table, rowid);
}

} // namespace recordchanges
