#pragma once

#include <QString>

// The right a window's write to a table needs when the window names none: the right of the area
// that keeps the table. A window of another area writing the table names its own (a group's state
// set at the front desk, registrations kept as customers, agencies kept as reference data).
namespace tablerights {
// A column of accounts::rights(); the code tables, staff, departments and the agency's own
// particulars, and any table not named otherwise, are system maintenance's.
QString of(const QString &table);
} // namespace tablerights
