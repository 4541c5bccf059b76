#include "schema.h"

#include "moneymigration.h"
#include "outstandingamounts.h"
#include "valuemigration.h"

namespace schema {

QStringList migrationStatements(int version, Dialect dialect) {
    QStringList steps;
    if (version < 2)
        steps << outstandingamounts::indexStatement(Dialect::Sqlite) << registrationTimeTrigger();
    if (version < 3)
        steps << valuemigration::statements(dialect);
    if (version < kChangeLogVersion)
        steps << changeLogStatements(dialect);
    if (version < moneymigration::kVersion)
        steps << moneymigration::statements(dialect);
    return steps;
}

} // namespace schema
