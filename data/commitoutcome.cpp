#include "commitoutcome.h"

#include "database.h"
#include "dataerrors.h"
#include "replylimit.h"
#include "server.h"

#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace commitoutcome {
namespace {

// One statement on the writer under the reply limit; its single value, or invalid.
QVariant single(QSqlDatabase &db, const QString &sql, const QVariantList &bind, QString *error) {
    QSqlQuery q(db);
    const replylimit::Guard limit(db);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < bind.size(); ++i)
        q.bindValue(i, bind.at(i));
    ok = ok && q.exec() && q.next();
    if (!ok && error)
        *error = dataerrors::technical(q.lastError());
    return ok ? q.value(0) : QVariant();
}

} // namespace

bool note(QSqlDatabase &db, Pending *pending, QString *error) {
    if (database::dialectOf(db) != schema::Dialect::Postgres)
        return true;
    const QVariant id = single(db, QStringLiteral("SELECT txid_current()"), {}, error);
    pending->transaction = id.toLongLong();
    pending->backend = PQbackendPID(server::connectionOf(db));
    return id.isValid();
}

bool connectionLost(const QSqlDatabase &db) {
    // Qt's driver may have closed a connection it found broken.
    pg_conn *connection = server::connectionOf(db);
    return !connection || PQstatus(connection) != CONNECTION_OK;
}

Outcome find(const Pending &pending) {
    QSqlDatabase db = database::writer();
    if (!db.isOpen() || database::dialectOf(db) != schema::Dialect::Postgres)
        return Outcome::Unknown;
    // The server may not have seen the old connection go; half the limit leaves the other
    // half for the answer. False (with a warning) when the process has ended already.
    const qint64 waitMs = replylimit::limit().count() / 2;
    single(db, QStringLiteral("SELECT pg_terminate_backend(?, ?)"),
           {pending.backend, qMax<qint64>(1, waitMs)}, nullptr);
    const QString status =
        single(db, QStringLiteral("SELECT txid_status(?)"), {pending.transaction}, nullptr)
            .toString();
    if (status == QLatin1String("committed"))
        return Outcome::Committed;
    if (status == QLatin1String("aborted"))
        return Outcome::RolledBack;
    return Outcome::Unknown; // in progress still, or the server did not answer
}

} // namespace commitoutcome
