#include "sharedconnection.h"

#include "database.h"
#include "dataerrors.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

QSqlDatabase &shared() {
    static QSqlDatabase db;
    return db;
}

bool runQuery(QSqlQuery &q, const QString &sql, const QVariantList &bindValues) {
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant &v : bindValues)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        dataerrors::report(QStringLiteral("读取数据失败：%1").arg(q.lastError().text()));
    return ok;
}

} // namespace

void SharedConnection::open() {
    QSqlDatabase next = database::connect();
    if (!next.isOpen())
        dataerrors::report(QStringLiteral("无法打开数据库：%1").arg(next.lastError().text()));
    if (shared().isValid())
        database::release(shared());
    shared() = next;
}

QSqlDatabase SharedConnection::database() {
    if (!shared().isValid() || !database::isCurrent(shared()))
        open();
    return shared();
}

QStringList SharedConnection::readList(const QString &sql, const QString &column,
                                       const QVariantList &bindValues) {
    QStringList list;
    QSqlQuery q(database());
    if (!runQuery(q, sql, bindValues))
        return list;
    const int field = q.record().indexOf(column);
    while (q.next())
        list << q.value(field).toString().trimmed();
    return list;
}

void OpenSharedConnection() {
    SharedConnection::open();
}

int TreeLoaderConnection::load(const QString &sql, const RowHandler &handler,
                               const QVariantList &bindValues) {
    QSqlDatabase db = database::connect();
    int rows = -1;
    {
        QSqlQuery q(db);
        if (runQuery(q, sql, bindValues)) {
            rows = 0;
            while (q.next()) {
                handler(q.record());
                ++rows;
            }
        }
    }
    database::release(db);
    return rows;
}
