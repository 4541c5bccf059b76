// What the record writer keeps right whatever window writes: each group's head count, names
// that other rows refer to, prices never below zero and bills audited only once stored; on the
// file and on a server.
#include "recordwriter.h"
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
    QVERIFY(db.errors().isEmpty());
}

QTEST_MAIN(WriterRulesTest)
#include "test_writerrules.moc"
