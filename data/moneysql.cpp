/*
 * Writes SQL for amounts. units() converts a server decimal to ten-thousandths, unitSum takes 0
 * for no rows before converting, and outstanding() floors a cancelled registration's debt at 0.
 */
#include "moneysql.h"

#include "cancellations.h"

namespace moneysql {

QString units(const QString &amount, schema::Dialect dialect) {
    if (dialect == schema::Dialect::Sqlite)
        return amount;
    return QStringLiteral("CAST(round(%1 * 10000) AS BIGINT)").arg(amount);
}

QString unitSum(const QString &amount, schema::Dialect dialect) {
    return units(QStringLiteral("coalesce(sum(%1), 0)").arg(amount), dialect);
}

QString outstanding(const QString &due, const QString &paid, const QString &joinState) {
    // For example, due 100 and paid 150 give 0 when cancelled and -50 otherwise.
    return QStringLiteral("CASE WHEN %3 = '%4' AND coalesce(%1, 0) < coalesce(%2, 0) THEN 0 "
                          "ELSE coalesce(%1, 0) - coalesce(%2, 0) END")
        .arg(due, paid, joinState, cancellations::kCancelled);
}

} // namespace moneysql
