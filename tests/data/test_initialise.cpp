// Emptying chosen tables: a safety copy first, a line of the log naming it, and the staff table
// emptied only by one who may hand rights out, who keeps the rights it had.
#include "changelog.h"
#include "initialise.h"
#include "passwords.h"
#include "restore.h"
#include "tempdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>

// Tests of initialise::emptyTables, each run on its own fresh TempDatabase.
class InitialiseTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with admin as the account changelog writes down. The staff test replaces it
    // with its caller.
    void init() { changelog::setAccount(QStringLiteral("admin")); }
    void keepsACopyAndLogsItself();
    void staffTableNeedsTheMaintenanceRight_data();
    void staffTableNeedsTheMaintenanceRight();
};

void InitialiseTest::keepsACopyAndLogsItself() {
    TempDatabase db;
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID) VALUES ('G1')");
    db.query("INSERT INTO T_tourist_data(strName, strgroupid) VALUES ('张三', 'G1')");
    // This earlier log row is the one the test later expects to find as the first line, unchanged.
    db.query(
        "INSERT INTO T_Change_Log(strAccount, strTableName) VALUES ('zhangli', 'T_tourist_data')");

    const initialise::Result result =
        initialise::emptyTables({"T_Group_BaseInfor", "T_tourist_data"}, "admin");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(db.count("T_Group_BaseInfor"), 0);
    QCOMPARE(db.count("T_tourist_data"), 0);

    // The copy holds what was emptied and restores.
    QVERIFY(QFileInfo(result.safetyCopy).fileName().startsWith("TravelDB初始化前备份"));
    // An empty refusal from restore means the copy is accepted for restoring over this database.
    QCOMPARE(restore::refusal(result.safetyCopy, db.path()), QString());
    QFile copy(result.safetyCopy);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The new log line must quote this SHA-256 of the copy's bytes.
    const QString sha =
        QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Sha256).toHex();

    const QStringList log = db.query("SELECT strAccount || '|' || strTableName || '|' || "
                                     "coalesce(strOldValue, '') || '|' || "
                                     "coalesce(strNewValue, '') FROM T_Change_Log ORDER BY lngid");
    // Two rows remain: the earlier one, as it was, and one line written by the emptying.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.first(), QStringLiteral("zhangli|T_tourist_data||"));
    // The new line must name the account and operation, the copy's path in native separators, its
    // hash, and each emptied table with its label.
    for (const QString &named :
         {QStringLiteral("admin|初始化|"), QDir::toNativeSeparators(result.safetyCopy), sha,
          QStringLiteral("T_Group_BaseInfor（团队信息）"),
          QStringLiteral("T_tourist_data（个人客户）")})
        QVERIFY2(log.last().contains(named), qPrintable(log.last()));
    // The newest log row must be stamped with the current day, compared as a yyyy-MM-dd prefix.
    QVERIFY(db.query("SELECT dtChangeTime FROM T_Change_Log ORDER BY lngid DESC")
                .value(0)
                .startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
}

void InitialiseTest::staffTableNeedsTheMaintenanceRight_data() {
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QStringList>("accountsLeft"); // account|rights held, by lngid
    // A single surviving entry means the staff table was emptied except for the caller's own
    // account.
    QTest::newRow("a maintainer keeps its account and its rights")
        << "wangqiang" << QStringList{"wangqiang|xtwh"};
    // The caller is matched after trimming and ignoring case, while the stored name stays
    // lowercase.
    QTest::newRow("letter case and blanks aside") << " WANGqiang " << QStringList{"wangqiang|xtwh"};
    // Refused rows expect all three accounts untouched, including admin, which the expected list
    // shows holding every right.
    QTest::newRow("the database right alone empties nothing")
        << "chenjing" << QStringList{"admin|all", "chenjing|data", "wangqiang|xtwh"};
    QTest::newRow("an account since deleted empties nothing")
        << "nobody" << QStringList{"admin|all", "chenjing|data", "wangqiang|xtwh"};
}

void InitialiseTest::staffTableNeedsTheMaintenanceRight() {
    QFETCH(QString, caller);
    QFETCH(QStringList, accountsLeft);
    TempDatabase db;
    // chenjing gets only the data right and wangqiang only xtwh, so the two are told apart in the
    // rights check.
    db.query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, data) "
             "VALUES ('chenjing', ?, 1)",
             {passwords::hash("1")});
    db.query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, xtwh) "
             "VALUES ('wangqiang', ?, 1)",
             {passwords::hash("1")});
    db.query("INSERT INTO T_tourist_data(strName) VALUES ('张三')");
    // The log account follows the caller, as it would after a login.
    changelog::setAccount(caller);

    const initialise::Result result =
        initialise::emptyTables({"T_I_User_Infor", "T_tourist_data"}, caller);
    // Success is expected exactly when one account is left.
    QCOMPARE(result.ok, accountsLeft.size() == 1);
    if (!result.ok)
        QVERIFY2(result.error.contains("系统维护权"), qPrintable(result.error));
    // Each account's rights are folded into one label: all eight flags set gives all, else xtwh,
    // else data, else none. Null flags count as 0.
    QCOMPARE(db.query("SELECT strUser_Identity || '|' || CASE WHEN qiantai + xianlu + jitiao + "
                      "kehugx + caiwu + xtwh + ziliao + data = 8 THEN 'all' WHEN xtwh = 1 "
                      "THEN 'xtwh' WHEN data = 1 THEN 'data' ELSE 'none' END "
                      "FROM (SELECT strUser_Identity, coalesce(qiantai, 0) AS qiantai, "
                      "coalesce(xianlu, 0) AS xianlu, coalesce(jitiao, 0) AS jitiao, "
                      "coalesce(kehugx, 0) AS kehugx, coalesce(caiwu, 0) AS caiwu, "
                      "coalesce(xtwh, 0) AS xtwh, coalesce(ziliao, 0) AS ziliao, "
                      "coalesce(data, 0) AS data, lngid FROM T_I_User_Infor) AS a ORDER BY lngid"),
             accountsLeft);
    // Refused, it changed nothing and left no copy behind.
    QCOMPARE(db.count("T_tourist_data"), result.ok ? 0 : 1);
    // The safety copy is found by its name prefix in the database's folder: one after success,
    // none after a refusal.
    QCOMPARE(QDir(db.dir()).entryList({"TravelDB初始化前备份*"}).size(), result.ok ? 1 : 0);
}

QTEST_GUILESS_MAIN(InitialiseTest)
#include "test_initialise.moc"
