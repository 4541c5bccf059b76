#include "recordwriter.h"

#include "amountlimits.h"
#include "auditlock.h"
#include "cancellations.h"
#include "changelog.h"
#include "commitoutcome.h"
#include "database.h"
#include "dataerrors.h"
#include "headcounts.h"
#include "outstandingamounts.h"
#include "recordchanges.h"
#include "references.h"
#include "replylimit.h"
#include "values.h"

#include <QHash>
#include <QSqlError>

#include <algorithm>
#include <optional>

namespace recordwriter {
namespace {

bool fail(const QString &message) {
    dataerrors::reportFailedSave(message);
    return false;
}

// A statement on the connection the write's transaction began on: a connection lost midway is
// never replaced within the write, whose later statements would then commit on their own.
QSqlQuery *statement(const QString &sql) {
    return &database::writeStatement(sql);
}

// The writer's statements wait for the server's answer only so long.
bool run(QSqlQuery *q, QString *error) {
    const replylimit::Guard limit(*q);
    if (q->exec())
        return true;
    *error = dataerrors::technical(q->lastError());
    return false;
}

bool stillThere(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q = statement(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid=?")
                                 .arg(schema::identifier(table.name, database::dialect())));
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
    // On the file a transaction is begun only where 'needed': a row and its log, or its number.
    explicit Transaction(bool needed)
        : m_db(database::writer(&m_openError)),
          m_active(m_db.isOpen() &&
                   (needed || database::dialectOf(m_db) == schema::Dialect::Postgres)) {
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
        if (!m_opened)
            return fail(QStringLiteral("无法打开数据库：%1").arg(m_openError));
        return !m_failed ||
               fail(
                   QStringLiteral("无法开始写入：%1").arg(dataerrors::technical(m_db.lastError())));
    }
    // False when the write did not commit, or when the answer to its COMMIT was lost: then
    // 'lost' is set and 'pending' says how to ask the server which it was.
    bool commit(commitoutcome::Pending *pending, bool *lost) {
        m_done = true;
        QString error;
        if (!m_active || (commitoutcome::note(m_db, pending, &error) && committed(&error)))
            return true;
        *lost = pending->transaction != 0 && commitoutcome::connectionLost(m_db);
        {
            const replylimit::Guard limit(m_db);
            m_db.rollback();
        }
        return *lost || fail(QStringLiteral("保存失败：%1").arg(error));
    }

private:
    bool committed(QString *error) {
        const replylimit::Guard limit(m_db);
        if (m_db.commit())
            return true;
        *error = dataerrors::technical(m_db.lastError());
        return false;
    }

    QString m_openError; // initialised before m_db, which fills it
    QSqlDatabase m_db;
    bool m_opened = m_db.isOpen(); // a broken connection is closed by Qt's driver later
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

// A registration's outstanding amount follows its amounts and its mark in the statement that
// writes them; a new row's operand not given is empty.
void keepOutstanding(const schema::Table &table, bool inserting, const QVector<FieldValue> &fields,
                     schema::Dialect dialect, StoredValues *stored) {
    if (!outstandingamounts::kept(table))
        return;
    QHash<QString, QVariant> written;
    int next = 0;
    for (const FieldValue &field : fields) {
        if (writtenByCaller(table, *field.column))
            written.insert(field.column->name.toLower(), stored->values.at(next++));
    }
    QStringList bound;
    for (const QString &operand : outstandingamounts::operandColumns()) {
        if (inserting || written.contains(operand.toLower()))
            bound << operand;
    }
    if (bound.isEmpty())
        return;
    QStringList bindOrder;
    stored->keptColumn = schema::identifier(QStringLiteral("weishou"), dialect);
    stored->keptValue = outstandingamounts::assignment(bound, dialect, &bindOrder);
    for (const QString &operand : std::as_const(bindOrder))
        stored->keptBind << written.value(operand.toLower());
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

// The fields hold what was written, as stored.
void setStored(const schema::Table &table, QVector<FieldValue> &fields, const StoredValues &stored,
               qint64 rowid) {
    int next = 0;
    for (FieldValue &field : fields) {
        if (field.column->kind == schema::Kind::AutoNumber)
            field.value = rowid;
        else if (writtenByCaller(table, *field.column))
            field.value = stored.values.at(next++);
    }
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
    setStored(table, fields, stored, rowid);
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
    q->bindValue(0, rowid);
    QString ignored;
    if (run(q, &ignored) && q->next()) {
        for (int i = 0; i < columns.size(); ++i)
            changes << changelog::Change{columns.at(i), shown(*columns.at(i), q->value(i)), {}};
    }
    q->finish();
    return changes;
}

// The head counts of the groups a registration left and joined, in the write's transaction.
bool recounted(QStringList groups) {
    groups.removeDuplicates();
    for (const QString &group : std::as_const(groups)) {
        if (group.isEmpty())
            continue;
        QSqlQuery *q = statement(headcounts::recountStatement());
        if (!q)
            return false;
        q->bindValue(0, group);
        QString error;
        if (!run(q, &error))
            return fail(QStringLiteral("团队的报名人数无法更新，没有保存：%1").arg(error));
        q->finish();
    }
    return true;
}

bool deleteRow(const schema::Table &table, qint64 rowid) {
    QSqlQuery *q = statement(QStringLiteral("DELETE FROM %1 WHERE rowid=?")
                                 .arg(schema::identifier(table.name, database::dialect())));
    q->bindValue(0, rowid);
    QString error;
    if (!run(q, &error))
        return fail(QStringLiteral("删除失败：%1").arg(error));
    const bool deleted = q->numRowsAffected() > 0;
    q->finish();
    return deleted || fail(QStringLiteral("要删除的记录已不存在，可能已被别人删除。"));
}

// What a save asks for, to know the same save asked for again.
struct Request {
    QString table;
    qint64 rowid = 0; // 0 for a new row
    bool removing = false;
    QVariantList typed; // each field's column and value as typed
};

// A save whose COMMIT got no answer and whose outcome the server could not be asked about.
struct Unsettled {
    Request request;
    qint64 rowid = 0; // the row written; a new row's as the server numbered it
    commitoutcome::Pending commit;
};

std::optional<Unsettled> &unsettled() {
    static std::optional<Unsettled> earlier;
    return earlier;
}

const char *const kUnknown =
    "与数据库服务器的连接在确认保存时中断，现在无法确定这次修改是否已经保存。"
    "服务器恢复后请再按一次保存：程序会先向服务器查明，已经保存的不会再保存一次。";

Request requestOf(const schema::Table &table, qint64 rowid, bool removing,
                  const QVector<FieldValue> &fields) {
    Request request{table.name, rowid, removing, {}};
    for (const FieldValue &field : fields)
        request.typed << field.column->name << field.value;
    return request;
}

bool sameSave(const Unsettled &earlier, const Request &request) {
    return earlier.request.table == request.table && earlier.request.removing == request.removing &&
           earlier.request.typed == request.typed &&
           (request.rowid == earlier.rowid || (earlier.request.rowid == 0 && request.rowid == 0));
}

enum class Earlier { None, Repeated, Unknown };

// Before the next save: what became of a save whose outcome was unknown. When it committed and
// this is the same save asked for again, it is not written twice.
Earlier settleEarlier(const Request &request, qint64 *rowid) {
    if (!unsettled())
        return Earlier::None;
    const commitoutcome::Outcome outcome = commitoutcome::find(unsettled()->commit);
    if (outcome == commitoutcome::Outcome::Unknown) {
        fail(QString::fromUtf8(kUnknown));
        return Earlier::Unknown;
    }
    const bool repeated =
        outcome == commitoutcome::Outcome::Committed && sameSave(*unsettled(), request);
    if (repeated)
        *rowid = unsettled()->rowid;
    unsettled().reset();
    return repeated ? Earlier::Repeated : Earlier::None;
}

// After a COMMIT whose answer was lost: the server is asked which it was.
bool settleLost(const Unsettled &save) {
    switch (commitoutcome::find(save.commit)) {
    case commitoutcome::Outcome::Committed:
        return true;
    case commitoutcome::Outcome::RolledBack:
        return fail(QStringLiteral("与数据库服务器的连接在确认保存时中断；服务器上查明这次修改"
                                   "没有保存。请再保存一次。"));
    case commitoutcome::Outcome::Unknown:
        break;
    }
    unsettled() = save;
    return fail(QString::fromUtf8(kUnknown));
}

bool needsTransaction(const schema::Table &table, qint64 rowid) {
    return changelog::watches(table) || (rowid == 0 && numbersRows(table, database::dialect()));
}

// A row's checks, its write, its log lines and the head counts it moves, inside the
// transaction the caller began.
bool writeChecked(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
                  bool *changedElsewhere) {
    const bool inserting = rowid == 0;
    QVector<changelog::Change> changes;
    const QStringList changed = changedColumns(table, inserting, fields, &changes);
    QString refused = inserting ? auditlock::insertRefusal(table, fields)
                                : auditlock::refusal(table, rowid, changed, false);
    if (refused.isEmpty())
        refused = amountlimits::refusal(table, fields);
    if (refused.isEmpty())
        refused = references::writeRefusal(table, rowid, fields);
    if (refused.isEmpty())
        refused = cancellations::writeRefusal(table, rowid, changed);
    if (!refused.isEmpty())
        return fail(refused);
    const bool counted = headcounts::counted(table);
    const QString left = counted && !inserting ? groupOf(table, rowid) : QString();
    return writeRow(table, rowid, fields, changedElsewhere) &&
           (changes.isEmpty() || logged(table, rowid, changes)) &&
           (!counted || recounted({left, groupOf(table, rowid)}));
}

bool writeInTransaction(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
                        bool *changedElsewhere, commitoutcome::Pending *pending, bool *lost) {
    Transaction transaction(needsTransaction(table, rowid));
    return transaction.began() && writeChecked(table, rowid, fields, changedElsewhere) &&
           transaction.commit(pending, lost);
}

bool writeRowsInTransaction(QVector<RowWrite> &rows, commitoutcome::Pending *pending, bool *lost) {
    Transaction transaction(true);
    if (!transaction.began())
        return false;
    for (RowWrite &row : rows) {
        if (!writeChecked(*row.table, row.rowid, row.fields, nullptr))
            return false;
    }
    return transaction.commit(pending, lost);
}

bool removeInTransaction(const schema::Table &table, qint64 rowid, commitoutcome::Pending *pending,
                         bool *lost) {
    Transaction transaction(changelog::watches(table));
    if (!transaction.began())
        return false;
    QString refused = auditlock::refusal(table, rowid, {}, true);
    if (refused.isEmpty())
        refused = references::deleteRefusal(table, rowid);
    if (refused.isEmpty())
        refused = cancellations::deleteRefusal(table, rowid);
    if (!refused.isEmpty())
        return fail(refused);
    QVector<changelog::Change> changes;
    if (changelog::watches(table))
        changes = deletedValues(table, rowid);
    const bool counted = headcounts::counted(table);
    const QString group = changes.isEmpty() && !counted ? QString() : groupOf(table, rowid);
    QString error;
    return deleteRow(table, rowid) &&
           (changes.isEmpty() || changelog::record(table, rowid, group, changes, &error) ||
            fail(QStringLiteral("修改记录无法写入，删除没有完成：%1").arg(error))) &&
           (!counted || recounted({group})) && transaction.commit(pending, lost);
}

} // namespace

bool write(const schema::Table &table, qint64 &rowid, QVector<FieldValue> &fields,
           bool *changedElsewhere) {
    const Request request = requestOf(table, rowid, false, fields);
    switch (settleEarlier(request, &rowid)) {
    case Earlier::Unknown:
        return false;
    case Earlier::Repeated: {
        StoredValues stored;
        toStored(table, fields, database::dialect(), &stored);
        setStored(table, fields, stored, rowid);
        recordchanges::announce(table.name, rowid);
        return true;
    }
    case Earlier::None:
        break;
    }
    commitoutcome::Pending pending;
    bool lost = false;
    const bool written =
        writeInTransaction(table, rowid, fields, changedElsewhere, &pending, &lost);
    if (lost ? settleLost({request, rowid, pending}) : written) {
        recordchanges::announce(table.name, rowid);
        return true;
    }
    rowid = request.rowid; // a new row the server numbered is not there
    return false;
}

bool writeTogether(QVector<RowWrite> &rows) {
    Request request = requestOf(*rows.first().table, rows.first().rowid, false, {});
    for (const RowWrite &row : std::as_const(rows))
        request.typed << requestOf(*row.table, row.rowid, false, row.fields).typed;
    qint64 first = rows.first().rowid;
    switch (settleEarlier(request, &first)) {
    case Earlier::Unknown:
        return false;
    case Earlier::Repeated:
        for (const RowWrite &row : std::as_const(rows))
            recordchanges::announce(row.table->name, row.rowid);
        return true;
    case Earlier::None:
        break;
    }
    QVector<qint64> given;
    for (const RowWrite &row : std::as_const(rows))
        given << row.rowid;
    commitoutcome::Pending pending;
    bool lost = false;
    const bool written = writeRowsInTransaction(rows, &pending, &lost);
    if (lost ? settleLost({request, rows.first().rowid, pending}) : written) {
        for (const RowWrite &row : std::as_const(rows))
            recordchanges::announce(row.table->name, row.rowid);
        return true;
    }
    for (int i = 0; i < rows.size(); ++i)
        rows[i].rowid = given.at(i); // new rows the server numbered are not there
    return false;
}

bool remove(const schema::Table &table, qint64 rowid) {
    const Request request = requestOf(table, rowid, true, {});
    switch (settleEarlier(request, &rowid)) {
    case Earlier::Unknown:
        return false;
    case Earlier::Repeated:
        return true;
    case Earlier::None:
        break;
    }
    commitoutcome::Pending pending;
    bool lost = false;
    const bool removed = removeInTransaction(table, rowid, &pending, &lost);
    if (!(lost ? settleLost({request, rowid, pending}) : removed))
        return false;
    recordchanges::announce(table.name, rowid);
    return true;
}

} // namespace recordwriter
