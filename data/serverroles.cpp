/*
 * Prepares a PostgreSQL database as its owner and then grants the program's role its rights.
 * server::prepare first creates or updates the schema. A named connection opened with the owner's
 * conninfo then has the server quote the role and schema names, and runs the grants in one
 * transaction. Every step is chained through 'ok', so the first failure skips the rest and leaves
 * its reason in *error. The connection is closed and its name removed whatever happened.
 */
#include "serverroles.h"

#include "database.h"
#include "dataerrors.h"
#include "server.h"

#include <QSqlError>
#include <QSqlQuery>

namespace serverroles {
namespace {

// Runs a statement without parameters; on failure *error holds the driver's reason.
bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = dataerrors::technical(q.lastError());
    return false;
}

// The one value of a query; empty on failure, with the reason.
QString value(QSqlDatabase &db, const QString &sql, const QVariantList &bound, QString *error) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : bound)
        q.addBindValue(v);
    // A query that runs but yields no row also returns empty here.
    if (q.exec() && q.next())
        return q.value(0).toString();
    *error = dataerrors::technical(q.lastError());
    return {};
}

} // namespace

bool setUp(const QString &ownerConninfo, const QString &programRole, QString *error) {
    const database::OpenResult prepared = server::prepare(ownerConninfo, error);
    if (prepared != database::OpenResult::Created && prepared != database::OpenResult::Opened)
        return false;
    // Clearing this means *error ends up holding only a failure from the steps below.
    error->clear();
    bool ok = false;
    {
        // The block scope destroys 'db' before removeDatabase, which wants no QSqlDatabase copy of
        // the connection still alive.
        QSqlDatabase db = server::open(ownerConninfo, QStringLiteral("serverroles"), error);
        // The names go into GRANT statements, which take no parameters: the server quotes them.
        const QString role =
            db.isOpen() ? value(db, QStringLiteral("SELECT quote_ident(?)"), {programRole}, error)
                        : QString();
        // The schema is only asked for once the role was quoted. An empty result from either makes
        // 'ok' false below, so no GRANT runs and the transaction is never begun.
        const QString schema =
            role.isEmpty()
                ? QString()
                : value(db, QStringLiteral("SELECT quote_ident(current_schema())"), {}, error);
        ok = !schema.isEmpty() && db.transaction();
        const QString log = schema::identifier(schema::kChangeLog, schema::Dialect::Postgres);
        // Each statement gets the quoted schema as %1 and the quoted role as %2. The change-log
        // REVOKE comes after the blanket table GRANT, so that of the rights granted on the log
        // only SELECT and INSERT remain.
        for (const QString &statement :
             {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2"),
              QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC, %2"),
              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, TRUNCATE "
                             "ON ALL TABLES IN SCHEMA %1 TO %2"),
              QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER ON %1.") + log +
                  QStringLiteral(" FROM %2"),
              QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2")})
            ok = ok && exec(db, statement.arg(schema, role), error);
        ok = ok && db.commit();
        // Rollback runs only on an open connection; a commit that failed also lands here.
        if (!ok && db.isOpen())
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("serverroles"));
    return ok;
}

} // namespace serverroles
