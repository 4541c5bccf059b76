/*
 * For every currency column of every table, builds an UPDATE that turns the file's yuan into whole
 * ten-thousandths, rounded; a server gets no steps. Only integer and real values change, so text
 * and NULL stay as they are.
 */
#include "moneymigration.h"

namespace moneymigration {

QStringList statements(schema::Dialect dialect) {
    if (dialect == schema::Dialect::Postgres)
        return {};
    QStringList steps;
    for (const schema::Table &table : schema::tables()) {
        for (const schema::Column &column : table.columns) {
            if (column.kind == schema::Kind::Currency)
                steps << QStringLiteral("UPDATE %1 SET %2 = CAST(round(%2 * 10000) AS INTEGER) "
                                        "WHERE typeof(%2) IN ('integer', 'real')")
                             .arg(schema::quoted(table.name), schema::quoted(column.name));
        }
    }
    return steps;
}

} // namespace moneymigration
