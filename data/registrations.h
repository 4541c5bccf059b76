#pragma once

#include "recordsource.h"

// Tourists' registrations (T_tourist_data) as the finance lists read them.
namespace registrations {

// Every registration with its head counts: a registration is one person, so 1 in totalCount
// and 1 under its tourist type (adultCount, childCount). Read-only.
RecordSource withHeadCounts();

} // namespace registrations
