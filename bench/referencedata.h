#pragma once

#include "statementwriter.h"

// The agency's books beside its routes and groups, as a small agency keeps them: partner
// agencies and company customers, the four timetables, sights, shopping places, hotels,
// restaurants, the four supplier books and coach costs.
namespace referencedata {

QVector<TableRows> rows();

// Names bills are booked against: hotels and coach companies of the books above.
QStringList counterparties();

} // namespace referencedata
