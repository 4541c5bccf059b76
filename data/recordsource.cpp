#include "recordsource.h"

#include "database.h"
#include "schema.h"

namespace {
const QString kPage = QStringLiteral(" LIMIT ? OFFSET ?");
const QString kRowid = QStringLiteral("__rowid__");

// The file lists a table's own columns with *. A server's table has its rowid among them, so
// the columns are named; and as the server keeps no order of its own, rows come in rowid order
// unless the source says otherwise, which also keeps one page following on from the last.
QString tableRead(const QString &name, const QString &where, const QString &order) {
    const schema::Table *table = schema::findTable(name);
    if (database::dialect() == schema::Dialect::Sqlite || !table) {
        return QStringLiteral("SELECT rowid AS %1, * FROM %2%3")
                   .arg(kRowid, schema::quoted(name), where) +
               (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
    }
    QStringList columns;
    for (const schema::Column &c : table->columns)
        columns << schema::identifier(c.name, schema::Dialect::Postgres);
    return QStringLiteral("SELECT rowid AS %1, %2 FROM %3%4 ORDER BY %5rowid")
        .arg(kRowid, columns.join(QLatin1Char(',')),
             schema::identifier(name, schema::Dialect::Postgres), where,
             order.isEmpty() ? QString() : order + QLatin1Char(','));
}
} // namespace

RecordSource RecordSource::table(const QString &name, const Match &match, const QString &order) {
    RecordSource s;
    s.m_table = name;
    s.m_bind = match.values();
    const schema::Table *table = schema::findTable(name);
    QString condition;
    if (table) {
        QString unknown;
        condition = match.sql(*table, database::dialect(), &unknown);
        if (!unknown.isEmpty())
            s.m_error = QStringLiteral("表 %1 没有列 %2").arg(name, unknown);
    } else if (!match.isEmpty()) {
        s.m_error = QStringLiteral("没有表 %1").arg(name);
    }
    // A server reads the condition as a truth value, as the file does with a number ("0").
    const QString where = condition.isEmpty() ? QString()
                          : database::dialect() == schema::Dialect::Postgres
                              ? QStringLiteral(" WHERE (%1)::boolean").arg(condition)
                              : QStringLiteral(" WHERE ") + condition;
    s.m_where = where;
    s.m_order = order;
    s.m_read = tableRead(name, where, order) + kPage;
    s.m_count = QStringLiteral("SELECT count(*) FROM %1%2")
                    .arg(schema::identifier(name, database::dialect()), where);
    return s;
}

RecordSource &RecordSource::readAs(const QString &field, const QString &table,
                                   const QString &column) {
    const schema::Table *t = schema::findTable(table);
    m_computed.insert(field.toLower(), t ? schema::findColumn(*t, column) : nullptr);
    return *this;
}

RecordSource &RecordSource::reading(const QStringList &tables) {
    m_reads = tables;
    return *this;
}

RecordSource RecordSource::query(const QString &sql, const QVariantList &bindValues) {
    RecordSource s;
    s.m_bind = bindValues;
    s.m_query = sql;
    s.m_read = QStringLiteral("SELECT * FROM (%1) AS q").arg(sql) + kPage;
    s.m_count = QStringLiteral("SELECT count(*) FROM (%1) AS q").arg(sql);
    return s;
}

RecordSource RecordSource::sortedBy(const QString &field, bool descending) const {
    RecordSource sorted = *this;
    const schema::Dialect dialect = database::dialect();
    QString key = field;
    if (isTable()) {
        const schema::Table *table = schema::findTable(m_table);
        const schema::Column *column = table ? schema::findColumn(*table, field) : nullptr;
        if (!column)
            return sorted;
        key = column->name;
    } else if (m_query.isEmpty() || field.isEmpty()) {
        return sorted;
    }
    // Both engines put empty values first going up and last going down.
    const QString first =
        schema::identifier(key, dialect) +
        (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
    if (!isTable()) {
        sorted.m_read =
            QStringLiteral("SELECT * FROM (%1) AS q ORDER BY %2").arg(m_query, first) + kPage;
        return sorted;
    }
    // Rows of equal values keep one order from page to page: the server's read ends with its
    // rowid, the file's is added here.
    QString order = m_order.isEmpty() ? first : first + QStringLiteral(", ") + m_order;
    if (dialect == schema::Dialect::Sqlite)
        order += QStringLiteral(", rowid");
    sorted.m_read = tableRead(m_table, m_where, order) + kPage;
    return sorted;
}
