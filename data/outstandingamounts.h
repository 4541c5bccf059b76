#pragma once

#include "schema.h"

#include <QString>

// What each registration still owes: weishou = shouldpay - infactpay (empty when either
// amount is empty), kept in T_tourist_data for the lists and reports that show it.
namespace outstandingamounts {

// The partial index holding exactly the registrations whose weishou is stale, so that finding
// them costs what there is to update, not a scan of the table.
QString indexStatement(schema::Dialect dialect);

// The set-based UPDATE of every stale weishou; it reads the stale rows through that index.
QString updateStatement(schema::Dialect dialect);

// What a server runs first in the update's transaction, empty for the file: PostgreSQL cannot
// estimate how few rows are stale and would scan the whole table rather than read the index.
QString planStatement(schema::Dialect dialect);

// Runs planStatement() and updateStatement() inside one transaction. Errors are reported through
// dataerrors; returns false on failure.
bool bringUpToDate();

} // namespace outstandingamounts
