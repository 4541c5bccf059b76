/*
 * Produces one UPDATE for each Key column of every schema table, in schema order. Each statement
 * trims the column with the same blank set typedtext uses, so stored keys match what windows now
 * trim.
 */
#include "valuemigration.h"

#include "schema.h"
#include "typedtext.h"

namespace valuemigration {
namespace {

QString trim(const schema::Table &table, const schema::Column &column, schema::Dialect dialect) {
    const QString name = schema::identifier(column.name, dialect);
    const QString target =
        QStringLiteral("UPDATE %1 SET %2 = ").arg(schema::identifier(table.name, dialect), name);
    // The WHERE clause touches only rows the trim would change, so running it again updates
    // nothing. NULL values fail the <> test and stay NULL.
    return target + typedtext::trimSql(name) +
           QStringLiteral(" WHERE %1 <> %2").arg(name, typedtext::trimSql(name));
}

} // namespace

QStringList statements(schema::Dialect dialect) {
    QStringList steps;
    for (const schema::Table &table : schema::tables()) {
        for (const schema::Column &column : table.columns) {
            if (column.kind == schema::Kind::Key)
                steps << trim(table, column, dialect);
        }
    }
    return steps;
}

} // namespace valuemigration
