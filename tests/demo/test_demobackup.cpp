// The demo agency's database, as the generator and the staff's morning leave it, passes every
// check a backup passes and comes back whole: restored onto a fresh database (the file or a
// server), backed up there and restored again.
#include "backup.h"
#include "changelog.h"
#include "database.h"
#include "databasefile.h"
#include "demochanges.h"
#include "generator.h"
#include "restore.h"
#include "schema.h"
#include "tempdatabase.h"

#include <QTemporaryDir>
#include <QtTest>

class DemoBackupTest : public QObject {
    Q_OBJECT
private slots:
    void demoDatabaseRestoresWhole();
};

void DemoBackupTest::demoDatabaseRestoresWhole() {
    QTemporaryDir demoDir;
    QString error;
    QVERIFY2(generator::generate(demoDir.path(), {300, 30, 6}, &error), qPrintable(error));
    QVERIFY2(demochanges::make(&error), qPrintable(error));
    database::closeForEnd();
    const QString demo = QDir(demoDir.path()).filePath("TravelDB.mdb");
    QMap<QString, int> rows;
    for (const schema::Table &t : schema::tables())
        rows[t.name] =
            databasefile::column(demo, "SELECT count(*) FROM " + t.name).value(0).toInt();
    QVERIFY(rows["T_tourist_data"] >= 300);
    QVERIFY(rows["T_I_TrainLine_Infor"] > 0);

    TempDatabase db;
    changelog::setAccount("admin");
    QCOMPARE(restore::refusal(demo, db.path()), QString());
    restore::Result result = restore::run(demo, db.path());
    QVERIFY2(result.outcome == restore::Outcome::Restored, qPrintable(result.message));
    // The demo's log comes along after the line of the restore itself.
    rows[schema::kChangeLog] += 1;
    for (auto table = rows.cbegin(); table != rows.cend(); ++table)
        QCOMPARE(db.count(table.key()), table.value());

    // Its backup, made by the program on either engine, restores as well.
    const QString again = backup::datedName(db.dir(), "Travel");
    QVERIFY2(backup::snapshot(db.path(), again, &error), qPrintable(error));
    QCOMPARE(restore::refusal(again, db.path()), QString());
    result = restore::run(again, db.path());
    QVERIFY2(result.outcome == restore::Outcome::Restored, qPrintable(result.message));
    rows[schema::kChangeLog] += 1;
    for (auto table = rows.cbegin(); table != rows.cend(); ++table)
        QCOMPARE(db.count(table.key()), table.value());
    QVERIFY(db.errors().isEmpty());
}

QTEST_GUILESS_MAIN(DemoBackupTest)
#include "test_demobackup.moc"
