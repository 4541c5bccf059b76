#pragma once

#include "schema.h"

#include <QString>
#include <QStringList>

// What each registration still owes: weishou = shouldpay − infactpay, an empty amount being
// nothing and a cancelled registration owing never less than nothing (moneysql::outstanding).
// The record writer keeps it in the statement that writes the amounts or the mark, so reading
// it never needs to write; restores and older databases are put right once by
// recomputeStatement().
namespace outstandingamounts {

// Whether rows of 'table' carry an outstanding amount the writer keeps.
bool kept(const schema::Table &table);
// Whether 'column' of such a table is the kept amount, which no caller writes itself.
bool isKept(const schema::Table &table, const schema::Column &column);

// The columns weishou is worked out from: shouldpay, infactpay and the cancellation mark.
const QStringList &operandColumns();

// The value the writer gives weishou in a statement writing some operands: each operand in
// 'bound' from a bound value, the others as stored. 'bindOrder' gets the operand each
// placeholder of the SQL takes, in order (an operand may be read more than once).
QString assignment(const QStringList &bound, schema::Dialect dialect, QStringList *bindOrder);

// Whether the database already holds the cancellation mark (from schema version 9 on).
enum class Marks { NotYetStored, Stored };
// Sets every weishou that is not what the amounts and the mark make it.
QString recomputeStatement(schema::Dialect dialect, Marks marks = Marks::Stored);

} // namespace outstandingamounts
