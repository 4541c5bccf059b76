/*
 * Builds the year's business figures from one SQL read. groupsSql sums each group's registrations
 * and bills by trimmed group number, and read() turns the rows into Group values for the year and
 * the year before. compose() then keeps the year's groups and files each one into month, route,
 * state and age buckets. Every bucket stores the indexes of its groups in Year::groups beside its
 * sums, so the order of Year::groups, set by the statement's ORDER BY, must stay as compose leaves
 * it. The year before only feeds lastMargin.
 */
#include "analysis.h"

#include "cancellations.h"
#include "database.h"
#include "moneysql.h"
#include "queryrows.h"
#include "values.h"

#include <algorithm>

namespace analysis {
namespace {

// Passed to each queryrows::read here as the description of what is being read.
const QString kWhat = QStringLiteral("读取经营分析");
// Seeded into byState in this order before any group is looked at, so these three come first and
// appear even when no group has them.
const QStringList kKnownStates = {QStringLiteral("可报名"), QStringLiteral("已出团"),
                                  QStringLiteral("已回团")};

// The date of a stored "yyyy-MM-dd HH:mm:ss": the ISO reader is many times quicker than a
// format's, and a year holds thousands of them.
QDate dateOf(const QVariant &stored) {
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// Index m holds month m + 1, labelled "1月" to "12月"; callers index it by departure.month() - 1.
QVector<Bucket> monthBuckets() {
    QVector<Bucket> months(12);
    for (int m = 0; m < 12; ++m)
        months[m].label = QStringLiteral("%1月").arg(m + 1);
    return months;
}

// Routes by registrations, then by amount due, then by name; routes nobody registered for
// are not ranked.
QVector<Bucket> topRoutes(const QVector<Group> &groups) {
    QVector<Bucket> routes;
    for (int i = 0; i < groups.size(); ++i) {
        // A group with no route name is counted under "（无线路）" rather than an empty label; buckets
        // are found by a linear search over labels.
        const QString line =
            groups.at(i).line.isEmpty() ? QStringLiteral("（无线路）") : groups.at(i).line;
        auto found = std::find_if(routes.begin(), routes.end(),
                                  [&](const Bucket &b) { return b.label == line; });
        if (found == routes.end()) {
            routes.append(Bucket{line});
            found = routes.end() - 1;
        }
        found->add(groups.at(i), i);
    }
    // A route whose groups hold no seat-holding registrations is dropped before ranking, even when
    // money was due on it.
    routes.erase(
        std::remove_if(routes.begin(), routes.end(), [](const Bucket &b) { return b.people == 0; }),
        routes.end());
    // Example: routes at 8 people and 500 due, 8 people and 700 due, and 12 people: the 12 comes
    // first, then 700 before 500. Equal people and due fall back to label order.
    std::sort(routes.begin(), routes.end(), [](const Bucket &a, const Bucket &b) {
        if (a.people != b.people)
            return a.people > b.people;
        if (a.due != b.due)
            return a.due > b.due;
        return a.label < b.label;
    });
    // Only the first kTopRoutes are kept; fewer routes stay as they are.
    if (routes.size() > kTopRoutes)
        routes.resize(kTopRoutes);
    return routes;
}

QVector<StateMonths> byState(const QVector<Group> &groups) {
    QVector<StateMonths> states;
    // Unknown states are appended after these, in the order the groups meet them.
    for (const QString &known : kKnownStates)
        states.append({known, monthBuckets(), Bucket{known}});
    for (int i = 0; i < groups.size(); ++i) {
        const Group &g = groups.at(i);
        const QString state = g.state.isEmpty() ? QStringLiteral("（无状态）") : g.state;
        auto found = std::find_if(states.begin(), states.end(),
                                  [&](const StateMonths &s) { return s.state == state; });
        if (found == states.end()) {
            states.append({state, monthBuckets(), Bucket{state}});
            found = states.end() - 1;
        }
        // Each group goes into its departure month's bucket and into the state's total, both times
        // with its index in groups.
        found->months[g.departure.month() - 1].add(g, i);
        found->total.add(g, i);
    }
    // Month labels gain the state only after all groups are filed, giving e.g. "3月 已出团".
    for (StateMonths &s : states) {
        for (Bucket &month : s.months)
            month.label = QStringLiteral("%1 %2").arg(month.label, s.state);
    }
    return states;
}

// A group still owed money, by the days since it came back: not yet back (or no return date),
// up to 30, 31 to 90, more than 90.
QVector<Bucket> byAge(const QVector<Group> &groups, const QDate &today) {
    QVector<Bucket> ages = {Bucket{QStringLiteral("未回团")}, Bucket{QStringLiteral("≤30天")},
                            Bucket{QStringLiteral("31–90天")}, Bucket{QStringLiteral(">90天")}};
    for (int i = 0; i < groups.size(); ++i) {
        const Group &g = groups.at(i);
        if (g.outstanding() <= 0)
            continue;
        // A missing return date and a return still in the future both give a negative count, so
        // they fall under 未回团.
        const qint64 days = g.back.isValid() ? g.back.daysTo(today) : -1;
        // Example: a return 45 days before today gives 2 (31–90天); a return today gives 0 days, so
        // 1 (≤30天).
        const int age = days < 0 ? 0 : days <= 30 ? 1 : days <= 90 ? 2 : 3;
        ages[age].add(g, i);
    }
    return ages;
}

} // namespace

// Records the group's index and adds each of its figures, so a bucket's sums match the groups it
// lists.
void Bucket::add(const Group &group, int index) {
    groups << index;
    people += group.people;
    owing += group.owing;
    due += group.due;
    received += group.received;
    costs += group.costs;
    owed += group.owed;
}

QString groupsSql(schema::Dialect dialect) {
    // Registrations and bills of the range's groups are summed by trimmed group number through
    // the indexes that hold their amounts, each in index order, before they meet the groups.
    const QString owed = moneysql::outstanding(
        QStringLiteral("shouldpay"), QStringLiteral("infactpay"), QStringLiteral("strJoinState"));
    // Limits both summing subqueries to the group numbers departing in the range; each copy of
    // this filter takes the same two bind values.
    const QString inRange = QStringLiteral("IN (SELECT trim(strGroupID) FROM T_Group_BaseInfor "
                                           "WHERE dtBeginTime >= ? AND dtBeginTime < ?)");
    // %1 and %2 sum due and paid. %3 is the per-registration outstanding amount, used to count
    // those still owing, and %6 sums it. %4 sums bill costs, %7 counts seats and %5 is the range
    // filter. Groups sharing a trimmed number merge into one row with the earliest departure and
    // the latest return. The left joins with coalesce give a group without registrations or bills
    // zeros.
    return QStringLiteral(
               "SELECT g.grp, g.line, g.state, g.departure, g.back, coalesce(t.people, 0), "
               "coalesce(t.due, 0), coalesce(t.paid, 0), coalesce(t.owing, 0), "
               "coalesce(b.costs, 0), coalesce(t.owed, 0) "
               "FROM (SELECT trim(strGroupID) AS grp, min(trim(strLineName)) AS line, "
               "min(trim(intGroupState)) AS state, min(dtBeginTime) AS departure, "
               "max(dtEndTime) AS back FROM T_Group_BaseInfor "
               "WHERE dtBeginTime >= ? AND dtBeginTime < ? GROUP BY trim(strGroupID)) g "
               "LEFT JOIN (SELECT trim(strgroupid) AS grp, %7 AS people, %1 AS due, "
               "%2 AS paid, sum(CASE WHEN %3 > 0 THEN 1 ELSE 0 END) AS owing, %6 AS owed "
               "FROM T_tourist_data WHERE trim(strgroupid) %5 GROUP BY trim(strgroupid)) t "
               "ON t.grp = g.grp "
               "LEFT JOIN (SELECT trim(strGroupID) AS grp, %4 AS costs FROM T_Auditing_Bill "
               "WHERE trim(strGroupID) %5 GROUP BY trim(strGroupID)) b ON b.grp = g.grp "
               "ORDER BY g.departure, g.grp")
        .arg(moneysql::unitSum(QStringLiteral("shouldpay"), dialect),
             moneysql::unitSum(QStringLiteral("infactpay"), dialect), owed,
             moneysql::unitSum(QStringLiteral("curInfactCost"), dialect), inRange,
             moneysql::unitSum(owed, dialect), cancellations::seats());
}

// Both dates become midnight in the stored text form, so the range is from 'from' up to 'to', with
// 'to' excluded.
QVariantList groupsBind(const QDate &from, const QDate &to) {
    const QString start = values::storedDateTime(from.startOfDay());
    const QString end = values::storedDateTime(to.startOfDay());
    // Six values for the six ? in groupsSql: first the groups' own range, then the range filter in
    // the registrations subquery and in the bills subquery.
    return {start, end, start, end, start, end};
}

bool read(int year, const QDate &today, Year *out) {
    QVector<QVariantList> rows;
    // Reads from 1 January of the year before up to 1 January of the next year, so compose gets
    // both years.
    if (!queryrows::read(groupsSql(database::dialect()),
                         groupsBind(QDate(year - 1, 1, 1), QDate(year + 1, 1, 1)), &rows, kWhat))
        return false;
    QVector<Group> groups;
    groups.reserve(rows.size());
    // The row is in SELECT order (people 5, due 6, paid 7, owing 8, costs 9, owed 10), while Group
    // lists people, owing, due, received, costs, owed; hence the reordered indexes.
    for (const QVariantList &row : std::as_const(rows))
        groups.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                       dateOf(row.value(3)), dateOf(row.value(4)), row.value(5).toInt(),
                       row.value(8).toInt(), row.value(6).toLongLong(), row.value(7).toLongLong(),
                       row.value(9).toLongLong(), row.value(10).toLongLong()});
    *out = compose(year, today, groups);
    return true;
}

Year compose(int year, const QDate &today, const QVector<Group> &twoYears) {
    Year y;
    y.year = year;
    y.today = today;
    y.months = monthBuckets();
    y.lastMargin = QVector<qint64>(12, 0);
    // Groups of the year before add only their margin to their month in lastMargin; groups of any
    // other year are ignored.
    for (const Group &g : twoYears) {
        if (g.departure.year() == year - 1)
            y.lastMargin[g.departure.month() - 1] += g.margin();
        else if (g.departure.year() == year)
            y.groups << g;
    }
    // The indexes given to buckets are positions in y.groups, which keeps the statement's
    // departure order.
    for (int i = 0; i < y.groups.size(); ++i)
        y.months[y.groups.at(i).departure.month() - 1].add(y.groups.at(i), i);
    y.routes = topRoutes(y.groups);
    y.states = byState(y.groups);
    y.ages = byAge(y.groups, today);
    return y;
}

QVector<int> years(const QDate &today) {
    QVector<QVariantList> rows;
    // A failed read leaves rows empty; the invalid dates below then give this year alone.
    queryrows::read(QStringLiteral("SELECT min(dtBeginTime), max(dtBeginTime) "
                                   "FROM T_Group_BaseInfor WHERE dtBeginTime IS NOT NULL"),
                    {}, &rows, kWhat);
    const QDate first = dateOf(rows.value(0).value(0));
    const QDate last = dateOf(rows.value(0).value(1));
    QVector<int> list;
    // The range always includes today's year: e.g. departures from 2019 to 2023, with today in
    // 2025, give 2019 to 2025.
    const int from = first.isValid() ? std::min(first.year(), today.year()) : today.year();
    const int to = last.isValid() ? std::max(last.year(), today.year()) : today.year();
    for (int year = from; year <= to; ++year)
        list << year;
    return list;
}

} // namespace analysis
