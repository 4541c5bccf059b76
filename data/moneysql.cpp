#include "moneysql.h"

namespace moneysql {

QString units(const QString &amount, schema::Dialect dialect) {
    if (dialect == schema::Dialect::Sqlite)
        return amount;
    return QStringLiteral("CAST(round(%1 * 10000) AS BIGINT)").arg(amount);
}

QString unitSum(const QString &amount, schema::Dialect dialect) {
    return units(QStringLiteral("coalesce(sum(%1), 0)").arg(amount), dialect);
}

QString difference(const QString &due, const QString &paid, schema::Dialect dialect) {
    // A server's decimal is rounded to the column's four places, as it always was, so that
    // an older server's partial index still serves the update.
    if (dialect == schema::Dialect::Postgres)
        return QStringLiteral("round(%1 - %2, 4)").arg(due, paid);
    return QStringLiteral("%1 - %2").arg(due, paid);
}

} // namespace moneysql
