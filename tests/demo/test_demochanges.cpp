// The demo agency's log of changes shows the staff's work: payments taken at the front desk
// and bills corrected and audited in finance, each under the account that did it.
#include "changelog.h"
#include "connectionpool.h"
#include "database.h"
#include "demochanges.h"
#include "generator.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class DemoChangesTest : public QObject {
    Q_OBJECT
private slots:
    void logShowsTheStaffsWork();
};

void DemoChangesTest::logShowsTheStaffsWork() {
    QTemporaryDir dir;
    QString error;
    QVERIFY2(generator::generate(dir.path(), {300, 30, 6}, &error), qPrintable(error));
    QVERIFY2(demochanges::make(&error), qPrintable(error));

    QVector<QVariantList> rows;
    QVERIFY(changelog::readAll({}, &rows));
    // account, table, column, before, after: as the 修改记录 window lists them
    QStringList shown;
    for (const QVariantList &row : rows)
        shown << QStringList{row.at(1).toString(), row.at(2).toString(), row.at(5).toString()}.join(
            QLatin1Char('|'));
    QCOMPARE(shown.count(QStringLiteral("zhangli|游客报名|实付款")), 3);
    QCOMPARE(shown.count(QStringLiteral("chenjing|单据|金额")), 1);
    QCOMPARE(shown.count(QStringLiteral("chenjing|单据|审核否")), 2);

    // One change after another over the last morning that is over: none at the same minute.
    QSet<QDateTime> times;
    for (const QVariantList &row : rows) {
        const QDateTime at = QDateTime::fromString(row.at(0).toString().left(19).replace('T', ' '),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(at.time() >= QTime(9, 0) && at.time() < QTime(12, 0), qPrintable(at.toString()));
        QVERIFY(at < QDateTime::currentDateTime());
        QVERIFY(at.daysTo(QDateTime::currentDateTime()) <= 1);
        times.insert(at);
    }
    QCOMPARE(times.size(), 6); // three payments, a correction, two audits
    QSet<QString> minutes;
    for (const QDateTime &at : times)
        minutes.insert(at.toString(QStringLiteral("HH:mm")));
    QCOMPARE(minutes.size(), times.size());

    {
        database::Connection connection;
        // The payments leave nothing outstanding on those registrations.
        QSqlQuery query(QStringLiteral("SELECT count(*) FROM T_tourist_data t JOIN T_Change_Log l "
                                       "ON l.lngRecordID = t.rowid AND l.strAccount = 'zhangli' "
                                       "WHERE t.weishou <> 0 OR t.infactpay <> t.shouldpay"),
                        connection.db());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
}

QTEST_GUILESS_MAIN(DemoChangesTest)
#include "test_demochanges.moc"
