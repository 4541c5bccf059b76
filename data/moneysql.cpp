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

QString outstanding(const QString &due, const QString &paid) {
    return QStringLiteral("coalesce(%1, 0) - coalesce(%2, 0)").arg(due, paid);
}

} // namespace moneysql
