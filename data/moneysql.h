#pragma once

#include "schema.h"

#include <QString>

// Amounts in SQL as each engine keeps them: the file a whole number of ten-thousandths of a
// yuan, a server an exact decimal of yuan. Comparisons with 0 read the same on both. An empty
// amount is nothing: sums skip it and differences take it as 0.
namespace moneysql {

// An amount expression as a whole number of ten-thousandths.
QString units(const QString &amount, schema::Dialect dialect);
// The sum of an amount expression over the rows, in ten-thousandths; 0 over no rows.
QString unitSum(const QString &amount, schema::Dialect dialect);
// What a registration still owes, 'due' − 'paid', as the engine stores an amount; an empty
// operand is 0. One whose 'joinState' is the cancellation mark owes never less than nothing:
// what it paid beyond the fee kept goes back as a bill of its group, never against what others
// owe. The one spelling of it: the writer keeps weishou with it, migrations put it right, and
// sums of what is owed are taken with it.
QString outstanding(const QString &due, const QString &paid, const QString &joinState);

} // namespace moneysql
