// Database failures are told apart by their codes (SQLite's result codes, PostgreSQL's
// SQLSTATE), never by the engine's English words; only libpq's own texts, which carry no code,
// are read by their words.
#include "connectionpool.h"
#include "dataerrors.h"
#include "tempdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Each slot ending in _data fills a table of rows, and QtTest runs the slot of the same name once
// per row, reading the columns back with QFETCH.
class DataErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void causeFollowsTheCode_data();
    void causeFollowsTheCode();
    void refusalKeepsItsOpening_data();
    void refusalKeepsItsOpening();
    void failuresOfEitherEngineCarryTheirCode_data();
    void failuresOfEitherEngineCarryTheirCode();
};

// Each row pairs a technical text built from an engine's code with the sentence the user should
// see first and with whether the failure counts as an outage.
void DataErrorsTest::causeFollowsTheCode_data() {
    QTest::addColumn<QString>("technical");
    QTest::addColumn<QString>("sentence"); // empty: no cause, the engine's text alone
    QTest::addColumn<bool>("outage");
    // Builds the technical text from a numeric SQLite result code. Rows with extended codes, such
    // as 1032 beside 8, expect the same sentence as their primary code, so the cause has to follow
    // the code rather than the English text.
    const auto sqlite = [](int code, const char *text) {
        return dataerrors::technical(code, QString::fromLatin1(text));
    };
    // Builds the technical text from a PostgreSQL SQLSTATE, a five-character string, through the
    // QLatin1String overload.
    const auto server = [](const char *sqlstate, const char *text) {
        return dataerrors::technical(QLatin1String(sqlstate), QString::fromLatin1(text));
    };
    // Both the coded connection losses and libpq's uncoded text expect this one opening, so a lost
    // connection reads the same whichever way it arrives.
    const QString lost = "与数据库服务器的连接已断开";
    QTest::newRow("SQLite busy") << sqlite(5, "database is locked") << "数据库正被另一个操作"
                                 << false;
    QTest::newRow("SQLite locked (shared cache)")
        << sqlite(262, "database table is locked") << "数据库正被另一个操作" << false;
    QTest::newRow("SQLite read-only") << sqlite(8, "attempt to write a readonly database")
                                      << "数据库文件或它所在的文件夹是只读的" << false;
    QTest::newRow("SQLite read-only, moved") << sqlite(1032, "attempt to write a readonly database")
                                             << "数据库文件或它所在的文件夹是只读的" << false;
    QTest::newRow("SQLite full") << sqlite(13, "database or disk is full") << "磁盘已满" << false;
    QTest::newRow("SQLite write error")
        << sqlite(778, "disk I/O error") << "读写数据库文件时出错" << false;
    QTest::newRow("SQLite corrupt")
        << sqlite(11, "database disk image is malformed") << "数据库文件已损坏。" << false;
    QTest::newRow("SQLite not a database") << sqlite(26, "file is not a database")
                                           << "数据库文件已损坏，或不是本系统的数据库" << false;
    QTest::newRow("SQLite cannot open")
        << sqlite(14, "unable to open database file") << "无法打开数据库文件" << false;
    QTest::newRow("SQLite permission")
        << sqlite(3, "access permission denied") << "没有访问数据库文件的权限" << false;
    QTest::newRow("SQLite unique") << sqlite(2067, "UNIQUE constraint failed: T.x")
                                   << "数据不符合数据库的规则（例如编号重复）" << false;
    QTest::newRow("SQLite primary key") << sqlite(1555, "UNIQUE constraint failed: T.lngid")
                                        << "数据不符合数据库的规则（例如编号重复）" << false;
    QTest::newRow("SQLite out of memory") << sqlite(7, "out of memory") << "内存不足" << false;
    // Words that once decided are no longer read where a code says otherwise.
    QTest::newRow("SQLite error naming a full disk")
        << sqlite(1, "no such table: disk is full") << "" << false;
    // The server rows below the SQLite ones must reach the same sentences where both engines share
    // a cause, for example a duplicate key from either 2067 or 23505.
    QTest::newRow("server unique") << server("23505", "ERROR:  duplicate key value")
                                   << "数据不符合数据库的规则（例如编号重复）" << false;
    QTest::newRow("server foreign key") << server("23503", "ERROR:  violates foreign key")
                                        << "数据不符合数据库的规则，没有保存" << false;
    QTest::newRow("server statement timeout")
        << server("57014", "ERROR:  canceling statement due to statement timeout")
        << "数据库服务器在规定时间内没有完成" << false;
    QTest::newRow("server lock timeout")
        << server("55P03", "ERROR:  canceling statement") << "数据正被另一个柜台使用" << false;
    QTest::newRow("server deadlock")
        << server("40P01", "ERROR:  deadlock detected") << "数据正被另一个柜台同时修改" << false;
    QTest::newRow("server serialization")
        << server("40001", "ERROR:  could not serialize") << "数据正被另一个柜台同时修改" << false;
    QTest::newRow("server too long")
        << server("22001", "ERROR:  value too long") << "输入的内容太长" << false;
    QTest::newRow("server out of range")
        << server("22003", "ERROR:  out of range") << "输入的数值超出了" << false;
    QTest::newRow("server bad date") << server("22007", "ERROR:  invalid input syntax")
                                     << "输入的内容不是这一栏可以保存的值" << false;
    QTest::newRow("server disk full")
        << server("53100", "ERROR:  could not extend file") << "数据库服务器的磁盘已满" << false;
    QTest::newRow("server out of memory")
        << server("53200", "ERROR:  out of memory") << "数据库服务器内存不足" << false;
    QTest::newRow("server no right")
        << server("42501", "ERROR:  permission denied") << "数据库服务器拒绝了这个操作" << false;
    QTest::newRow("server missing table") << server("42P01", "ERROR:  relation does not exist")
                                          << "数据库缺少本系统的数据表" << false;
    QTest::newRow("server missing column")
        << server("42703", "ERROR:  column does not exist") << "数据库缺少本系统的数据列" << false;
    // Only the connection-level rows from here on expect outage to be true. The statement and lock
    // time-outs above expect false.
    QTest::newRow("server shut down")
        << server("57P01", "FATAL:  terminating connection") << lost << true;
    QTest::newRow("server connection failure")
        << server("08006", "connection failure") << lost << true;
    QTest::newRow("server starting") << server("57P03", "FATAL:  the database system is starting")
                                     << "数据库服务器暂时不接受连接" << true;
    QTest::newRow("server full") << server("53300", "FATAL:  too many clients")
                                 << "数据库服务器的连接数已满" << true;
    // P0001 is the class of an error raised by the server's own procedure code. No sentence is
    // expected, so its text is shown alone.
    QTest::newRow("server's own refusal") << server("P0001", "ERROR:  单据已锁定") << "" << false;
    // libpq's own texts come with no code.
    QTest::newRow("libpq lost") << "server closed the connection unexpectedly" << lost << true;
    // Carries no SQLSTATE at all, so this cause can only come from libpq's words.
    QTest::newRow("libpq refused")
        << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused"
        << "无法连接数据库服务器" << true;
}

// Checks only the opening of the shown text, so the sentences may go on with advice without
// breaking these rows.
void DataErrorsTest::causeFollowsTheCode() {
    QFETCH(QString, technical);
    QFETCH(QString, sentence);
    QFETCH(bool, outage);
    const QString shown = dataerrors::explained(technical);
    // With no cause, the engine's text is shown without the technical-information heading or the
    // bracketed code.
    if (sentence.isEmpty()) {
        QVERIFY2(!shown.contains("技术信息"), qPrintable(shown));
        QVERIFY2(!shown.contains("[SQL"), qPrintable(shown)); // the code is for the log only
    } else {
        QVERIFY2(shown.startsWith(sentence), qPrintable(shown));
        // The engine's text and its code go to the log, which the box names.
        QVERIFY2(!shown.contains("[SQL") && shown.contains("详细情况已记入日志文件"),
                 qPrintable(shown));
    }
    // The outage verdict is taken from the same technical text as the sentence.
    QCOMPARE(dataerrors::isOutage(technical), outage);
}

// A refusal is an opening naming the table and row, followed by a technical text. The expected
// result is the first paragraph of what is shown.
void DataErrorsTest::refusalKeepsItsOpening_data() {
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown"); // before the line naming the log
    QTest::newRow("a cause")
        << "表 Orders 第 3 行无法写入：" +
               dataerrors::technical(2067, "UNIQUE constraint failed: x.id")
        << "表 Orders 第 3 行无法写入：数据不符合数据库的规则（例如编号重复），没有保存。";
    QTest::newRow("no cause") << "表 Orders 第 3 行无法写入：" +
                                     dataerrors::technical(1, "no such column: strName")
                              << "表 Orders 第 3 行无法写入。";
    QTest::newRow("no opening") << dataerrors::technical(13, "database or disk is full")
                                << "磁盘已满，数据无法保存。请腾出磁盘空间后再试。";
}

// The import reader's refusals name the table and row, then the engine's failure: the names stay,
// once, and the engine's words go to the log.
void DataErrorsTest::refusalKeepsItsOpening() {
    // In the "a cause" row, 2067 turns the engine's words into the duplicate-number sentence after
    // the kept opening. In the "no cause" row, code 1 has no sentence, so the opening just ends
    // with a full stop.
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    // Unlike explained, this keeps the caller's opening in front of the sentence.
    const QString told = dataerrors::explainedAfter(refusal);
    // Paragraphs are split on a blank line, and the first one must match exactly, so the opening
    // appears once.
    QCOMPARE(told.section("\n\n", 0, 0), shown);
    QVERIFY2(told.section("\n\n", 1).startsWith("详细情况已记入日志文件"), qPrintable(told));
}

// Each SQL statement fails on either engine. The expected code prefix differs per engine, while
// the sentence is shared.
void DataErrorsTest::failuresOfEitherEngineCarryTheirCode_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("fileCode");
    QTest::addColumn<QString>("serverCode");
    QTest::addColumn<QString>("sentence"); // on both engines; empty where only one has a cause
    // Copies every existing account's lngid back into the same table, so each new row repeats a
    // key. SQLite reports 1555 and the server reports 23505.
    QTest::newRow("an account number given twice")
        << "INSERT INTO T_I_User_Infor(lngid, strUser_Identity) "
           "SELECT lngid, 'again' FROM T_I_User_Infor"
        << "[SQLite 1555]"
        << "[SQLSTATE 23505]"
        << "数据不符合数据库的规则（例如编号重复）";
    // SQLite gives only the generic code 1 for a missing table, so no sentence is shared. The
    // server's 42P01 is checked separately below.
    QTest::newRow("a table that is not there") << "SELECT * FROM T_Nothing"
                                               << "[SQLite 1]"
                                               << "[SQLSTATE 42P01]"
                                               << "";
}

// A real failure of each engine: the code arrives with the text and decides the sentence.
void DataErrorsTest::failuresOfEitherEngineCarryTheirCode() {
    QFETCH(QString, sql);
    QFETCH(QString, fileCode);
    QFETCH(QString, serverCode);
    QFETCH(QString, sentence);
    // The engine comes from the test database, and db.isServer() tells which code prefix to
    // expect.
    TempDatabase db;
    database::Connection connection;
    QVERIFY(connection.isOpen());
    QSqlQuery q(connection.db());
    // The statement must fail, otherwise lastError holds nothing to classify.
    QVERIFY(!q.exec(sql));
    // Built from the QSqlError, the text has to begin with the bracketed code so that explained
    // can decide by code.
    const QString technical = dataerrors::technical(q.lastError());
    QVERIFY2(technical.startsWith(db.isServer() ? serverCode : fileCode), qPrintable(technical));
    const QString shown = dataerrors::explained(technical);
    // Where the engines disagree, only the server side has a sentence to check. The SQLite side
    // just has to carry its code.
    if (!sentence.isEmpty())
        QVERIFY2(shown.startsWith(sentence), qPrintable(shown));
    else if (db.isServer())
        QVERIFY2(shown.startsWith("数据库缺少本系统的数据表"), qPrintable(shown));
}

// Runs the tests without a GUI application and with QtTest's own main, with no test server to
// start.
QTEST_GUILESS_MAIN(DataErrorsTest)
#include "test_dataerrors.moc"
