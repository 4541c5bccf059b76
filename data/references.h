#pragma once

#include "recordwriter.h"

#include <QString>

// Tables refer to each other by stored names: a group to its route by the route's name, a
// registration and a bill to their group by its number. These rules keep such names whole.
namespace references {

// Why the write or delete is refused, read on the writer connection inside its transaction;
// empty when it may go ahead. A route name and a group number are each held by one row only
// (blanks, letter case and full-width blanks ignored); a route still used by a group, and a
// group still holding registrations or bills, are not deleted.
QString writeRefusal(const schema::Table &table, qint64 rowid,
                     const QVector<recordwriter::FieldValue> &fields);
QString deleteRefusal(const schema::Table &table, qint64 rowid);

} // namespace references
