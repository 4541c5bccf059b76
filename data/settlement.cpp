/*
 * Builds one group's settlement statement from three reads in turn. The first takes the group's
 * route, dates, guide and the agency's name; the second sums head counts and amounts over its
 * registrations; the third takes its bills one by one. read() resets the Statement and trims the
 * group number once, and each step fills only its own fields. The chain stops at the first failed
 * read, keeping the fields filled so far. Amounts arrive from SQL as whole units and become Money
 * through fromUnits.
 */
#include "settlement.h"

#include "cancellations.h"
#include "database.h"
#include "moneysql.h"
#include "queryrows.h"
#include "values.h"

namespace settlement {
namespace {

// Passed with every queryrows::read of this file as the task being done.
const QString kWhat = QStringLiteral("读取团队结算单");

bool readGroup(const QString &group, Statement *s) {
    QVector<QVariantList> rows;
    if (!queryrows::read(QStringLiteral("SELECT strLineName, dtBeginTime, dtEndTime, "
                                        "strCiceCroneDegree, intCiceroneNum "
                                        "FROM T_Group_BaseInfor WHERE trim(strGroupID) = ? "
                                        "ORDER BY lngid LIMIT 1"),
                         {group}, &rows, kWhat))
        return false;
    // With no matching group, rows is empty and value(0) gives an empty row, so the fields come
    // out empty rather than the read failing.
    const QVariantList row = rows.value(0);
    s->line = row.value(0).toString().trimmed();
    s->departure = values::displayText(schema::Kind::DateTime, row.value(1));
    s->back = values::displayText(schema::Kind::DateTime, row.value(2));
    const QString grade = row.value(3).toString().trimmed();
    const QString count = row.value(4).toString();
    // An empty or zero guide count shows the grade alone. Grade "A" and count "2" give "A 2人".
    // With an empty grade the trim drops the leading space, giving "2人".
    s->guide = count.isEmpty() || count == QLatin1String("0")
                   ? grade
                   : QStringLiteral("%1 %2人").arg(grade, count).trimmed();
    rows.clear();
    if (!queryrows::read(QStringLiteral("SELECT strTravel_Name FROM T_I_Company_Infor "
                                        "ORDER BY rowid LIMIT 1"),
                         {}, &rows, kWhat))
        return false;
    // The agency is the first company row in rowid order; no row gives an empty name.
    s->agency = rows.value(0).value(0).toString().trimmed();
    return true;
}

// Head counts (a cancelled registration holds no seat) and amounts of the group's
// registrations, nothing paid counting as 0.
bool readRegistrations(const QString &group, Statement *s) {
    // moneysql writes its SQL per engine, so the dialect is taken once for all three sums.
    const schema::Dialect dialect = database::dialect();
    QVector<QVariantList> rows;
    // %4 to %6 come first in the select list, so the row holds the three seat counts (all, adults,
    // children) before the sums of due, paid and outstanding. The outstanding expression also gets
    // strJoinState.
    if (!queryrows::read(
            QStringLiteral("SELECT %4, %5, %6, %1, %2, %3 FROM T_tourist_data "
                           "WHERE trim(strgroupid) = ?")
                .arg(moneysql::unitSum(QStringLiteral("shouldpay"), dialect),
                     moneysql::unitSum(QStringLiteral("infactpay"), dialect),
                     moneysql::unitSum(moneysql::outstanding(QStringLiteral("shouldpay"),
                                                             QStringLiteral("infactpay"),
                                                             QStringLiteral("strJoinState")),
                                       dialect),
                     cancellations::seats(),
                     cancellations::seats(QStringLiteral("trim(str_type) = '成人'")),
                     cancellations::seats(QStringLiteral("trim(str_type) = '儿童'"))),
            {group}, &rows, kWhat))
        return false;
    // Null values, such as a sum over no rows, read as 0 through toInt and toLongLong.
    const QVariantList row = rows.value(0);
    s->people = row.value(0).toInt();
    s->adults = row.value(1).toInt();
    s->children = row.value(2).toInt();
    s->due = Money::fromUnits(row.value(3).toLongLong());
    s->received = Money::fromUnits(row.value(4).toLongLong());
    s->outstanding = Money::fromUnits(row.value(5).toLongLong());
    return true;
}

bool readBills(const QString &group, Statement *s) {
    QVector<QVariantList> rows;
    // coalesce sorts bills without a direction with the empty ones, ahead of the rest, and rowid
    // keeps entry order within a direction. A missing cost is read as 0 units.
    if (!queryrows::read(QStringLiteral("SELECT strAuditingType, strEnterpriseName, "
                                        "strBillInfactID, trim(bitDirection), bitConfirm, "
                                        "%1 FROM T_Auditing_Bill WHERE trim(strGroupID) = ? "
                                        "ORDER BY coalesce(trim(bitDirection), ''), rowid")
                             .arg(moneysql::units(QStringLiteral("coalesce(curInfactCost, 0)"),
                                                  database::dialect())),
                         {group}, &rows, kWhat))
        return false;
    for (const QVariantList &row : rows) {
        Bill bill{row.value(0).toString(), row.value(1).toString(),
                  row.value(2).toString(), row.value(3).toString(),
                  row.value(4).toString(), Money::fromUnits(row.value(5).toLongLong())};
        // The direction column gives the amount no sign: every bill adds to costs as it stands.
        s->costs += bill.amount;
        s->bills << bill;
    }
    return true;
}

} // namespace

bool read(const QString &group, Statement *statement) {
    *statement = Statement();
    // The trimmed number both matches trim(strGroupID) in every query and is the number the
    // statement shows.
    statement->group = group.trimmed();
    return readGroup(statement->group, statement) &&
           readRegistrations(statement->group, statement) && readBills(statement->group, statement);
}

} // namespace settlement
