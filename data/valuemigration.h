#pragma once

#include "schema.h"

#include <QStringList>

// Schema version 3: keys (group numbers, route, account, department and code-table
// names) lose the outer blanks, U+3000 included, that earlier versions kept, so that every
// list and filter finds their rows.
namespace valuemigration {

QStringList statements(schema::Dialect dialect);

} // namespace valuemigration
