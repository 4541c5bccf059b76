/*
 * Writes a log of data changes and maintenance operations into the change-log table, and builds
 * the listing read back from it. A fixed list of watched tables decides which tables and columns
 * are logged and which column names the group. record() turns one row write's before/after pairs
 * into log rows through the shared writer statement. recordOperation() logs a maintenance run on
 * the connection it is given. The account and an optional clock are process-wide settings read at
 * each entry.
 */
#include "changelog.h"

#include "database.h"
#include "dataerrors.h"
#include "queryrows.h"
#include "replylimit.h"
#include "values.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>

namespace changelog {
namespace {

struct Watched {
    QString table;
    QStringList columns; // empty: every column
    QString group;
    QString caption;     // what users call the table
    // A column listed here is skipped when its old value was empty. Example: strgroupid going from
    // empty to G1 is not logged, while G1 to G2 is.
    QStringList moves{}; // of 'columns', logged only when they held a value: a move, no entry
};

// Tourist registrations log only their amounts, group and state columns, and bills log every
// column. The account table logs its listed columns and has no group column.
const QVector<Watched> &watchedTables() {
    static const QVector<Watched> all = {
        {QStringLiteral("T_tourist_data"),
         {QStringLiteral("shouldpay"), QStringLiteral("infactpay"), QStringLiteral("strgroupid"),
          QStringLiteral("strJoinState")},
         QStringLiteral("strgroupid"),
         QStringLiteral("游客报名"),
         {QStringLiteral("strgroupid")}},
        {QStringLiteral("T_Auditing_Bill"),
         {},
         QStringLiteral("strGroupID"),
         QStringLiteral("单据")},
        {QStringLiteral("T_I_User_Infor"),
         {QStringLiteral("qiantai"), QStringLiteral("xianlu"), QStringLiteral("jitiao"),
          QStringLiteral("kehugx"), QStringLiteral("caiwu"), QStringLiteral("xtwh"),
          QStringLiteral("ziliao"), QStringLiteral("data")},
         {},
         QStringLiteral("帐号权限")},
    };
    return all;
}

// Table names are matched without regard to case; nullptr means the table is not watched.
const Watched *find(const schema::Table &table) {
    for (const Watched &w : watchedTables()) {
        if (w.table.compare(table.name, Qt::CaseInsensitive) == 0)
            return &w;
    }
    return nullptr;
}

// Empty text becomes a null QVariant, so an empty group, old value or new value is stored as NULL
// rather than as empty text.
QVariant orNull(const QString &text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A function-local static shared by the whole process: every later entry carries whichever account
// was set last.
QString &loggedAccount() {
    static QString account;
    return account;
}

// When no clock is set, logNow() falls back to the real current time; tests can set one with
// setClock().
std::function<QDateTime()> &logClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// A CASE that turns a stored name into its caption; the names are ours, never typed.
QString captions(const QString &column, const QVector<QPair<QString, QString>> &names) {
    // Names and captions are spliced in as literals, and a name not listed falls through ELSE to
    // itself. Example: CASE strTableName WHEN 'T_Auditing_Bill' THEN '单据' ... ELSE strTableName
    // END.
    QString sql = QStringLiteral("CASE ") + column;
    for (const auto &[name, caption] : names)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(name, caption);
    return sql + QStringLiteral(" ELSE ") + column + QStringLiteral(" END");
}

QString tableCaptions() {
    QVector<QPair<QString, QString>> names;
    for (const Watched &w : watchedTables())
        names.append({w.table, w.caption});
    return captions(QStringLiteral("strTableName"), names);
}

// Only columns that watches() accepts get a caption, so AutoNumber and unwatched columns show
// their stored names. Where a name occurs twice, the first matching WHEN arm wins.
QString columnCaptions() {
    QVector<QPair<QString, QString>> names;
    for (const Watched &w : watchedTables()) {
        for (const schema::Column &c : schema::findTable(w.table)->columns) {
            if (watches(*schema::findTable(w.table), c))
                names.append({c.name, c.label});
        }
    }
    return captions(QStringLiteral("strColumnName"), names);
}

QDateTime logNow() {
    return logClock() ? logClock()() : QDateTime::currentDateTime();
}

} // namespace

// Trimmed here, so log entries and the listing's account filter compare without stray spaces.
void setAccount(const QString &account) {
    loggedAccount() = account.trimmed();
}

void setClock(std::function<QDateTime()> clock) {
    logClock() = std::move(clock);
}

QString account() {
    return loggedAccount();
}

// The columns an operation entry fills, quoted for the dialect; operationRow() supplies the values
// in this same order.
QStringList operationColumns(schema::Dialect dialect) {
    QStringList columns;
    for (const char *name :
         {"dtChangeTime", "strAccount", "strTableName", "strOldValue", "strNewValue"})
        columns << schema::identifier(QString::fromLatin1(name), dialect);
    return columns;
}

// The old-value column holds the file path and its SHA-256, plus the safety copy when there is
// one. The hash is computed here when the operation brings none, and it is empty if the file
// cannot be read. The new-value column lists the tables.
QVariantList operationRow(const Operation &operation) {
    const QString file = QDir::toNativeSeparators(operation.file);
    QString replaced = QStringLiteral("文件：%1\nSHA-256：%2")
                           .arg(file, operation.fileSha256.isEmpty() ? sha256(operation.file)
                                                                     : operation.fileSha256);
    if (!operation.safetyCopy.isEmpty())
        replaced +=
            QStringLiteral("\n安全副本：%1").arg(QDir::toNativeSeparators(operation.safetyCopy));
    return {values::storedDateTime(logNow()), loggedAccount(), operation.name, replaced,
            QStringLiteral("表：") + operation.tables.join(QStringLiteral("、"))};
}

// Uses the connection it is handed, with that connection's dialect, instead of the shared writer
// statement. A failure gives its technical text back through *error.
bool recordOperation(QSqlDatabase &db, const Operation &operation, QString *error) {
    const schema::Dialect dialect = database::dialectOf(db);
    const QStringList columns = operationColumns(dialect);
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?)")
            .arg(schema::identifier(schema::kChangeLog, dialect), columns.join(QLatin1Char(','))));
    for (const QVariant &value : operationRow(operation))
        q.addBindValue(value);
    if (q.exec())
        return true;
    *error = dataerrors::technical(q.lastError());
    return false;
}

// Streams the file into the hash; a file that cannot be opened or read gives an empty string.
QString sha256(const QString &path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool watches(const schema::Table &table) {
    return find(table) != nullptr;
}

// AutoNumber columns are never logged, even in a table that watches every column.
bool watches(const schema::Table &table, const schema::Column &column) {
    const Watched *w = find(table);
    return w && column.kind != schema::Kind::AutoNumber &&
           (w->columns.isEmpty() || w->columns.contains(column.name, Qt::CaseInsensitive));
}

QString groupColumn(const schema::Table &table) {
    const Watched *w = find(table);
    return w ? w->group : QString();
}

// One prepared writer statement is rebound by position for each change. The first insert that
// fails ends the loop and returns its error.
bool record(const schema::Table &table, qint64 rowid, const QString &group,
            const QVector<Change> &changes, QString *error) {
    const schema::Dialect dialect = database::dialect();
    QStringList columns;
    for (const char *name : {"dtChangeTime", "strAccount", "strTableName", "lngRecordID",
                             "strGroupID", "strColumnName", "strOldValue", "strNewValue"})
        columns << schema::identifier(QString::fromLatin1(name), dialect);
    QSqlQuery &q = database::writeStatement(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?)")
            .arg(schema::identifier(schema::kChangeLog, dialect), columns.join(QLatin1Char(','))));
    const QString now = values::storedDateTime(logNow());
    const Watched *watched = find(table);
    for (const Change &change : changes) {
        // entered is true only when the old value was empty and the column is one of the table's
        // moves; such a change is skipped like an unchanged one.
        const bool entered = change.before.isEmpty() && watched &&
                             watched->moves.contains(change.column->name, Qt::CaseInsensitive);
        if (change.before == change.after || entered)
            continue;
        const QVariantList bind = {now,
                                   loggedAccount(),
                                   table.name,
                                   rowid,
                                   orNull(group),
                                   change.column->name,
                                   orNull(change.before),
                                   orNull(change.after)};
        for (int i = 0; i < bind.size(); ++i)
            q.bindValue(i, bind.at(i));
        const replylimit::Guard limit(q);
        if (!q.exec()) {
            *error = dataerrors::technical(q.lastError());
            return false;
        }
    }
    q.finish();
    return true;
}

namespace {

// The conditions start with 1=1 so that each filter appends with AND. The account is matched
// trimmed and without regard to case, and the group is matched trimmed and exactly. Values are
// bound in the order their conditions are added, and the newest entries come first by lngid.
QString listingSql(const Filter &filter, QVariantList *bind) {
    QStringList conditions = {QStringLiteral("1=1")};
    queryrows::dateRange(QStringLiteral("dtChangeTime"), filter.from, filter.to, &conditions, bind);
    if (!filter.account.trimmed().isEmpty()) {
        conditions << QStringLiteral("lower(trim(strAccount)) = lower(?)");
        *bind << filter.account.trimmed();
    }
    if (!filter.group.trimmed().isEmpty()) {
        conditions << QStringLiteral("trim(strGroupID) = ?");
        *bind << filter.group.trimmed();
    }
    return QStringLiteral("SELECT dtChangeTime, strAccount, %1 AS tableCaption, lngRecordID, "
                          "strGroupID, %2 AS columnCaption, strOldValue, strNewValue "
                          "FROM T_Change_Log WHERE %3 ORDER BY lngid DESC")
        .arg(tableCaptions(), columnCaptions(), conditions.join(QStringLiteral(" AND ")));
}

} // namespace

// The same statement and bound values as readAll(), handed over as a record source.
RecordSource listing(const Filter &filter) {
    QVariantList bind;
    const QString sql = listingSql(filter, &bind);
    return RecordSource::query(sql, bind);
}

// Reads every matching row at once; a failure is reported under the read's label.
bool readAll(const Filter &filter, QVector<QVariantList> *rows) {
    QVariantList bind;
    const QString sql = listingSql(filter, &bind);
    return queryrows::read(sql, bind, rows, QStringLiteral("读取修改记录"));
}

} // namespace changelog
