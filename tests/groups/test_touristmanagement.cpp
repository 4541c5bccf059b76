// Tourist management: outstanding amounts brought up to date at opening, the group filter,
// the count and "还原".
#include "bounddatasource.h"
#include "celldisplay.h"
#include "datacombo.h"
#include "datagrid.h"
#include "groupfixtures.h"
#include "messagerecorder.h"
#include "outstandingamounts.h"
#include "touristmanagement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

class TouristManagementTest : public QObject {
    Q_OBJECT
private slots:
    void outstandingAtOpening_data();
    void outstandingAtOpening();
    void currentRowsAreNotRewritten();
    void groupFilterCountAndRestore();
    void everyColumnReadsAtItsSize();
};

void TouristManagementTest::outstandingAtOpening_data() {
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QVariant>("paid");
    QTest::addColumn<QVariant>("stale");
    QTest::addColumn<QString>("expected"); // empty: NULL
    QTest::newRow("paid in full") << QVariant(25) << QVariant(25) << QVariant(25) << "0";
    QTest::newRow("exact currency") << QVariant(55) << QVariant(30.1) << QVariant() << "24.9";
    QTest::newRow("nothing paid yet") << QVariant(55) << QVariant() << QVariant(55) << "";
    QTest::newRow("no amount due") << QVariant() << QVariant(10) << QVariant(0) << "";
    QTest::newRow("overpaid") << QVariant(25) << QVariant(30) << QVariant() << "-5";
}

void TouristManagementTest::outstandingAtOpening() {
    QFETCH(QVariant, due);
    QFETCH(QVariant, paid);
    QFETCH(QVariant, stale);
    QFETCH(QString, expected);
    TempDatabase db;
    addRegistration(db, "T1", "李明", due, paid, stale);
    TouristManagement window;
    const QString stored =
        db.query("SELECT " + db.yuan("weishou") + " FROM T_tourist_data").value(0);
    QCOMPARE(stored, expected);
    QCOMPARE(db.query("SELECT weishou IS NULL FROM T_tourist_data").value(0),
             expected.isEmpty() ? "1" : "0");
    QCOMPARE(window.source()->fieldText("weishou"), expected);
    QCOMPARE(window.findChild<QLabel *>("Label6")->text(), "1");
    QVERIFY(db.errors().isEmpty());
}

// A table already up to date is scanned, not rewritten: only stale rows are updated.
void TouristManagementTest::currentRowsAreNotRewritten() {
    TempDatabase db;
    addRegistration(db, "T1", "甲", 55, 30, 25);
    addRegistration(db, "T1", "乙", 25, 25, 5);
    addRegistration(db, "T1", "丙", 25, QVariant(), QVariant());
    db.query("CREATE TABLE rewritten(name TEXT)");
    if (db.isServer()) {
        db.query("CREATE FUNCTION count_rewrite() RETURNS trigger LANGUAGE plpgsql AS $$ "
                 "BEGIN INSERT INTO rewritten VALUES (NEW.strName); RETURN NEW; END $$");
        db.query("CREATE TRIGGER count_rewrites AFTER UPDATE ON T_tourist_data "
                 "FOR EACH ROW EXECUTE FUNCTION count_rewrite()");
    } else {
        db.query("CREATE TRIGGER count_rewrites AFTER UPDATE ON T_tourist_data "
                 "BEGIN INSERT INTO rewritten VALUES (new.strName); END");
    }
    QVERIFY(outstandingamounts::bringUpToDate());
    QCOMPARE(db.query("SELECT name FROM rewritten"), QStringList{"乙"});
    QVERIFY(outstandingamounts::bringUpToDate());
    QCOMPARE(db.count("rewritten"), 1);
}

void TouristManagementTest::groupFilterCountAndRestore() {
    TempDatabase db;
    for (const char *name : {"甲", "乙", "丙"})
        addRegistration(db, "A'01", name, 55, 0);
    addRegistration(db, "B 02", "丁", 25, 0);
    for (const char *group : {"A'01", "B 02", "C 03"})
        addGroup(db, group, "可报名");
    MessageRecorder *rec = MessageRecorder::install();
    TouristManagement window;
    auto *groups = window.findChild<DataCombo *>("DataCombo1");
    auto *count = window.findChild<QLabel *>("Label6");
    QCOMPARE(count->text(), "4");

    pick(groups, "B 02");
    QCOMPARE(count->text(), "1");
    QCOMPARE(window.source()->fieldText("strName"), "丁");
    QCOMPARE(window.findChild<QLabel *>("Label2")->text(), "B 02");

    window.findChild<QPushButton *>("Command1")->click();
    QCOMPARE(count->text(), "4");
    QStringList listed;
    for (int i = 0; i < groups->count(); ++i)
        listed << groups->itemText(i);
    // Every group, each once, whether registrations of it are listed or not.
    QCOMPARE(listed, (QStringList{"A'01", "B 02", "C 03"}));

    pick(groups, "A'01");
    QCOMPARE(count->text(), "3");
    QCOMPARE(window.source()->recordCount(), 3);
    QVERIFY(rec->shown.isEmpty());
    MessageRecorder::uninstall();
}

// At the window's own size no column needs scrolling to, and numbers, amounts and times read
// whole.
void TouristManagementTest::everyColumnReadsAtItsSize() {
    TempDatabase db;
    addRegistration(db, "T20260811-00003", "欧阳晓雯", "12345.5", "2345.5");
    db.query("UPDATE T_tourist_data SET str_type='成人', strsex='女', datbirth=?, datReg_time=?",
             {"1984-08-01 00:00:00", "2026-07-28 15:40:13"});
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *grid = window.findChild<DataGrid *>("DataGrid1");
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    const auto *model = qobject_cast<GridColumnsModel *>(grid->model());
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!QStringList{"团队编号", "出生日期", "参团价格", "已付", "尚欠", "报名时间"}.contains(
                heading))
            continue;
        const QString drawn =
            celldisplay::text(model->kind(c), model->index(0, c).data().toString());
        QVERIFY2(grid->horizontalHeader()->sectionSize(c) > metrics.horizontalAdvance(drawn),
                 qPrintable(drawn + " cut"));
    }
}

QTEST_MAIN(TouristManagementTest)
#include "test_touristmanagement.moc"
