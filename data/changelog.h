#pragma once

#include "recordsource.h"
#include "schema.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// The log of every change to money and rights: a registration's amounts due and paid, any
// column of a bill (its deletion included) and an account's rights. The record writer adds
// its rows in the transaction of the change, so the log holds exactly what was written.
// Derived amounts (weishou) are not logged.
namespace changelog {

// The account the log names, set by each login.
void setAccount(const QString &account);
// The time the log stamps changes with; empty: the time they are made. For the demo agency,
// whose morning of work is written in seconds.
void setClock(std::function<QDateTime()> clock);

// One column's value before and after, as screens show them; empty for none.
struct Change {
    const schema::Column *column;
    QString before;
    QString after;
};

// Whether the log keeps changes of 'column' of 'table'; false for tables it does not watch.
bool watches(const schema::Table &table);
bool watches(const schema::Table &table, const schema::Column &column);
// The column naming the group a watched row belongs to, empty when it has none.
QString groupColumn(const schema::Table &table);

// Appends the rows of one change of row 'rowid' on the writer connection, stamped now;
// changes whose before and after read the same are left out. False on a database failure,
// with the reason in 'error'.
bool record(const schema::Table &table, qint64 rowid, const QString &group,
            const QVector<Change> &changes, QString *error);

// The account the log names now.
QString account();

// An operation on the database as a whole (数据恢复, 导入旧数据, 初始化), as one line of the log:
// who and when, the file it concerns with that file's SHA-256, the safety copy it took, and
// the tables it replaced or emptied.
struct Operation {
    QString name;
    QString file;
    QString safetyCopy;
    QStringList tables;
    QString fileSha256 = {}; // taken before anything opened the file; else taken when logged
};
// The log's columns an operation's line fills, and that line's values in the same order.
QStringList operationColumns(schema::Dialect dialect);
QVariantList operationRow(const Operation &operation);
// Adds the line on 'db', inside the transaction the caller holds.
bool recordOperation(QSqlDatabase &db, const Operation &operation, QString *error);
// The file's SHA-256 in hex; empty when it cannot be read.
QString sha256(const QString &path);

// Which of the log to list: changes from 'from' to 'to' (both days included, a null date
// leaves that end open), by 'account' and of 'group' (empty: any).
struct Filter {
    QDate from;
    QDate to;
    QString account;
    QString group;
};

// The log under 'filter', newest first, read-only, with tables and columns named as users
// know them: dtChangeTime, strAccount, tableCaption, lngRecordID, strGroupID, columnCaption,
// strOldValue, strNewValue.
RecordSource listing(const Filter &filter);
// The same rows all at once, for printing; false on a failure (reported).
bool readAll(const Filter &filter, QVector<QVariantList> *rows);

} // namespace changelog
