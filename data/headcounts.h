#pragma once

#include "schema.h"

#include <QString>

// 当前报名人数 (intTotalNum) of a group is the number of its registrations not cancelled. The
// record writer keeps it so in the transaction of every write and delete of a registration.
namespace headcounts {

// Whether writing a row of 'table' changes a head count.
bool counted(const schema::Table &table);
// The statement, the same on both engines, setting the head count of the group whose number
// is bound to it (blanks and letter case ignored).
QString recountStatement();
// A group number as the recount matches it (blanks trimmed, letter case folded), the same text
// in the statement and in the index it is found through.
QString matchedGroup(const QString &column);

} // namespace headcounts
