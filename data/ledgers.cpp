#include "ledgers.h"

#include "cancellations.h"
#include "database.h"
#include "moneysql.h"
#include "queryrows.h"

namespace ledgers {
namespace {

const QString kTourists = QStringLiteral("T_tourist_data");
const QString kBills = QStringLiteral("T_Auditing_Bill");

} // namespace

// Groups by their trimmed number, as the finance tree shows them; registrations and bills
// without a number make one group of their own. Each table is summed once by trimmed number,
// registrations and bills in the order of the indexes that hold what is summed; the sums then
// meet in one grouping, never a join, and a group's own route comes before its registrations'.
// Only numbers with registrations or bills are listed. Counts summed again are cast back, a
// server's sum of them being a decimal.
QString sql() {
    return QStringLiteral(
               "WITH u AS (SELECT coalesce(trim(strgroupid), '') AS grp, 1 AS listed, "
               "NULL AS route, min(trim(strLineName)) AS line, %4 AS people, "
               "%5 AS adults, %6 AS children, "
               "coalesce(sum(shouldpay), 0) AS due, coalesce(sum(infactpay), 0) AS paid, "
               "coalesce(sum(%2), 0) AS owed, 0 AS cost "
               "FROM T_tourist_data GROUP BY trim(strgroupid) "
               "UNION ALL SELECT coalesce(trim(strGroupID), ''), 1, NULL, NULL, 0, 0, 0, 0, 0, 0, "
               "coalesce(sum(curInfactCost), 0) FROM T_Auditing_Bill GROUP BY trim(strGroupID) "
               "UNION ALL SELECT trim(strGroupID), 0, min(trim(strLineName)), NULL, 0, 0, 0, 0, "
               "0, 0, 0 FROM T_Group_BaseInfor GROUP BY trim(strGroupID)), "
               "l AS (SELECT grp, coalesce(min(route), min(line)) AS line, "
               "CAST(sum(people) AS bigint) AS people, CAST(sum(adults) AS bigint) AS adults, "
               "CAST(sum(children) AS bigint) AS children, sum(due) AS due, sum(paid) AS paid, "
               "sum(owed) AS owed, sum(cost) AS cost FROM u GROUP BY grp HAVING max(listed) = 1) "
               "SELECT strGroupID, strLineName, totalCount, adultCount, childCount, shouldpay, "
               "infactpay, weishou, costs, profit FROM ("
               "SELECT 0 AS place, grp AS strGroupID, line AS strLineName, people AS totalCount, "
               "adults AS adultCount, children AS childCount, due AS shouldpay, paid AS infactpay, "
               "owed AS weishou, cost AS costs, paid - cost AS profit FROM l "
               "UNION ALL SELECT 1, '%1', NULL, sum(people), sum(adults), sum(children), "
               "coalesce(sum(due), 0), coalesce(sum(paid), 0), coalesce(sum(owed), 0), "
               "coalesce(sum(cost), 0), coalesce(sum(paid), 0) - coalesce(sum(cost), 0) FROM l"
               ") ledger ORDER BY place, strGroupID%3")
        .arg(kTotal,
             moneysql::outstanding(QStringLiteral("shouldpay"), QStringLiteral("infactpay"),
                                   QStringLiteral("strJoinState")),
             // Group numbers in byte order on both engines, as the file sorts them.
             database::dialect() == schema::Dialect::Postgres ? QStringLiteral(" COLLATE \"C\"")
                                                              : QString(),
             cancellations::seats(),
             cancellations::seats(QStringLiteral("trim(str_type) = '成人'")),
             cancellations::seats(QStringLiteral("trim(str_type) = '儿童'")));
}

RecordSource perGroup() {
    RecordSource source = RecordSource::query(sql());
    for (const QString &amount :
         {QStringLiteral("shouldpay"), QStringLiteral("infactpay"), QStringLiteral("weishou")})
        source.readAs(amount, kTourists, amount);
    source.readAs(QStringLiteral("costs"), kBills, QStringLiteral("curInfactCost"))
        .readAs(QStringLiteral("profit"), kBills, QStringLiteral("curInfactCost"));
    source.reading({kTourists, kBills, QStringLiteral("T_Group_BaseInfor")});
    return source;
}

bool read(const QStringList &fields, QVector<QVariantList> *rows) {
    rows->clear();
    return queryrows::read(
        QStringLiteral("SELECT %1 FROM (%2) AS ledger").arg(fields.join(QLatin1Char(',')), sql()),
        {}, rows, QStringLiteral("读取团队帐目"));
}

} // namespace ledgers
