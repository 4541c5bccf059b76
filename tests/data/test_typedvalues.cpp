// What users type reaches either engine and comes back as screens show it: full-width forms,
// blanks around keys, times, exact amounts, and SQL that trims as the program does.
#include "bounddatasource.h"
#include "database.h"
#include "receivables.h"
#include "recordsource.h"
#include "schema.h"
#include "settlement.h"
#include "tablereader.h"
#include "tempdatabase.h"
#include "testserver.h"
#include "typedtext.h"
#include "values.h"

#include <QtTest>

// Each case writes through BoundDataSource into a fresh TempDatabase and reads back on whichever
// engine the run uses: the file, or a server when one is wanted.
class TypedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void storedAndShown_data();
    void storedAndShown();
    void amountsStoredExactly_data();
    void amountsStoredExactly();
    void sumsAreExact();
    void sqlTrimsAsTheProgramDoes();
    void olderFileKeysLoseTheirBlanks();
    void olderFileAmountsKeepTheirValue();
};

// Each row gives a table, a column, the text typed and the text a newly opened source shows.
// Amounts, times, dates and keys come back normalised, while plain text keeps both full-width and
// ASCII blanks.
void TypedValuesTest::storedAndShown_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString bill = QStringLiteral("T_Auditing_Bill");
    const QString train = QStringLiteral("T_I_TrainLine_Infor");
    QTest::newRow("amount ascii") << bill << "curInfactCost"
                                  << "1200.5"
                                  << "1200.5";
    QTest::newRow("amount full-width") << bill << "curInfactCost"
                                       << "１，２００．５"
                                       << "1200.5";
    // A full-width blank before the amount and an ASCII blank after it are trimmed; the remaining
    // 15 significant digits keep all four decimals.
    QTest::newRow("amount padded") << bill << "curInfactCost"
                                   << "　99999999999.9999 "
                                   << "99999999999.9999";
    QTest::newRow("amount of 15 digits") << bill << "curInfactCost"
                                         << "900000000000000"
                                         << "900000000000000";
    QTest::newRow("time ascii") << train << "timLeave_Time"
                                << "8:30"
                                << "08:30";
    QTest::newRow("time full-width") << train << "timLeave_Time"
                                     << "８：３０"
                                     << "08:30";
    // The Chinese hour and minute markers are read, and the hour comes back padded to two digits.
    QTest::newRow("time in Chinese") << train << "timLeave_Time"
                                     << "　8点30分 "
                                     << "08:30";
    QTest::newRow("date full-width") << bill << "dtConfirmTime"
                                     << "２０２６／１／３１"
                                     << "2026-01-31";
    QTest::newRow("key ascii") << bill << "strGroupID"
                               << "FW-1"
                               << "FW-1";
    QTest::newRow("key full-width blank") << bill << "strGroupID"
                                          << "　FW-1　"
                                          << "FW-1";
    QTest::newRow("text keeps its blanks") << bill << "strothermsg"
                                           << "　备注 "
                                           << "　备注 ";
}

void TypedValuesTest::storedAndShown() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TempDatabase db;
    {
        BoundDataSource src;
        src.setRecordSource(RecordSource::table(table));
        QVERIFY(src.open());
        QVERIFY(src.addNew());
        QVERIFY(src.setFieldValue(column, typed));
        // On failure the database's collected errors are printed, which say why the value was
        // refused.
        QVERIFY2(src.update(), qPrintable(db.errors().join('\n')));
    }
    BoundDataSource again;
    again.setRecordSource(RecordSource::table(table));
    QVERIFY(again.open());
    QCOMPARE(again.fieldText(column), shown);
}

// 'units' is what the file keeps (whole ten-thousandths), 'decimal' what a server keeps;
// both empty where the amount is refused.
void TypedValuesTest::amountsStoredExactly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("ascii") << "1200.5"
                           << "1200.5"
                           << "12005000"
                           << "1200.5000";
    QTest::newRow("full-width") << "１，２００．５"
                                << "1200.5"
                                << "12005000"
                                << "1200.5000";
    QTest::newRow("blank padded") << "　99999999999.9999 "
                                  << "99999999999.9999"
                                  << "999999999999999"
                                  << "99999999999.9999";
    // 17 significant digits is more than a double holds exactly, yet both storage forms keep every
    // digit.
    QTest::newRow("beyond a double") << "123456789012345.67"
                                     << "123456789012345.67"
                                     << "1234567890123456700"
                                     << "123456789012345.6700";
    QTest::newRow("beyond a double, cents") << "899999999999999.99"
                                            << "899999999999999.99"
                                            << "8999999999999999900"
                                            << "899999999999999.9900";
    // 9223372036854775807 is 2^63−1, the largest qint64, so this is the largest amount either form
    // takes.
    QTest::newRow("largest") << "922337203685477.5807"
                             << "922337203685477.5807"
                             << "9223372036854775807"
                             << "922337203685477.5807";
    // 0.12345 is 1234.5 ten-thousandths, which rounds to 1235, shown as 0.1235.
    QTest::newRow("five decimals") << "0.12345"
                                   << "0.1235"
                                   << "1235"
                                   << "0.1235";
    QTest::newRow("negative full-width") << "－３０．１"
                                         << "-30.1"
                                         << "-301000"
                                         << "-30.1000";
    // One ten-thousandth past the largest: the update must fail and nothing is stored.
    QTest::newRow("beyond the largest") << "922337203685477.5808"
                                        << ""
                                        << ""
                                        << "";
}

void TypedValuesTest::amountsStoredExactly() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, units);
    QFETCH(QString, decimal);
    TempDatabase db;
    {
        BoundDataSource src;
        src.setRecordSource(RecordSource::table("T_Auditing_Bill"));
        QVERIFY(src.open());
        QVERIFY(src.addNew());
        QVERIFY(src.setFieldValue("strGroupID", "G1"));
        QVERIFY(src.setFieldValue("curInfactCost", typed));
        // The update succeeds exactly when a shown text is expected.
        QCOMPARE(src.update(), !shown.isEmpty());
    }
    if (shown.isEmpty()) {
        // The refusal quotes the column's caption and the typed text, and states the limit.
        QCOMPARE(db.errors(), QStringList{"“金额”不能保存“922337203685477.5808”："
                                          "金额不能超过922337203685477.5807。"});
        QCOMPARE(db.count("T_Auditing_Bill"), 0);
        return;
    }
    // On the file, typeof proves the amount is kept as an integer count of ten-thousandths rather
    // than a real; on a server, the text cast shows the decimal's four places.
    const QString stored = db.isServer() ? "SELECT CAST(curInfactCost AS text) FROM T_Auditing_Bill"
                                         : "SELECT typeof(curInfactCost) || ' ' || curInfactCost "
                                           "FROM T_Auditing_Bill";
    QCOMPARE(db.query(stored), QStringList{db.isServer() ? decimal : "integer " + units});
    BoundDataSource again;
    again.setRecordSource(RecordSource::table("T_Auditing_Bill"));
    QVERIFY(again.open());
    QCOMPARE(again.fieldText("curInfactCost"), shown);
}

// One amount at the edge of a double's whole numbers and ten of 1/10000: added as doubles,
// the small ones vanish.
void TypedValuesTest::sumsAreExact() {
    TempDatabase db;
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName) VALUES ('G1', '甲线')");
    // 900719925474.0992 yuan is 9007199254740992 units, that is 2^53, where a double can no longer
    // count by one: 2^53 + 1 rounds back to 2^53, so each added unit would be lost.
    QStringList due = {"900719925474.0992"};
    for (int i = 0; i < 10; ++i)
        due << "0.0001";
    // Paid is zero in every row and weishou repeats shouldpay, so the outstanding total must equal
    // the total due.
    for (const QString &amount : due)
        db.query("INSERT INTO T_tourist_data(strgroupid, shouldpay, infactpay, weishou) "
                 "VALUES ('G1', ?, ?, ?)",
                 {db.amount(amount), db.amount(0), db.amount(amount)});
    // The exact total is 2^53 units plus the ten single units, shown as 900719925474.1002.
    const Money exact = Money::fromUnits(9007199254740992LL + 10);

    // Settlement, receivables and TableReader::sums each add the same eleven rows, and each must
    // reach the exact total.
    settlement::Statement statement;
    QVERIFY(settlement::read("G1", &statement));
    QCOMPARE(statement.due, exact);
    QCOMPARE(statement.outstanding, exact);
    QVector<receivables::Group> groups;
    QVERIFY(receivables::read({}, &groups));
    // Only group G1 exists, so exactly one group is listed.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().outstanding, exact);
    QVariantList totals;
    QVERIFY(TableReader("T_tourist_data", {"shouldpay", "weishou"})
                .sums({"shouldpay", "weishou"}, &totals));
    QCOMPARE(values::displayText(schema::Kind::Currency, totals.value(0)), "900719925474.1002");
    // The outstanding amounts, kept one by one, add up the same.
    QCOMPARE(values::displayText(schema::Kind::Currency, totals.value(1)), "900719925474.1002");
    // None of the reads recorded an error along the way.
    QVERIFY(db.errors().isEmpty());
}

void TypedValuesTest::sqlTrimsAsTheProgramDoes() {
    TempDatabase db;
    // The padding mixes U+3000, an ASCII space, a tab and U+00A0; the SQL trim bound to this value
    // must give the same text as the C++ trim.
    const QString padded = QStringLiteral("\u3000 FW-1\t\u00a0\u3000");
    QCOMPARE(db.query(QStringLiteral("SELECT ") + typedtext::trimSql("?"), {padded}),
             QStringList{typedtext::trimmed(padded)});
    QCOMPARE(typedtext::trimmed(padded), QStringLiteral("FW-1"));
}

// A file of the previous version whose group numbers end in a full-width blank.
void TypedValuesTest::olderFileKeysLoseTheirBlanks() {
    // Upgrades driven by user_version exist only for the file, so a server run skips this case.
    if (testserver::wanted())
        QSKIP("the file's schema version");
    TempDatabase db;
    // The key is stored with its trailing full-width blank before the file is marked as older.
    db.query(QStringLiteral("INSERT INTO T_Group_BaseInfor(strGroupID) VALUES (?)"),
             {QStringLiteral("FW-1\u3000")});
    // A lower user_version makes prepare run the upgrades, which must trim the key and raise the
    // version to schema::kVersion.
    db.query(QStringLiteral("PRAGMA user_version=2"));
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.query(QStringLiteral("SELECT strGroupID FROM T_Group_BaseInfor")),
             QStringList{"FW-1"});
    QCOMPARE(db.query(QStringLiteral("PRAGMA user_version")).value(0).toInt(), schema::kVersion);
}

// A file of the previous version kept its amounts as real numbers of yuan.
void TypedValuesTest::olderFileAmountsKeepTheirValue() {
    if (testserver::wanted())
        QSKIP("the file's schema version");
    TempDatabase db;
    // Reals in yuan as an older file held them; the second row has no payment and an outstanding
    // amount of -0.0001.
    db.query("INSERT INTO T_tourist_data(strgroupid, shouldpay, infactpay, weishou) "
             "VALUES ('G1', 55, 30.1, 24.9), ('G2', 99999999999.9999, NULL, -0.0001)");
    db.query("INSERT INTO T_Auditing_Bill(strGroupID, curInfactCost) VALUES ('G1', 1200.5)");
    db.query("PRAGMA user_version=5");
    for (int opening = 0; opening < 2; ++opening) // the second converts nothing again
        QCOMPARE(database::prepare(), database::OpenResult::Opened);
    // 55, 30.1 and 24.9 yuan become 550000, 301000 and 249000 units. The second row's weishou does
    // not keep its stored -0.0001: it comes back as the whole amount due, 999999999999999.
    QCOMPARE(db.query("SELECT shouldpay, infactpay, weishou FROM T_tourist_data ORDER BY rowid"),
             (QStringList{"550000|301000|249000",
                          "999999999999999||999999999999999"})); // nothing paid: all owed
    QCOMPARE(db.query("SELECT typeof(curInfactCost), curInfactCost FROM T_Auditing_Bill"),
             QStringList{"integer|12005000"});
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(tourists.open());
    // 249000 units read back through a source show as 24.9.
    QCOMPARE(tourists.fieldText("weishou"), "24.9");
}

QTEST_GUILESS_MAIN(TypedValuesTest)
#include "test_typedvalues.moc"
