// The log of money and rights holds exactly the changes that were written, and audited
// bills stay as they were audited, on the file and on a server.
#include "changelog.h"
#include "database.h"
#include "recordwriter.h"
#include "tempdatabase.h"
#include "writerfields.h"

#include <QtTest>

namespace {

using recordwriter::FieldValue;
using writerfields::field;
using writerfields::table;

const char *kBills = "T_Auditing_Bill";

// The log as "account|table|group|column|old|new", oldest first.
QStringList logRows(const TempDatabase &db) {
    // Ordering by lngid makes the expected lists below read in the order the writes happened, and
    // a missing old or new value shows as nothing between two bars.
    return db.query("SELECT strAccount, strTableName, strGroupID, strColumnName, strOldValue, "
                    "strNewValue FROM T_Change_Log ORDER BY lngid");
}

// A bill is entered unaudited; an audited one is audited once stored, as 审核单据 does.
qint64 addBill(const char *confirm = "未审核") {
    // A bill is always stored first as unaudited, and any other state is set by a second write.
    // Only that second write makes the audit a change to a stored bill, which is what
    // auditedBillIsLocked relies on.
    const schema::Table &bills = table(kBills);
    QVector<FieldValue> fields = {field(bills, "strGroupID", "G1"),
                                  field(bills, "curInfactCost", "100"),
                                  field(bills, "bitConfirm", "未审核")};
    // A rowid of 0 asks write to insert a new row, and write sets rowid to the number the row got;
    // rowNumbersAreNeverGivenAgain checks that this number is above 0.
    qint64 rowid = 0;
    recordwriter::write(bills, rowid, fields);
    // The state arrives as UTF-8 bytes, so it is turned into a QString before the comparison. For
    // example, addBill("已审核") takes this branch, while the default skips it.
    if (QString::fromUtf8(confirm) != QStringLiteral("未审核")) {
        // The value read is given as "未审核", the stored state, so the write finds the bill as it
        // expects and does not refuse it as changed elsewhere.
        QVector<FieldValue> audit = {field(bills, "bitConfirm", confirm, "未审核")};
        recordwriter::write(bills, rowid, audit);
    }
    return rowid;
}

} // namespace

// Each test builds its own TempDatabase, so no rows or log entries carry over from one test to the
// next.
class ChangeLogTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test. The expected log rows show "kuaiji", so the account is stored
    // with its spaces trimmed.
    void init() { changelog::setAccount(QStringLiteral("  kuaiji ")); }
    void billsAreLoggedFromEntryToDeletion();
    void registrationsLogTheirAmountsAndMoves();
    void rightsAreLogged();
    void refusedWritesLogNothing();
    void auditedBillIsLocked_data();
    void auditedBillIsLocked();
    void auditCanBeTakenBack();
    void olderDatabaseGetsTheLog();
    void outstandingFollowsEveryWrite();
    void olderDatabaseOwesWhatItsAmountsSay();
    void rowNumbersAreNeverGivenAgain();
};

// An insert logs each field with an empty old value, and an update logs only the columns whose
// value changed. A deletion logs every stored column with an empty new value. Every row keeps the
// bill's group, even the rows written by the deletion.
void ChangeLogTest::billsAreLoggedFromEntryToDeletion() {
    TempDatabase db;
    const schema::Table &bills = table(kBills);
    qint64 rowid = addBill();
    // db.amount(100) is the stored form of the amount that was read, so the write passes the check
    // for changes made elsewhere. strGroupID goes from G1 to G1 and adds no row.
    QVector<FieldValue> change = {field(bills, "curInfactCost", "120.5", db.amount(100)),
                                  field(bills, "strGroupID", "G1", "G1")};
    QVERIFY(recordwriter::write(bills, rowid, change));
    QVERIFY(recordwriter::remove(bills, rowid));
    QCOMPARE(logRows(db), QStringList({
                              "kuaiji|T_Auditing_Bill|G1|strGroupID||G1",
                              "kuaiji|T_Auditing_Bill|G1|curInfactCost||100",
                              "kuaiji|T_Auditing_Bill|G1|bitConfirm||未审核",
                              "kuaiji|T_Auditing_Bill|G1|curInfactCost|100|120.5",
                              "kuaiji|T_Auditing_Bill|G1|strGroupID|G1|",
                              "kuaiji|T_Auditing_Bill|G1|curInfactCost|120.5|",
                              "kuaiji|T_Auditing_Bill|G1|bitConfirm|未审核|",
                          }));
    // 3 insert rows, 1 update row and 3 delete rows make 7, and each of them carries the record
    // number and a change time.
    QCOMPARE(db.query("SELECT count(*) FROM T_Change_Log WHERE lngRecordID=? AND "
                      "dtChangeTime IS NOT NULL",
                      {rowid}),
             QStringList{"7"});
    QVERIFY(db.errors().isEmpty());
}

// The outstanding amount is derived: recomputing it is no change anybody made.
void ChangeLogTest::registrationsLogTheirAmountsAndMoves() {
    TempDatabase db;
    const schema::Table &tourists = table("T_tourist_data");
    QVector<FieldValue> fields = {field(tourists, "strName", "张三"),
                                  field(tourists, "strgroupid", " G2 "),
                                  field(tourists, "shouldpay", "55")};
    qint64 rowid = 0;
    QVERIFY(recordwriter::write(tourists, rowid, fields));
    // shouldpay is written again as 55 with 55 read, so it logs nothing. infactpay was never
    // stored, so its read value is null and its old value logs as empty.
    QVector<FieldValue> paid = {field(tourists, "strName", "张三丰", "张三"),
                                field(tourists, "infactpay", "30", QVariant()),
                                field(tourists, "shouldpay", "55", db.amount(55))};
    QVERIFY(recordwriter::write(tourists, rowid, paid));
    // weishou is 55 - 30 = 25, and no row for it appears in the log.
    QCOMPARE(db.query("SELECT " + db.yuan("weishou") + " FROM T_tourist_data"), QStringList{"25"});
    QCOMPARE(logRows(db), QStringList({"kuaiji|T_tourist_data|G2|shouldpay||55",
                                       "kuaiji|T_tourist_data|G2|infactpay||30"}));

    // Moved, paid, to another group.
    QVector<FieldValue> moved = {field(tourists, "strgroupid", "G3", "G2")};
    QVERIFY(recordwriter::write(tourists, rowid, moved));
    // The move is logged under the new group G3, with G2 as the old value.
    QCOMPARE(logRows(db).mid(2), QStringList{"kuaiji|T_tourist_data|G3|strgroupid|G2|G3"});
}

void ChangeLogTest::rightsAreLogged() {
    TempDatabase db;
    const schema::Table &accounts = table("T_I_User_Infor");
    QVector<FieldValue> fields = {field(accounts, "strUser_Identity", "chuna"),
                                  field(accounts, "caiwu", "0")};
    qint64 rowid = 0;
    // The insert adds one log row, which the comparison below skips with mid(1).
    QVERIFY(recordwriter::write(accounts, rowid, fields));
    // Only the change to caiwu is logged, and its values read 否 and 是 where 0 and 1 were written.
    // The phone number adds no row, and an account has no group, so that field stays empty.
    QVector<FieldValue> granted = {field(accounts, "caiwu", "1", 0),
                                   field(accounts, "strUser_Phone", "123", QVariant())};
    QVERIFY(recordwriter::write(accounts, rowid, granted));
    QCOMPARE(logRows(db).mid(1), QStringList{"kuaiji|T_I_User_Infor||caiwu|否|是"});
}

void ChangeLogTest::refusedWritesLogNothing() {
    TempDatabase db;
    const schema::Table &bills = table(kBills);
    qint64 rowid = addBill();
    const int before = logRows(db).size();
    QVector<FieldValue> notANumber = {field(bills, "curInfactCost", "一百", db.amount(100))};
    // A value that is not a number is refused before anything is stored or logged.
    QVERIFY(!recordwriter::write(bills, rowid, notANumber));
    // Another counter changed the amount since it was read: the write is refused whole.
    db.query("UPDATE T_Auditing_Bill SET curInfactCost = ?", {db.amount(90)});
    QVector<FieldValue> stale = {field(bills, "curInfactCost", "80", db.amount(100))};
    bool elsewhere = false;
    // 100 was read but 90 is stored, so the write is refused and the out flag tells the caller
    // that the change came from elsewhere.
    QVERIFY(!recordwriter::write(bills, rowid, stale, &elsewhere));
    QVERIFY(elsewhere);
    // No row has this number, so the deletion fails and logs nothing.
    QVERIFY(!recordwriter::remove(bills, rowid + 100));
    QCOMPARE(logRows(db).size(), before);
    QCOMPARE(db.query("SELECT " + db.yuan("curInfactCost") + " FROM T_Auditing_Bill"),
             QStringList{"90"});
}

// Each row names a column and a new value to try on an audited bill. An empty column stands for
// deleting the bill.
void ChangeLogTest::auditedBillIsLocked_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("amount") << "curInfactCost"
                            << "1";
    QTest::newRow("group") << "strGroupID"
                           << "G9";
    QTest::newRow("note") << "strothermsg"
                          << "补";
    QTest::newRow("deleted") << ""
                             << "";
}

void ChangeLogTest::auditedBillIsLocked() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    TempDatabase db;
    const schema::Table &bills = table(kBills);
    // The snapshot of the whole row and the log count taken below are compared at the end to prove
    // nothing changed.
    qint64 rowid = addBill("已审核");
    const QStringList stored = db.query("SELECT * FROM T_Auditing_Bill");
    const int logged = logRows(db).size();
    // Errors are cleared so that the comparison sees only the refusal message, not errors left
    // over from setting up the bill.
    db.clearErrors();
    if (column.isEmpty()) {
        QVERIFY(!recordwriter::remove(bills, rowid));
        QCOMPARE(db.errors(), QStringList{"已审核的单据不能删除！"});
    } else {
        const schema::Column *c = schema::findColumn(bills, column);
        const QStringList read =
            db.query(QStringLiteral("SELECT %1 FROM T_Auditing_Bill").arg(column));
        QVector<FieldValue> fields = {
            {c, value, read.value(0).isEmpty() ? QVariant() : read.value(0)}};
        QVERIFY(!recordwriter::write(bills, rowid, fields));
        QCOMPARE(db.errors(), QStringList{"已审核的单据不能修改！"});
    }
    QCOMPARE(db.query("SELECT * FROM T_Auditing_Bill"), stored);
    QCOMPARE(logRows(db).size(), logged);
}

void ChangeLogTest::auditCanBeTakenBack() {
    TempDatabase db;
    const schema::Table &bills = table(kBills);
    qint64 rowid = addBill("已审核");
    // Putting the state back to unaudited is allowed. The other two fields are new, so they carry
    // no value read.
    QVector<FieldValue> reversed = {field(bills, "bitConfirm", "未审核", "已审核"),
                                    field(bills, "strConfirmPerson", "王会计"),
                                    field(bills, "dtConfirmTime", "2026-12-13 10:00:00")};
    QVERIFY(recordwriter::write(bills, rowid, reversed));
    QVector<FieldValue> amount = {field(bills, "curInfactCost", "150", db.amount(100))};
    // Once the audit is taken back, the amount can change and the bill can be deleted again.
    QVERIFY(recordwriter::write(bills, rowid, amount));
    QVERIFY(recordwriter::remove(bills, rowid));
    QCOMPARE(db.count(kBills), 0);
    QVERIFY(logRows(db).contains("kuaiji|T_Auditing_Bill|G1|bitConfirm|已审核|未审核"));
    QVERIFY(db.errors().isEmpty());
}

// A database of the version before the log, on either engine, gets it when it is opened.
void ChangeLogTest::olderDatabaseGetsTheLog() {
    TempDatabase db;
    // These steps make the database look like version 2, with no log table and no index.
    db.query("DROP TABLE T_Change_Log");
    db.query("DROP INDEX IF EXISTS ix_tourist_group_trim");
    db.query(db.isServer() ? "UPDATE travelmgr_schema SET version = 2" : "PRAGMA user_version = 2");
    // prepare must upgrade the database to the current schema version and create the log.
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.query(db.isServer() ? "SELECT max(version) FROM travelmgr_schema"
                                    : "PRAGMA user_version"),
             QStringList{QString::number(schema::kVersion)});
    addBill();
    addBill();
    // Record numbers in the new log start at 1 and follow the two new bills.
    QCOMPARE(db.query("SELECT lngRecordID FROM T_Change_Log WHERE strColumnName = 'strGroupID' "
                      "ORDER BY lngid"),
             (QStringList{"1", "2"}));
    // Each bill adds three insert rows, so two bills make 6.
    QCOMPARE(db.count("T_Change_Log"), 6);
}

// What a registration owes follows each write of its amounts in the same statement, nothing
// paid counting as nothing; the log keeps the amounts, not what they make.
void ChangeLogTest::outstandingFollowsEveryWrite() {
    TempDatabase db;
    const schema::Table &tourists = table("T_tourist_data");
    // Rows are read in lngid order, so the first value belongs to the first registration.
    const auto owed = [&db] {
        return db.query("SELECT " + db.yuan("weishou") + " FROM T_tourist_data ORDER BY lngid");
    };
    qint64 rowid = 0;
    QVector<FieldValue> fields = {field(tourists, "strName", "张三"),
                                  field(tourists, "shouldpay", "55")};
    QVERIFY(recordwriter::write(tourists, rowid, fields));
    QCOMPARE(owed(), QStringList{"55"});
    // Each step writes one column with the value stored before it as the read value. For example,
    // 55 - 30.1 = 24.9, then 25 - 30.1 = -5.1, then an empty payment counts as 0, giving 25, and a
    // name change leaves 25.
    const struct {
        const char *column;
        QVariant value, read;
        const char *expected;
    } steps[] = {{"infactpay", "30.1", {}, "24.9"},
                 {"shouldpay", "25", db.amount(55), "-5.1"},
                 {"infactpay", "", db.amount(30.1), "25"},
                 {"strName", "张三丰", "张三", "25"}};
    for (const auto &step : steps) {
        QVector<FieldValue> change = {field(tourists, step.column, step.value, step.read)};
        QVERIFY(recordwriter::write(tourists, rowid, change));
        QCOMPARE(owed(), QStringList{step.expected});
    }
    // This registration has no amounts, so it owes 0 rather than nothing.
    qint64 blank = 0;
    QVector<FieldValue> none = {field(tourists, "strName", "李四")};
    QVERIFY(recordwriter::write(tourists, blank, none));
    QCOMPARE(owed(), (QStringList{"25", "0"}));
    // The log never holds the derived column.
    QCOMPARE(db.query("SELECT count(*) FROM T_Change_Log WHERE strColumnName = 'weishou'"),
             QStringList{"0"});
    QVERIFY(db.errors().isEmpty());
}

// An older database, whose outstanding amounts were left empty where nothing was paid or
// stale until a window wrote them, is put right once when it is opened.
void ChangeLogTest::olderDatabaseOwesWhatItsAmountsSay() {
    TempDatabase db;
    // The stored weishou values are empty or stale. After the upgrade they should read 55 - 0 =
    // 55, 55 - 30 = 25, 25 - 25 = 0 and 0 - 10 = -10, which shows that a missing shouldpay also
    // counts as 0.
    db.insert("T_tourist_data", {"strgroupid", "shouldpay", "infactpay", "weishou"},
              {{"G1", 55, {}, {}}, {"G1", 55, 30, 55}, {"G2", 25, 25, 0}, {"G2", {}, 10, {}}});
    db.query(db.isServer() ? "UPDATE travelmgr_schema SET version = 6" : "PRAGMA user_version = 6");
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    const QStringList owed = {"55", "25", "0", "-10"};
    QCOMPARE(db.query("SELECT " + db.yuan("weishou") + " FROM T_tourist_data ORDER BY lngid"),
             owed);
    // After the upgrade, no index named ix_tourist_stale is left on either engine.
    QCOMPARE(db.query(db.isServer() ? "SELECT count(*) FROM pg_indexes WHERE indexname = ?"
                                    : "SELECT count(*) FROM sqlite_master WHERE name = ?",
                      {"ix_tourist_stale"}),
             QStringList{"0"});
    // The repair is not anybody's change, so it adds nothing to the log.
    QCOMPARE(db.count("T_Change_Log"), 0);
}

// A deleted bill's number is never given to the next one, so the log never mixes two bills.
void ChangeLogTest::rowNumbersAreNeverGivenAgain() {
    TempDatabase db;
    const schema::Table &bills = table(kBills);
    const qint64 first = addBill();
    const qint64 second = addBill();
    QVERIFY(recordwriter::remove(bills, second));
    const qint64 third = addBill();
    // If the third bill reused the second bill's number, the log would hold only two distinct
    // record numbers below instead of 3.
    QVERIFY(first > 0 && second > first);
    QVERIFY2(third > second, qPrintable(QString::number(third)));
    QCOMPARE(db.query("SELECT count(DISTINCT lngRecordID) FROM T_Change_Log"), QStringList{"3"});
    QVERIFY(db.errors().isEmpty());
}

QTEST_GUILESS_MAIN(ChangeLogTest)
#include "test_changelog.moc"
