// Creating the database, refusing foreign files, the indexes sums are read through, the shared
// connection and backups.
#include "analysis.h"
#include "backup.h"
#include "cancellations.h"
#include "codelists.h"
#include "connectionpool.h"
#include "database.h"
#include "databasefile.h"
#include "engineversion.h"
#include "headcounts.h"
#include "ledgers.h"
#include "passwords.h"
#include "receivables.h"
#include "schema.h"
#include "sharedconnection.h"
#include "tempdatabase.h"
#include "testserver.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// Marks the database as written by an older version, which its next opening brings up to date.
void setVersion(const TempDatabase &db, int version) {
    db.query(db.isServer() ? QStringLiteral("UPDATE travelmgr_schema SET version = %1").arg(version)
                           : QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Kept in sorted order, so the sorted result of indexesNamed can be compared to this list
// directly.
const QStringList kGroupSumIndexes = {"ix_bill_group_costs", "ix_group_matched",
                                      "ix_tourist_cancelled", "ix_tourist_group_matched",
                                      "ix_tourist_group_sums"};

// Returns which of names exist as indexes, sorted, with one placeholder per name: three names give
// "?,?,?".
QStringList indexesNamed(const TempDatabase &db, const QStringList &names) {
    const QString placeholders = QStringList(names.size(), QStringLiteral("?")).join(',');
    return db.query((db.isServer() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE "
                                                    "indexname IN (%1) ORDER BY 1")
                                   : QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                    "type = 'index' AND name IN (%1) ORDER BY 1"))
                        .arg(placeholders),
                    QVariantList(names.cbegin(), names.cend()));
}

// The statements that sum registrations and bills by group, values written in.
QString statementOf(const QString &name) {
    // aggregateSql takes an empty filter and a list for bound values. That list is dropped,
    // because the plan is taken from the SQL text alone.
    if (name == QLatin1String("receivables")) {
        QVariantList none;
        return receivables::aggregateSql({}, &none);
    }
    if (name == QLatin1String("ledgers"))
        return ledgers::sql();
    // EXPLAIN here runs text without bound values, so each ? is replaced by a literal timestamp.
    if (name == QLatin1String("analysis"))
        return analysis::groupsSql(database::dialect())
            .replace('?', QStringLiteral("'2024-01-01 00:00:00'"));
    if (name == QLatin1String("cancelled"))
        return cancellations::cancelledAmongSql({});
    // Filters on one group number and writes that number in place of its ?.
    if (name == QLatin1String("cancelled in a group"))
        return cancellations::cancelledAmongSql(Match::equal("strgroupid", "T20240101-00001"))
            .replace('?', QStringLiteral("'T20240101-00001'"));
    // Any other name, as "recount" in the rows, falls through to the head-count statement.
    return headcounts::recountStatement().replace('?', QStringLiteral("'T20240101-00001'"));
}

// How the engine means to run 'sql', one line per step. A server is told to avoid whole-table
// scans, so that on a handful of rows it still shows whether an index fits the statement.
QString plan(const TempDatabase &db, const QString &sql) {
    database::Connection lease;
    QSqlQuery q(lease.db());
    // Turning enable_seqscan off makes PostgreSQL choose an index whenever one fits, even on tiny
    // tables. The RESET afterwards returns the pooled connection to its normal state.
    if (db.isServer())
        q.exec(QStringLiteral("SET enable_seqscan = off"));
    QStringList lines;
    if (q.exec(
            (db.isServer() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
            sql)) {
        while (q.next())
            lines << q.value(db.isServer() ? 0 : 3).toString();
    } else {
        // A failing statement puts its error into the plan, so the test's failure message shows
        // it.
        lines << q.lastError().text();
    }
    if (db.isServer())
        q.exec(QStringLiteral("RESET enable_seqscan"));
    return lines.join('\n');
}
} // namespace

// Each private slot is one test. Most start with a fresh TempDatabase, and each slot ending in
// _data supplies rows to its namesake.
class DataStoreTest : public QObject {
    Q_OBJECT
private slots:
    void createsEveryTableAndColumn();
    void namesTheEngineAndItsVersion();
    void seedsAccountAndCodeTables();
    void olderDatabaseGetsItsAccountsSecured();
    void olderDatabaseGetsGroupSumIndexes();
    void groupSumsAndRecountFindRowsThroughIndexes_data();
    void groupSumsAndRecountFindRowsThroughIndexes();
    void olderDatabaseGetsItsHeadCountsRecounted();
    void olderCancelledRegistrationOwesNothingBelowZero();
    void refusesForeignFiles_data();
    void refusesForeignFiles();
    void sharedListsAreTrimmed();
    void codeListsAreNamedByTable_data();
    void codeListsAreNamedByTable();
    void treeLoaderReadsInKeyOrder();
    void snapshotReplacesSameDayCopy();
    void snapshotWhileAnotherConnectionWrites();
    void snapshotFailureLeavesOldCopy();
};

void DataStoreTest::namesTheEngineAndItsVersion() {
    TempDatabase db;
    const QString expected =
        db.isServer() ? QStringLiteral("PostgreSQL ") + db.query("SHOW server_version").value(0)
                      : QStringLiteral("SQLite ") + db.query("SELECT sqlite_version()").value(0);
    // The expected text is the engine's name, a space, and the version as the engine itself
    // reports it.
    QCOMPARE(database::engineVersion(), expected);
}

void DataStoreTest::createsEveryTableAndColumn() {
    TempDatabase db;
    database::Connection connectionLease;
    QSqlDatabase &connection = connectionLease.db();
    for (const schema::Table &t : schema::tables()) {
        // Names are lowered because PostgreSQL folds unquoted names to lower case. For an unknown
        // table, record() is empty and the count check fails.
        const QSqlRecord record = connection.record(t.name.toLower());
        // A server's table has its rowid among its columns.
        QCOMPARE(record.count(), t.columns.size() + (db.isServer() ? 1 : 0));
        for (const schema::Column &c : t.columns)
            QVERIFY2(record.contains(c.name), qPrintable(t.name + "." + c.name));
    }
    // A new database starts at the current schema version.
    QCOMPARE(db.query(db.isServer() ? QStringLiteral("SELECT version FROM travelmgr_schema")
                                    : QStringLiteral("PRAGMA user_version"))
                 .value(0)
                 .toInt(),
             schema::kVersion);
    // Identifiers and text comparison ignore letter case.
    QCOMPARE(db.query(QStringLiteral("SELECT STRNAME FROM t_b_line_type WHERE strname=?"),
                      {QStringLiteral("华东线")})
                 .size(),
             1);
    // The seeded identity is 'admin' in lower case, so a match on 'ADMIN' shows that text
    // comparison ignores case.
    QCOMPARE(db.query(QStringLiteral("SELECT 1 FROM T_I_User_Infor WHERE strUser_Identity=?"),
                      {QStringLiteral("ADMIN")})
                 .size(),
             1);
}

void DataStoreTest::seedsAccountAndCodeTables() {
    TempDatabase db;
    // The admin's name and the sum of the eight permission flags, joined by '|'. 8 means every
    // flag is set.
    QCOMPARE(db.query(QStringLiteral("SELECT strUser_Name||'|'||"
                                     "(qiantai+xianlu+jitiao+kehugx+caiwu+xtwh+ziliao+data) "
                                     "FROM T_I_User_Infor WHERE strUser_Identity='admin'")),
             QStringList{QStringLiteral("系统管理员|8")});
    // The first password is stored as its hash only.
    const QString stored =
        db.query(QStringLiteral("SELECT strUser_Password FROM T_I_User_Infor")).value(0);
    // The stored value is a hash and verifies against "admin".
    QVERIFY(passwords::isHash(stored));
    QVERIFY(passwords::verify(QStringLiteral("admin"), stored));
    QCOMPARE(db.count(QStringLiteral("T_I_Department_Infor1")), 1);
    for (const schema::Table &t : schema::tables()) {
        // Every code table, those prefixed T_B_, is seeded with at least three rows.
        if (t.name.startsWith(QLatin1String("T_B_")))
            QVERIFY2(db.count(t.name) >= 3, qPrintable(t.name));
    }
    QCOMPARE(db.query(QStringLiteral("SELECT strName FROM T_B_Paper_Type")).value(0),
             QStringLiteral("身份证"));
}

void DataStoreTest::olderDatabaseGetsItsAccountsSecured() {
    TempDatabase db;
    // As an older version kept them: passwords in clear, names with blanks, and the only
    // maintainer an account nobody could log in with (" boss" never matched a typed name).
    db.query("UPDATE T_I_User_Infor SET strUser_Password='admin', xtwh=0");
    // Adds a maintainer whose name has a leading blank and whose password has a trailing blank, a
    // second account differing from admin only in case, and an account with an empty password.
    db.query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, xtwh) VALUES "
             "(' boss', 'b0ss ', 1), ('ADMIN', 'second', 0), ('clerk', '', 0)");
    // Version 3 makes prepare run the account steps.
    setVersion(db, 3);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);

    const QStringList rows = db.query("SELECT strUser_Identity || '|' || xtwh || '|' || "
                                      "strUser_Password FROM T_I_User_Infor ORDER BY lngid");
    // After the upgrade, ' boss' becomes 'boss' and keeps its flag, its password trimmed to
    // 'b0ss'. ADMIN keeps its name, and an empty password still verifies as empty.
    const QStringList expected = {"admin|0|admin", "boss|1|b0ss", "ADMIN|0|second", "clerk|0|"};
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList got = rows.at(i).split('|');
        const QStringList want = expected.at(i).split('|');
        // Only the identity and flag are compared as text; each password is checked through its
        // hash.
        QCOMPARE(got.mid(0, 2), want.mid(0, 2));
        QVERIFY2(passwords::isHash(got.at(2)), qPrintable(rows.at(i))); // no clear password
        QVERIFY(passwords::verify(want.at(2), got.at(2)));              // each keeps its own
    }

    // Where no account that logs in maintains, those that could log in are given it, never a
    // name another account shadows.
    db.query("UPDATE T_I_User_Infor SET xtwh=0");
    // Back to version 3, so the upgrade runs again on the trimmed accounts, none of which is a
    // maintainer now.
    setVersion(db, 3);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    // ADMIN gets no flag: compared without case it matches admin, which shadows it.
    QCOMPARE(db.query("SELECT strUser_Identity || '|' || xtwh FROM T_I_User_Infor ORDER BY lngid"),
             (QStringList{"admin|1", "boss|1", "ADMIN|0", "clerk|1"}));
}

void DataStoreTest::olderDatabaseGetsGroupSumIndexes() {
    TempDatabase db;
    QCOMPARE(indexesNamed(db, kGroupSumIndexes), kGroupSumIndexes);
    for (const QString &name : kGroupSumIndexes)
        db.query(QStringLiteral("DROP INDEX %1").arg(name));
    // One version below kGroupSumsVersion, so the step that adds the group-sum indexes runs again.
    setVersion(db, schema::kGroupSumsVersion - 1);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(indexesNamed(db, kGroupSumIndexes), kGroupSumIndexes);
}

// Each row gives a key for statementOf, the table the statement reads, and the index SQLite's plan
// must name for that table.
void DataStoreTest::groupSumsAndRecountFindRowsThroughIndexes_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::newRow("应收款一览: registrations") << "receivables"
                                               << "T_tourist_data"
                                               << "ix_tourist_group_sums";
    QTest::newRow("团队总帐表: registrations") << "ledgers"
                                               << "T_tourist_data"
                                               << "ix_tourist_group_sums";
    QTest::newRow("经营分析: registrations") << "analysis"
                                             << "T_tourist_data"
                                             << "ix_tourist_group_sums";
    QTest::newRow("经营分析: bills") << "analysis"
                                     << "T_Auditing_Bill"
                                     << "ix_bill_group_costs";
    QTest::newRow("recount: registrations") << "recount"
                                            << "T_tourist_data"
                                            << "ix_tourist_group_matched";
    QTest::newRow("游客管理: cancelled among every registration") << "cancelled"
                                                                  << "T_tourist_data"
                                                                  << "ix_tourist_cancelled";
    QTest::newRow("游客管理: cancelled among a group's") << "cancelled in a group"
                                                         << "T_tourist_data"
                                                         << "ix_tourist_cancelled";
    QTest::newRow("recount: the group") << "recount"
                                        << "T_Group_BaseInfor"
                                        << "ix_group_matched";
}

// A statement that reads every row of a million registrations for one figure is what made
// the lists slow: each must find its rows through an index.
void DataStoreTest::groupSumsAndRecountFindRowsThroughIndexes() {
    QFETCH(QString, statement);
    QFETCH(QString, table);
    QFETCH(QString, index);
    TempDatabase db;
    const QString steps = plan(db, statementOf(statement));
    // On a server, the check is that no sequential scan runs on the table, named in lower case as
    // PostgreSQL prints it. On SQLite, the plan must name the index.
    if (db.isServer())
        QVERIFY2(!steps.contains("Seq Scan on " + table.toLower()), qPrintable(steps));
    else
        QVERIFY2(steps.contains(index), qPrintable(steps));
}

// A database from before cancelled registrations: the counts were never kept and are wrong
// every way. Opening it adds the mark and counts each group's registrations once, numbers
// matched as the writer matches them (blanks and letter case ignored).
void DataStoreTest::olderDatabaseGetsItsHeadCountsRecounted() {
    TempDatabase db;
    // Drops the state and occupation columns from both registration tables, and two indexes,
    // giving the layout of an older file.
    for (const char *statement :
         {"DROP INDEX ix_tourist_cancelled", "DROP INDEX ix_tourist_group_sums",
          "ALTER TABLE T_tourist_data DROP COLUMN strJoinState",
          "ALTER TABLE T_tourist_data2 DROP COLUMN strJoinState",
          "ALTER TABLE T_tourist_data DROP COLUMN strOccupation",
          "ALTER TABLE T_tourist_data2 DROP COLUMN strOccupation"})
        db.query(statement);
    // Each drop must have succeeded before the upgrade is tested.
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
    // Stored counts are wrong, one is NULL, and one group number is in lower case.
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID, intTotalNum) VALUES "
             "('G1', 20), ('g2', NULL), ('G3', 5), ('G4', 0)");
    // G1 matches the first three rows, including ' g1 ' and one ending in a full-width space, so
    // its count is 3. 'G2' matches 'g2' for 1, G3 and G4 match nothing for 0, and 'G9' and NULL
    // match no group.
    db.query("INSERT INTO T_tourist_data(strgroupid, strName) VALUES ('G1', '甲'), (' g1 ', '乙'), "
             "('G1　', '丙'), ('G2', '丁'), ('G9', '戊'), (NULL, '己')");
    // One version below kCancellationVersion, so the cancellation step and the recount run.
    setVersion(db, schema::kCancellationVersion - 1);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.query("SELECT strGroupID || '|' || intTotalNum FROM T_Group_BaseInfor "
                      "ORDER BY rowid"),
             (QStringList{"G1|3", "g2|1", "G3|0", "G4|0"}));
    // All six rows stay, and the new strJoinState is NULL on each.
    QCOMPARE(db.count("T_tourist_data"), 6); // none went, none is marked
    QCOMPARE(db.query("SELECT count(*) FROM T_tourist_data WHERE strJoinState IS NULL"),
             QStringList{"6"});
}

// Before a cancelled registration owed never less than nothing, its refund was stored as a
// negative amount owed; opening such a database puts it right, and only it.
void DataStoreTest::olderCancelledRegistrationOwesNothingBelowZero() {
    TempDatabase db;
    db.query("INSERT INTO T_tourist_data(strgroupid, strName, shouldpay, infactpay, strJoinState) "
             "VALUES ('G1', '退团者', ?, ?, '已退团'), ('G1', '多付者', ?, ?, NULL)",
             {db.amount("100"), db.amount("500"), db.amount("100"), db.amount("150")});
    // Every row is set to -400 owed. For the cancelled row, 100 − 500 = −400, the stored form of
    // an older refund.
    db.query("UPDATE T_tourist_data SET weishou = ?", {db.amount("-400")});
    // Opening below kOccupationVersion runs the step that raises the cancelled row to 0. The other
    // row keeps −400, though its own figures give 100 − 150 = −50, showing that only cancelled
    // rows are touched.
    setVersion(db, schema::kOccupationVersion - 1);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    const QString owing = QStringLiteral("SELECT strName FROM T_tourist_data WHERE weishou = ?");
    QCOMPARE(db.query(owing, {db.amount("0")}), QStringList{"退团者"});
    QCOMPARE(db.query(owing, {db.amount("-400")}), QStringList{"多付者"});
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
}

void DataStoreTest::refusesForeignFiles_data() {
    QTest::addColumn<QByteArray>("content");
    // The explicit length 25 keeps the NUL byte and the text after it.
    QTest::newRow("text file") << QByteArray("Standard Jet DB\0 not ours", 25);
    QTest::newRow("empty file") << QByteArray();
    // "sqlite" is a marker for the test body, not content to write.
    QTest::newRow("other sqlite") << QByteArray("sqlite");
}

void DataStoreTest::refusesForeignFiles() {
    QFETCH(QByteArray, content);
    // Skipped against a server.
    if (testserver::wanted())
        QSKIP("files only: a server's foreign database is refused in test_server");
    QTemporaryDir dir;
    // Points the application at the empty directory; filePath gives the database file inside it.
    database::setDirectory(dir.path());
    const QString path = database::filePath();
    if (content == "sqlite") { // a real SQLite file without our tables
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery(other).exec(QStringLiteral("CREATE TABLE notes(x)"));
        databasefile::closeConnection(other);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The bytes are read first, so the test can show that prepare left the file as it was,
    // including the empty one.
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    QString message;
    // All three files are refused as foreign, and the message says the file will not be changed.
    QCOMPARE(database::prepare(&message), database::OpenResult::Foreign);
    QVERIFY(message.contains(QStringLiteral("不会改动")));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

void DataStoreTest::sharedListsAreTrimmed() {
    TempDatabase db;
    db.query(QStringLiteral("INSERT INTO T_B_Team_Grade(strName) VALUES (?)"),
             {QStringLiteral("  豪华'团  ")});
    // The value was stored with blanks around it and a quote inside; the last entry is that value
    // trimmed, with the quote kept.
    const QStringList grades = SharedConnection::readList(
        QStringLiteral("select strName from T_B_Team_Grade"), QStringLiteral("STRNAME"));
    QCOMPARE(grades.last(), QStringLiteral("豪华'团"));
}

// Each row gives a table name for codeList, sometimes in lower case, and an insert of the padded
// value. An empty insert stands for a table with no list.
void DataStoreTest::codeListsAreNamedByTable_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert"); // a row whose listed value is "  新值  "
    QTest::newRow("a code table") << "T_B_Paper_Type"
                                  << "INSERT INTO T_B_Paper_Type(strName) VALUES (?)";
    QTest::newRow("meals, listed by their description")
        << "t_b_eatgrade"
        << "INSERT INTO T_B_EatGrade(strEatDesc) VALUES (?)";
    QTest::newRow("group numbers") << "T_Group_BaseInfor"
                                   << "INSERT INTO T_Group_BaseInfor(strGroupID) VALUES (?)";
    QTest::newRow("route names") << "T_Line_BaseInfor"
                                 << "INSERT INTO T_Line_BaseInfor(strLineName) VALUES (?)";
    QTest::newRow("departments")
        << "T_I_Department_Infor1"
        << "INSERT INTO T_I_Department_Infor1(strDepartment_Name) VALUES (?)";
    QTest::newRow("no such list") << "T_B_Nothing"
                                  << "";
}

void DataStoreTest::codeListsAreNamedByTable() {
    QFETCH(QString, table);
    QFETCH(QString, insert);
    TempDatabase db;
    if (!insert.isEmpty())
        db.query(insert, {QStringLiteral("  新值  ")});
    // codeList maps the table to its list, and read gives its entries trimmed. An unknown table
    // yields no entry and reports one error.
    const QStringList entries = codelists::read(codelists::codeList(table));
    QCOMPARE(entries.contains(QStringLiteral("新值")), !insert.isEmpty());
    QCOMPARE(db.errors().size(), insert.isEmpty() ? 1 : 0);
}

void DataStoreTest::treeLoaderReadsInKeyOrder() {
    TempDatabase db;
    QStringList names;
    // load runs the query, calls the callback for each record, and returns the row count, or -1
    // after reporting one error on failure.
    const int rows = TreeLoaderConnection::load(
        QStringLiteral("select LngID,strname from T_B_Line_Type order by lngID"),
        [&](const QSqlRecord &r) { names << r.value(QStringLiteral("strName")).toString(); });
    QCOMPARE(rows, names.size());
    QCOMPARE(names, db.query(QStringLiteral("SELECT strName FROM T_B_Line_Type ORDER BY LngID")));
    QCOMPARE(TreeLoaderConnection::load(QStringLiteral("select nothing from nowhere"),
                                        [](const QSqlRecord &) {}),
             -1);
    QCOMPARE(db.errors().size(), 1);
}

void DataStoreTest::snapshotReplacesSameDayCopy() {
    TempDatabase db;
    // datedName builds the folder, the prefix, today's date and .mdb. The checks below pin the
    // date part and show that it follows the prefix directly.
    const QString target = backup::datedName(db.dir(), QStringLiteral("TravelDB"));
    QVERIFY(target.endsWith(QDate::currentDate().toString("yyyy-MM-dd") + ".mdb"));
    QVERIFY(QFileInfo(target).fileName().startsWith(QLatin1String("TravelDB2")));
    QString error;
    QVERIFY(backup::snapshot(db.path(), target, &error));
    db.query(QStringLiteral("INSERT INTO T_B_Team_Grade(strName) VALUES ('第二次')"));
    // The second snapshot, after a new row, must replace the same-day file.
    QVERIFY2(backup::snapshot(db.path(), target, &error), qPrintable(error));
    // The .part work file does not remain after success.
    QVERIFY(!QFile::exists(target + ".part"));
    database::setDirectory(QFileInfo(target).path());
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy");
    copy.setDatabaseName(target);
    QVERIFY(copy.open());
    QSqlQuery q(copy);
    // The copy holds the row added before the second snapshot.
    QVERIFY(q.exec("SELECT count(*) FROM T_B_Team_Grade WHERE strName='第二次'") && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // finish ends the statement before the connection is closed.
    q.finish();
    databasefile::closeConnection(copy);
}

void DataStoreTest::snapshotWhileAnotherConnectionWrites() {
    TempDatabase db;
    database::Connection writerLease;
    QSqlDatabase &writer = writerLease.db();
    // A transaction with an uncommitted insert stays open during the snapshot, which must still
    // succeed.
    QVERIFY(writer.transaction());
    QSqlQuery(writer).exec(QStringLiteral("INSERT INTO T_B_Team_Grade(strName) VALUES ('未提交')"));
    const QString target = backup::datedName(db.dir(), QStringLiteral("Travel"));
    QString error;
    QVERIFY2(backup::snapshot(db.path(), target, &error), qPrintable(error));
    writer.rollback();

    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy2");
    copy.setDatabaseName(target);
    QVERIFY(copy.open());
    QSqlQuery q(copy);
    // The copy passes quick_check and lacks the uncommitted row.
    QVERIFY(q.exec("PRAGMA quick_check") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(q.exec("SELECT count(*) FROM T_B_Team_Grade WHERE strName='未提交'") && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    q.finish();
    databasefile::closeConnection(copy);
}

void DataStoreTest::snapshotFailureLeavesOldCopy() {
    TempDatabase db;
    const QString target = db.dir() + "/old.mdb";
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous backup");
    old.close();
    QString error;
    // A missing source makes snapshot return false with an error text, and the earlier file at
    // target keeps its bytes.
    QVERIFY(!backup::snapshot(db.dir() + "/missing.mdb", target, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous backup"));
}

// Builds a main that runs the tests without a GUI application; the moc include serves the Q_OBJECT
// class declared here.
QTEST_GUILESS_MAIN(DataStoreTest)
#include "test_datastore.moc"
