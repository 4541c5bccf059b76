// The generated demo database is one the program opens and works on, with content in every
// workspace.
#include "bounddatasource.h"
#include "connectionpool.h"
#include "database.h"
#include "generator.h"
#include "idnumber.h"
#include "passwords.h"
#include "schema.h"
#include "staffdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// One demo database is generated in initTestCase with fixed sizes and day. Most checks then read
// it through scalar(). Two tests generate their own databases in separate temporary directories.
class GeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void generatedDatabaseOpensWithItsRows();
    void refusesToOverwrite();
    void everyTableAWindowShowsHoldsRows();
    void groupsAreInTheStateTheirDatesGive_data();
    void groupsAreInTheStateTheirDatesGive();
    void registrationsAreSoundAndCounted();
    void billsGoBothWaysAndSomeAreAudited();
    void staffAccountsHoldDifferentRights();

private:
    // The demo database, generated once on a fixed day.
    QTemporaryDir m_demo;
    // A fixed day keeps the group states, registration dates and ID number checks the same on
    // every run.
    const QDate m_today{2026, 6, 15};
    QVariant scalar(const QString &sql, const QVariantList &values = {});
};

// Runs once before every test function. A failed generation stops the run here, with the
// generator's error text.
void GeneratorTest::initTestCase() {
    generator::Sizes sizes;
    sizes.tourists = 600;
    sizes.groups = 60;
    sizes.routes = 12;
    sizes.today = m_today;
    QString error;
    QVERIFY2(generator::generate(m_demo.path(), sizes, &error), qPrintable(error));
}

QVariant GeneratorTest::scalar(const QString &sql, const QVariantList &values) {
    // The directory is set again on every call, so each query reads the demo database whatever
    // directory was selected before.
    database::setDirectory(m_demo.path());
    database::Connection connection;
    QVariant result;
    {
        QSqlQuery q(connection.db());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (q.exec() && q.next()) {
            result = q.value(0);
        } else {
            qWarning() << sql << q.lastError().text();
            // A query that fails or returns no row also yields -1. The failure is logged along
            // with the SQL.
            result = -1; // a count no check accepts
        }
    }
    return result;
}

void GeneratorTest::generatedDatabaseOpensWithItsRows() {
    QTemporaryDir dir;
    QString error;
    generator::Sizes sizes;
    sizes.tourists = 3000;
    sizes.groups = 200;
    sizes.routes = 20;
    QVERIFY2(generator::generate(dir.path(), sizes, &error), qPrintable(error));
    // After generating, the program's own opening path must report Opened. BoundDataSource must
    // then see exactly the generated number of tourists.
    QCOMPARE(database::prepare(&error), database::OpenResult::Opened);

    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(tourists.open());
    QCOMPARE(tourists.recordCount(), sizes.tourists);
    QVERIFY(!tourists.fieldText("strName").isEmpty());

    database::Connection dbLease;
    QSqlDatabase &db = dbLease.db();
    {
        QSqlQuery q(db);
        // This lambda hides the member scalar(). It reuses one query, binds nothing and returns
        // the first column as an int.
        auto scalar = [&](const QString &sql) {
            q.exec(sql);
            q.next();
            return q.value(0).toInt();
        };
        QCOMPARE(scalar("SELECT count(*) FROM T_Group_BaseInfor"), sizes.groups);
        QCOMPARE(scalar("SELECT count(*) FROM T_Line_BaseInfor"), sizes.routes);
        // Every registration belongs to a generated group and route.
        QCOMPARE(scalar("SELECT count(*) FROM T_tourist_data t WHERE NOT EXISTS (SELECT 1 FROM "
                        "T_Group_BaseInfor g WHERE g.strGroupID = t.strgroupid AND "
                        "g.strLineName = t.strLineName)"),
                 0);
        // The route's price for an adult or a child, kept as the file keeps amounts: whole
        // ten-thousandths.
        QCOMPARE(scalar("SELECT count(*) FROM T_tourist_data t JOIN T_Line_BaseInfor r ON "
                        "r.strLineName = t.strLineName WHERE t.shouldpay IS NOT CASE t.str_type "
                        "WHEN '成人' THEN r.PersonCost WHEN '儿童' THEN r.ChildCost END "
                        "OR typeof(t.shouldpay) <> 'integer'"),
                 0);
        // Amounts are in ten-thousandths, so 4000000 is 400.00, the lowest price any registration
        // may carry.
        QVERIFY(scalar("SELECT min(shouldpay) FROM T_tourist_data") >= 4000000);
        // Every area of the route and group workspaces lists routes and groups.
        QCOMPARE(scalar("SELECT count(*) FROM T_B_Line_Type a WHERE NOT EXISTS (SELECT 1 FROM "
                        "T_Group_BaseInfor g JOIN T_Line_BaseInfor r ON r.strLineName = "
                        "g.strLineName WHERE g.strLineAreaName = a.strName AND "
                        "r.strLineAreaName = a.strName)"),
                 0);
        // Every outstanding amount is what is owed, all of it where nothing is paid yet.
        QCOMPARE(scalar("SELECT count(*) FROM T_tourist_data WHERE weishou IS NOT "
                        "shouldpay - coalesce(infactpay, 0)"),
                 0);
        // At least one registration must still owe its whole price.
        QVERIFY(scalar("SELECT count(*) FROM T_tourist_data WHERE infactpay IS NULL AND "
                       "weishou = shouldpay") > 0);
        // The account of the README still logs in.
        QCOMPARE(scalar("SELECT count(*) FROM T_I_User_Infor WHERE strUser_Identity='admin'"), 1);
    }
}

void GeneratorTest::refusesToOverwrite() {
    QTemporaryDir dir;
    QString error;
    generator::Sizes tiny;
    tiny.tourists = 10;
    tiny.groups = 2;
    tiny.routes = 2;
    QVERIFY(generator::generate(dir.path(), tiny, &error));
    // Generating a second time into the same directory must fail and report that a database is
    // already there.
    QVERIFY(!generator::generate(dir.path(), tiny, &error));
    QVERIFY2(error.contains(QStringLiteral("已经有数据库")), qPrintable(error));
}

// T_tourist_data2 is only ever emptied and the change log fills as people work; every other
// table appears in some window.
void GeneratorTest::everyTableAWindowShowsHoldsRows() {
    QStringList empty;
    for (const schema::Table &table : schema::tables()) {
        // The two excepted tables are skipped. Any other table at zero rows is collected, so a
        // failure names every empty table at once.
        if (table.name != QLatin1String("T_tourist_data2") && table.name != schema::kChangeLog &&
            scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table.name)).toInt() == 0)
            empty << table.name;
    }
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(", ")));
    // The route editor's itinerary and the two tabs over the sights table.
    QCOMPARE(scalar("SELECT count(*) FROM T_Line_BaseInfor WHERE LineDayAnPai LIKE '第1天%'"),
             scalar("SELECT count(*) FROM T_Line_BaseInfor"));
    // The pattern is bound as a value, and the trailing % makes it a prefix match.
    QVERIFY(scalar("SELECT count(*) FROM T_I_Sight_Infor WHERE strSight_Explain LIKE ?",
                   {QStringLiteral("购物场所%")})
                .toInt() > 0);
}

void GeneratorTest::groupsAreInTheStateTheirDatesGive_data() {
    QTest::addColumn<QString>("state");
    // Each row pairs a state with a condition that would contradict it. Every ? in the condition
    // stands for today.
    QTest::addColumn<QString>("wrongDates"); // what no group of the state may have
    QTest::newRow("open") << "可报名"
                          << "dtBeginTime <= ?";
    QTest::newRow("travelling") << "已出团"
                                << "(dtBeginTime > ? OR dtEndTime < ?)";
    QTest::newRow("returned") << "已回团"
                              << "dtEndTime >= ?";
}

void GeneratorTest::groupsAreInTheStateTheirDatesGive() {
    QFETCH(QString, state);
    QFETCH(QString, wrongDates);
    // Today as midnight, in the same text form the query compares against the group dates.
    const QString today = m_today.startOfDay().toString("yyyy-MM-dd HH:mm:ss");
    // At least one group must hold the state, so a zero count below is not met by having no groups
    // at all.
    QVERIFY(
        scalar("SELECT count(*) FROM T_Group_BaseInfor WHERE intGroupState=?", {state}).toInt() >
        0);
    QVariantList values = {state};
    // One today is bound per placeholder. Example: 已出团 binds {state, today, today}.
    for (int i = wrongDates.count('?'); i > 0; --i)
        values << today;
    QCOMPARE(
        scalar("SELECT count(*) FROM T_Group_BaseInfor WHERE intGroupState=? AND " + wrongDates,
               values)
            .toInt(),
        0);
}

void GeneratorTest::registrationsAreSoundAndCounted() {
    database::setDirectory(m_demo.path());
    {
        database::Connection connection;
        QSqlQuery q(connection.db());
        QVERIFY(q.exec("SELECT strver_num, datbirth, strsex FROM T_tourist_data"));
        while (q.next()) {
            const QString number = q.value(0).toString();
            const QDate birth = q.value(1).toDateTime().date();
            // An empty hint means the ID number agrees with the stored birth date and sex as of
            // m_today.
            QCOMPARE(idnumber::hint(number, birth, q.value(2).toString(), m_today), QString());
        }
    }
    // Registered before departure, never after today, and some still owing.
    QCOMPARE(scalar("SELECT count(*) FROM T_tourist_data t JOIN T_Group_BaseInfor g ON "
                    "g.strGroupID = t.strgroupid WHERE t.datReg_time >= g.dtBeginTime OR "
                    "t.datReg_time > ?",
                    {m_today.addDays(1).startOfDay().toString("yyyy-MM-dd HH:mm:ss")})
                 .toInt(),
             0);
    QVERIFY(scalar("SELECT count(*) FROM T_tourist_data WHERE weishou > 0").toInt() > 0);
    // The front desk's head count is the group's registrations.
    QCOMPARE(scalar("SELECT count(*) FROM T_Group_BaseInfor g WHERE intTotalNum IS NOT (SELECT "
                    "count(*) FROM T_tourist_data t WHERE t.strgroupid = g.strGroupID)")
                 .toInt(),
             0);
}

void GeneratorTest::billsGoBothWaysAndSomeAreAudited() {
    // Both bill directions and both audit states must each appear at least once.
    QCOMPARE(scalar("SELECT count(DISTINCT bitDirection) FROM T_Auditing_Bill WHERE bitDirection "
                    "IN ('支', '付')")
                 .toInt(),
             2);
    QCOMPARE(scalar("SELECT count(DISTINCT bitConfirm) FROM T_Auditing_Bill WHERE bitConfirm IN "
                    "('未审核', '已审核')")
                 .toInt(),
             2);
    // Every bill belongs to a group that has left; only returned groups' bills are audited.
    QCOMPARE(scalar("SELECT count(*) FROM T_Auditing_Bill b LEFT JOIN T_Group_BaseInfor g ON "
                    "g.strGroupID = b.strGroupID WHERE g.intGroupState IS NULL OR "
                    "g.intGroupState = '可报名' OR (b.bitConfirm = '已审核' AND "
                    "g.intGroupState <> '已回团')")
                 .toInt(),
             0);
}

// Each account the README names logs in with its password, in an existing department, and
// no two hold the same rights.
void GeneratorTest::staffAccountsHoldDifferentRights() {
    QSet<QString> rightSets;
    for (const staffdata::Account &account : staffdata::accounts()) {
        QVERIFY2(passwords::verify(account.password,
                                   scalar("SELECT strUser_Password FROM T_I_User_Infor WHERE "
                                          "strUser_Identity=?",
                                          {account.login})
                                       .toString()),
                 qPrintable(account.login));
        // The eight right flags are joined into one string. Its length must be 8, so each flag is
        // one character; a NULL flag makes the whole joined value NULL, and it then fails the
        // length check.
        const QString rights =
            scalar("SELECT qiantai||xianlu||jitiao||kehugx||caiwu||xtwh||ziliao||data FROM "
                   "T_I_User_Infor WHERE strUser_Identity=?",
                   {account.login})
                .toString();
        QVERIFY2(rights.size() == 8, qPrintable(account.login));
        rightSets << rights;
        // The account's department must exist once among the departments with lngid below 10.
        QCOMPARE(scalar("SELECT count(*) FROM T_I_Department_Infor1 WHERE strDepartment_Name=? "
                        "AND lngid < 10",
                        {account.department})
                     .toInt(),
                 1);
    }
    rightSets << scalar("SELECT qiantai||xianlu||jitiao||kehugx||caiwu||xtwh||ziliao||data FROM "
                        "T_I_User_Infor WHERE strUser_Identity='admin'")
                     .toString();
    // The admin account is added to the set. The set size must then be the account count plus one,
    // so no two accounts, admin included, share a rights string.
    QCOMPARE(rightSets.size(), staffdata::accounts().size() + 1);
}

QTEST_GUILESS_MAIN(GeneratorTest)
#include "test_generator.moc"
