#pragma once

#include "schema.h"

#include <QString>
#include <QStringList>

// What each registration still owes: weishou = shouldpay − infactpay, an empty amount being
// nothing. The record writer keeps it in the statement that writes either amount, so reading
// it never needs to write; restores and older databases are put right once by
// recomputeStatement().
namespace outstandingamounts {

// Whether rows of 'table' carry an outstanding amount the writer keeps.
bool kept(const schema::Table &table);
// Whether 'column' of such a table is the kept amount, which no caller writes itself.
bool isKept(const schema::Table &table, const schema::Column &column);

// The value the writer gives weishou in a statement writing the amounts: each amount in
// 'boundAmounts' (shouldpay, infactpay) from its bound value, in that order, the other as
// stored.
QString assignment(const QStringList &boundAmounts, schema::Dialect dialect);
// The amount columns an assignment reads, in their bind order.
const QStringList &amountColumns();

// Sets every weishou that is not what the amounts make it.
QString recomputeStatement(schema::Dialect dialect);

} // namespace outstandingamounts
