/*
 * Reads what registering needs through TreeLoaderConnection::load, which runs a query with bound
 * values, calls back once per row and returns a negative count on failure. group() gathers a
 * group, its count of registrations that are not cancelled and its route's prices in one query.
 * due() turns those prices into what a tourist owes, and documentTaken() counts the group's other
 * live registrations that hold a document. Numbers and names are compared trimmed and in lower
 * case on both sides.
 */
#include "registrations.h"

#include "cancellations.h"
#include "database.h"
#include "sharedconnection.h"
#include "typedtext.h"

#include <QSqlRecord>

namespace registrations {

namespace {

// Empty for a null column or for one that Money::fromStored cannot read in the current dialect, so
// due() falls back to its standing amount.
std::optional<Money> price(const QVariant &stored) {
    Money amount;
    if (stored.isNull() || !Money::fromStored(stored, database::dialect(), &amount))
        return std::nullopt;
    return amount;
}

} // namespace

std::optional<Group> group(const QString &number, bool *read) {
    using typedtext::trimSql;
    const QString groupNumber = trimSql(QStringLiteral("g.strGroupID"));
    // The LEFT JOIN keeps a group whose route name matches no route, and its prices are then null.
    // When several groups or routes match, ORDER BY rowid with LIMIT 1 takes the earliest stored
    // group and, for it, the earliest stored route.
    const QString sql =
        QStringLiteral("SELECT %1, %2, g.intGroupState, g.intMaxNum, "
                       "(SELECT count(*) FROM T_tourist_data t WHERE lower(%3)=lower(%1) AND %5), "
                       "r.PersonCost, r.ChildCost "
                       "FROM T_Group_BaseInfor g LEFT JOIN T_Line_BaseInfor r ON %4=%2 "
                       "WHERE lower(%1)=lower(?) ORDER BY g.rowid, r.rowid LIMIT 1")
            .arg(groupNumber, trimSql(QStringLiteral("g.strLineName")),
                 trimSql(QStringLiteral("t.strgroupid")), trimSql(QStringLiteral("r.strLineName")),
                 cancellations::notCancelled(QStringLiteral("t")));
    std::optional<Group> found;
    const int rows =
        TreeLoaderConnection::load(sql,
                                   [&found](const QSqlRecord &row) {
                                       found = Group{row.value(0).toString(),
                                                     row.value(1).toString(),
                                                     typedtext::trimmed(row.value(2).toString()),
                                                     row.value(3).toInt(),
                                                     row.value(4).toInt(),
                                                     price(row.value(5)),
                                                     price(row.value(6))};
                                   },
                                   {typedtext::trimmed(number)});
    // 'read' is false only when load() failed; a group that does not exist leaves it true and the
    // result empty.
    if (read)
        *read = rows >= 0;
    return found;
}

std::optional<Money> due(const Group &group, const QString &type) {
    const QString t = typedtext::trimmed(type);
    // The type is trimmed and compared exactly. Example: an adult in a group whose route has no
    // adult price owes 55 × kUnitsPerYuan units.
    if (t == QStringLiteral("成人"))
        return group.adultPrice ? group.adultPrice : Money::fromUnits(55 * Money::kUnitsPerYuan);
    if (t == QStringLiteral("儿童"))
        return group.childPrice ? group.childPrice : Money::fromUnits(25 * Money::kUnitsPerYuan);
    return std::nullopt;
}

std::optional<bool> documentTaken(const QString &group, const QString &document,
                                  qint64 exceptRowid) {
    using typedtext::trimSql;
    const QString sql =
        QStringLiteral("SELECT count(*) FROM T_tourist_data t WHERE lower(%1)=lower(?) "
                       "AND lower(%2)=lower(?) AND rowid<>? AND %3")
            .arg(trimSql(QStringLiteral("strgroupid")), trimSql(QStringLiteral("strver_num")),
                 cancellations::notCancelled(QStringLiteral("t")));
    // Stays 0 if the count query yields no row.
    int taken = 0;
    const int read = TreeLoaderConnection::load(
        sql, [&taken](const QSqlRecord &row) { taken = row.value(0).toInt(); },
        {typedtext::trimmed(group), typedtext::trimmed(document), exceptRowid});
    if (read < 0)
        return std::nullopt;
    return taken > 0;
}

} // namespace registrations
