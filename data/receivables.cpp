/*
 * Lists the groups that are still owed money, with their people and their amounts due, paid and
 * owed, and gives a totals row and the registrations behind a group. aggregateSql builds the
 * statement and its bound values together. read() turns each result row into a Group, taking the
 * amounts as units. tourists() uses the same owed expression as the sums, so a group's
 * registrations add up to its row.
 */
#include "receivables.h"

#include "cancellations.h"
#include "database.h"
#include "moneysql.h"
#include "queryrows.h"
#include "values.h"

namespace receivables {
namespace {

QString owed() {
    // One spelling of the owed amount serves both the group sums and the registration list, so the
    // two agree.
    return moneysql::outstanding(QStringLiteral("shouldpay"), QStringLiteral("infactpay"),
                                 QStringLiteral("strJoinState"));
}

} // namespace

QString aggregateSql(const Filter &filter, QVariantList *bind) {
    // The 1=1 keeps the WHERE valid when no filter applies.
    QStringList conditions = {QStringLiteral("1=1")};
    // Every placeholder lies in the group part of the statement, so the order of the bind list
    // matches them.
    queryrows::dateRange(QStringLiteral("dtBeginTime"), filter.from, filter.to, &conditions, bind);
    if (!filter.state.trimmed().isEmpty()) {
        conditions << QStringLiteral("trim(intGroupState) = ?");
        *bind << filter.state.trimmed();
    }
    const schema::Dialect dialect = database::dialect();
    // Groups sharing a number are one group, as in the finance tree. Registrations are summed
    // by trimmed group number first, in the order of the index that holds their amounts, so
    // the sums read that index once and never the rows.
    return QStringLiteral("SELECT g.grp, g.line, g.departure, t.people, t.due, t.paid, t.owed "
                          "FROM (SELECT trim(strGroupID) AS grp, min(strLineName) AS line, "
                          "min(dtBeginTime) AS departure FROM T_Group_BaseInfor WHERE %4 "
                          "GROUP BY trim(strGroupID)) g "
                          "JOIN (SELECT trim(strgroupid) AS grp, %5 AS people, %1 AS due, "
                          "%2 AS paid, %3 AS owed FROM T_tourist_data GROUP BY trim(strgroupid)) t "
                          "ON t.grp = g.grp WHERE t.owed > 0 ORDER BY 7 DESC, 1")
        .arg(moneysql::unitSum(QStringLiteral("shouldpay"), dialect),
             moneysql::unitSum(QStringLiteral("infactpay"), dialect),
             moneysql::unitSum(owed(), dialect), conditions.join(QStringLiteral(" AND ")),
             cancellations::seats());
}

bool read(const Filter &filter, QVector<Group> *groups) {
    groups->clear();
    QVariantList bind;
    const QString sql = aggregateSql(filter, &bind);
    QVector<QVariantList> rows;
    if (!queryrows::read(sql, bind, &rows, QStringLiteral("读取应收款")))
        return false;
    groups->reserve(rows.size());
    for (const QVariantList &row : std::as_const(rows))
        groups->append({row.value(0).toString(), row.value(1).toString().trimmed(),
                        values::displayText(schema::Kind::DateTime, row.value(2)),
                        row.value(3).toInt(), Money::fromUnits(row.value(4).toLongLong()),
                        Money::fromUnits(row.value(5).toLongLong()),
                        Money::fromUnits(row.value(6).toLongLong())});
    return true;
}

Group total(const QVector<Group> &groups) {
    Group sum;
    sum.number = QStringLiteral("合计");
    for (const Group &g : groups) {
        sum.people += g.people;
        sum.due += g.due;
        sum.received += g.received;
        sum.outstanding += g.outstanding;
    }
    return sum;
}

RecordSource tourists(const QString &group) {
    // Owed as the groups' sums take it.
    RecordSource source = RecordSource::query(
        QStringLiteral("SELECT strName, str_type, strtel1, shouldpay, infactpay, %1 AS weishou "
                       "FROM T_tourist_data WHERE trim(strgroupid) = ? ORDER BY lngid")
            .arg(owed()),
        {group.trimmed()});
    source
        .readAs(QStringLiteral("weishou"), QStringLiteral("T_tourist_data"),
                QStringLiteral("weishou"))
        .reading({QStringLiteral("T_tourist_data")});
    return source;
}

} // namespace receivables
