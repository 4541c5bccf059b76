/*
 * Both list readers go through readRows. It borrows a pooled connection for the one query, runs it
 * forward-only under a reply limit, and hands each row to a callback. The connection is let go
 * when readRows returns. Failures are reported there, so readList simply returns the rows it got,
 * empty on failure.
 */
#include "sharedconnection.h"

#include "connectionpool.h"
#include "dataerrors.h"
#include "replylimit.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs the query on a borrowed connection and hands 'handler' every row; -1 on failure
// (reported).
int readRows(const QString &sql, const QVariantList &bindValues,
             const std::function<void(const QSqlQuery &)> &handler) {
    database::Connection connection;
    if (!connection.isOpen()) {
        dataerrors::report(QStringLiteral("无法打开数据库：%1").arg(connection.error()));
        return -1;
    }
    QSqlQuery q(connection.db());
    // Rows are read once, in order, so the driver need not keep the ones already passed.
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant &v : bindValues)
        q.addBindValue(v);
    {
        // The guard lasts only for exec; the rows are fetched after it has ended.
        const replylimit::Guard limit(connection.db());
        ok = ok && q.exec();
    }
    if (!ok) {
        dataerrors::report(
            QStringLiteral("读取数据失败：%1").arg(dataerrors::technical(q.lastError())));
        return -1;
    }
    int rows = 0;
    // The count of rows handed out is what load returns; a query with no rows gives 0, not -1.
    for (; q.next(); ++rows)
        handler(q);
    return rows;
}

} // namespace

QStringList SharedConnection::readList(const QString &sql, const QString &column,
                                       const QVariantList &bindValues) {
    QStringList list;
    int field = -1;
    readRows(sql, bindValues, [&](const QSqlQuery &q) {
        // The column is looked up once, on the first row. A name not in the record gives -1, and
        // then every value reads as empty.
        if (field < 0)
            field = q.record().indexOf(column);
        list << q.value(field).toString().trimmed();
    });
    return list;
}

int TreeLoaderConnection::load(const QString &sql, const RowHandler &handler,
                               const QVariantList &bindValues) {
    return readRows(sql, bindValues, [&](const QSqlQuery &q) { handler(q.record()); });
}
