#include "recordwriter.h"

#include "database.h"
#include "dataerrors.h"
#include "replylimit.h"
#include "values.h"

#include <QSqlError>

namespace recordwriter {
namespace {

bool fail(const QString &message) {
    dataerrors::report(message);
    return false;
}

QSqlQuery *statement(const QString &sql) {
    QString error;
    const QSqlDatabase db = database::writer(&error);
    if (db.isOpen())
        return &database::writeStatement(sql);
    fail(QStringLiteral("无法打开数据库：%1").arg(error));
    return nullptr;
}

// The writer's statements wait for the server's answer only so long. On the server each runs
// in a transaction of its own: a write cut off by that limit before its COMMIT is rolled back
// when the server finds the connection gone, never committed behind the message.
bool run(QSqlQuery *q, QString *error) {
    const replylimit::Guard limit(*q);
    QSqlDatabase db = database::writer();
    const bool own = database::dialectOf(db) == schema::Dialect::Postgres;
    if (own && !db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    if (!q->exec()) {
        *error = q->lastError().text();
        if (own)
            db.rollback();
        return false;
    }
    if (own && !db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

bool stillThere(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q = statement(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid=?")
                                 .arg(schema::identifier(table.name, database::dialect())));
    if (!q)
        return false;
    q->bindValue(0, rowid);
    QString ignored;
    const bool there = run(q, &ignored) && q->next() && q->value(0).toInt() > 0;
    q->finish();
    return there;
}

} // namespace

bool write(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
           bool *changedElsewhere) {
    const schema::Dialect dialect = database::dialect();
    QStringList columns;
    QVariantList stored;
    QVariantList read;
    for (FieldValue &field : fields) {
        if (field.column->kind == schema::Kind::AutoNumber)
            continue;
        QString reason;
        const QVariant v = values::toStorage(field.column->kind, field.value, &reason);
        if (!v.isValid())
            return fail(values::refusedMessage(*field.column, field.value.toString(), reason));
        columns << schema::identifier(field.column->name, dialect);
        stored << v;
        read << field.read;
    }
    const QString name = schema::identifier(table.name, dialect);
    // The server hands the new rowid back with the insert.
    const QString returning =
        dialect == schema::Dialect::Postgres ? QStringLiteral(" RETURNING rowid") : QString();
    const QString same = dialect == schema::Dialect::Postgres
                             ? QStringLiteral(" IS NOT DISTINCT FROM ?")
                             : QStringLiteral(" IS ?");
    QString sql;
    if (rowid == 0 && columns.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name) + returning;
    else if (rowid == 0)
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                  .arg(name, columns.join(QLatin1Char(',')),
                       QStringLiteral(",?").repeated(columns.size() - 1)) +
              returning;
    else if (!columns.isEmpty())
        sql = QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=? AND %3")
                  .arg(name, columns.join(QStringLiteral("=?,")),
                       columns.join(same + QStringLiteral(" AND ")) + same);
    if (!sql.isEmpty()) {
        QSqlQuery *q = statement(sql);
        if (!q)
            return false;
        QVariantList bind = stored;
        if (rowid != 0)
            bind << rowid << read;
        for (int i = 0; i < bind.size(); ++i)
            q->bindValue(i, bind.at(i));
        QString error;
        if (!run(q, &error))
            return fail(QStringLiteral("保存失败：%1").arg(error));
        if (rowid != 0 && q->numRowsAffected() == 0) {
            if (!stillThere(table, rowid))
                return fail(QStringLiteral("这条记录已被删除，修改没有保存。"));
            if (changedElsewhere)
                *changedElsewhere = true;
            return fail(QStringLiteral("这条记录在您打开之后已被别人修改，您的修改没有保存。"
                                       "窗口中现在是它最新的内容，请核对后重新修改。"));
        }
        if (rowid == 0)
            rowid = returning.isEmpty() ? q->lastInsertId().toLongLong()
                                        : (q->next() ? q->value(0).toLongLong() : 0);
        q->finish();
    }
    int next = 0;
    for (FieldValue &field : fields)
        field.value =
            field.column->kind == schema::Kind::AutoNumber ? QVariant(rowid) : stored.at(next++);
    return true;
}

bool remove(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q = statement(QStringLiteral("DELETE FROM %1 WHERE rowid=?")
                                 .arg(schema::identifier(table.name, database::dialect())));
    if (!q)
        return false;
    q->bindValue(0, rowid);
    QString error;
    if (!run(q, &error))
        return fail(QStringLiteral("删除失败：%1").arg(error));
    return q->numRowsAffected() > 0 ||
           fail(QStringLiteral("要删除的记录已不存在，可能已被别人删除。"));
}

} // namespace recordwriter
