// Several counters on one PostgreSQL server: choosing it, refusing what cannot be used,
// registering at once, backup to the embedded file and back, the server going away.
#include "backup.h"
#include "bounddatasource.h"
#include "connectionpool.h"
#include "database.h"
#include "dataerrors.h"
#include "replylimit.h"
#include "restore.h"
#include "schema.h"
#include "tempdatabase.h"
#include "testserver.h"
#include "values.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <csignal>

namespace {

const char *kRegisterAs = "TRAVELMGR_TEST_REGISTER_AS";
constexpr int kRegistrations = 40;

// Registers kRegistrations tourists into group G1 of the database named in 'dir'.
bool registerTourists(const QString &dir, const QString &counter) {
    database::setDirectory(dir);
    QString message;
    if (database::prepare(&message) != database::OpenResult::Opened)
        return false;
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data", Match::none()));
    bool ok = tourists.open();
    for (int i = 0; ok && i < kRegistrations; ++i) {
        ok = tourists.addNew() &&
             tourists.setFieldValue("strName", QStringLiteral("%1-%2").arg(counter).arg(i)) &&
             tourists.setFieldValue("strgroupid", "G1") && tourists.update();
    }
    return ok;
}

// Every row of every table of ours as text, in rowid order, the same whichever engine holds it.
QStringList everyRow(QSqlDatabase &db) {
    const schema::Dialect dialect = database::dialectOf(db);
    QStringList rows;
    for (const schema::Table &t : schema::tables()) {
        QStringList columns{"rowid"};
        for (const schema::Column &c : t.columns)
            columns << schema::identifier(c.name, dialect);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(columns.join(','), schema::identifier(t.name, dialect))))
            qWarning() << q.lastError().text();
        while (q.next()) {
            QStringList row{t.name, q.value(0).toString()};
            for (int i = 0; i < t.columns.size(); ++i) {
                const QVariant v = q.value(i + 1);
                row << (v.isNull() ? "NULL"
                                   : values::displayText(t.columns.at(i).kind, v, dialect));
            }
            rows << row.join('|');
        }
    }
    return rows;
}

QStringList everyRowOfServer() {
    database::Connection dbLease;
    QSqlDatabase &db = dbLease.db();
    const QStringList rows = everyRow(db);
    return rows;
}

QStringList everyRowOfFile(const QString &path) {
    QStringList rows;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "backup-file");
        file.setDatabaseName(path);
        if (file.open())
            rows = everyRow(file);
        file.close();
    }
    QSqlDatabase::removeDatabase("backup-file");
    return rows;
}

// A registration of every kind of value, and one of empty values (no registration time
// either, as before times were kept).
void addRegistrations(const TempDatabase &db) {
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName, intMaxNum, dtBeginTime) "
             "VALUES (?, ?, ?, ?)",
             {"G1", "华东五日游", 30, "2026-12-20 08:00:00"});
    db.query("INSERT INTO T_tourist_data(strName, strgroupid, shouldpay, infactpay, datbirth, "
             "datReg_time) VALUES (?, ?, ?, ?, ?, ?)",
             {"O'Brien", "G1", db.amount("1234.5678"), db.amount(1000), "1980-01-31 00:00:00",
              "2026-12-01 09:30:00"});
    db.query("INSERT INTO T_tourist_data(strName) VALUES ('空')");
    db.query("UPDATE T_tourist_data SET datReg_time = NULL WHERE strName = '空'");
    db.query("DELETE FROM T_B_Team_Grade WHERE strName = '普通'"); // a gap in the numbering
    db.query("UPDATE T_I_User_Infor SET caiwu = 0");
}

// The server processes of this program's connections to the test database.
QList<pid_t> ourBackends(const TempDatabase &db) {
    QList<pid_t> pids;
    for (const QString &pid :
         db.query("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                  "application_name = 'travelmgr'"))
        pids << pid.toInt();
    return pids;
}

pid_t parentOf(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("PPid:"))
            return line.mid(5).trimmed().toInt();
    }
    return 0;
}

// Freezes the server processes as a hung machine or a network gone quiet would: they hold
// their connections and answer nothing, until the freeze ends.
class Freeze {
public:
    explicit Freeze(const QList<pid_t> &pids) : m_pids(pids) {
        for (pid_t pid : m_pids)
            ::kill(pid, SIGSTOP);
    }
    ~Freeze() {
        for (pid_t pid : m_pids)
            ::kill(pid, SIGCONT);
    }
    Freeze(const Freeze &) = delete;
    Freeze &operator=(const Freeze &) = delete;

private:
    QList<pid_t> m_pids;
};

constexpr std::chrono::milliseconds kTestReplyLimit{1000};
constexpr qint64 kPromptMs = 10000; // the limit, connecting and the test's own work

} // namespace

class CountersTest : public QObject {
    Q_OBJECT
private slots:
    void refusesWhatItCannotUse_data();
    void refusesWhatItCannotUse();
    void emptyDatabaseGetsSchemaAndSeed();
    void twoCountersRegisterAtOnce();
    void backupOpensWithTheFileEngineAndRestoresEqual();
    void serverGoneDuringSave();
    void restoreWaitsForNoUnfinishedWrite();
    void silentServerEndsInAMessage_data();
    void silentServerEndsInAMessage();
    void silentPostmasterEndsInOneMessage();
    void outageIsReportedOnce();
    void settingsAreReadByLibpq_data();
    void settingsAreReadByLibpq();
};

void CountersTest::refusesWhatItCannotUse_data() {
    QTest::addColumn<QString>("settings"); // appended to the test server's connection string
    QTest::addColumn<QString>("cause");
    QTest::newRow("no server there") << " host=/nonexistent/socket/dir"
                                     << "无法连接到服务器";
    QTest::newRow("login refused") << " user=nobody_here"
                                   << "服务器拒绝了登录";
    QTest::newRow("no such database") << " dbname=no_such_database"
                                      << "服务器上没有这个数据库";
    QTest::newRow("another program's database") << ""
                                                << "其他程序的数据表";
}

void CountersTest::refusesWhatItCannotUse() {
    QFETCH(QString, settings);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    database::setDirectory(dir.path());
    const QString foreign = testserver::createDatabase();
    QVERIFY(testserver::exec(foreign, "CREATE TABLE notes(x text)"));
    QSettings(database::settingsPath(), QSettings::IniFormat)
        .setValue("database/server", foreign + settings);
    QFile::setPermissions(database::settingsPath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString message;
    QCOMPARE(database::prepare(&message), database::OpenResult::Failed);
    QVERIFY2(message.contains(cause), qPrintable(message));
    QVERIFY2(message.contains("没有改动") || message.contains("不会改动"), qPrintable(message));
    QVERIFY(!QFile::exists(database::filePath()));
    // The foreign database keeps only its own table.
    QVERIFY(testserver::exec(foreign, "DO $$ BEGIN IF (SELECT count(*) FROM "
                                      "information_schema.tables WHERE table_schema = 'public') "
                                      "<> 1 THEN RAISE 'touched'; END IF; END $$"));
    testserver::dropDatabase(foreign);
}

void CountersTest::emptyDatabaseGetsSchemaAndSeed() {
    TempDatabase db; // created on an empty server database
    QCOMPARE(db.query("SELECT strUser_Name FROM T_I_User_Infor WHERE strUser_Identity = 'ADMIN'"),
             QStringList{"系统管理员"});
    QString message;
    QCOMPARE(database::prepare(&message), database::OpenResult::Opened);
    QCOMPARE(db.count("T_I_User_Infor"), 1);
}

// Another program instance, started from this test program, registers into the same group
// while this one does.
void CountersTest::twoCountersRegisterAtOnce() {
    TempDatabase db;
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRegisterAs, db.dir());
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(other.waitForStarted());
    QVERIFY(registerTourists(db.dir(), "这边"));
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);
    QVERIFY(db.errors().isEmpty());

    BoundDataSource group; // tourist management's next read shows both counters' work
    group.setRecordSource(RecordSource::table("T_tourist_data", Match::equal("strgroupid", "g1")));
    QVERIFY(group.open());
    QCOMPARE(group.recordCount(), 2 * kRegistrations);
    QCOMPARE(db.query("SELECT count(DISTINCT lngid) FROM T_tourist_data WHERE strName LIKE ?",
                      {"那边-%"}),
             QStringList{QString::number(kRegistrations)});
}

void CountersTest::backupOpensWithTheFileEngineAndRestoresEqual() {
    TempDatabase db;
    addRegistrations(db);
    // More registrations than the copy reads at once.
    db.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10050) "
             "INSERT INTO T_tourist_data(strName, shouldpay) SELECT 'P' || i, i FROM n");
    const QStringList original = everyRowOfServer();
    QVERIFY(original.size() > 10100);
    const QString backupFile = backup::datedName(db.dir(), "TravelDB");
    QString error;
    QVERIFY2(backup::snapshot(db.path(), backupFile, &error), qPrintable(error));
    QCOMPARE(everyRowOfFile(backupFile), original);

    // The file opens as an agency's own database, outside any server.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(backupFile, elsewhere.filePath("TravelDB.mdb")));
    database::setDirectory(elsewhere.path());
    QCOMPARE(database::prepare(&error), database::OpenResult::Opened);
    database::setDirectory(db.dir());
    QCOMPARE(database::prepare(&error), database::OpenResult::Opened);

    db.query("DELETE FROM T_tourist_data");
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('恢复前加的')");
    const restore::Result restored = restore::run(backupFile, db.path());
    QVERIFY2(restored.outcome == restore::Outcome::Restored, qPrintable(restored.message));
    // Equal but for the change log's line naming the restore.
    QStringList restoredRows = everyRowOfServer();
    QCOMPARE(restoredRows.filter("|数据恢复|").size(), 1);
    restoredRows.removeAll(restoredRows.filter("|数据恢复|").value(0));
    QCOMPARE(restoredRows, original);
    QCOMPARE(everyRowOfFile(restored.safetyCopy).filter("恢复前加的").size(), 1);
    // New rows are numbered after the restored ones, and are stamped again.
    db.query("INSERT INTO T_tourist_data(strName) VALUES ('新')");
    QCOMPARE(db.query("SELECT lngid > (SELECT max(lngid) FROM T_tourist_data WHERE strName <> ?) "
                      "FROM T_tourist_data WHERE strName = ?",
                      {"新", "新"}),
             QStringList{"1"});
    QCOMPARE(db.query("SELECT strName FROM T_tourist_data WHERE datReg_time IS NULL"),
             QStringList{"空"});
}

// The server is stopped (for this database: its connections end and no new ones are taken)
// while a registration is being typed: saving gives one clear message, what was typed is kept,
// nothing is written; once the server is back, the same save goes through once.
void CountersTest::serverGoneDuringSave() {
    TempDatabase db;
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(tourists.open());
    QVERIFY(tourists.addNew());
    tourists.setFieldValue("strName", "李四");
    QVERIFY(tourists.update());
    QVERIFY(tourists.addNew());
    tourists.setFieldValue("strName", "张三");
    testserver::setReachable(db.server(), false);
    QVERIFY(!tourists.update());
    QCOMPARE(db.errors().size(), 1);
    // Whether the save or the check before it finds the connection gone.
    const QString message = db.errors().first();
    QVERIFY2(message.startsWith("与数据库服务器的连接已断开，数据没有保存") ||
                 message.startsWith("数据库服务器暂时不接受连接"),
             qPrintable(message));
    QVERIFY(tourists.isDirty());
    QCOMPARE(tourists.fieldText("strName"), QStringLiteral("张三"));

    testserver::setReachable(db.server(), true);
    QVERIFY(tourists.update());
    QCOMPARE(db.query("SELECT strName FROM T_tourist_data ORDER BY lngid"),
             (QStringList{"李四", "张三"}));
    QVERIFY(tourists.refresh());
    QCOMPARE(tourists.recordCount(), 2);
}

// Another counter is in the middle of a write: the restore gives up, the server's rows stay as
// they were and the other counter's write is kept.
void CountersTest::restoreWaitsForNoUnfinishedWrite() {
    TempDatabase db;
    const QString backupFile = backup::datedName(db.dir(), "Travel");
    QString error;
    QVERIFY2(backup::snapshot(db.path(), backupFile, &error), qPrintable(error));
    db.query("INSERT INTO T_B_Team_Grade(strName) VALUES ('已提交')");
    const QStringList before = everyRowOfServer();
    database::Connection otherLease;
    QSqlDatabase &other = otherLease.db();
    QVERIFY(other.transaction());
    QVERIFY(QSqlQuery(other).exec("INSERT INTO T_B_Team_Grade(strName) VALUES ('写入中')"));

    const restore::Result result = restore::run(backupFile, db.path(), 0);
    QCOMPARE(result.outcome, restore::Outcome::CopyFailed);
    QVERIFY(!result.message.isEmpty());
    QVERIFY(other.commit());
    QCOMPARE(everyRowOfServer().size(), before.size() + 1);
    QCOMPARE(db.query("SELECT count(*) FROM T_B_Team_Grade WHERE strName IN ('已提交','写入中')"),
             QStringList{"2"});
}

// The server stops answering (its processes frozen) while a list is read or a registration
// saved: within the client's limit the window gets one message saying so, what was typed stays,
// and once the server answers again the same save goes through.
void CountersTest::silentServerEndsInAMessage_data() {
    QTest::addColumn<bool>("saving");
    QTest::newRow("reading a list") << false;
    QTest::newRow("saving a registration") << true;
}

void CountersTest::silentServerEndsInAMessage() {
    QFETCH(bool, saving);
    TempDatabase db;
    replylimit::setLimit(kTestReplyLimit);
    const auto restoreLimit = qScopeGuard([] { replylimit::setLimit(std::chrono::seconds(30)); });
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(tourists.open());
    QVERIFY(tourists.addNew());
    tourists.setFieldValue("strName", "张三");
    QVERIFY(tourists.update()); // the writer's connection is open too
    QVERIFY(tourists.addNew());
    tourists.setFieldValue("strName", "李四");
    QElapsedTimer waited;
    {
        const Freeze freeze(ourBackends(db));
        waited.start();
        QVERIFY(saving ? !tourists.update() : !tourists.refresh());
        QVERIFY2(waited.elapsed() < kPromptMs, qPrintable(QString::number(waited.elapsed())));
    }
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().startsWith("数据库服务器 1 秒没有回答"),
             qPrintable(db.errors().first()));
    if (!saving)
        return;
    QCOMPARE(tourists.fieldText("strName"), QStringLiteral("李四"));
    QVERIFY(tourists.update());
    QCOMPARE(db.query("SELECT strName FROM T_tourist_data ORDER BY lngid"),
             (QStringList{"张三", "李四"}));
}

// The server takes no new connection (its postmaster frozen) while windows open their lists:
// the first attempt gives up within its time-out and says so once; the lists after it do not
// wait again, until the server answers the next save.
void CountersTest::silentPostmasterEndsInOneMessage() {
    TempDatabase db;
    const pid_t postmaster = parentOf(ourBackends(db).value(0));
    QVERIFY(postmaster > 1);
    QTemporaryDir other; // a second counter, whose connections all start during the freeze
    database::setDirectory(other.path());
    QSettings(database::settingsPath(), QSettings::IniFormat)
        .setValue("database/server", db.server() + " connect_timeout=2");
    std::vector<std::unique_ptr<BoundDataSource>> lists;
    QElapsedTimer waited;
    {
        const Freeze freeze({postmaster});
        waited.start();
        for (const char *table : {"T_tourist_data", "T_Group_BaseInfor", "T_Line_BaseInfor"}) {
            lists.push_back(std::make_unique<BoundDataSource>());
            lists.back()->setRecordSource(RecordSource::table(table));
            QVERIFY(!lists.back()->open());
        }
        QVERIFY2(waited.elapsed() < kPromptMs, qPrintable(QString::number(waited.elapsed())));
    }
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().startsWith("数据库服务器在规定时间内没有回答连接请求"),
             qPrintable(db.errors().first()));
    // The next save finds the server answering again: the lists need not wait out a pause.
    QVERIFY(database::writer().isOpen());
    QVERIFY(lists.front()->open());
    database::setDirectory(db.dir());
}

// A server stopped while a workspace opens its lists is named in one message, not one per list.
void CountersTest::outageIsReportedOnce() {
    TempDatabase db;
    testserver::setReachable(db.server(), false);
    std::vector<std::unique_ptr<BoundDataSource>> lists;
    for (const schema::Table &t : schema::tables()) {
        lists.push_back(std::make_unique<BoundDataSource>());
        lists.back()->setRecordSource(RecordSource::table(t.name));
        QVERIFY(!lists.back()->open());
    }
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().contains("服务器"), qPrintable(db.errors().first()));
    testserver::setReachable(db.server(), true);
    for (const auto &list : lists)
        QVERIFY(list->open());
    QCOMPARE(db.errors().size(), 1);
}

// libpq reads the settings: every value reaches it whole, and a string it cannot read is
// refused without a piece of it on screen (it may hold the password).
void CountersTest::settingsAreReadByLibpq_data() {
    QTest::addColumn<QString>("settings"); // appended to the test database's connection string
    QTest::addColumn<bool>("opens");
    QTest::newRow("password with ;") << " password=Zq9se;cret" << true;
    QTest::newRow("quoted password with blank and quote") << " password='Zq9se cr\\'et'" << true;
    QTest::newRow("password quote not closed") << " password='Zq9secret" << false;
    QTest::newRow("blank in an unquoted password") << " password=Zq9se cret" << false;
}

void CountersTest::settingsAreReadByLibpq() {
    QFETCH(QString, settings);
    QFETCH(bool, opens);
    TempDatabase db;
    QSettings(database::settingsPath(), QSettings::IniFormat)
        .setValue("database/server", db.server() + settings);
    QString message;
    const database::OpenResult result = database::prepare(&message);
    QCOMPARE(result == database::OpenResult::Opened, opens);
    if (opens) {
        BoundDataSource grades;
        grades.setRecordSource(RecordSource::table("T_B_Team_Grade"));
        QVERIFY(grades.open());
        QVERIFY(db.errors().isEmpty());
        return;
    }
    QVERIFY2(message.contains("travelmgr.ini") && !message.contains("Zq9"), qPrintable(message));
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kRegisterAs))
        return registerTourists(qEnvironmentVariable(kRegisterAs), "那边") ? 0 : 1;
    CountersTest test;
    return testserver::execServerTests(&test, argc, argv);
}

#include "test_counters.moc"
