#include "recordwriter.h"

#include "auditlock.h"
#include "changelog.h"
#include "database.h"
#include "dataerrors.h"
#include "outstandingamounts.h"
#include "recordchanges.h"
#include "replylimit.h"
#include "values.h"

#include <QSqlError>

#include <algorithm>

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

// The writer's statements wait for the server's answer only so long.
bool run(QSqlQuery *q, QString *error) {
    const replylimit::Guard limit(*q);
    if (q->exec())
        return true;
    *error = q->lastError().text();
    return false;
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

// A change of money or rights and its log rows commit together or not at all. On the server
// every write runs in a transaction: a write cut off by the reply limit before its COMMIT is
// rolled back when the server finds the connection gone, never committed behind the message.
class Transaction {
public:
    Transaction(const schema::Table &table, bool numbering)
        : m_db(database::writer()),
          m_active(m_db.isOpen() && (changelog::watches(table) || numbering ||
                                     database::dialectOf(m_db) == schema::Dialect::Postgres)) {
        const replylimit::Guard limit(m_db);
        if (m_active && !m_db.transaction())
            m_failed = true;
    }
    ~Transaction() {
        const replylimit::Guard limit(m_db);
        if (m_active && !m_done)
            m_db.rollback();
    }
    bool began() const {
        return !m_failed || fail(QStringLiteral("无法开始写入：%1").arg(m_db.lastError().text()));
    }
    bool commit() {
        m_done = true;
        const replylimit::Guard limit(m_db);
        if (!m_active || m_db.commit())
            return true;
        const QString error = m_db.lastError().text();
        m_db.rollback();
        return fail(QStringLiteral("保存失败：%1").arg(error));
    }

private:
    QSqlDatabase m_db;
    bool m_active;
    bool m_failed = false;
    bool m_done = false;
};

// A value as the log keeps it: as screens show it, a right as 是 or 否.
QString shown(const schema::Column &column, const QVariant &value) {
    const QString text = values::displayText(column.kind, value);
    if (column.kind != schema::Kind::YesNo || text.isEmpty())
        return text;
    return text.toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否");
}

// The group of a watched row as stored now, for the log's group filter.
QString groupOf(const schema::Table &table, qint64 rowid) {
    const QString column = changelog::groupColumn(table);
    if (column.isEmpty())
        return {};
    const schema::Dialect dialect = database::dialect();
    QSqlQuery *q = statement(
        QStringLiteral("SELECT trim(%1) FROM %2 WHERE rowid=?")
            .arg(schema::identifier(column, dialect), schema::identifier(table.name, dialect)));
    if (!q)
        return {};
    q->bindValue(0, rowid);
    QString ignored;
    const QString group = run(q, &ignored) && q->next() ? q->value(0).toString() : QString();
    q->finish();
    return group;
}

bool logged(const schema::Table &table, qint64 rowid, const QVector<changelog::Change> &changes) {
    QString error;
    return changelog::record(table, rowid, groupOf(table, rowid), changes, &error) ||
           fail(QStringLiteral("修改记录无法写入，修改没有保存：%1").arg(error));
}

// The columns whose values the write changes, and those of them the log keeps.
QStringList changedColumns(const schema::Table &table, bool inserting,
                           const QVector<FieldValue> &fields, QVector<changelog::Change> *changes) {
    QStringList changed;
    for (const FieldValue &field : fields) {
        const QString before = inserting ? QString() : shown(*field.column, field.read);
        QString reason;
        const QString after =
            shown(*field.column, values::toStorage(field.column->kind, field.value, &reason));
        if (before == after)
            continue;
        changed << field.column->name;
        if (changelog::watches(table, *field.column))
            *changes << changelog::Change{field.column, before, after};
    }
    // In the table's column order, whatever order the fields came in.
    std::sort(
        changes->begin(), changes->end(),
        [](const changelog::Change &a, const changelog::Change &b) { return a.column < b.column; });
    return changed;
}

// Columns whose value the writer gives: the AutoNumber and a kept outstanding amount.
bool writtenByCaller(const schema::Table &table, const schema::Column &column) {
    return column.kind != schema::Kind::AutoNumber && !outstandingamounts::isKept(table, column);
}

// The values a write stores, in the engine's form, with the column each goes to and what was
// read there, and the outstanding amount the statement keeps with them.
struct StoredValues {
    QStringList columns; // as the engine names them
    QVariantList values;
    QVariantList read;
    QString keptColumn; // empty: the write keeps no amount
    QString keptValue;  // its SQL, reading 'keptBind'
    QVariantList keptBind;
};

// A registration's outstanding amount follows its amounts in the statement that writes them;
// a new row's amount not given is empty.
void keepOutstanding(const schema::Table &table, bool inserting, const QVector<FieldValue> &fields,
                     schema::Dialect dialect, StoredValues *stored) {
    if (!outstandingamounts::kept(table))
        return;
    const QStringList &amounts = outstandingamounts::amountColumns();
    QStringList bound;
    QVariantList bind(amounts.size());
    int next = 0;
    for (const FieldValue &field : fields) {
        if (!writtenByCaller(table, *field.column))
            continue;
        const QVariant value = stored->values.at(next++);
        const int amount = amounts.indexOf(field.column->name.toLower());
        if (amount >= 0) {
            bound << amounts.at(amount);
            bind[amount] = value;
        }
    }
    if (inserting)
        bound = amounts;
    if (bound.isEmpty())
        return;
    stored->keptColumn = schema::identifier(QStringLiteral("weishou"), dialect);
    stored->keptValue = outstandingamounts::assignment(bound, dialect);
    for (int i = 0; i < amounts.size(); ++i) {
        if (bound.contains(amounts.at(i)))
            stored->keptBind << bind.at(i);
    }
}

bool toStored(const schema::Table &table, const QVector<FieldValue> &fields,
              schema::Dialect dialect, StoredValues *stored) {
    for (const FieldValue &field : fields) {
        if (!writtenByCaller(table, *field.column))
            continue;
        QString reason;
        const QVariant v = values::toStorage(field.column->kind, field.value, &reason);
        if (!v.isValid())
            return fail(values::refusedMessage(*field.column, field.caption, field.value.toString(),
                                               reason));
        stored->columns << schema::identifier(field.column->name, dialect);
        stored->values << v;
        stored->read << field.read;
    }
    return true;
}

// The file numbers the rows of a table without an AutoNumber by their rowid; the highest ever
// given is kept beside the AutoNumbers' so that a deleted row's number is never given again.
bool numbersRows(const schema::Table &table, schema::Dialect dialect) {
    return dialect == schema::Dialect::Sqlite &&
           std::none_of(table.columns.cbegin(), table.columns.cend(),
                        [](const schema::Column &c) { return c.kind == schema::Kind::AutoNumber; });
}

QString nextRowNumber(const schema::Table &table) {
    return QStringLiteral("(SELECT max(coalesce((SELECT max(rowid) FROM %1), 0), "
                          "coalesce((SELECT seq FROM sqlite_sequence WHERE name = %2), 0)) + 1)")
        .arg(schema::quoted(table.name), QStringLiteral("'%1'").arg(table.name));
}

// The insert of a new row (rowid 0), or the update of a row whose columns still hold what was
// read; empty when an update changes nothing.
QString writeStatementFor(const schema::Table &table, qint64 rowid, const StoredValues &stored,
                          schema::Dialect dialect) {
    const QString name = schema::identifier(table.name, dialect);
    QStringList columns = stored.columns;
    QStringList values(columns.size(), QStringLiteral("?"));
    if (!stored.keptColumn.isEmpty()) {
        columns << stored.keptColumn;
        values << stored.keptValue;
    }
    if (rowid == 0 && numbersRows(table, dialect)) {
        columns << QStringLiteral("rowid");
        values << nextRowNumber(table);
    }
    // The server hands the new rowid back with the insert.
    const QString returning =
        dialect == schema::Dialect::Postgres ? QStringLiteral(" RETURNING rowid") : QString();
    const QString same = dialect == schema::Dialect::Postgres
                             ? QStringLiteral(" IS NOT DISTINCT FROM ?")
                             : QStringLiteral(" IS ?");
    if (rowid == 0 && columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name) + returning;
    if (rowid == 0)
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(name, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))) +
               returning;
    if (stored.columns.isEmpty())
        return {};
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << columns.at(i) + QLatin1Char('=') + values.at(i);
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=? AND %3")
        .arg(name, assignments.join(QLatin1Char(',')),
             stored.columns.join(same + QStringLiteral(" AND ")) + same);
}

// Keeps the highest number the file gave a row of 'table', in the write's transaction.
bool keepRowNumber(const schema::Table &table, qint64 rowid) {
    QString error;
    QSqlQuery *q = statement(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) "
                                            "WHERE name = ?"));
    if (!q)
        return false;
    q->bindValue(0, rowid);
    q->bindValue(1, table.name);
    bool ok = run(q, &error);
    const bool kept = ok && q->numRowsAffected() > 0;
    q->finish();
    if (ok && !kept) {
        q = statement(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)"));
        if (!q)
            return false;
        q->bindValue(0, table.name);
        q->bindValue(1, rowid);
        ok = run(q, &error);
        q->finish();
    }
    return ok || fail(QStringLiteral("保存失败：%1").arg(error));
}

// Runs the insert or update; a new row's rowid is set. An update that met no row says whether
// the row is gone or another counter changed it.
bool runWrite(const QString &sql, const schema::Table &table, qint64 &rowid,
              const StoredValues &stored, bool *changedElsewhere) {
    QSqlQuery *q = statement(sql);
    if (!q)
        return false;
    QVariantList bind = stored.values + stored.keptBind;
    if (rowid != 0)
        bind << rowid << stored.read;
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
    if (rowid == 0) // the server returned it with the insert
        rowid = database::dialect() == schema::Dialect::Postgres
                    ? (q->next() ? q->value(0).toLongLong() : 0)
                    : q->lastInsertId().toLongLong();
    q->finish();
    return true;
}

bool writeRow(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
              bool *changedElsewhere) {
    const schema::Dialect dialect = database::dialect();
    const bool inserting = rowid == 0;
    StoredValues stored;
    if (!toStored(table, fields, dialect, &stored))
        return false;
    keepOutstanding(table, inserting, fields, dialect, &stored);
    const QString sql = writeStatementFor(table, rowid, stored, dialect);
    if (!sql.isEmpty() && !runWrite(sql, table, rowid, stored, changedElsewhere))
        return false;
    if (inserting && numbersRows(table, dialect) && !keepRowNumber(table, rowid))
        return false;
    int next = 0;
    for (FieldValue &field : fields) {
        if (field.column->kind == schema::Kind::AutoNumber)
            field.value = rowid;
        else if (writtenByCaller(table, *field.column))
            field.value = stored.values.at(next++);
    }
    return true;
}

// What the log keeps of a row about to be deleted: each watched column's stored value.
QVector<changelog::Change> deletedValues(const schema::Table &table, qint64 rowid) {
    const schema::Dialect dialect = database::dialect();
    QVector<const schema::Column *> columns;
    QStringList names;
    for (const schema::Column &column : table.columns) {
        if (changelog::watches(table, column)) {
            columns << &column;
            names << schema::identifier(column.name, dialect);
        }
    }
    QVector<changelog::Change> changes;
    QSqlQuery *q =
        statement(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                      .arg(names.join(QLatin1Char(',')), schema::identifier(table.name, dialect)));
    if (!q)
        return changes;
    q->bindValue(0, rowid);
    if (q->exec() && q->next()) {
        for (int i = 0; i < columns.size(); ++i)
            changes << changelog::Change{columns.at(i), shown(*columns.at(i), q->value(i)), {}};
    }
    q->finish();
    return changes;
}

bool deleteRow(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q = statement(QStringLiteral("DELETE FROM %1 WHERE rowid=?")
                                 .arg(schema::identifier(table.name, database::dialect())));
    if (!q)
        return false;
    q->bindValue(0, rowid);
    QString error;
    if (!run(q, &error))
        return fail(QStringLiteral("删除失败：%1").arg(error));
    const bool deleted = q->numRowsAffected() > 0;
    q->finish();
    return deleted || fail(QStringLiteral("要删除的记录已不存在，可能已被别人删除。"));
}

} // namespace

bool write(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
           bool *changedElsewhere) {
    Transaction transaction(table, rowid == 0 && numbersRows(table, database::dialect()));
    if (!transaction.began())
        return false;
    const bool inserting = rowid == 0;
    QVector<changelog::Change> changes;
    const QStringList changed = changedColumns(table, inserting, fields, &changes);
    const QString refused = auditlock::refusal(table, rowid, changed, false);
    if (!refused.isEmpty())
        return fail(refused);
    if (!writeRow(table, rowid, fields, changedElsewhere) ||
        !(changes.isEmpty() || logged(table, rowid, changes)) || !transaction.commit())
        return false;
    recordchanges::announce(table.name, rowid);
    return true;
}

bool remove(const schema::Table &table, qint64 rowid) {
    Transaction transaction(table, false);
    if (!transaction.began())
        return false;
    const QString refused = auditlock::refusal(table, rowid, {}, true);
    if (!refused.isEmpty())
        return fail(refused);
    QVector<changelog::Change> changes;
    if (changelog::watches(table))
        changes = deletedValues(table, rowid);
    const QString group = changes.isEmpty() ? QString() : groupOf(table, rowid);
    QString error;
    if (!deleteRow(table, rowid) ||
        !(changes.isEmpty() || changelog::record(table, rowid, group, changes, &error) ||
          fail(QStringLiteral("修改记录无法写入，删除没有完成：%1").arg(error))) ||
        !transaction.commit())
        return false;
    recordchanges::announce(table.name, rowid);
    return true;
}

} // namespace recordwriter
