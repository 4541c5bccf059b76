// What users type reaches either engine and comes back as screens show it: full-width forms,
// blanks around keys, times, exact amounts, and SQL that trims as the program does.
#include "bounddatasource.h"
#include "database.h"
#include "recordsource.h"
#include "schema.h"
#include "tempdatabase.h"
#include "testserver.h"
#include "typedtext.h"

#include <QtTest>

class TypedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void storedAndShown_data();
    void storedAndShown();
    void sqlTrimsAsTheProgramDoes();
    void olderFileKeysLoseTheirBlanks();
};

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
        QVERIFY2(src.update(), qPrintable(db.errors().join('\n')));
    }
    BoundDataSource again;
    again.setRecordSource(RecordSource::table(table));
    QVERIFY(again.open());
    QCOMPARE(again.fieldText(column), shown);
}

void TypedValuesTest::sqlTrimsAsTheProgramDoes() {
    TempDatabase db;
    const QString padded = QStringLiteral("\u3000 FW-1\t\u00a0\u3000");
    QCOMPARE(db.query(QStringLiteral("SELECT ") + typedtext::trimSql("?"), {padded}),
             QStringList{typedtext::trimmed(padded)});
    QCOMPARE(typedtext::trimmed(padded), QStringLiteral("FW-1"));
}

// A file of the previous version whose group numbers end in a full-width blank.
void TypedValuesTest::olderFileKeysLoseTheirBlanks() {
    if (testserver::wanted())
        QSKIP("the file's schema version");
    TempDatabase db;
    db.query(QStringLiteral("INSERT INTO T_Group_BaseInfor(strGroupID) VALUES (?)"),
             {QStringLiteral("FW-1\u3000")});
    db.query(QStringLiteral("PRAGMA user_version=2"));
    QCOMPARE(database::prepare(), database::OpenResult::Opened);
    QCOMPARE(db.query(QStringLiteral("SELECT strGroupID FROM T_Group_BaseInfor")),
             QStringList{"FW-1"});
    QCOMPARE(db.query(QStringLiteral("PRAGMA user_version")).value(0).toInt(), schema::kVersion);
}

QTEST_GUILESS_MAIN(TypedValuesTest)
#include "test_typedvalues.moc"
