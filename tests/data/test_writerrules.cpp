// What the record writer keeps right whatever window writes: each group's head count, names
// that other rows refer to, prices never below zero, bills audited only once stored, and a
// cancelled registration with its refund; on the file and on a server.
#include "cancellations.h"
#include "ledgers.h"
#include "outstandingamounts.h"
#include "receivables.h"
#include "recordwriter.h"
#include "settlement.h"
#include "tempdatabase.h"
#include "writerfields.h"

#include <QtTest>

namespace {

using recordwriter::FieldValue;
using writerfields::field;
using writerfields::table;

qint64 insert(const char *tableName, const QVector<QPair<const char *, QVariant>> &values) {
    const schema::Table &t = table(tableName);
    QVector<FieldValue> fields;
    for (const auto &[column, value] : values)
        fields << field(t, column, value);
    qint64 rowid = 0;
    return recordwriter::write(t, rowid, fields) ? rowid : 0;
}

qint64 registerTourist(const char *group, const char *name) {
    return insert("T_tourist_data", {{"strgroupid", group}, {"strName", name}});
}

qint64 registerPaying(const char *group, const char *name, const char *due, const char *paid) {
    return insert(
        "T_tourist_data",
        {{"strgroupid", group}, {"strName", name}, {"shouldpay", due}, {"infactpay", paid}});
}

Money yuan(qint64 amount) {
    return Money::fromUnits(amount * Money::kUnitsPerYuan);
}

bool cancel(qint64 rowid, qint64 kept) {
    const std::optional<cancellations::Registration> registration = cancellations::read(rowid);
    return registration && cancellations::cancel(*registration, yuan(kept));
}

// Makes every insert of a bill fail, as a full disk or a lost server would.
void refuseBills(const TempDatabase &db) {
    if (db.isServer()) {
        db.query("CREATE FUNCTION no_bills() RETURNS trigger LANGUAGE plpgsql AS $$ "
                 "BEGIN RAISE EXCEPTION 'no bills'; END $$");
        db.query("CREATE TRIGGER no_bills BEFORE INSERT ON T_Auditing_Bill "
                 "FOR EACH ROW EXECUTE FUNCTION no_bills()");
    } else {
        db.query("CREATE TRIGGER no_bills BEFORE INSERT ON T_Auditing_Bill "
                 "BEGIN SELECT RAISE(ABORT, 'no bills'); END");
    }
}

QStringList headCounts(const TempDatabase &db) {
    return db.query("SELECT strGroupID, intTotalNum FROM T_Group_BaseInfor ORDER BY rowid");
}

} // namespace

class WriterRulesTest : public QObject {
    Q_OBJECT
private slots:
    void headCountIsTheGroupsRegistrations();
    void namesHeldOnce_data();
    void namesHeldOnce();
    void namesInUseAreNotDeleted();
    void pricesAndCostsNeverBelowZero_data();
    void pricesAndCostsNeverBelowZero();
    void billsAreNeverEnteredAudited_data();
    void billsAreNeverEnteredAudited();
    void cancellingFreesTheSeatAndBooksTheRefund();
    void cancellationIsWholeOrNothing();
    void paidRegistrationIsCancelledNotDeleted();
    void cancelledRegistrationKeepsWhatItWasCancelledWith_data();
    void cancelledRegistrationKeepsWhatItWasCancelledWith();
    void cancellationInTheAccounts();
    void cancelledRegistrationInEveryFigure();
};

// Registering, moving a tourist to another group and deleting each leave every group's count
// at its number of registrations, however wrong the stored figure was before.
void WriterRulesTest::headCountIsTheGroupsRegistrations() {
    TempDatabase db;
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID, intTotalNum) VALUES ('G1', 20), "
             "('G2', 0)");
    const qint64 first = registerTourist(" g1 ", "甲");
    QVERIFY(first);
    QVERIFY(registerTourist("G1", "乙"));
    QCOMPARE(headCounts(db), (QStringList{"G1|2", "G2|0"}));

    const schema::Table &tourists = table("T_tourist_data");
    QVector<FieldValue> moved = {field(tourists, "strgroupid", "G2", "g1")};
    qint64 rowid = first;
    QVERIFY(recordwriter::write(tourists, rowid, moved));
    QCOMPARE(headCounts(db), (QStringList{"G1|1", "G2|1"}));

    QVERIFY(recordwriter::remove(tourists, first));
    QCOMPARE(headCounts(db), (QStringList{"G1|1", "G2|0"}));
    QVERIFY(db.errors().isEmpty());
}

void WriterRulesTest::namesHeldOnce_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: stored
    QTest::newRow("group number again") << "T_Group_BaseInfor"
                                        << "strGroupID"
                                        << "T20270212-00001"
                                        << "团队编号“T20270212-00001”已经有了，请换一个。";
    QTest::newRow("group number, other case and blanks")
        << "T_Group_BaseInfor"
        << "strGroupID" << QStringLiteral("\u3000t20270212-00001 ")
        << "团队编号“t20270212-00001”已经有了，请换一个。";
    QTest::newRow("another group number") << "T_Group_BaseInfor"
                                          << "strGroupID"
                                          << "T20270212-00002"
                                          << "";
    QTest::newRow("route name, other case and blanks")
        << "T_Line_BaseInfor"
        << "strLineName" << QStringLiteral(" Jiangnan 五日游\u3000")
        << "线路名称“Jiangnan 五日游”已经有了，请换一个。";
    QTest::newRow("another route name") << "T_Line_BaseInfor"
                                        << "strLineName"
                                        << "桂林山水"
                                        << "";
}

void WriterRulesTest::namesHeldOnce() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TempDatabase db;
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID) VALUES ('T20270212-00001')");
    db.query("INSERT INTO T_Line_BaseInfor(strLineName) VALUES ('JIANGNAN 五日游')");
    const schema::Table &t = *schema::findTable(table);
    QVector<FieldValue> fields = {{schema::findColumn(t, column), typed, {}}};
    qint64 rowid = 0;
    QCOMPARE(recordwriter::write(t, rowid, fields), refusal.isEmpty());
    QCOMPARE(db.errors(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    QCOMPARE(db.count(table), refusal.isEmpty() ? 2 : 1);
    // Rewriting a row's own name is no duplicate.
    db.clearErrors();
    const QString first = db.query("SELECT min(rowid) FROM " + table).value(0);
    qint64 own = first.toLongLong();
    const QString stored =
        db.query("SELECT " + column + " FROM " + table + " ORDER BY rowid").value(0);
    QVector<FieldValue> same = {{schema::findColumn(t, column), stored.toLower(), stored}};
    QVERIFY(recordwriter::write(t, own, same));
}

// A route a group runs and a group holding registrations or bills stay, and say what still
// uses them; unused, they go.
void WriterRulesTest::namesInUseAreNotDeleted() {
    TempDatabase db;
    const qint64 route = insert("T_Line_BaseInfor", {{"strLineName", "江南五日游"}});
    const qint64 group =
        insert("T_Group_BaseInfor", {{"strGroupID", "G1"}, {"strLineName", " 江南五日游"}});
    insert("T_Group_BaseInfor", {{"strGroupID", "G2"}, {"strLineName", "江南五日游"}});
    registerTourist("g1", "甲");
    registerTourist("G1", "乙");
    insert("T_Auditing_Bill", {{"strGroupID", "G1"}, {"curInfactCost", "100"}});

    QVERIFY(!recordwriter::remove(table("T_Line_BaseInfor"), route));
    QVERIFY(!recordwriter::remove(table("T_Group_BaseInfor"), group));
    QCOMPARE(db.errors(), (QStringList{"线路“江南五日游”还有2个团队在用，不能删除。",
                                       "团队“G1”还有2名游客的报名、1张单据，不能删除。"}));
    QCOMPARE(db.count("T_Line_BaseInfor"), 1);
    QCOMPARE(db.count("T_Group_BaseInfor"), 2);

    db.clearErrors();
    db.query("DELETE FROM T_tourist_data");
    db.query("DELETE FROM T_Auditing_Bill");
    QVERIFY(recordwriter::remove(table("T_Group_BaseInfor"), group));
    QVERIFY(db.errors().isEmpty());
}

void WriterRulesTest::pricesAndCostsNeverBelowZero_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("adult price") << "T_Line_BaseInfor"
                                 << "PersonCost"
                                 << "-1100"
                                 << "成人报价不能是负数。";
    QTest::newRow("child price") << "T_Line_BaseInfor"
                                 << "ChildCost"
                                 << "-0.01"
                                 << "儿童报价不能是负数。";
    QTest::newRow("coach cost") << "T_I_AntoCost"
                                << "curAutoCost"
                                << "－300"
                                << "总成本不能是负数。";
    QTest::newRow("free is a price") << "T_Line_BaseInfor"
                                     << "PersonCost"
                                     << "0"
                                     << "";
}

void WriterRulesTest::pricesAndCostsNeverBelowZero() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TempDatabase db;
    const schema::Table &t = *schema::findTable(table);
    QVector<FieldValue> fields = {{schema::findColumn(t, column), typed, {}}};
    qint64 rowid = 0;
    QCOMPARE(recordwriter::write(t, rowid, fields), refusal.isEmpty());
    QCOMPARE(db.errors(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    QCOMPARE(db.count(table), refusal.isEmpty() ? 1 : 0);
}

void WriterRulesTest::billsAreNeverEnteredAudited_data() {
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("stored");
    QTest::newRow("audited") << "已审核" << false;
    QTest::newRow("audited, with blanks") << QStringLiteral("\u3000已审核 ") << false;
    QTest::newRow("not audited") << "未审核" << true;
    QTest::newRow("audit left empty") << "" << true;
}

// Whatever window enters it, a new bill is unaudited: an audit comes only afterwards, through
// the audit columns of a stored bill, with its auditor and time.
void WriterRulesTest::billsAreNeverEnteredAudited() {
    QFETCH(QString, confirm);
    QFETCH(bool, stored);
    TempDatabase db;
    const schema::Table &bills = table("T_Auditing_Bill");
    QVector<FieldValue> entered = {
        field(bills, "strGroupID", "G1"), field(bills, "curInfactCost", "100"),
        field(bills, "strConfirmPerson", "随便写"), field(bills, "bitConfirm", confirm)};
    qint64 rowid = 0;
    QCOMPARE(recordwriter::write(bills, rowid, entered), stored);
    QCOMPARE(db.errors(),
             stored ? QStringList{}
                    : QStringList{"新单据只能是“未审核”；审核请在单据列表中用“审核单据”。"});
    QCOMPARE(db.count("T_Auditing_Bill"), stored ? 1 : 0);
    if (!stored)
        return;
    QVector<FieldValue> audit = {field(bills, "bitConfirm", "已审核", confirm),
                                 field(bills, "strConfirmPerson", "李明", "随便写"),
                                 field(bills, "dtConfirmTime", "2027-01-05 09:30:00")};
    QVERIFY(recordwriter::write(bills, rowid, audit));
    QCOMPARE(db.query("SELECT bitConfirm, strConfirmPerson FROM T_Auditing_Bill"),
             QStringList{"已审核|李明"});
}

// 退团 keeps the row, marked and owing the fee kept; the seat is free at once; what was paid
// beyond the fee goes back as an unaudited bill of the group naming the tourist; the log holds
// each change. A fee above what was paid books no refund and leaves the rest owed.
void WriterRulesTest::cancellingFreesTheSeatAndBooksTheRefund() {
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}});
    const qint64 zhang = registerPaying("G1", "张三", "1000", "800");
    const qint64 li = registerPaying(" g1", "李四", "500", "100");
    registerPaying("G1", "王五", "500", "500");
    QCOMPARE(headCounts(db), QStringList{"G1|3"});
    const int logged = db.count("T_Change_Log");

    QVERIFY(cancel(zhang, 200));
    QCOMPARE(headCounts(db), QStringList{"G1|2"});
    const QString amounts =
        QStringLiteral("SELECT strJoinState, %1, %2, %3 FROM T_tourist_data "
                       "WHERE rowid=?")
            .arg(db.yuan("shouldpay"), db.yuan("infactpay"), db.yuan("weishou"));
    // The refund is the group's bill: the registration owes nothing, never −600.
    QCOMPARE(db.query(amounts, {zhang}), QStringList{"已退团|200|800|0"});
    QCOMPARE(db.query("SELECT strGroupID, strAuditingType, strEnterpriseName, " +
                      db.yuan("curInfactCost") +
                      ", bitDirection, bitConfirm, strothermsg FROM T_Auditing_Bill"),
             QStringList{"G1|退团退款|张三|600|付|未审核|"
                         "游客“张三”退团：已付800.00元，扣留200.00元，退款600.00元。"});
    // The mark and the amount due of the registration, and every column of the bill.
    QCOMPARE(db.query("SELECT strTableName, strGroupID, strColumnName FROM T_Change_Log "
                      "WHERE lngid > ? AND strTableName = 'T_tourist_data' ORDER BY lngid",
                      {logged}),
             (QStringList{"T_tourist_data|G1|shouldpay", "T_tourist_data|G1|strJoinState"}));
    QVERIFY(db.count("T_Change_Log") > logged + 2);

    QVERIFY(cancel(li, 300));
    QCOMPARE(headCounts(db), QStringList{"G1|1"});
    QCOMPARE(db.query(amounts, {li}), QStringList{"已退团|300|100|200"});
    QCOMPARE(db.count("T_Auditing_Bill"), 1);
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));

    // A cancelled registration stays in its group: it is not moved into another to take a seat.
    insert("T_Group_BaseInfor", {{"strGroupID", "G2"}});
    const schema::Table &tourists = table("T_tourist_data");
    QVector<FieldValue> moved = {field(tourists, "strgroupid", "G2", "g1")};
    qint64 rowid = li;
    QVERIFY(!recordwriter::write(tourists, rowid, moved));
    QCOMPARE(headCounts(db), (QStringList{"G1|1", "G2|"}));
}

// When any part of it cannot be written, nothing is: the registration keeps its amounts and
// its seat. A cancellation read before a payment booked since is refused, not miscounted.
void WriterRulesTest::cancellationIsWholeOrNothing() {
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}});
    const qint64 zhang = registerPaying("G1", "张三", "1000", "800");
    const QString amounts = QStringLiteral("SELECT coalesce(strJoinState, ''), %1, %2 FROM "
                                           "T_tourist_data")
                                .arg(db.yuan("shouldpay"), db.yuan("infactpay"));
    refuseBills(db);
    QVERIFY(!cancel(zhang, 0));
    QCOMPARE(db.errors().size(), 1);
    QCOMPARE(db.query(amounts), QStringList{"|1000|800"});
    QCOMPARE(headCounts(db), QStringList{"G1|1"});
    QCOMPARE(db.count("T_Auditing_Bill"), 0);

    db.query(db.isServer() ? "DROP TRIGGER no_bills ON T_Auditing_Bill" : "DROP TRIGGER no_bills");
    db.clearErrors();
    const std::optional<cancellations::Registration> read = cancellations::read(zhang);
    QVERIFY(read);
    const schema::Table &tourists = table("T_tourist_data");
    QVector<FieldValue> paid = {field(tourists, "infactpay", "1000", db.amount(800))};
    qint64 rowid = zhang;
    QVERIFY(recordwriter::write(tourists, rowid, paid));
    QVERIFY(!cancellations::cancel(*read, yuan(0)));
    QCOMPARE(db.query(amounts), QStringList{"|1000|1000"});
    QCOMPARE(db.count("T_Auditing_Bill"), 0);
}

// Money paid on a registration is given back through 退团, never lost with a delete: the
// delete is refused naming the tourist and the amount. Nothing paid, it may go.
void WriterRulesTest::paidRegistrationIsCancelledNotDeleted() {
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}});
    const qint64 paid = registerPaying("G1", "张三", "1000", "1234.5");
    const qint64 unpaid = registerPaying("G1", "李四", "1000", "");
    const qint64 nothing = registerPaying("G1", "王五", "1000", "0");
    const schema::Table &tourists = table("T_tourist_data");
    QVERIFY(!recordwriter::remove(tourists, paid));
    QCOMPARE(db.errors(), QStringList{"游客“张三”已付款1,234.50元，不能删除。"
                                      "要取消这次报名，请在游客管理中为其办理退团。"});
    db.clearErrors();
    QVERIFY(recordwriter::remove(tourists, unpaid));
    QVERIFY(recordwriter::remove(tourists, nothing));
    QVERIFY(db.errors().isEmpty());
    QCOMPARE(db.query("SELECT strName FROM T_tourist_data"), QStringList{"张三"});
    QCOMPARE(headCounts(db), QStringList{"G1|1"});
}

void WriterRulesTest::cancelledRegistrationKeepsWhatItWasCancelledWith_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("moved to another group") << "strgroupid"
                                            << "G1"
                                            << "G2" << true;
    QTest::newRow("another route") << "strLineName"
                                   << "江南五日游"
                                   << "华东五日游" << true;
    QTest::newRow("re-typed as a child") << "str_type"
                                         << "成人"
                                         << "儿童" << true;
    QTest::newRow("fee kept changed") << "shouldpay"
                                      << "200"
                                      << "550" << true;
    QTest::newRow("payment changed") << "infactpay"
                                     << "800"
                                     << "1000" << true;
    QTest::newRow("mark taken off") << "strJoinState"
                                    << "已退团"
                                    << "" << true;
    QTest::newRow("phone corrected") << "strtel1"
                                     << "13800001111"
                                     << "13900002222" << false;
    QTest::newRow("name corrected") << "strName"
                                    << "张三"
                                    << "张山" << false;
}

// A cancelled registration keeps the group, route, type and amounts it was cancelled with,
// whatever window writes; its particulars may still be corrected. Cancelling it again is
// refused the same way.
void WriterRulesTest::cancelledRegistrationKeepsWhatItWasCancelledWith() {
    QFETCH(QString, column);
    QFETCH(QString, read);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}, {"strLineName", "江南五日游"}});
    insert("T_Group_BaseInfor", {{"strGroupID", "G2"}, {"strLineName", "华东五日游"}});
    const qint64 zhang = insert("T_tourist_data", {{"strgroupid", "G1"},
                                                   {"strLineName", "江南五日游"},
                                                   {"strName", "张三"},
                                                   {"str_type", "成人"},
                                                   {"strtel1", "13800001111"},
                                                   {"shouldpay", "1000"},
                                                   {"infactpay", "800"}});
    QVERIFY(cancel(zhang, 200));
    const QString refusal = "游客“张三”已退团，不能再修改其团队、线路、类型、金额或参团状态。";
    QVERIFY(!cancel(zhang, 0));
    QCOMPARE(db.errors(), QStringList{refusal});
    QCOMPARE(db.count("T_Auditing_Bill"), 1);
    db.clearErrors();

    const QString row = QStringLiteral("SELECT strgroupid, strLineName, str_type, %1, %2, "
                                       "strJoinState, strtel1, strName FROM T_tourist_data")
                            .arg(db.yuan("shouldpay"), db.yuan("infactpay"));
    const QStringList before = db.query(row);
    QCOMPARE(before, QStringList{"G1|江南五日游|成人|200|800|已退团|13800001111|张三"});
    const bool amount = column == "shouldpay" || column == "infactpay";
    const schema::Table &tourists = table("T_tourist_data");
    QVector<FieldValue> change = {
        field(tourists, qPrintable(column), typed, amount ? db.amount(read) : QVariant(read))};
    qint64 rowid = zhang;
    QCOMPARE(recordwriter::write(tourists, rowid, change), !refused);
    QCOMPARE(db.errors(), refused ? QStringList{refusal} : QStringList{});
    QString after = before.first();
    if (!refused)
        after.replace(read, typed);
    QCOMPARE(db.query(row), QStringList{after});
    QCOMPARE(headCounts(db), (QStringList{"G1|0", "G2|"})); // nobody joined G2
}

// In 应收款一览 and the 团队结算单 a cancelled registration counts with the fee kept as its
// amount due and what it paid, holds no seat and owes nothing more; its refund is a cost of
// the group. The figures are worked out here by hand.
void WriterRulesTest::cancellationInTheAccounts() {
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}, {"strLineName", "江南五日游"}});
    const qint64 zhang = registerPaying("G1", "张三", "1000", "800");
    registerPaying("G1", "李四", "1000", "1000");
    registerPaying("G1", "王五", "1500", "0");
    insert("T_Auditing_Bill", {{"strGroupID", "G1"}, {"curInfactCost", "300"}});
    QVERIFY(cancel(zhang, 200));

    const qint64 due = 200 + 1000 + 1500, paid = 800 + 1000 + 0;
    // 张三 paid 600 more than the fee: that goes back as a bill, not against 王五's 1500.
    const qint64 owed = 0 + 0 + 1500;
    QVector<receivables::Group> owing;
    QVERIFY(receivables::read({}, &owing));
    QCOMPARE(owing.size(), 1);
    QCOMPARE(owing.first().number, "G1");
    QCOMPARE(owing.first().people, 2);
    QCOMPARE(owing.first().due, yuan(due));
    QCOMPARE(owing.first().received, yuan(paid));
    QCOMPARE(owing.first().outstanding, yuan(owed));

    settlement::Statement statement;
    QVERIFY(settlement::read("G1", &statement));
    QCOMPARE(statement.people, 2);
    QCOMPARE(statement.due, yuan(due));
    QCOMPARE(statement.received, yuan(paid));
    QCOMPARE(statement.outstanding, yuan(owed));
    QCOMPARE(statement.costs, yuan(300 + 600));
    // The agency keeps the fee and the others' payments, less the group's own cost.
    QCOMPARE(statement.margin(), yuan(200 + 1000 - 300));
    QVERIFY(db.errors().isEmpty());
}

// G1: A due 1000 paid 1000 (adult); B due 1000, nothing paid (child); C adult paid 500, then
// cancelled keeping 100 (refund 400, a bill); a bill of 300. G2: D due 800 paid 200, no bills.
// Worked by hand for G1: 人数 2 (成人 1, 儿童 1), 应收 1000 + 1000 + 100 = 2100, 实收 1000 + 0 +
// 500 = 1500, 未收 0 + 1000 + 0 = 1000, 成本 300 + 400 = 700, 利润 1500 − 700 = 800. G2: 1
// person, 800, 200, 600, 0, 200.
void WriterRulesTest::cancelledRegistrationInEveryFigure() {
    TempDatabase db;
    insert("T_Group_BaseInfor", {{"strGroupID", "G1"}, {"strLineName", "江南五日游"}});
    insert("T_Group_BaseInfor", {{"strGroupID", "G2"}, {"strLineName", "黄山游"}});
    for (const auto &[group, name, type, due, paid] :
         {std::tuple{"G1", "A", "成人", "1000", "1000"},
          {"G1", "B", "儿童", "1000", ""},
          {"G1", "C", "成人", "1000", "500"},
          {"G2", "D", "儿童", "800", "200"}})
        QVERIFY(insert("T_tourist_data", {{"strgroupid", group},
                                          {"strName", name},
                                          {"str_type", type},
                                          {"shouldpay", due},
                                          {"infactpay", paid}}));
    insert("T_Auditing_Bill", {{"strGroupID", "G1"}, {"curInfactCost", "300"}});
    const qint64 c =
        db.query("SELECT rowid FROM T_tourist_data WHERE strName = 'C'").value(0).toLongLong();
    QVERIFY(cancel(c, 100));
    const QString owes = "SELECT strName, " + db.yuan("weishou") +
                         " FROM T_tourist_data "
                         "ORDER BY strName";
    QCOMPARE(db.query(owes), (QStringList{"A|0", "B|1000", "C|0", "D|600"}));

    QVector<receivables::Group> owing;
    QVERIFY(receivables::read({}, &owing));
    QStringList listed;
    for (const receivables::Group &g : owing)
        listed << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(g.number)
                      .arg(g.people)
                      .arg(g.due.shown(), g.received.shown(), g.outstanding.shown());
    QCOMPARE(listed, (QStringList{"G1|2|2,100.00|1,500.00|1,000.00", "G2|1|800.00|200.00|600.00"}));
    const receivables::Group total = receivables::total(owing);
    QCOMPARE(total.people, 3);
    QCOMPARE(total.outstanding, yuan(1600));

    QCOMPARE(db.query("SELECT strGroupID, totalCount, adultCount, childCount, " +
                      db.yuan("shouldpay") + ", " + db.yuan("infactpay") + ", " +
                      db.yuan("weishou") + ", " + db.yuan("costs") + ", " + db.yuan("profit") +
                      " FROM (" + ledgers::sql() + ") ledger"),
             (QStringList{"G1|2|1|1|2100|1500|1000|700|800", "G2|1|0|1|800|200|600|0|200",
                          "合计|3|1|2|2900|1700|1600|700|1000"}));

    settlement::Statement statement;
    QVERIFY(settlement::read("G1", &statement));
    QCOMPARE(QStringList({QString::number(statement.people), QString::number(statement.adults),
                          QString::number(statement.children), statement.due.shown(),
                          statement.received.shown(), statement.outstanding.shown(),
                          statement.costs.shown(), statement.margin().shown()}),
             (QStringList{"2", "1", "1", "2,100.00", "1,500.00", "1,000.00", "700.00", "800.00"}));

    // A cancelled row an older program left owing less than nothing is put right by the
    // statement that recomputes every amount owed.
    db.query("UPDATE T_tourist_data SET weishou = ? WHERE strName = 'C'", {db.amount(-500)});
    db.query(outstandingamounts::recomputeStatement(db.isServer() ? schema::Dialect::Postgres
                                                                  : schema::Dialect::Sqlite));
    QCOMPARE(db.query(owes), (QStringList{"A|0", "B|1000", "C|0", "D|600"}));
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
}

QTEST_MAIN(WriterRulesTest)
#include "test_writerrules.moc"
