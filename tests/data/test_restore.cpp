// Restoring the database from a chosen file: refusals, the safety copy, atomic replacement,
// every value a window writes coming back, a log that only grows, accounts kept from those who
// may not hand rights out.
#include "backup.h"
#include "bounddatasource.h"
#include "changelog.h"
#include "connectionpool.h"
#include "database.h"
#include "databasefile.h"
#include "passwords.h"
#include "restore.h"
#include "sharedconnection.h"
#include "tempdatabase.h"
#include "testserver.h"
#include "values.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

// Qt Test case that exercises restore::refusal, restore::run and restore::replaceUnusable against
// a TempDatabase. Most tests make a candidate with backup::snapshot beside the live database and
// often edit it through a separate SQLite connection or databasefile::change. They then restore
// and read the result back through db.query, the change log, the bills window's data source and
// the shared connection. init resets the change-log account before each slot, so the one restoring
// is admin unless a test sets another. The static helpers list rows, log lines and safety copies
// so that states before and after a restore can be compared list for list.
class RestoreTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot. The reset matters because accountsChangeOnlyByAMaintainer
    // switches the account, and the restore's log line starts with whichever account is set.
    void init() { changelog::setAccount(QStringLiteral("admin")); }
    void everyValueTheWindowsWriteComesBack();
    void logOnlyGrowsAndNamesTheRestore_data();
    void logOnlyGrowsAndNamesTheRestore();
    void accountsChangeOnlyByAMaintainer_data();
    void accountsChangeOnlyByAMaintainer();
    void refusesWhatIsNoTravelDatabase_data();
    void refusesWhatIsNoTravelDatabase();
    void refusesChangedFileAndValuesNoColumnHolds_data();
    void refusesChangedFileAndValuesNoColumnHolds();
    void setAsideFileKeepsEveryFileOfIt();
    void replacesContentAndKeepsSafetyCopy();
    void restoresSoundBackupOfAnyPageSize_data();
    void restoresSoundBackupOfAnyPageSize();
    void busyDatabaseIsLeftAsItWas();
    void backupOlderThanTheLogLeavesItEmpty();
    void olderBackupKeepsNoClearPassword();
    void backupFromBeforeCancellationsRestores();
    void amountsCrossEnginesExactly();
    void olderBackupsAmountsKeepTheirValue();
    void chosenFileIsOnlyRead_data();
    void chosenFileIsOnlyRead();

private:
    static QString makeCandidate(const TempDatabase &db, const QString &name);
    static QStringList safetyCopies(const TempDatabase &db);
    static QStringList shownAmounts();
    static QStringList everyRow(const TempDatabase &db, const QString &table);
    static QStringList logLines(const TempDatabase &db);
};

// Reads rows in rowid order, one string per row as TempDatabase::query renders it, so two reads of
// a table compare element by element.
QStringList RestoreTest::everyRow(const TempDatabase &db, const QString &table) {
    return db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
}

// A log line joins account, table, old and new value with '|', leaving a part empty where it is
// NULL. For example, a line with no old value and new value 55 reads "…|T_tourist_data||55".
// Ordering by lngid lets a prefix comparison prove that no earlier line was lost or reordered.
QStringList RestoreTest::logLines(const TempDatabase &db) {
    return db.query("SELECT strAccount || '|' || strTableName || '|' || coalesce(strOldValue, '') "
                    "|| '|' || coalesce(strNewValue, '') FROM T_Change_Log ORDER BY lngid");
}

// Two rows in every table: one with a value of each kind as the windows store what users type
// (a time of day, dates, amounts, long and Chinese text, quotes), one with every field empty.
void RestoreTest::everyValueTheWindowsWriteComesBack() {
    TempDatabase db;
    // One typed string per storage kind, including a leading ideographic space, a trailing space,
    // quotes, percent and underscore. A kind absent from the map gets an empty QString from
    // value() and stores as the empty row does.
    const QMap<schema::Kind, QString> typed = {
        {schema::Kind::Text, "王小明 O'Brien 100%_"},
        {schema::Kind::Key, "\u3000京A-001 "},
        {schema::Kind::LongText, QString("八达岭长城一日游，午餐自理。\n").repeated(200)},
        {schema::Kind::Integer, "42"},
        {schema::Kind::Currency, "1,234.5678"},
        {schema::Kind::DateTime, "2026-12-13 08:30"},
        {schema::Kind::Time, "08:30"},
        {schema::Kind::YesNo, "是"},
        {schema::Kind::Any, "是"},
    };
    // Each table's rows after both inserts, keyed by table name, compared with the same tables
    // after the restore.
    QHash<QString, QStringList> before;
    for (const schema::Table &t : schema::tables()) {
        // The change log is left out because a restore appends to it rather than bringing back the
        // backup's lines; logOnlyGrowsAndNamesTheRestore checks it instead.
        if (t.name == schema::kChangeLog)
            continue;
        QStringList columns;
        QVariantList full, empty;
        for (const schema::Column &c : t.columns) {
            // AutoNumber columns are filled by the database, so the insert names only the columns
            // it supplies values for.
            if (c.kind == schema::Kind::AutoNumber)
                continue;
            QString reason;
            columns << c.name;
            // toStorage converts text as the windows store it and signals a refused value by
            // returning an invalid QVariant with the reason set.
            full << values::toStorage(c.kind, typed.value(c.kind), &reason);
            empty << values::toStorage(c.kind, QString(), &reason);
            QVERIFY2(full.last().isValid() && empty.last().isValid(), qPrintable(reason));
        }
        // For three columns a, b, c this builds "INSERT INTO T (a,b,c) VALUES (?,?,?)": size minus
        // one copies of "?," plus a final "?".
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(t.name, columns.join(','),
                                        QStringLiteral("?,").repeated(columns.size() - 1) + "?");
        db.query(insert, full);
        db.query(insert, empty);
        before[t.name] = everyRow(db, t.name);
        // The seed's own rows come along, so at least the two inserted rows must be present.
        QVERIFY(before[t.name].size() >= 2); // the seed's rows too
    }
    // A time-only value is stored with the fixed date part this query expects. Only the full row
    // sets this column, so exactly one non-null value appears.
    QCOMPARE(
        db.query("SELECT timLeave_Time FROM T_I_TrainLine_Infor WHERE timLeave_Time IS NOT NULL"),
        QStringList{"1899-12-30 08:30:00"});
    // The candidate is taken after the inserts, so it holds both rows of every table. refusal
    // returns an empty string for an acceptable file.
    const QString candidate = makeCandidate(db, "Travel2026-12-13.mdb");
    QCOMPARE(restore::refusal(candidate, db.path()), QString());
    // Emptying the tables first means the comparison after the restore proves the rows came from
    // the backup. The user table is spared so the restoring account still exists.
    for (const QString &table : before.keys()) {
        if (table != "T_I_User_Infor") // the maintainer restoring must still be there
            db.query("DELETE FROM " + table);
    }

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.message, QString());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    // Every table saved in before must match row for row, seed rows included.
    for (auto table = before.cbegin(); table != before.cend(); ++table)
        QCOMPARE(everyRow(db, table.key()), table.value());
    // What was restored is a sound backup again.
    QCOMPARE(restore::refusal(makeCandidate(db, "Travel2026-12-14.mdb"), db.path()), QString());
    // The test must end with no database error recorded.
    QVERIFY(db.errors().isEmpty());
}

void RestoreTest::logOnlyGrowsAndNamesTheRestore_data() {
    // SQL run on the candidate before the restore; an empty string means the backup's log is left
    // as it is.
    QTest::addColumn<QString>("backupLog");   // what was done to the backup's log
    // When true, the live log loses every line after the candidate is taken, so only the backup
    // still holds the earlier line.
    QTest::addColumn<bool>("liveLogEmptied"); // a new database the backup is brought onto
    QTest::newRow("an older backup") << "" << false;
    QTest::newRow("a backup whose log was emptied") << "DELETE FROM T_Change_Log" << false;
    QTest::newRow("onto a new database") << "" << true;
}

void RestoreTest::logOnlyGrowsAndNamesTheRestore() {
    QFETCH(QString, backupLog);
    QFETCH(bool, liveLogEmptied);
    TempDatabase db;
    // This line is written before the candidate is made, so the backup and the live log both hold
    // it unless a data row empties one of them.
    db.query("INSERT INTO T_Change_Log(dtChangeTime, strAccount, strTableName, strNewValue) "
             "VALUES ('2026-12-01 09:00:00', 'zhangli', 'T_tourist_data', '55')");
    const QString candidate = makeCandidate(db, "Travel2026-12-01.mdb");
    if (!backupLog.isEmpty())
        QVERIFY(databasefile::change(candidate, {backupLog}));
    // Either the live log is emptied, or it gets a second line that only the live log holds.
    if (liveLogEmptied)
        db.query("DELETE FROM T_Change_Log");
    else
        db.query("INSERT INTO T_Change_Log(dtChangeTime, strAccount, strTableName, strNewValue) "
                 "VALUES ('2026-12-02 10:00:00', 'chenjing', 'T_Auditing_Bill', '100')");
    // The live log before the restore must remain, unchanged, the prefix of the log after it.
    QStringList expected = logLines(db);
    // The SHA-256 of the candidate's bytes, which the restore's log line must name.
    QFile file(candidate);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sha =
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    const QStringList lines = logLines(db);
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // value() returns an empty string when no line follows, so the checks below fail with the line
    // printed instead of indexing out of range.
    const QString restoreLine = lines.value(expected.size());
    // The restore line must name the account and the restore, the chosen file and the safety copy
    // in native separators, the file's hash, and T_tourist_data.
    for (const QString &named :
         {QStringLiteral("admin|数据恢复|文件："), QDir::toNativeSeparators(candidate), sha,
          QDir::toNativeSeparators(result.safetyCopy), QStringLiteral("T_tourist_data")})
        QVERIFY2(restoreLine.contains(named), qPrintable(restoreLine));
    // Lines only the backup held come along after it.
    QCOMPARE(lines.mid(expected.size() + 1),
             liveLogEmptied ? QStringList{"zhangli|T_tourist_data||55"} : QStringList{});
    // In every row the earlier account's line exists exactly once: it is not doubled when both
    // logs hold it and not lost when only the backup does.
    QCOMPARE(db.query("SELECT count(*) FROM T_Change_Log WHERE strAccount = 'zhangli'"),
             QStringList{"1"});
}

// admin is the seed's maintainer; the second account is added by the test with only the data
// right; the third account has no row at all.
void RestoreTest::accountsChangeOnlyByAMaintainer_data() {
    QTest::addColumn<QString>("restoredBy");
    QTest::addColumn<bool>("accountsReplaced");
    QTest::newRow("a maintainer") << "admin" << true;
    QTest::newRow("holding only the database right") << "chenjing" << false;
    QTest::newRow("an account since deleted") << "nobody" << false;
}

// A copy edited to give its holder every right and admin's password changes nothing of the
// accounts unless the one restoring may hand rights out.
void RestoreTest::accountsChangeOnlyByAMaintainer() {
    QFETCH(QString, restoredBy);
    QFETCH(bool, accountsReplaced);
    TempDatabase db;
    // Adds an account holding only the data right, with a hashed password.
    db.query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, data) "
             "VALUES ('chenjing', ?, 1)",
             {passwords::hash("123456")});
    const QString candidate = makeCandidate(db, "Travel2026-12-01.mdb");
    // The candidate is edited so that every account holds every right column and the second
    // account's password. A marker team-grade row is also added to show that the rest of the data
    // restores either way.
    QVERIFY(databasefile::change(
        candidate, {"UPDATE T_I_User_Infor SET qiantai=1, xianlu=1, jitiao=1, kehugx=1, "
                    "caiwu=1, xtwh=1, ziliao=1, data=1",
                    "UPDATE T_I_User_Infor SET strUser_Password = (SELECT strUser_Password "
                    "FROM T_I_User_Infor WHERE strUser_Identity='chenjing')",
                    "INSERT INTO T_B_Team_Grade(strName) VALUES ('备份中')"}));
    // Each account becomes identity, password and the xtwh and data flags. For example, the added
    // account reads "…|<hash>|01", since xtwh is NULL and coalesces to 0 while data is 1.
    const QString accounts = "SELECT strUser_Identity || '|' || strUser_Password || '|' || "
                             "coalesce(xtwh, 0) || coalesce(data, 0) FROM T_I_User_Infor "
                             "ORDER BY lngid";
    const QStringList before = db.query(accounts);
    // Set after the candidate is made and before run, because run judges the account set at that
    // moment.
    changelog::setAccount(restoredBy);

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    QCOMPARE(result.accountsKept, !accountsReplaced);
    // The account rows equal their earlier state exactly when the accounts were kept.
    QCOMPARE(db.query(accounts) == before, !accountsReplaced);
    // The marker row comes back in all three cases; only the user table depends on who restores.
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份中'"),
             QStringList{"1"});
    // The restore's log line names T_I_User_Infor only when that table was replaced.
    QCOMPARE(
        db.query("SELECT count(*) FROM T_Change_Log WHERE strNewValue LIKE '%T_I_User_Infor%'"),
        QStringList{accountsReplaced ? "1" : "0"});
}

// A sound backup of the current database under 'name', beside it.
QString RestoreTest::makeCandidate(const TempDatabase &db, const QString &name) {
    // The candidate lives in the database's own directory, which the safety-copy and directory
    // listings look at.
    const QString path = db.dir() + "/" + name;
    QString error;
    // qFatal ends the whole run, because QVERIFY can only be used in a function returning void and
    // this helper returns the path.
    if (!backup::snapshot(db.path(), path, &error))
        qFatal("candidate not made: %s", qPrintable(error));
    return path;
}

// The bills' amounts as the bills window shows them.
QStringList RestoreTest::shownAmounts() {
    BoundDataSource bills;
    // The bound source reads T_Auditing_Bill, and fieldText gives each amount as the window would
    // display it.
    bills.setRecordSource(RecordSource::table("T_Auditing_Bill"));
    QStringList shown;
    // more starts true only when the source opens and has rows, so an empty table yields an empty
    // list. moveNext ends the loop after the last record.
    for (bool more = bills.open() && bills.recordCount() > 0; more; more = bills.moveNext())
        shown << bills.fieldText("curInfactCost");
    return shown;
}

QStringList RestoreTest::safetyCopies(const TempDatabase &db) {
    // Lists only files whose names start with the safety-copy prefix and end in .mdb, whatever
    // date or suffix follows the prefix.
    return QDir(db.dir()).entryList({QStringLiteral("TravelDB恢复前备份*.mdb")}, QDir::Files);
}

void RestoreTest::refusesWhatIsNoTravelDatabase_data() {
    // Selects how the candidate is made; reason is a fragment the refusal message must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file") << "text"
                               << "不是本系统的数据库";
    QTest::newRow("empty file") << "empty"
                                << "不是本系统的数据库";
    QTest::newRow("damaged database") << "damaged"
                                      << "已损坏";
    QTest::newRow("foreign sqlite file") << "foreign"
                                         << "不是本系统的数据库";
    QTest::newRow("newer program's database") << "newer"
                                              << "更新版本";
    QTest::newRow("backup lacking a column of ours") << "lacks column"
                                                     << "T_tourist_data.strFrom";
    QTest::newRow("backup of this version lacking the change log") << "lacks log"
                                                                   << "T_Change_Log";
    QTest::newRow("the live database itself") << "live"
                                              << "正在使用的数据库";
    QTest::newRow("missing file") << "missing"
                                  << "找不到";
}

void RestoreTest::refusesWhatIsNoTravelDatabase() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Skipped on a server, where the live database has no file path that could be chosen.
    if (kind == "live" && testserver::wanted())
        QSKIP("a server's live database is no file that could be chosen");
    TempDatabase db;
    QString candidate = db.dir() + "/candidate.mdb";
    // A text file and an empty file are written directly at the candidate path.
    if (kind == "text" || kind == "empty") {
        QFile f(candidate);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kind == "text" ? QByteArray("客户名单\n张三\n") : QByteArray());
    } else if (kind == "damaged") {
        // A sound snapshot has four pages of 0xA5 written over it from offset 4096 onward. The
        // size check keeps this inside the file: 4096 plus 4 × 4096 is 20480 bytes, below the
        // required more-than-20480 size.
        makeCandidate(db, "candidate.mdb");
        QFile f(candidate);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 5 * 4096);
        f.seek(4096); // the pages after the header page hold the tables
        f.write(QByteArray(4 * 4096, '\xA5'));
    } else if (kind == "foreign" || kind == "newer" || kind == "lacks column" ||
               kind == "lacks log") {
        // For the foreign case no snapshot exists, so opening the path creates a fresh SQLite file
        // holding only the one table made below.
        if (kind != "foreign")
            makeCandidate(db, "candidate.mdb");
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(candidate);
        QVERIFY(other.open());
        // One statement per kind: a user_version of 99, a lone table, a dropped change log, or a
        // dropped strFrom column.
        const QString change = kind == "newer"     ? "PRAGMA user_version=99"
                               : kind == "foreign" ? "CREATE TABLE T_I_User_Infor(x)"
                               : kind == "lacks log"
                                   ? "DROP TABLE T_Change_Log"
                                   : "ALTER TABLE T_tourist_data DROP COLUMN strFrom";
        QVERIFY(QSqlQuery(other).exec(change));
        // The other connection is closed so the restore reads a file no other handle holds open.
        databasefile::closeConnection(other);
    } else if (kind == "live") {
        candidate = db.path();
    } else {
        candidate = db.dir() + "/nowhere.mdb";
    }
    // Added after the candidate exists, so if the marker is still there afterwards, the live
    // content was not replaced.
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('留存')");

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Refused);
    QVERIFY2(result.message.contains(reason), qPrintable(result.message));
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='留存'"),
             QStringList{"1"});
    // The user table keeps its single row.
    QCOMPARE(db.count("T_I_User_Infor"), 1);
    // A refusal leaves no safety copy behind.
    QVERIFY(safetyCopies(db).isEmpty());
}

void RestoreTest::refusesChangedFileAndValuesNoColumnHolds_data() {
    QTest::addColumn<QString>("change"); // statements on a sound backup, separated by '|'
    QTest::addColumn<QStringList>("named");
    // Each row slips one thing a restore must reject into a sound backup; named lists the
    // fragments the message must contain.
    QTest::newRow("a trigger of its own")
        << "CREATE TRIGGER t_clear AFTER INSERT ON T_tourist_data BEGIN "
           "DELETE FROM T_Auditing_Bill; END"
        << QStringList{"触发器“t_clear”"};
    QTest::newRow("a view standing in for our table")
        << "DROP TABLE T_Auditing_Bill|CREATE VIEW T_Auditing_Bill AS SELECT 1 AS lngid"
        << QStringList{"视图“T_Auditing_Bill”"};
    QTest::newRow("text in a money column")
        << "INSERT INTO T_tourist_data(strName, shouldpay) VALUES ('王五', '一千')"
        << QStringList{"T_tourist_data", "shouldpay", "金额"};
    QTest::newRow("a date that is none")
        << "INSERT INTO T_tourist_data(strName, datbirth) VALUES ('王五', '2026-02-30')"
        << QStringList{"T_tourist_data", "datbirth", "日期"};
    QTest::newRow("binary data in a rights column")
        << "UPDATE T_I_User_Infor SET caiwu = x'01'"
        << QStringList{"T_I_User_Infor", "第 1 行", "caiwu", "二进制"};
}

void RestoreTest::refusesChangedFileAndValuesNoColumnHolds() {
    QFETCH(QString, change);
    QFETCH(QStringList, named);
    TempDatabase db;
    const QString candidate = makeCandidate(db, "candidate.mdb");
    // Splitting on '|' runs each statement separately, so the view row drops the table before
    // creating the view under its name.
    QVERIFY(databasefile::change(candidate, change.split('|')));
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('留存')");

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Refused);
    for (const QString &name : named)
        QVERIFY2(result.message.contains(name), qPrintable(result.message));
    // Every refusal here ends by saying the current data was not changed.
    QVERIFY(result.message.endsWith("当前数据没有改动。"));
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='留存'"),
             QStringList{"1"});
    // The live account's caiwu right stays 1, so the binary value never reached the live table.
    QCOMPARE(db.query("SELECT caiwu FROM T_I_User_Infor"), QStringList{"1"});
    QVERIFY(safetyCopies(db).isEmpty());
}

// A file put aside keeps its journal and log under its new name: together they are what it was,
// and no journal is left for the restored file to be rolled back with.
void RestoreTest::setAsideFileKeepsEveryFileOfIt() {
    // On a server only the database file is put aside, so there are no side files to follow it.
    if (testserver::wanted())
        QSKIP("only the file is put aside");
    TempDatabase db;
    const QString backupFile = makeCandidate(db, "Travel2026-12-01.mdb");
    // The program's connections are closed first. Then a -journal, -wal and -shm file are written
    // beside the live file, each holding its own suffix, so each can be recognised after the move.
    database::closeForEnd();
    const QStringList logs = {"-journal", "-wal", "-shm"};
    for (const QString &suffix : logs) {
        QFile f(db.path() + suffix);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(suffix.toUtf8());
    }
    // replaceUnusable puts the live file aside as the safety copy and brings in the backup.
    const restore::Result result = restore::replaceUnusable(backupFile, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    for (const QString &suffix : logs) {
        // Each side file now sits beside the safety copy with unchanged bytes, and none is left
        // under the live name.
        QCOMPARE(databasefile::content(result.safetyCopy + suffix), suffix.toUtf8());
        QVERIFY(!QFile::exists(db.path() + suffix));
    }
}

void RestoreTest::replacesContentAndKeepsSafetyCopy() {
    TempDatabase db;
    const QString candidate = makeCandidate(db, "Travel2026-01-01.mdb");
    // Added after the candidate is made, so the restore must remove it.
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之后')");

    // Windows that stay open: a bound data source and the shared connection.
    BoundDataSource grades;
    // The data source is opened before the restore and stays open through it; before counts the
    // row just added.
    grades.setRecordSource(RecordSource::table("T_B_Team_Grade"));
    QVERIFY(grades.open());
    const int before = grades.recordCount();
    QCOMPARE(SharedConnection::readList("select strName from T_B_Team_Grade", "strName").size(),
             before);

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'"),
             QStringList{"0"});
    if (!db.isServer()) {
        QCOMPARE(db.query("PRAGMA journal_mode"), QStringList{"wal"});
        QCOMPARE(db.query("PRAGMA quick_check"), QStringList{"ok"});
    }

    // After refresh, the open source and the shared connection both see the backup's content, one
    // row fewer than before.
    QVERIFY(grades.refresh());
    QCOMPARE(grades.recordCount(), before - 1);
    QCOMPARE(SharedConnection::readList("select strName from T_B_Team_Grade", "strName").size(),
             before - 1);
    QVERIFY(db.errors().isEmpty());

    // The replaced data is kept beside the database, under a name a user recognises.
    QCOMPARE(safetyCopies(db), QStringList{QFileInfo(result.safetyCopy).fileName()});
    // The name is the prefix followed by today's date in yyyy-MM-dd form and a '-'.
    QVERIFY(QFileInfo(result.safetyCopy)
                .fileName()
                .startsWith("TravelDB恢复前备份" + QDate::currentDate().toString("yyyy-MM-dd-")));
    // The safety copy is itself acceptable as a restore source.
    QVERIFY(restore::refusal(result.safetyCopy, db.path()).isEmpty());
    // A separate connection reads the safety copy to show it holds the row the restore removed
    // from the live data.
    QSqlDatabase kept = QSqlDatabase::addDatabase("QSQLITE", "kept");
    kept.setDatabaseName(result.safetyCopy);
    QVERIFY(kept.open());
    {
        QSqlQuery q(kept);
        QVERIFY(q.exec("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    databasefile::closeConnection(kept);

    // A second restore at once keeps its own safety copy beside the first.
    QCOMPARE(restore::run(candidate, db.path()).outcome, restore::Outcome::Restored);
    QCOMPARE(safetyCopies(db).size(), 2);
}

void RestoreTest::restoresSoundBackupOfAnyPageSize_data() {
    // Backups may use any of these page sizes: 1024, 4096 or 65536 bytes.
    QTest::addColumn<int>("pageSize");
    QTest::newRow("1 KB pages") << 1024;
    QTest::newRow("4 KB pages, as ours") << 4096;
    QTest::newRow("64 KB pages") << 65536;
}

void RestoreTest::restoresSoundBackupOfAnyPageSize() {
    QFETCH(int, pageSize);
    TempDatabase db;
    db.query("INSERT INTO T_tourist_data(strName, shouldpay) VALUES ('备份中', 55)");
    // Leaves the registration time NULL, as on rows entered before times were kept.
    db.query("UPDATE T_tourist_data SET datReg_time = NULL"); // entered before times were kept
    const QString candidate = makeCandidate(db, "Travel2026-01-01.mdb");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(candidate);
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("PRAGMA page_size=%1").arg(pageSize)));
        QVERIFY(QSqlQuery(other).exec("VACUUM"));
        QSqlQuery size(other);
        QVERIFY(size.exec("PRAGMA page_size") && size.next());
        QCOMPARE(size.value(0).toInt(), pageSize);
    }
    QSqlDatabase::removeDatabase("other");
    // Added after the candidate is made, so the restore must remove it.
    db.query("INSERT INTO T_tourist_data(strName) VALUES ('备份后')");
    // The live page size is recorded because the restored database keeps it rather than taking the
    // backup's page size.
    const QString livePageSize = db.isServer() ? QString() : db.query("PRAGMA page_size").value(0);

    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    // Only the backup's row is left, and its NULL time comes back as '-'.
    QCOMPARE(db.query("SELECT strName || '|' || coalesce(datReg_time, '-') FROM T_tourist_data"),
             QStringList{"备份中|-"});
    if (!db.isServer()) {
        QCOMPARE(db.query("PRAGMA page_size"), QStringList{livePageSize});
        QCOMPARE(db.query("PRAGMA quick_check"), QStringList{"ok"});
    }
    // Numbering continues after the backup's rows, and new rows get their time again.
    db.query("INSERT INTO T_tourist_data(strName) VALUES ('恢复后')");
    // Before the restore the live rows had lngid 1 and 2. The new row gets 2 again, so numbering
    // follows the backup's rows, not the replaced ones.
    QCOMPARE(db.query("SELECT lngid FROM T_tourist_data WHERE strName='恢复后'"), QStringList{"2"});
    // Only the new row has a time; the backup's NULL is not filled in.
    QCOMPARE(db.query("SELECT count(*) FROM T_tourist_data WHERE datReg_time IS NOT NULL"),
             QStringList{"1"});
}

void RestoreTest::busyDatabaseIsLeftAsItWas() {
    TempDatabase db;
    const QString candidate = makeCandidate(db, "Travel2026-01-01.mdb");
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('已提交')");
    // The leased writer connection holds an open transaction with an uncommitted insert while the
    // restore runs.
    database::Connection writerLease;
    QSqlDatabase &writer = writerLease.db();
    QVERIFY(writer.transaction());
    QVERIFY(QSqlQuery(writer).exec("INSERT INTO T_B_Team_Grade(strName) VALUES ('写入中')"));

    // With this writer active and 0 as the third argument, run must report CopyFailed and give a
    // message.
    const restore::Result result = restore::run(candidate, db.path(), 0);
    QCOMPARE(result.outcome, restore::Outcome::CopyFailed);
    QVERIFY(!result.message.isEmpty());
    QVERIFY(safetyCopies(db).isEmpty());

    // The writer can still commit, and both the committed and the pending row exist afterwards, so
    // the failed restore disturbed neither.
    QVERIFY(writer.commit());
    QCOMPARE(db.query("SELECT strName FROM T_B_Team_Grade WHERE strName IN ('已提交','写入中') "
                      "ORDER BY strName DESC"),
             (QStringList{"已提交", "写入中"}));
    if (!db.isServer())
        QCOMPARE(db.query("PRAGMA quick_check"), QStringList{"ok"});
}

// A backup taken before the change log existed restores; the log keeps its lines and names the
// restore.
void RestoreTest::backupOlderThanTheLogLeavesItEmpty() {
    TempDatabase db;
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之前')");
    const QString candidate = makeCandidate(db, "Travel2025-01-01.mdb");
    {
        // The backup loses its change log and has user_version set to 2. This differs from the
        // refused "lacks log" case, which keeps the current version number.
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older");
        older.setDatabaseName(candidate);
        QVERIFY(older.open());
        QVERIFY(QSqlQuery(older).exec("DROP TABLE T_Change_Log"));
        QVERIFY(QSqlQuery(older).exec("PRAGMA user_version=2"));
        older.close();
    }
    QSqlDatabase::removeDatabase("older");
    // The live log's line has only an account and keeps its place; the restore line follows it.
    db.query("INSERT INTO T_Change_Log(strAccount) VALUES ('admin')");
    const restore::Result result = restore::run(candidate, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    // The first line has a NULL table name, shown as empty; the second is the restore line.
    QCOMPARE(db.query("SELECT strAccount || '|' || coalesce(strTableName, '') FROM T_Change_Log "
                      "ORDER BY lngid"),
             (QStringList{"admin|", "admin|数据恢复"}));
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之前'"),
             QStringList{"1"});
    QVERIFY(db.errors().isEmpty());
}

// A copy made by a version that kept passwords in clear restores with every password hashed,
// each account keeping its own and its name trimmed.
void RestoreTest::olderBackupKeepsNoClearPassword() {
    TempDatabase db;
    const QString candidate = makeCandidate(db, "Travel2024-06-01.mdb");
    {
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older");
        older.setDatabaseName(candidate);
        QVERIFY(older.open());
        QSqlQuery q(older);
        // Every password is set to clear text with a trailing space, and a new account's name gets
        // a trailing ideographic space. user_version 3 marks the copy as coming from that older
        // version.
        QVERIFY(q.exec("UPDATE T_I_User_Infor SET strUser_Password='admin '"));
        QVERIFY(q.exec("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password) "
                       "VALUES ('clerk\u3000', 'Pw1')"));
        QVERIFY(q.exec("PRAGMA user_version=3"));
    }
    QSqlDatabase::removeDatabase("older");
    QCOMPARE(restore::run(candidate, db.path()).outcome, restore::Outcome::Restored);

    const QStringList rows = db.query(
        "SELECT strUser_Identity || '|' || strUser_Password FROM T_I_User_Infor ORDER BY lngid");
    const QStringList names = {"admin", "clerk"};
    const QStringList clear = {"admin", "Pw1"};
    // Only the two accounts exist, in lngid order, each compared with its trimmed name and its
    // clear password.
    QCOMPARE(rows.size(), names.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList row = rows.at(i).split('|');
        QCOMPARE(row.at(0), names.at(i));
        // The stored value must be a hash, and passwords::verify must accept the clear password
        // given for that account.
        QVERIFY2(passwords::isHash(row.at(1)), qPrintable(rows.at(i)));
        QVERIFY(passwords::verify(clear.at(i), row.at(1)));
    }
}

// A backup older than the cancellation mark has no such column: its registrations come back
// unmarked, none cancelled.
void RestoreTest::backupFromBeforeCancellationsRestores() {
    TempDatabase db;
    const QString candidate = makeCandidate(db, "Travel2025-03-01.mdb");
    {
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older");
        older.setDatabaseName(candidate);
        QVERIFY(older.open());
        QSqlQuery q(older);
        // A registration is added before the cancellation columns are dropped.
        QVERIFY(q.exec("INSERT INTO T_tourist_data(strgroupid, strName) VALUES ('G1', '张三')"));
        // The indexes go first because SQLite refuses to drop a column that an index uses.
        for (const char *statement :
             {"DROP INDEX ix_tourist_cancelled", "DROP INDEX ix_tourist_group_sums",
              "ALTER TABLE T_tourist_data DROP COLUMN strJoinState",
              "ALTER TABLE T_tourist_data DROP COLUMN strOccupation"})
            QVERIFY2(q.exec(statement), statement);
        // One below kCancellationVersion marks the backup as older than the cancellation column.
        QVERIFY(
            q.exec(QStringLiteral("PRAGMA user_version=%1").arg(schema::kCancellationVersion - 1)));
    }
    QSqlDatabase::removeDatabase("older");
    const restore::Result result = restore::run(candidate, db.path());
    QVERIFY2(result.outcome == restore::Outcome::Restored, qPrintable(result.message));
    // The registration comes back with strJoinState NULL, shown as empty.
    QCOMPARE(db.query("SELECT strName || '|' || coalesce(strJoinState, '') FROM T_tourist_data"),
             QStringList{"张三|"});
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
}

// A backup keeps amounts as the file does, whichever engine it was taken of, and a restore
// brings them back as they were.
void RestoreTest::amountsCrossEnginesExactly() {
    TempDatabase db;
    // Large, tiny and extreme amounts; db.amount turns each into the value the current engine
    // takes.
    const QStringList amounts = {"123456789012345.67", "-0.0001", "922337203685477.5807"};
    for (const QString &amount : amounts)
        db.query("INSERT INTO T_Auditing_Bill(strGroupID, curInfactCost) VALUES ('G1', ?)",
                 {db.amount(amount)});
    const QString candidate = makeCandidate(db, "Travel2026-01-01.mdb");
    // The file holds each amount as an integer of ten-thousandths. For example, 123456789012345.67
    // becomes 1234567890123456700, -0.0001 becomes -1, and 922337203685477.5807 becomes
    // 9223372036854775807, the largest 64-bit integer.
    QCOMPARE(
        databasefile::column(candidate, "SELECT typeof(curInfactCost) || ' ' || "
                                        "curInfactCost FROM T_Auditing_Bill ORDER BY rowid"),
        (QStringList{"integer 1234567890123456700", "integer -1", "integer 9223372036854775807"}));
    // Emptying the table first means the shown amounts must come from the restored file.
    db.query("DELETE FROM T_Auditing_Bill");
    QCOMPARE(restore::run(candidate, db.path()).outcome, restore::Outcome::Restored);
    // The window shows each amount exactly as the original text.
    QCOMPARE(shownAmounts(), amounts);
    QVERIFY(db.errors().isEmpty());
}

// A backup of the previous version kept its amounts as real numbers of yuan.
void RestoreTest::olderBackupsAmountsKeepTheirValue() {
    TempDatabase db;
    const QString candidate = makeCandidate(db, "Travel2025-01-01.mdb");
    // The amounts are written as REAL yuan values, with one NULL, under user_version 5.
    QVERIFY(databasefile::change(
        candidate, {"INSERT INTO T_Auditing_Bill(strGroupID, curInfactCost) VALUES "
                    "('G1', 1200.5), ('G2', 99999999999.9999), ('G3', -30.1), ('G4', NULL)",
                    "PRAGMA user_version=5"}));
    QCOMPARE(restore::run(candidate, db.path()).outcome, restore::Outcome::Restored);
    // The converted amounts display exactly as they were written, and NULL displays as empty.
    QCOMPARE(shownAmounts(), (QStringList{"1200.5", "99999999999.9999", "-30.1", ""}));
    // The backup itself is left as it was.
    QCOMPARE(databasefile::column(candidate, "SELECT typeof(curInfactCost) FROM T_Auditing_Bill "
                                             "WHERE curInfactCost IS NOT NULL"),
             (QStringList{"real", "real", "real"}));
}

void RestoreTest::chosenFileIsOnlyRead_data() {
    // When true, the chosen file is a copy taken in the middle of a write, with its journal beside
    // it.
    QTest::addColumn<bool>("interrupted");
    QTest::newRow("a backup") << false;
    QTest::newRow("a copy caught in a write (hot journal)") << true;
}

// Checking and restoring a file read it only: its bytes, header included, stay as they were,
// and nothing is left beside it. A write it was caught in is undone on a copy of it.
void RestoreTest::chosenFileIsOnlyRead() {
    QFETCH(bool, interrupted);
    TempDatabase db;
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之前')");
    QString chosen = makeCandidate(db, "Travel2026-12-01.mdb");
    // With a cache of only 5 pages, inserting 3000 rows spills changed pages into the file before
    // commit. Copying the file and its journal at that point gives a copy with a hot journal. The
    // original transaction is then rolled back and closed.
    if (interrupted) {
        const QString caught = db.dir() + "/Travel2026-12-02.mdb";
        QSqlDatabase writing = QSqlDatabase::addDatabase("QSQLITE", "writing");
        writing.setDatabaseName(chosen);
        QVERIFY(writing.open());
        QSqlQuery q(writing);
        QVERIFY(q.exec("PRAGMA cache_size=5") && writing.transaction());
        QVERIFY(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 3000) INSERT INTO T_B_Team_Grade(strName) "
                       "SELECT '写了一半' FROM n"));
        for (const char *suffix : {"", "-journal"})
            QVERIFY(QFile::copy(chosen + suffix, caught + suffix));
        q.finish();
        writing.rollback();
        databasefile::closeConnection(writing);
        chosen = caught;
        // The copy's journal is non-empty, so it really holds a write in progress.
        QVERIFY(QFileInfo(chosen + "-journal").size() > 0);
    }
    // The bytes of the file and the journal are recorded to compare after the check and the
    // restore.
    const QByteArray file = databasefile::content(chosen);
    const QByteArray journal = databasefile::content(chosen + "-journal");
    // Lists the directory's file names as a set, so an extra or missing file shows up regardless
    // of order.
    const auto beside = [&db] {
        const QStringList files = QDir(db.dir()).entryList(QDir::Files);
        return QSet<QString>(files.cbegin(), files.cend());
    };
    QSet<QString> before = beside();

    // Checking the file must change neither its bytes nor the directory, so the hot journal is not
    // applied in place.
    QCOMPARE(restore::refusal(chosen, db.path()), QString());
    QCOMPARE(databasefile::content(chosen), file);
    QCOMPARE(beside(), before);
    const restore::Result result = restore::run(chosen, db.path());
    QCOMPARE(result.outcome, restore::Outcome::Restored);
    QCOMPARE(databasefile::content(chosen), file);
    QCOMPARE(databasefile::content(chosen + "-journal"), journal);
    // The only new file is the safety copy.
    QCOMPARE(beside(), before << QFileInfo(result.safetyCopy).fileName());
    // The log names the hash of the file's bytes as chosen, before any rollback of a copy.
    const QString sha256 = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex();
    QCOMPARE(db.query("SELECT count(*) FROM T_Change_Log WHERE strOldValue LIKE ?",
                      {"%" + sha256 + "%"}),
             QStringList{"1"});
    // The half-written rows are absent: the journal was applied to a working copy, leaving only
    // the row from before the write.
    QCOMPARE(
        db.query("SELECT strName FROM T_B_Team_Grade WHERE strName IN ('备份之前', '写了一半')"),
        QStringList{"备份之前"});
    QVERIFY(db.errors().isEmpty());
}

// Runs the slots with a QCoreApplication and no GUI; the moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(RestoreTest)
#include "test_restore.moc"
