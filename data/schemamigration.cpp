#include "schema.h"

#include "moneymigration.h"
#include "outstandingamounts.h"
#include "valuemigration.h"

namespace schema {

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
    if (version < kGroupSumsVersion)
        steps << groupSumIndexStatements();
    return steps;
}

} // namespace schema
