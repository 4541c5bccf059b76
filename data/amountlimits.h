#pragma once

#include "recordwriter.h"

#include <QString>

// Prices and costs are never below zero: a route's 成人报价 and 儿童报价, a coach's 总成本.
namespace amountlimits {

// Why the write is refused, naming the field; empty when it may go ahead.
QString refusal(const schema::Table &table, const QVector<recordwriter::FieldValue> &fields);

} // namespace amountlimits
