#include "schema.h"

#include "cancellations.h"
#include "moneymigration.h"
#include "outstandingamounts.h"
#include "typedtext.h"
#include "valuemigration.h"

namespace schema {
namespace {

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

} // namespace

QStringList migrationStatements(int version, Dialect dialect) {
    QStringList steps;
    if (version < 2)
        steps << registrationTimeTrigger();
    if (version < 3)
        steps << valuemigration::statements(dialect);
    if (version < kChangeLogVersion)
        steps << changeLogStatements(dialect);
    if (version < moneymigration::kVersion)
        steps << moneymigration::statements(dialect);
    // The writer keeps what is owed from now on: the index of amounts left stale by readers
    // goes, and every amount is put right once, an empty payment counting as nothing.
    if (version < kOutstandingKeptVersion)
        steps << QStringLiteral("DROP INDEX IF EXISTS ix_tourist_stale")
              << outstandingamounts::recomputeStatement(dialect);
    // Registrations can be cancelled; every group's head count is put right once, as the
    // writer keeps it from now on.
    if (version < kCancellationVersion)
        steps << addColumnStatement(QStringLiteral("T_tourist_data"),
                                    QStringLiteral("strJoinState"), dialect)
              << recountAllStatements();
    return steps;
}

} // namespace schema
