/*
 * Writes rows through prepared statements cached by their SQL text. The first run of a text
 * prepares it on the connection; later runs rebind by position and execute. insert builds one
 * INSERT per table and converts each row for the connection's dialect.
 */
#include "statementwriter.h"

#include "database.h"
#include "values.h"

#include <QSqlError>

bool StatementWriter::run(const QString &sql, const QVariantList &values) {
    if (!m_statements.contains(sql)) {
        m_statements.insert(sql, QSqlQuery(m_db));
        if (!m_statements[sql].prepare(sql))
            return fail(m_statements[sql]);
    }
    QSqlQuery &q = m_statements[sql];
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    // On failure, fail() keeps the query's error text and returns false.
    return q.exec() || fail(q);
}

bool StatementWriter::insert(const TableRows &rows) {
    const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                            .arg(rows.table, rows.columns.join(QLatin1Char(',')),
                                 QStringList(rows.columns.size(), QStringLiteral("?")).join(','));
    for (const QVariantList &row : rows.rows) {
        if (!run(sql, values::storedRow(rows.table, rows.columns, row, database::dialectOf(m_db))))
            return false;
    }
    return true;
}

QVariant StatementWriter::amount(const QVariant &yuan) const {
    QString ignored;
    return values::toStorage(schema::Kind::Currency, yuan, &ignored, database::dialectOf(m_db));
}

bool StatementWriter::fail(const QSqlQuery &q) {
    error = q.lastError().text();
    return false;
}
