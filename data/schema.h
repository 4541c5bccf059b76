#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QSqlDatabase;

// Every table and column of TravelDB.mdb, with the kind of value each column holds.
namespace schema {

// The schema version, kept in the file's PRAGMA user_version and a server's travelmgr_schema:
// the top of the ladder of steps (schemamigration.cpp), which a new version adds one step to.
extern const int kVersion;
// The version that brought the change log.
constexpr int kChangeLogVersion = 5;
// The version that brought the indexes group sums and head counts are read from.
constexpr int kGroupSumsVersion = 8;
// The version that brought cancelled registrations (strJoinState) and kept head counts.
constexpr int kCancellationVersion = 9;
// The version that brought 职业 (strOccupation) and the indexes that pass cancelled
// registrations by.
constexpr int kOccupationVersion = 10;
inline const QString kChangeLog = QStringLiteral("T_Change_Log");

enum class Kind {
    Text,     // short text
    Key,      // short text other tables store or a login names: kept without outer blanks
    LongText, // multi-line text
    Integer,
    Currency,   // exact to 1/10000 yuan: the file keeps ten-thousandths, a server numeric
    DateTime,   // stored as "yyyy-MM-dd hh:mm:ss"
    Time,       // a time of day, stored as a DateTime on 1899-12-30
    YesNo,      // stored 0/1, read back as -1/0
    AutoNumber, // INTEGER PRIMARY KEY AUTOINCREMENT
    Any,        // kind not fixed: shown only, stored as given
};

struct Column {
    QString name;
    Kind kind;
    QString label; // the caption users see for the field
    int since = 1; // the schema version that brought the column: older backups lack it
};

struct Table {
    QString name;
    QVector<Column> columns;
    int since = 1; // the schema version that brought the table: older backups lack it
};

const QVector<Table> &tables();

// Case-insensitive lookups; nullptr when unknown.
const Table *findTable(const QString &name);
const Column *findColumn(const Table &table, const QString &column);

// The SQL each engine speaks (schemaddl.cpp; the steps of older versions in schemamigration.cpp).
// The embedded file keeps SQLite's rowid; on a PostgreSQL server every table has a "rowid" identity
// column of its own, its AutoNumber column equals it, text is citext (letter case ignored, byte
// order as in the file) and names are lower case.
enum class Dialect { Sqlite, Postgres };

// An identifier as SQL text: "name", inner quotes doubled.
QString quoted(const QString &identifier);
// An identifier of ours as this engine names it.
QString identifier(const QString &name, Dialect dialect);

// CREATE TABLE statement for one table.
QString createStatement(const Table &table, Dialect dialect = Dialect::Sqlite);
// CREATE INDEX and CREATE TRIGGER statements, run after the tables are made.
QStringList indexStatements(Dialect dialect = Dialect::Sqlite);
// The trigger that stamps a registration's datReg_time when it is first saved, and its name.
QString registrationTimeTrigger(Dialect dialect = Dialect::Sqlite);
inline const QString kRegistrationTimeTrigger = QStringLiteral("trg_tourist_reg_time");
// The statements of the steps that bring a database of schema version 'version' up to kVersion.
QStringList migrationStatements(int version, Dialect dialect = Dialect::Sqlite);
// Runs one statement on the connection being brought up to date; false with *error.
using RunStatement = std::function<bool(const QString &statement, QString *error)>;
// Brings 'db', of schema version 'version', up to kVersion inside the caller's transaction: each
// step in turn, its statements through 'run', then the rows it rewrites. The caller records
// the new version in the same transaction.
bool climb(QSqlDatabase &db, int version, Dialect dialect, const RunStatement &run, QString *error);
// Adds a column of ours to a table made before the column was.
QString addColumnStatement(const QString &table, const QString &column, Dialect dialect);
// The change log's table and index, made by the step to kChangeLogVersion.
QStringList changeLogStatements(Dialect dialect);
// The indexes made by the step to kGroupSumsVersion.
QStringList groupSumIndexStatements();
// The indexes the step to kOccupationVersion makes or remakes so that sums and counts leaving
// cancelled registrations out read an index alone.
QStringList joinStateIndexStatements();

} // namespace schema
