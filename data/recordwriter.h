#pragma once

#include "schema.h"

#include <QVariant>
#include <QVector>

// Inserts, updates and deletes one row of a schema table, by rowid, through the process's
// writer connection; each statement commits at once. Failures are reported through
// dataerrors.h, naming the field where a value is refused, and nothing is written then.
// On a server, a save whose answer to COMMIT was lost is settled by asking the server on a new
// connection: saved, it counts as saved; when the server cannot be asked, the save fails saying
// its outcome is unknown, and the next save asks first, so the same save is never made twice.
namespace recordwriter {

struct FieldValue {
    const schema::Column *column;
    QVariant value;    // as typed on the way in, as stored once written
    QVariant read;     // as stored when the row was read, for an update
    QString caption{}; // the field's caption on the user's screen, for a refusal; may be empty
};

// Writes the values into row 'rowid', or inserts a row when 'rowid' is 0 and sets it to the
// new row's. AutoNumber columns are never written. An update writes only while every field it
// changes still holds what was read: a field another counter has changed since is not
// overwritten; the update is refused and 'changedElsewhere' set (optimistic locking).
bool write(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
           bool *changedElsewhere = nullptr);
bool remove(const schema::Table &table, qint64 rowid);

// One row of a write that stores several rows together.
struct RowWrite {
    const schema::Table *table;
    qint64 rowid = 0; // 0: a new row, set to its rowid once written
    QVector<FieldValue> fields;
};
// Writes every row in one transaction, each checked, logged and counted as write() does it:
// all of them are stored or none. An update meeting a row changed elsewhere fails whole.
bool writeTogether(QVector<RowWrite> &rows);

} // namespace recordwriter
