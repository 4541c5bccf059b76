#include "outstandingamounts.h"

#include "connectionpool.h"
#include "database.h"
#include "dataerrors.h"
#include "moneysql.h"
#include "replylimit.h"

#include <QSqlError>
#include <QSqlQuery>

namespace outstandingamounts {
namespace {

QString outstanding(schema::Dialect dialect) {
    return moneysql::difference(QStringLiteral("shouldpay"), QStringLiteral("infactpay"), dialect);
}

// An empty amount makes the difference NULL, which IS NOT (IS DISTINCT FROM) compares like a
// value. The index and the update must state the condition in the same words for the engine
// to use the one for the other.
QString stale(schema::Dialect dialect) {
    return (dialect == schema::Dialect::Postgres ? QStringLiteral("weishou IS DISTINCT FROM ")
                                                 : QStringLiteral("weishou IS NOT ")) +
           outstanding(dialect);
}

} // namespace

QString indexStatement(schema::Dialect dialect) {
    return QStringLiteral("CREATE INDEX ix_tourist_stale ON T_tourist_data(lngid) WHERE ") +
           stale(dialect);
}

QString updateStatement(schema::Dialect dialect) {
    return QStringLiteral("UPDATE T_tourist_data SET weishou = %1 WHERE %2")
        .arg(outstanding(dialect), stale(dialect));
}

QString planStatement(schema::Dialect dialect) {
    return dialect == schema::Dialect::Postgres ? QStringLiteral("SET LOCAL enable_seqscan = off")
                                                : QString();
}

namespace {

bool update(QSqlDatabase &db, QString *error) {
    if (!db.isOpen() || !db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    const replylimit::Guard limit(db);
    const schema::Dialect dialect = database::dialectOf(db);
    const bool ok = (planStatement(dialect).isEmpty() || q.exec(planStatement(dialect))) &&
                    q.exec(updateStatement(dialect));
    q.finish();
    if (!ok || !db.commit()) {
        *error = ok ? db.lastError().text() : q.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

bool bringUpToDate() {
    database::Connection connection;
    QString error = connection.error();
    const bool ok = connection.isOpen() && update(connection.db(), &error);
    if (!ok)
        dataerrors::report(QStringLiteral("未收金额更新失败：%1").arg(error));
    return ok;
}

} // namespace outstandingamounts
