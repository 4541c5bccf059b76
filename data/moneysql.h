#pragma once

#include "schema.h"

#include <QString>

// Amounts in SQL as each engine keeps them: the file a whole number of ten-thousandths of a
// yuan, a server an exact decimal of yuan. Comparisons with 0 read the same on both.
namespace moneysql {

// An amount expression as a whole number of ten-thousandths.
QString units(const QString &amount, schema::Dialect dialect);
// The sum of an amount expression over the rows, in ten-thousandths; 0 over no rows.
QString unitSum(const QString &amount, schema::Dialect dialect);
// 'due' − 'paid' as the engine stores an amount; NULL where either is.
QString difference(const QString &due, const QString &paid, schema::Dialect dialect);

} // namespace moneysql
