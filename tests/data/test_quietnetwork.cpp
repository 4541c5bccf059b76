// The network to the server goes quiet in the middle of a save, at each statement the save runs
// in turn: the save ends within the reply limit, says whether it was saved, and saving it again
// never writes it twice.
#include "bounddatasource.h"
#include "database.h"
#include "quietproxy.h"
#include "replylimit.h"
#include "tempdatabase.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

Q_DECLARE_METATYPE(QuietProxy::Step)

namespace {

constexpr std::chrono::milliseconds kTestReplyLimit{1000};
constexpr qint64 kPromptMs = 10000; // the limit, reconnecting and finding out

// The program's connections go through the relay from now on.
void connectThrough(const QuietProxy &proxy) {
    QSettings(database::settingsPath(), QSettings::IniFormat)
        .setValue("database/server", proxy.conninfo());
    database::rereadSettings();
}

// A bill of group G1 to correct, or a registration to take.
struct Save {
    QString table;
    QString column;
    QString value;
};

Save saveFor(bool bill) {
    return bill ? Save{"T_Auditing_Bill", "strothermsg", "改过的说明"}
                : Save{"T_tourist_data", "strName", "张三"};
}

// What the table holds of the save: the rows it wrote.
int rowsSaved(const TempDatabase &db, const Save &save) {
    return db
        .query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(save.table, save.column),
               {save.value})
        .value(0)
        .toInt();
}

// Opens the table on the row to correct or a new row, with the change typed in.
bool typeIn(BoundDataSource &source, const Save &save) {
    source.setRecordSource(RecordSource::table(save.table));
    if (!source.open())
        return false;
    if (save.table == "T_tourist_data")
        return source.addNew() && source.setFieldValue("strName", save.value) &&
               source.setFieldValue("strgroupid", "G1") &&
               source.setFieldValue("shouldpay", "1200");
    return source.setFieldValue(save.column, save.value);
}

} // namespace

class QuietNetworkTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quietAtEachStatementOfASave_data();
    void quietAtEachStatementOfASave();
    void outcomeUnknownUntilTheServerAnswers();
};

void QuietNetworkTest::init() {
    replylimit::setLimit(kTestReplyLimit);
}

void QuietNetworkTest::cleanup() {
    replylimit::setLimit(std::chrono::seconds(30));
}

void QuietNetworkTest::quietAtEachStatementOfASave_data() {
    QTest::addColumn<bool>("bill"); // correcting a bill, else taking a registration
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QuietProxy::Step>("step");
    QTest::addColumn<bool>("delivered"); // the server got the statement before the quiet
    QTest::addColumn<bool>("saved");
    using S = QuietProxy::Step;
    QTest::newRow("begin") << false << "BEGIN" << S::Run << false << false;
    QTest::newRow("preparing the insert")
        << false << "INSERT INTO \"t_tourist_data\"" << S::Prepare << false << false;
    QTest::newRow("the insert") << false << "INSERT INTO \"t_tourist_data\"" << S::Run << true
                                << false;
    QTest::newRow("group lookup") << false << "SELECT trim(\"strgroupid\")" << S::Run << false
                                  << false;
    QTest::newRow("preparing the change log")
        << false << "INSERT INTO \"t_change_log\"" << S::Prepare << false << false;
    QTest::newRow("change log") << false << "INSERT INTO \"t_change_log\"" << S::Run << true
                                << false;
    QTest::newRow("transaction id") << false << "txid_current" << S::Run << false << false;
    QTest::newRow("commit lost on the way") << false << "COMMIT" << S::Run << false << false;
    QTest::newRow("commit's answer lost") << false << "COMMIT" << S::Run << true << true;
    QTest::newRow("audit lock") << true << "FOR UPDATE" << S::Run << true << false;
    QTest::newRow("bill update") << true << "UPDATE \"t_auditing_bill\"" << S::Run << true << false;
    QTest::newRow("bill's commit answer lost") << true << "COMMIT" << S::Run << true << true;
}

void QuietNetworkTest::quietAtEachStatementOfASave() {
    QFETCH(bool, bill);
    QFETCH(QString, statement);
    QFETCH(QuietProxy::Step, step);
    QFETCH(bool, delivered);
    QFETCH(bool, saved);
    TempDatabase db;
    db.query("INSERT INTO T_Auditing_Bill(strGroupID, strothermsg) VALUES ('G1', '说明')");
    const Save save = saveFor(bill);
    QuietProxy proxy(db.server());
    connectThrough(proxy);
    BoundDataSource source;
    QVERIFY(typeIn(source, save));

    proxy.quietAt(statement, step, delivered);
    QElapsedTimer waited;
    waited.start();
    QVERIFY2(source.update() == saved, qPrintable(db.errors().join('\n')));
    QVERIFY2(waited.elapsed() < kPromptMs, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(proxy.wentQuiet());
    QCOMPARE(db.errors().size(), saved ? 0 : 1);
    QCOMPARE(rowsSaved(db, save), saved ? 1 : 0);

    // Saved again, by the same window: it is there once.
    QVERIFY(source.update());
    QCOMPARE(rowsSaved(db, save), 1);
    QCOMPARE(db.errors().size(), saved ? 0 : 1);
}

// The answer to COMMIT is lost and the server cannot be reached to ask: the save says it cannot
// tell, and so does every save tried while the server is silent; once it answers, the same save
// is found to be there and is not written twice.
void QuietNetworkTest::outcomeUnknownUntilTheServerAnswers() {
    TempDatabase db;
    const Save save = saveFor(false);
    QuietProxy proxy(db.server());
    connectThrough(proxy);
    BoundDataSource source;
    QVERIFY(typeIn(source, {"T_tourist_data", "strName", "李四"}) && source.update());
    QVERIFY(typeIn(source, save));

    proxy.quietAt("COMMIT", QuietProxy::Step::Run, true);
    proxy.setSilent(true);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!source.update());
    QVERIFY(!source.update());
    QVERIFY2(waited.elapsed() < 2 * kPromptMs, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(db.errors().size(), 2);
    for (const QString &error : db.errors())
        QVERIFY2(error.contains("无法确定"), qPrintable(error));

    proxy.setSilent(false);
    QVERIFY(source.update());
    QCOMPARE(db.errors().size(), 2);
    QCOMPARE(rowsSaved(db, save), 1);
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QuietNetworkTest test;
    return testserver::execServerTests(&test, argc, argv);
}

#include "test_quietnetwork.moc"
