#pragma once

#include "statementwriter.h"

// The agency's books beside its routes and groups, as a small agency keeps them: partner
// agencies and company customers, the four timetables, sights, shopping places, hotels,
// restaurants, the four supplier books and coach costs.
namespace referencedata {

QVector<TableRows> rows();

// What a group's bills are for, each with whom such a bill is booked against.
struct CostItem {
    QString type; // a name of T_B_Cost_Type
    QStringList counterparties;
};
QVector<CostItem> costItems();

} // namespace referencedata
