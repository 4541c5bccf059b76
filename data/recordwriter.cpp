#include "recordwriter.h"

#include "database.h"
#include "dataerrors.h"
#include "values.h"

#include <QSqlError>

namespace recordwriter {
namespace {

bool fail(const QString &message) {
    dataerrors::report(message);
    return false;
}

QSqlQuery *statement(const QString &sql) {
    const QSqlDatabase db = database::writer();
    if (db.isOpen())
        return &database::writeStatement(sql);
    fail(QStringLiteral("无法打开数据库：%1").arg(db.lastError().text()));
    return nullptr;
}

} // namespace

bool write(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields) {
    QStringList columns;
    QVariantList stored;
    for (FieldValue &field : fields) {
        if (field.column->kind == schema::Kind::AutoNumber)
            continue;
        QString reason;
        const QVariant v = values::toStorage(field.column->kind, field.value, &reason);
        if (!v.isValid())
            return fail(values::refusedMessage(*field.column, field.value.toString(), reason));
        columns << schema::quoted(field.column->name);
        stored << v;
    }
    const QString name = schema::quoted(table.name);
    QString sql;
    if (rowid == 0 && columns.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name);
    else if (rowid == 0)
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                  .arg(name, columns.join(QLatin1Char(',')),
                       QStringLiteral(",?").repeated(columns.size() - 1));
    else if (!columns.isEmpty())
        sql = QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?")
                  .arg(name, columns.join(QStringLiteral("=?,")));
    if (!sql.isEmpty()) {
        QSqlQuery *q = statement(sql);
        if (!q)
            return false;
        for (int i = 0; i < stored.size(); ++i)
            q->bindValue(i, stored.at(i));
        if (rowid != 0)
            q->bindValue(stored.size(), rowid);
        if (!q->exec())
            return fail(QStringLiteral("保存失败：%1").arg(q->lastError().text()));
        if (rowid != 0 && q->numRowsAffected() == 0)
            return fail(QStringLiteral("这条记录已被删除，修改没有保存。"));
        if (rowid == 0)
            rowid = q->lastInsertId().toLongLong();
    }
    int next = 0;
    for (FieldValue &field : fields)
        field.value =
            field.column->kind == schema::Kind::AutoNumber ? QVariant(rowid) : stored.at(next++);
    return true;
}

bool remove(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q =
        statement(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(schema::quoted(table.name)));
    if (!q)
        return false;
    q->bindValue(0, rowid);
    if (!q->exec())
        return fail(QStringLiteral("删除失败：%1").arg(q->lastError().text()));
    return q->numRowsAffected() > 0 ||
           fail(QStringLiteral("要删除的记录已不存在，可能已被别人删除。"));
}

} // namespace recordwriter
