#pragma once

#include <QString>

// The day's work of the demo agency's staff, written through the record writer as their
// windows write it, so that the log of changes to money (修改记录) has something to show:
// outstanding payments received at the front desk, a bill corrected and bills audited.
namespace demochanges {

// On the database in use, which holds the generated demo content. False with a reason when a
// change could not be written.
bool make(QString *error);

} // namespace demochanges
