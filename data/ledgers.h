#pragma once

#include "recordsource.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

// What each group took in and spent (团队收支列表, 团队总帐表): one row per group number, blanks
// trimmed, that has registrations or bills, in order of group number, and a last row "合计".
// Fields: strGroupID, strLineName (the group's route, else its registrations'), totalCount,
// adultCount, childCount (seats: a cancelled registration holds none), shouldpay (应收: the
// amounts due), infactpay (实收: the amounts paid, nothing paid counting as 0), weishou (未收:
// a cancelled registration owing never less than nothing), costs (成本: every bill of the
// group, a refund included) and profit (利润 = 实收 − 成本). Amounts read as amounts, counts as
// counts.
namespace ledgers {

inline const QString kTotal = QStringLiteral("合计");

RecordSource perGroup();
// Its statement, for the benchmark's raw side.
QString sql();

// The named fields of every row, the totals row last, for printing; false on a failure
// (reported).
bool read(const QStringList &fields, QVector<QVariantList> *rows);

} // namespace ledgers
