#pragma once

#include <QString>

// An amount of money written out in the capital numerals Chinese banks require on cheques and
// statements: 1005 yuan is "壹仟零伍元整", 100000.01 is "壹拾万元零壹分".
namespace amountinwords {

// The largest amount that can be written: 9,999,999,999,999.99 yuan.
constexpr qint64 kLargest = Q_INT64_C(99999999999999900);

// 'tenThousandths' is the amount in 1/10000 yuan, as money is kept; it is rounded to the fen
// (half away from zero). Empty when the amount is beyond kLargest either way.
QString write(qint64 tenThousandths);

} // namespace amountinwords
