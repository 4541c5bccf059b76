// TravelDB.mdb as a file: whole on its own after the program ends, what a start makes of a
// copied, damaged or foreign file, the schema steps an older file gets, and error texts.
#include "bounddatasource.h"
#include "connectionpool.h"
#include "database.h"
#include "databasefile.h"
#include "dataerrors.h"
#include "restore.h"
#include "schema.h"
#include "tempdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Inserts count registrations, each named with its own index so every name differs, all with the
// same amounts owed and paid. The shared name prefix is what the hot-journal test matches with
// LIKE to show that no renamed row survived.
void addRegistrations(const TempDatabase &db, int count) {
    // A count of zero or less inserts nothing.
    for (int i = 0; i < count; ++i)
        db.query("INSERT INTO T_tourist_data(strName, shouldpay, infactpay) VALUES (?, 55, 30)",
                 {QStringLiteral("游客%1").arg(i)});
}

} // namespace

// QtTest runs each private slot as a test in declaration order. A slot ending in _data supplies
// rows to the slot of the same name, which runs once per row and reads its columns with QFETCH.
class DataFileTest : public QObject {
    Q_OBJECT
private slots:
    void endLeavesFileWholeOnItsOwn();
    void fileCopiedOverIsWhatNextStartShows();
    void everyOpeningSetsWal();
    void databaseOthersCouldReadIsClosedToThem();
    void unusableFileIsNamedAndLeftUntouched_data();
    void unusableFileIsNamedAndLeftUntouched();
    void hotJournalIsRolledBackBeforeAnyVerdict();
    void fullDiskStartsAndSaysWhy();
    void changedFileIsRefusedUntouched_data();
    void changedFileIsRefusedUntouched();
    void leftoverPartsOfOurNamingGoAtStart();
    void olderFileGetsRegistrationTime();
    void registrationTimeSetAtFirstSave();
    void engineTextsGetChineseCause_data();
    void engineTextsGetChineseCause();
};

void DataFileTest::endLeavesFileWholeOnItsOwn() {
    TempDatabase db;
    // 100 rows, so a list over the table spans more than one page of fetched rows.
    addRegistrations(db, 100);
    // A list of more than one page of rows opened and closed, and one left open.
    {
        // The block destroys this list before the second one opens, so both a finished list and a
        // still-open list are covered.
        BoundDataSource closed;
        closed.setRecordSource(RecordSource::table("T_tourist_data"));
        QVERIFY(closed.open());
    }
    BoundDataSource open;
    open.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(open.open());
    QVERIFY(!databasefile::besideDatabase(db.dir()).isEmpty()); // the log is in use
    // Yet each commit was brought into the file: a copy of it alone holds every row.
    QCOMPARE(databasefile::rowsInCopy(db.path(), "T_tourist_data"), 100);

    // closeForEnd is the shutdown path: afterwards the directory holds no side file, and the main
    // file alone still has all 100 rows.
    database::closeForEnd();
    QCOMPARE(databasefile::besideDatabase(db.dir()), QStringList());
    QCOMPARE(databasefile::rowsInCopy(db.path(), "T_tourist_data"), 100);
    QCOMPARE(db.query("PRAGMA journal_mode"), QStringList{"wal"}); // the next opening sets it
}

// Acts out a user putting back a kept copy by hand. The copy is taken after closeForEnd, when the
// file stands alone, and the later work must be gone once the copy replaces the file and prepare
// runs.
void DataFileTest::fileCopiedOverIsWhatNextStartShows() {
    TempDatabase db;
    addRegistrations(db, 3);
    database::closeForEnd();
    const QString kept = db.dir() + "/kept.mdb";
    QVERIFY(QFile::copy(db.path(), kept));
    // 3 + 5 = 8 rows, less the one deleted, leaves 7 in the live file. Seeing 3 after the restore
    // shows that nothing of the later work comes back, for example from a log left beside the
    // file.
    addRegistrations(db, 5); // the next day's work, then the copy is put back by hand
    db.query("DELETE FROM T_tourist_data WHERE lngid = 1");
    // Closing before the file is removed leaves no side file that could be applied over the copy
    // put back.
    database::closeForEnd();
    QVERIFY(QFile::remove(db.path()));
    QVERIFY(QFile::copy(kept, db.path()));

    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.count("T_tourist_data"), 3);
    // quick_check returns the single row "ok" when SQLite finds no structural damage in the
    // restored file.
    QCOMPARE(db.query("PRAGMA quick_check"), QStringList{"ok"});
}

void DataFileTest::everyOpeningSetsWal() {
    TempDatabase db;
    database::closeForEnd(); // as a file copied in by hand: not in WAL mode
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    // 60 rows, so the reader below stops after its first row while more remain, and its read is
    // still in progress during the write.
    addRegistrations(db, 60);

    // A list reading part of its rows must not make a save wait and fail.
    database::Connection readerLease;
    QSqlDatabase &reader = readerLease.db();
    QSqlQuery reading(reader);
    // next() leaves the SELECT positioned on its first row, which keeps its read transaction open
    // across the insert.
    QVERIFY(reading.exec("SELECT strName FROM T_tourist_data") && reading.next());
    QVERIFY(database::writer().isOpen());
    QSqlQuery &write =
        database::writeStatement("INSERT INTO T_tourist_data(strName) VALUES ('读取时写入')");
    // In WAL mode a reader does not block a writer, so the insert commits. In rollback-journal
    // mode the open read would hold a shared lock, and the insert could fail as locked.
    QVERIFY2(write.exec(), qPrintable(write.lastError().text()));
    // finish ends the read before the journal mode is checked.
    reading.finish();
    QCOMPARE(db.query("PRAGMA journal_mode"), QStringList{"wal"});
}

// Makes the file readable by group and others before opening. prepare must narrow it to read and
// write for the owner alone and still open the data.
void DataFileTest::databaseOthersCouldReadIsClosedToThem() {
    TempDatabase db;
    addRegistrations(db, 1);
    database::closeForEnd();
    const QByteArray path = QFile::encodeName(db.path());
    QCOMPARE(::chmod(path.constData(), 0644), 0);
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    struct stat info = {};
    QCOMPARE(::stat(path.constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits of st_mode and drops its file-type bits.
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(db.count("T_tourist_data"), 1);
}

// Each row gives a way to spoil the file, the expected OpenResult as an int, and text the message
// must contain. Both spoiled-page cases are expected to read as damaged; both non-database cases
// read as foreign.
void DataFileTest::unusableFileIsNamedAndLeftUntouched_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("cause");
    const int damaged = int(database::OpenResult::Damaged);
    const int foreign = int(database::OpenResult::Foreign);
    QTest::newRow("last page missing") << "truncated" << damaged << "已损坏";
    QTest::newRow("a page overwritten") << "overwritten" << damaged << "已损坏";
    QTest::newRow("another program's SQLite file") << "foreign" << foreign << "其他程序";
    QTest::newRow("not a database at all") << "text" << foreign << "不是本系统";
}

void DataFileTest::unusableFileIsNamedAndLeftUntouched() {
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(QString, cause);
    TempDatabase db;
    // 300 rows give a file of more than six 4096-byte pages, SQLite's default page size, so the
    // cuts below fall on data pages and not on the header page.
    addRegistrations(db, 300); // enough rows for several pages
    database::closeForEnd();
    QFile file(db.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    QVERIFY(file.size() > 6 * page);
    if (kind == "truncated") {
        // Cutting off the last page leaves the file shorter than the pages it refers to.
        QVERIFY(file.resize(file.size() - page));
    } else if (kind == "overwritten") {
        // Fills the second-to-last page with a repeated byte. The size and the header stay as they
        // were, so only reading that page reveals the damage.
        file.seek(file.size() - 2 * page);
        file.write(QByteArray(page, '\xA5'));
    } else if (kind == "text") {
        QVERIFY(file.resize(0));
        file.write("客户名单\n张三\n");
    }
    file.close();
    // Replaces the file with a new SQLite database that holds only an unrelated table.
    if (kind == "foreign") {
        QVERIFY(QFile::remove(db.path()));
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(db.path());
        QVERIFY(other.open());
        QSqlQuery(other).exec("CREATE TABLE notes(x)");
        other.close();
        // The handle is released before removeDatabase, because Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }
    // Snapshot of the bytes, so the test can show that prepare wrote nothing to a file it refuses.
    const QByteArray before = databasefile::content(db.path());

    QString message;
    // The result is compared as an int to match the column type. prepare fills message with the
    // verdict text.
    QCOMPARE(int(database::prepare(&message)), result);
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The message must name the file by its native path.
    QVERIFY(message.contains(QDir::toNativeSeparators(db.path())));
    QCOMPARE(databasefile::content(db.path()), before);
    // The refusal must not leave a side file, such as a log or a shared-memory file from a failed
    // open, beside the database.
    QCOMPARE(databasefile::besideDatabase(db.dir()), QStringList());
}

// A write interrupted in rollback-journal mode (a tool's, or ours where WAL cannot be set) left
// the file half changed beside its journal: the start rolls it back and goes on.
void DataFileTest::hotJournalIsRolledBackBeforeAnyVerdict() {
    TempDatabase db;
    // 2000 rows and the five-page cache set below force SQLite to write changed pages into the
    // main file before the commit. That spill is what leaves a hot journal behind.
    addRegistrations(db, 2000);
    database::closeForEnd();
    QTemporaryDir crashed;
    {
        QSqlDatabase writing = QSqlDatabase::addDatabase("QSQLITE", "writing");
        writing.setDatabaseName(db.path());
        QVERIFY(writing.open());
        QSqlQuery q(writing);
        // journal_mode=DELETE switches to the rollback journal. cache_size=5 keeps so few pages in
        // memory that the UPDATE overflows to disk partway through.
        QVERIFY(q.exec("PRAGMA journal_mode=DELETE") && q.exec("PRAGMA cache_size=5"));
        QVERIFY(writing.transaction());
        QVERIFY(q.exec("UPDATE T_tourist_data SET strName = '改了一半'"));
        // The state a crash at this point leaves: pages written, the journal beside them.
        QVERIFY(QFile::exists(db.path() + "-journal"));
        // Copies the main file and then its journal, under the database's own name and under a
        // dated backup name, into the crashed directory while the transaction is still open.
        for (const char *suffix : {"", "-journal"}) {
            QVERIFY(QFile::copy(db.path() + suffix,
                                crashed.filePath(QString("TravelDB.mdb") + suffix)));
            QVERIFY(QFile::copy(db.path() + suffix,
                                crashed.filePath(QString("Travel2026-12-01.mdb") + suffix)));
        }
        // The original write is undone; only the copies keep the interrupted state.
        writing.rollback();
        q.finish();
    }
    // Runs after the block, so the query and the QSqlDatabase are destroyed before the connection
    // is removed.
    QSqlDatabase::removeDatabase("writing");
    // A backup in the same state is recovered as well, to be restored: on a copy, so that the
    // chosen file and its journal stay as they were.
    const QString backupFile = crashed.filePath("Travel2026-12-01.mdb");
    const QByteArray backupJournal = databasefile::content(backupFile + "-journal");
    // An empty refusal means the backup may be restored over db.path(). The unchanged journal
    // bytes checked next show that the recovery worked on a copy.
    QCOMPARE(restore::refusal(backupFile, db.path()), QString());
    QCOMPARE(databasefile::content(backupFile + "-journal"), backupJournal);
    // A non-empty journal shows the copy really caught a hot journal, which gives the checks above
    // their meaning.
    QVERIFY(!backupJournal.isEmpty());
    database::setDirectory(crashed.path());

    QString message;
    // An empty message means no damaged or foreign verdict was reached: SQLite rolled the journal
    // back before any check.
    QCOMPARE(database::prepare(&message), database::OpenResult::Opened);
    QVERIFY(message.isEmpty());
    // All 2000 names still carry their original prefix, so no half-renamed row remains.
    QCOMPARE(db.query("SELECT count(*) FROM T_tourist_data WHERE strName LIKE '游客%'"),
             QStringList{"2000"});
    // The journal is gone once the rollback completes.
    QVERIFY(!QFile::exists(crashed.filePath("TravelDB.mdb-journal")));
}

// No room left on the disk: the start writes nothing and opens the file; a save then says
// why it failed.
void DataFileTest::fullDiskStartsAndSaysWhy() {
    TempDatabase db;
    database::closeForEnd();
    QTemporaryDir full;
    // Mounting a 2 MB tmpfs usually needs root. Where it fails, the test is skipped rather than
    // failed.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", full.path()}) != 0)
        QSKIP("a small file system cannot be mounted here");
    // The guard is set up only after a successful mount and runs on every later exit, including a
    // failed QVERIFY. It closes the database, points the directory back and unmounts, so later
    // tests use the usual location.
    const auto unmount = qScopeGuard([&] {
        database::closeForEnd();
        database::setDirectory(db.dir());
        QProcess::execute("umount", {full.path()});
    });
    QVERIFY(QFile::copy(db.path(), full.filePath("TravelDB.mdb")));
    QFile filler(full.filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until one comes back short or 1024 blocks, 4 MB and twice the file
    // system's size, are written. Unbuffered writes show the short write at once, and the
    // condition does all the work, so the body is empty.
    for (int i = 0; i < 1024 && filler.write(block) == block.size(); ++i) {
    }
    filler.close();
    database::setDirectory(full.path());

    QString message;
    // Opening writes nothing, so it succeeds on the full disk.
    QCOMPARE(database::prepare(&message), database::OpenResult::Opened);
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(tourists.open());
    QVERIFY(tourists.addNew() && tourists.setFieldValue("strName", "张三"));
    // The new row cannot be stored, so update returns false.
    QVERIFY(!tourists.update());
    // Exactly one message reaches the user, and it names the full disk as the cause.
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().contains("磁盘已满"), qPrintable(db.errors().first()));
}

// Each row either runs statements on the closed file or replaces it with a FIFO. Every change must
// be refused with the expected verdict and cause, and the file left as it was.
void DataFileTest::changedFileIsRefusedUntouched_data() {
    QTest::addColumn<QString>("change"); // statements separated by '|', or "fifo"
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("cause");
    const int damaged = int(database::OpenResult::Damaged);
    const int foreign = int(database::OpenResult::Foreign);
    // writable_schema allows the stored CREATE INDEX text to be rewritten, so the index's
    // definition no longer matches the entries it holds.
    QTest::newRow("index not matching its table")
        << "PRAGMA writable_schema=ON|UPDATE sqlite_master SET sql = 'CREATE INDEX "
           "ix_tourist_group ON T_tourist_data(strName)' WHERE name = 'ix_tourist_group'"
        << damaged << "已损坏";
    // A missing table or column is a foreign verdict, and the message names the table or
    // Table.column.
    QTest::newRow("table missing")
        << "DROP TABLE T_Auditing_Bill" << foreign << "缺少本系统的数据（T_Auditing_Bill）";
    QTest::newRow("column missing") << "ALTER TABLE T_tourist_data DROP COLUMN datbirth" << foreign
                                    << "T_tourist_data.datbirth";
    // An added table, trigger or view is named in the message together with its kind.
    QTest::newRow("a table of another program")
        << "CREATE TABLE notes(x)" << foreign << "表“notes”";
    QTest::newRow("a trigger of its own")
        << "CREATE TRIGGER t_clear AFTER INSERT ON T_tourist_data BEGIN "
           "DELETE FROM T_Auditing_Bill; END"
        << foreign << "触发器“t_clear”";
    // Reusing the expected trigger name with another body is still refused.
    QTest::newRow("our trigger's name doing something else")
        << "DROP TRIGGER trg_tourist_reg_time|CREATE TRIGGER trg_tourist_reg_time AFTER INSERT "
           "ON T_tourist_data BEGIN DELETE FROM T_Auditing_Bill; END"
        << foreign << "触发器“trg_tourist_reg_time”";
    QTest::newRow("a view standing in for our table")
        << "DROP TABLE T_Auditing_Bill|CREATE VIEW T_Auditing_Bill AS SELECT 1 AS lngid" << foreign
        << "视图“T_Auditing_Bill”";
    // Opening a FIFO for reading blocks until a writer appears, so prepare must recognise it
    // without reading it.
    QTest::newRow("a FIFO named TravelDB.mdb") << "fifo" << foreign << "不是本系统";
}

void DataFileTest::changedFileIsRefusedUntouched() {
    QFETCH(QString, change);
    QFETCH(int, result);
    QFETCH(QString, cause);
    TempDatabase db;
    addRegistrations(db, 100);
    database::closeForEnd();
    if (change == "fifo") {
        QVERIFY(QFile::remove(db.path()));
        // Creates a named pipe, readable and writable by the owner only, in place of the file.
        QCOMPARE(::mkfifo(QFile::encodeName(db.path()).constData(), 0600), 0);
    } else {
        // change runs each statement split at '|' on the closed file, in order.
        QVERIFY(databasefile::change(db.path(), change.split('|')));
    }
    // A FIFO has no bytes to compare, so its content is not read.
    const QByteArray before = change == "fifo" ? QByteArray() : databasefile::content(db.path());

    QString message;
    QCOMPARE(int(database::prepare(&message)), result);
    // Every refusal must also say that the file will not be changed.
    QVERIFY2(message.contains(cause) && message.contains("不会改动"), qPrintable(message));
    if (change != "fifo")
        QCOMPARE(databasefile::content(db.path()), before);
    QCOMPARE(databasefile::besideDatabase(db.dir()), QStringList());
}

// Interrupted backups and first starts leave their temporary files; a user's files stay.
void DataFileTest::leftoverPartsOfOurNamingGoAtStart() {
    // The first list holds .part and .new files under the database and backup naming, with their
    // -journal, -wal and -shm side files, including a doubled .part. The second list differs by
    // prefix, by a missing date, by an extra extension, or is a finished backup, and must survive.
    TempDatabase db;
    const QStringList ours = {"Travel2026-12-01.mdb.part",
                              "TravelDB2026-12-01.mdb.part",
                              "TravelDB恢复前备份2026-12-01-101010.mdb.part",
                              "TravelDB无法使用2026-12-01-101010-2.mdb.part",
                              "TravelDB恢复升级2026-12-01-101010.mdb.part",
                              "TravelDB恢复升级2026-12-01-101010.mdb.part.part-journal",
                              "TravelDB.mdb.part",
                              "TravelDB.mdb.new",
                              "Travel2026-12-01.mdb.part-journal",
                              "TravelDB.mdb.part-wal",
                              "TravelDB.mdb.new-shm"};
    const QStringList users = {"Travel计划.mdb.part",         "Travel2026-12-01.mdb",
                               "MyTravel2026-12-01.mdb.part", "Travel2026-12-01.mdb.part.txt",
                               "Travel计划.mdb.part-journal", "Travel2026-12-01.mdb-journal"};
    // Each file gets one byte, so it exists with content.
    for (const QString &name : ours + users) {
        QFile f(db.dir() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Files that remain in the first list, or are missing from the second, are named in the
    // failure message.
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    for (const QString &name : ours)
        QVERIFY2(!QFile::exists(db.dir() + "/" + name), qPrintable(name));
    for (const QString &name : users)
        QVERIFY2(QFile::exists(db.dir() + "/" + name), qPrintable(name));
}

void DataFileTest::olderFileGetsRegistrationTime() {
    TempDatabase db;
    // Drops the trigger and marks the file as version 1, so prepare must run every schema step
    // from there up to kVersion.
    db.query("DROP TRIGGER " + schema::kRegistrationTimeTrigger);
    db.query("PRAGMA user_version = 1");
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.query("PRAGMA user_version"), QStringList{QString::number(schema::kVersion)});
    // The expected list holds only the trigger, so no index named ix_tourist_stale may be left
    // after the upgrade.
    QCOMPARE(db.query("SELECT name FROM sqlite_master WHERE name IN ('ix_tourist_stale', ?) "
                      "ORDER BY name",
                      {schema::kRegistrationTimeTrigger}),
             (QStringList{schema::kRegistrationTimeTrigger}));
}

void DataFileTest::registrationTimeSetAtFirstSave() {
    TempDatabase db;
    // One second earlier, because the stored time keeps only whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    BoundDataSource registrations;
    registrations.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(registrations.open());
    QVERIFY(registrations.addNew());
    QVERIFY(registrations.setFieldValue("strName", "张三"));
    // Saved through the list without a time. The stored time must fall between before and now.
    QVERIFY(registrations.update());
    // A row inserted with its own time keeps it unchanged, as checked below.
    db.query("INSERT INTO T_tourist_data(strName, datReg_time) VALUES ('李四', "
             "'2020-05-01 08:00:00')");

    const QDateTime stamped = QDateTime::fromString(
        db.query("SELECT datReg_time FROM T_tourist_data WHERE strName='张三'").value(0),
        "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(stamped >= before && stamped <= QDateTime::currentDateTime(),
             qPrintable(stamped.toString()));
    QCOMPARE(db.query("SELECT datReg_time FROM T_tourist_data WHERE strName='李四'"),
             QStringList{"2020-05-01 08:00:00"});
    // A later save of the same registration keeps its time.
    db.query("UPDATE T_tourist_data SET strName='张三丰' WHERE strName='张三'");
    QCOMPARE(QDateTime::fromString(
                 db.query("SELECT datReg_time FROM T_tourist_data WHERE strName='张三丰'").value(0),
                 "yyyy-MM-dd HH:mm:ss"),
             stamped);
}

// Each row pairs an engine error text, built by dataerrors::technical from a SQLite result code or
// a PostgreSQL SQLSTATE and its message, with the cause the shown message must contain.
void DataFileTest::engineTextsGetChineseCause_data() {
    QTest::addColumn<QString>("technical");
    QTest::addColumn<QString>("cause");
    // The engine text follows our own opening words and is still recognised by its code.
    QTest::newRow("locked") << "保存失败：" + dataerrors::technical(
                                                  5, "database is locked Unable to fetch row")
                            << "占用";
    // 262 is an extended SQLite code whose primary part is 6, SQLITE_LOCKED, so it gets the same
    // cause as busy code 5.
    QTest::newRow("table locked") << dataerrors::technical(262, "database table is locked")
                                  << "占用";
    QTest::newRow("read-only") << dataerrors::technical(8, "attempt to write a readonly database")
                               << "只读";
    QTest::newRow("disk full") << dataerrors::technical(13, "database or disk is full")
                               << "磁盘已满";
    QTest::newRow("damaged") << dataerrors::technical(11, "database disk image is malformed")
                             << "已损坏";
    // A malformed image and a file that is not a database both get the damaged cause.
    QTest::newRow("not a database")
        << dataerrors::technical(26, "file is not a database") << "已损坏";
    QTest::newRow("cannot open") << dataerrors::technical(14, "unable to open database file")
                                 << "无法打开";
    // 42703 is PostgreSQL's SQLSTATE for an undefined column, passed as text rather than a number.
    QTest::newRow("missing column")
        << dataerrors::technical(QLatin1String("42703"),
                                 "ERROR:  column \"weishou\" does not exist")
        << "缺少本系统的数据列";
    // Text with no known code keeps our opening, ended with a full stop, and drops the engine's
    // English part.
    QTest::newRow("unknown, after our opening") << "读取数据失败：near \"SELEC\": syntax error"
                                                << "读取数据失败。";
    // With no opening of our own, a general sentence stands in.
    QTest::newRow("unknown, alone") << "QSqlQuery::prepare: database not open"
                                    << "数据库没有完成这个操作。";
}

void DataFileTest::engineTextsGetChineseCause() {
    QFETCH(QString, technical);
    QFETCH(QString, cause);
    TempDatabase db;
    // report records one shown message, which TempDatabase collects in errors(), and writes the
    // technical text to the log.
    dataerrors::report(technical);
    QCOMPARE(db.errors().size(), 1);
    // The box speaks Chinese and names the log, which keeps the engine's text.
    const QString log = QDir(db.dir()).filePath("travelmgr.log");
    const QString shown = db.errors().first();
    // The shown text is split at its first blank line. The first part must hold the cause and no
    // Latin letter, and the rest must be exactly the line naming the log file.
    QVERIFY2(shown.section("\n\n", 0, 0).contains(cause), qPrintable(shown));
    QVERIFY2(!shown.section("\n\n", 0, 0).contains(QRegularExpression("[A-Za-z]")),
             qPrintable(shown));
    QCOMPARE(shown.section("\n\n", 1), "详细情况已记入日志文件：" + log);
    QFile kept(log);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The log keeps the engine's original text.
    QVERIFY(QString::fromUtf8(kept.readAll()).contains(technical));
    // Our own messages pass as they are.
    QCOMPARE(dataerrors::explained("找不到字段 strName"), QStringLiteral("找不到字段 strName"));
    // A server's refusal keeps its primary text, without the lines of context.
    QCOMPARE(dataerrors::explained("删除失败：ERROR:  单据已锁定\nCONTEXT:  PL/pgSQL function "
                                   "locked() line 1 at RAISE\n(P0001) QPSQL: Unable to create "
                                   "query"),
             QStringLiteral("删除失败：单据已锁定"));
}

// QTEST_GUILESS_MAIN builds a main that runs the tests without a GUI application. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(DataFileTest)
#include "test_datafile.moc"
