#include "schema.h"

#include "accountmigration.h"
#include "cancellations.h"
#include "moneymigration.h"
#include "outstandingamounts.h"
#include "typedtext.h"
#include "valuemigration.h"

#include <QSqlDatabase>
#include <iterator>

namespace schema {
namespace {

// One rung: the statements that bring a database of the version below it up one, and the rows
// it rewrites where statements alone cannot (nullptr for none).
struct Step {
    QStringList (*statements)(Dialect dialect);
    bool (*rows)(QSqlDatabase &db, QString *error) = nullptr;
};

// Every group's head count at once, as the writer keeps each: counted once per number, then
// matched, so one pass over the registrations rather than one per group.
QStringList recountAllStatements() {
    using typedtext::trimSql;
    return {QStringLiteral("UPDATE T_Group_BaseInfor SET intTotalNum=0"),
            QStringLiteral("UPDATE T_Group_BaseInfor SET intTotalNum=c.n FROM "
                           "(SELECT lower(%1) AS k, count(*) AS n FROM T_tourist_data t "
                           "WHERE %2 GROUP BY lower(%1)) c WHERE c.k=lower(%3)")
                .arg(trimSql(QStringLiteral("t.strgroupid")),
                     cancellations::notCancelled(QStringLiteral("t")),
                     trimSql(QStringLiteral("T_Group_BaseInfor.strGroupID")))};
}

QStringList none(Dialect) {
    return {};
}

// The ladder: the step at index i brings version i + 1 up to i + 2. A new version is one more
// entry at the end.
constexpr Step kLadder[] = {
    // 2: registrations stamped with the time they are first saved
    {[](Dialect dialect) { return QStringList{registrationTimeTrigger(dialect)}; }},
    // 3: keys without outer blanks
    {valuemigration::statements},
    // 4: passwords hashed, names trimmed, someone left who maintains the accounts
    {none, accountmigration::run},
    // 5: the change log
    {changeLogStatements},
    // 6: amounts as whole ten-thousandths of a yuan
    {moneymigration::statements},
    // 7: the writer keeps what is owed: the index of amounts left stale by readers goes, and
    // every amount is put right once, an empty payment counting as nothing
    {[](Dialect dialect) {
        return QStringList{QStringLiteral("DROP INDEX IF EXISTS ix_tourist_stale"),
                           outstandingamounts::recomputeStatement(
                               dialect, outstandingamounts::Marks::NotYetStored)};
    }},
    // 8: indexes group sums and head counts are read from
    {[](Dialect) { return groupSumIndexStatements(); }},
    // 9: registrations can be cancelled (both tourist tables have the mark); every group's head
    // count is put right once, as the writer keeps it from now on
    {[](Dialect dialect) {
        return QStringList{addColumnStatement(QStringLiteral("T_tourist_data"),
                                              QStringLiteral("strJoinState"), dialect),
                           addColumnStatement(QStringLiteral("T_tourist_data2"),
                                              QStringLiteral("strJoinState"), dialect)}
               << recountAllStatements();
    }},
    // 10: 职业 is stored (both tourist tables have it); sums and counts pass cancelled
    // registrations by through indexes; a cancelled registration stored owing less than nothing
    // (its refund, which is the group's bill) owes nothing
    {[](Dialect dialect) {
        return QStringList{addColumnStatement(QStringLiteral("T_tourist_data"),
                                              QStringLiteral("strOccupation"), dialect),
                           addColumnStatement(QStringLiteral("T_tourist_data2"),
                                              QStringLiteral("strOccupation"), dialect)}
               << joinStateIndexStatements()
               << QStringLiteral("UPDATE T_tourist_data SET weishou = 0 WHERE %1 AND weishou < 0")
                      .arg(cancellations::cancelled(QString()));
    }},
};

} // namespace

const int kVersion = int(std::size(kLadder)) + 1;

QStringList migrationStatements(int version, Dialect dialect) {
    QStringList statements;
    for (int step = std::max(version, 1) - 1; step < int(std::size(kLadder)); ++step)
        statements << kLadder[step].statements(dialect);
    return statements;
}

bool climb(QSqlDatabase &db, int version, Dialect dialect, const RunStatement &run,
           QString *error) {
    for (int step = std::max(version, 1) - 1; step < int(std::size(kLadder)); ++step) {
        for (const QString &statement : kLadder[step].statements(dialect)) {
            if (!run(statement, error))
                return false;
        }
        if (kLadder[step].rows && !kLadder[step].rows(db, error))
            return false;
    }
    return true;
}

} // namespace schema
