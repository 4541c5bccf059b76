// On a server the program works as a role that owns nothing and can only add lines to the
// change log and read them; the settings naming the server are refused while others can read
// them.
#include "backup.h"
#include "changelog.h"
#include "database.h"
#include "restore.h"
#include "serverroles.h"
#include "tempdatabase.h"
#include "testserver.h"

#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Two checks on server use: the first runs with no server at all and looks only at the settings
// file's permission bits, and the second runs only when a test server is wanted and works as a
// freshly made login role.
class ServerRolesTest : public QObject {
    Q_OBJECT
private slots:
    void settingsOthersCanReadAreRefused_data();
    void settingsOthersCanReadAreRefused();
    void programRoleOnlyAddsToTheLog();
};

// 0644 and 0640 both give the group read access and are refused; 0600 gives only the owner's bits
// and goes on to the connection attempt.
void ServerRolesTest::settingsOthersCanReadAreRefused_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0644") << 0644 << true;
    QTest::newRow("0640") << 0640 << true;
    QTest::newRow("0600") << 0600 << false;
}

void ServerRolesTest::settingsOthersCanReadAreRefused() {
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    database::setDirectory(dir.path());
    const QString settings = database::settingsPath();
    // A server nobody listens on: only the refusal may answer before trying it.
    QSettings(settings, QSettings::IniFormat)
        .setValue("database/server", "host=/nonexistent dbname=travel connect_timeout=1");
    // The octal mode becomes Qt's permission flags bit by bit: each value in modeBits pairs with
    // the flag at the same index in bits. For example, 0640 matches 0400, 0200 and 040, which
    // gives ReadOwner, WriteOwner and ReadGroup.
    QFileDevice::Permissions permissions;
    const QFileDevice::Permission bits[] = {QFileDevice::ReadOwner, QFileDevice::WriteOwner,
                                            QFileDevice::ReadGroup, QFileDevice::WriteGroup,
                                            QFileDevice::ReadOther, QFileDevice::WriteOther};
    const int modeBits[] = {0400, 0200, 040, 020, 04, 02};
    for (int i = 0; i < 6; ++i) {
        if (mode & modeBits[i])
            permissions |= bits[i];
    }
    // The QSettings temporary above is destroyed at the end of its statement, which writes the
    // file, so the file exists by the time its mode is changed.
    QVERIFY(QFile::setPermissions(settings, permissions));
    QString message;
    // Every row fails to open: refused modes fail at the permission check, and 0600 fails because
    // nothing listens at that socket directory, with connect_timeout=1 keeping the wait short.
    QCOMPARE(database::prepare(&message), database::OpenResult::Failed);
    // The message carries the chmod command with the quoted settings path exactly in the refused
    // rows.
    QCOMPARE(message.contains("chmod 600 \"" + settings + "\""), refused);
    if (refused) // said before any attempt to reach the server
        QVERIFY(!message.contains("nonexistent"));
}

void ServerRolesTest::programRoleOnlyAddsToTheLog() {
    if (!testserver::wanted())
        QSKIP("about a server");
    TempDatabase db; // made by the owner, with the schema
    // The process id in the role name keeps runs on one server from meeting a role left by another
    // run.
    const QString role = "clerk" + QString::number(QCoreApplication::applicationPid());
    QVERIFY(testserver::exec(db.server(), "CREATE ROLE " + role + " LOGIN"));
    QString error;
    QVERIFY2(serverroles::setUp(db.server(), role, &error), qPrintable(error));
    // This log line is written by the owner before the snapshot, so after the restore it must
    // still come first.
    db.query("INSERT INTO T_Change_Log(strAccount, strTableName) VALUES ('zhangli', 'x')");
    const QString candidate = db.dir() + "/Travel2026-12-01.mdb";
    QVERIFY2(backup::snapshot(db.path(), candidate, &error), qPrintable(error));

    // The program, from here on, as the role.
    database::closeForEnd();
    const QString asRole = db.server() + " user=" + role;
    {
        // The inner scope destroys QSettings, writing the file before prepare reads it.
        QSettings settings(database::settingsPath(), QSettings::IniFormat);
        settings.setValue("database/server", asRole);
    }
    QCOMPARE(database::prepare(&error), database::OpenResult::Opened);
    // This row is added after the snapshot, so the restore, done as the role, must remove it.
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之后')");
    changelog::setAccount("admin");
    const restore::Result restored = restore::run(candidate, db.path());
    QVERIFY2(restored.outcome == restore::Outcome::Restored, qPrintable(restored.message));
    // The restore appends one entry of its own after the existing line and keeps that line.
    QCOMPARE(db.query("SELECT strTableName FROM T_Change_Log ORDER BY lngid"),
             (QStringList{"x", "数据恢复"}));
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'"),
             QStringList{"0"});

    // What the role may not do, even when it asks the server itself.
    {
        // A separate named connection sends statements straight to the server. It is removed only
        // after the block, once the handle is gone, as QSqlDatabase::removeDatabase expects.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QPSQL", "raw");
        raw.setConnectOptions(asRole);
        QVERIFY(raw.open());
        for (const QString &statement :
             {QStringLiteral("UPDATE t_change_log SET straccount = 'x'"),
              QStringLiteral("DELETE FROM t_change_log"), QStringLiteral("TRUNCATE t_change_log"),
              QStringLiteral("DROP TABLE t_change_log"),
              QStringLiteral("ALTER TABLE t_i_user_infor ADD COLUMN x int"),
              QStringLiteral("CREATE TABLE t_other (x int)")}) {
            QSqlQuery q(raw);
            QVERIFY2(!q.exec(statement), qPrintable(statement));
            // Only a missing privilege or an unknown table counts; any other error, a syntax error
            // for instance, fails the case.
            QVERIFY2(q.lastError().nativeErrorCode() == "42501" ||
                         q.lastError().nativeErrorCode() == "42P01",
                     qPrintable(statement + ": " + q.lastError().text()));
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw");
    // After all these attempts the log still holds its two lines.
    QCOMPARE(db.count("T_Change_Log"), 2);
    database::closeForEnd();
    // Removes what the role owns and the privileges granted to it on this database.
    QVERIFY(testserver::exec(db.server(), "DROP OWNED BY " + role));
}

QTEST_GUILESS_MAIN(ServerRolesTest)
#include "test_serverroles.moc"
