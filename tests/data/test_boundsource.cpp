// The record-set semantics windows rely on: write on move, find, add/update, delete, scale;
// tables editable and queries read-only; a list on screen holding no read of the file.
#include "bounddatasource.h"
#include "changelog.h"
#include "connectionpool.h"
#include "database.h"
#include "money.h"
#include "tempdatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

Q_DECLARE_METATYPE(RecordSource)
Q_DECLARE_METATYPE(Match)

namespace {
void addRoutes(const TempDatabase &db, const QStringList &names) {
    for (const QString &n : names)
        db.query(
            QStringLiteral("INSERT INTO T_Line_BaseInfor(strLineName, PersonCost) VALUES (?, ?)"),
            {n, db.amount(100)});
}

// Two routes, 甲 and 乙, under a table source standing on the first.
void openOnTwoRoutes(const TempDatabase &db, BoundDataSource &src) {
    addRoutes(db, {"甲", "乙"});
    src.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(src.open());
}

// A route with two groups and three bills, for sources of every kind.
void addBills(const TempDatabase &db) {
    addRoutes(db, {"甲线"});
    for (const char *group : {"G1", "G2"})
        db.query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName, strGroupDegree) "
                 "VALUES (?, '甲线', '标准')",
                 {group});
    const QVariantList bills[] = {{"G1", "甲社", 100}, {"G1", "乙社", 200.5}, {"G2", "丙社", 30.1}};
    for (const QVariantList &bill : bills)
        db.query("INSERT INTO T_Auditing_Bill(strGroupID, strEnterpriseName, curInfactCost) "
                 "VALUES (?, ?, ?)",
                 {bill.at(0), bill.at(1), db.amount(bill.at(2))});
}

QStringList everyRow(const TempDatabase &db) {
    return db.query("SELECT strGroupID || strEnterpriseName || curInfactCost "
                    "FROM T_Auditing_Bill ORDER BY rowid") +
           db.query("SELECT strGroupID || strLineName || strGroupDegree "
                    "FROM T_Group_BaseInfor ORDER BY rowid");
}
} // namespace

class BoundSourceTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnFirstRowWithExactCount();
    void editIsWrittenWhenRowMoves();
    void addNewAndUpdateGiveLngid();
    void apostrophesSaveFilterAndFind();
    void refusedValueWritesNothing_data();
    void refusedValueWritesNothing();
    void currencyIsExact();
    void rowCheckGuardsEveryWrite_data();
    void rowCheckGuardsEveryWrite();
    void untouchedNewRowIsDropped_data();
    void untouchedNewRowIsDropped();
    void deleteDropsRowAtOnce();
    void findMovesForwardToMatch();
    void fieldNamesIgnoreCase();
    void largeTableOpensWithoutReadingAllRows();
    void readOnlySourceRefusesEdits();
    void sourceKinds_data();
    void sourceKinds();
    void renamedColumnsKeepTheirKind();
    void shownListHoldsNoRead_data();
    void shownListHoldsNoRead();
    void partlyReadListLetsOthersWrite();
    void deleteInPartlyReadListSkipsNothing();
    void textMatchingIgnoresCase_data();
    void textMatchingIgnoresCase();
    void unknownColumnIsRefused();
    void valuesReadBackAsWritten();
    void changeByAnotherCounterIsNotOverwritten();
    void writesAskTheRightOfTheAccountLoggedInNow_data();
    void writesAskTheRightOfTheAccountLoggedInNow();
    void sortingOrdersEveryPage_data();
    void sortingOrdersEveryPage();
    void everyChangeOfRowsIsAnnounced();
};

void BoundSourceTest::opensOnFirstRowWithExactCount() {
    TempDatabase db;
    addRoutes(db, {"甲", "乙", "丙"});
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(src.open());
    QCOMPARE(src.recordCount(), 3);
    QCOMPARE(src.currentRow(), 0);
    QCOMPARE(src.fieldText("strLineName"), QStringLiteral("甲"));

    BoundDataSource empty;
    empty.setRecordSource(
        RecordSource::table("T_Line_BaseInfor", Match::equal("strLineName", "无")));
    QVERIFY(empty.open());
    QCOMPARE(empty.recordCount(), 0);
    QVERIFY(empty.eof());
}

void BoundSourceTest::editIsWrittenWhenRowMoves() {
    TempDatabase db;
    BoundDataSource src;
    openOnTwoRoutes(db, src);
    QVERIFY(src.setFieldValue("strLineName", "甲改"));
    QCOMPARE(db.query("SELECT strLineName FROM T_Line_BaseInfor ORDER BY lngid").value(0),
             QStringLiteral("甲")); // not yet written
    QVERIFY(src.moveNext());
    QCOMPARE(db.query("SELECT strLineName FROM T_Line_BaseInfor ORDER BY lngid").value(0),
             QStringLiteral("甲改"));
}

void BoundSourceTest::addNewAndUpdateGiveLngid() {
    TempDatabase db;
    addRoutes(db, {"甲"});
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(src.open());
    QVERIFY(src.addNew());
    QCOMPARE(src.currentRow(), 1);
    QVERIFY(src.fieldValue("strLineName").isNull());
    src.setFieldValue("strLineName", "新线");
    src.setFieldValue("intlineFate", "5");
    QVERIFY(src.update());
    QVERIFY(src.fieldValue("lngid").toLongLong() > 1);
    QCOMPARE(src.fieldValue("intlineFate").toInt(), 5);
    QCOMPARE(src.recordCount(), 2);
    QCOMPARE(db.count("T_Line_BaseInfor"), 2);
    // Of two blank rows chained one after another, the one left untouched is dropped and the
    // one updated arrives.
    QVERIFY(src.addNew());
    QVERIFY(src.addNew());
    QCOMPARE(src.recordCount(), 3);
    QVERIFY(src.update());
    QCOMPARE(db.count("T_Line_BaseInfor"), 3);
    // The same rows are not listed twice when the source reads on.
    QVERIFY(src.refresh());
    QCOMPARE(src.recordCount(), 3);
    QCOMPARE(src.rowCount(), 3);
}

void BoundSourceTest::apostrophesSaveFilterAndFind() {
    TempDatabase db;
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(src.open());
    QVERIFY(src.addNew());
    src.setFieldValue("strName", "O'Brien");
    src.setFieldValue("strgroupid", "T'01");
    QVERIFY(src.update());
    QVERIFY(db.errors().isEmpty());

    BoundDataSource filtered;
    filtered.setRecordSource(
        RecordSource::table("T_tourist_data", Match::equal("strgroupid", "T'01")));
    QVERIFY(filtered.open());
    QCOMPARE(filtered.recordCount(), 1);
    QVERIFY(filtered.find("strName", "o'brien"));
    QCOMPARE(filtered.fieldText("STRNAME"), QStringLiteral("O'Brien"));
}

void BoundSourceTest::refusedValueWritesNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("currency") << "T_Line_BaseInfor"
                              << "strLineName"
                              << "PersonCost"
                              << "一百"
                              << "成人报价";
    QTest::newRow("integer") << "T_Line_BaseInfor"
                             << "strLineName"
                             << "intlineFate"
                             << "3.5"
                             << "行程天数";
    QTest::newRow("date") << "T_tourist_data"
                          << "strName"
                          << "datbirth"
                          << "2026-13-45"
                          << "出生日期";
}

void BoundSourceTest::refusedValueWritesNothing() {
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    TempDatabase db;
    db.query("INSERT INTO " + table + "(" + nameColumn + ") VALUES ('原名')");
    BoundDataSource src;
    src.setRecordSource(RecordSource::table(table));
    QVERIFY(src.open());
    src.setFieldValue(nameColumn, "改了");
    src.setFieldValue(column, typed);
    QVERIFY(!src.update());
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().contains(label), qPrintable(db.errors().first()));
    // Nothing written, the typed value still there to correct.
    QCOMPARE(db.query("SELECT " + nameColumn + " FROM " + table), QStringList{"原名"});
    QCOMPARE(src.fieldText(column), typed);
    QVERIFY(src.isDirty());
    // The row cannot be left with the refused value either.
    QVERIFY(!src.addNew());
    QCOMPARE(db.count(table), 1);
}

namespace {
// What leaves the current row (or writes it), each as the window asks.
bool leave(BoundDataSource &src, const QString &how) {
    if (how == "update")
        return src.update();
    if (how == "moveTo")
        return src.moveTo(0);
    if (how == "find") // the row was left: the typed row found, or none when it was dropped
        return src.find("strLineName", "丙") || src.eof();
    if (how == "addNew")
        return src.addNew();
    return src.leaveCurrentRow();
}

void leavingWays(bool withUpdate) {
    QTest::addColumn<QString>("how");
    for (const char *how : {"update", "moveTo", "find", "addNew", "leaveCurrentRow"}) {
        if (withUpdate || QString(how) != "update")
            QTest::newRow(how) << how;
    }
}
} // namespace

void BoundSourceTest::rowCheckGuardsEveryWrite_data() {
    leavingWays(true);
}

// A refused check writes nothing and keeps the typed row current; a passed one writes it.
void BoundSourceTest::rowCheckGuardsEveryWrite() {
    QFETCH(QString, how);
    TempDatabase db;
    BoundDataSource src;
    openOnTwoRoutes(db, src);
    bool passes = false;
    int checks = 0;
    src.setRowCheck([&] {
        ++checks;
        return passes;
    });
    QVERIFY(src.moveTo(1));
    QVERIFY(src.addNew());
    src.setFieldValue("strLineName", "丙");
    QVERIFY(!leave(src, how));
    QCOMPARE(checks, 1);
    QCOMPARE(src.currentRow(), 2);
    QCOMPARE(src.fieldText("strLineName"), "丙");
    QCOMPARE(db.count("T_Line_BaseInfor"), 2);
    passes = true;
    QVERIFY(leave(src, how));
    QCOMPARE(db.query("SELECT strLineName FROM T_Line_BaseInfor ORDER BY rowid"),
             (QStringList{"甲", "乙", "丙"}));
    QVERIFY(db.errors().isEmpty());
}

// 保存 (update) checks a new record even when nothing was typed: it is not among these.
void BoundSourceTest::untouchedNewRowIsDropped_data() {
    leavingWays(false);
}

// Nothing typed: the new row goes without a check or a write.
void BoundSourceTest::untouchedNewRowIsDropped() {
    QFETCH(QString, how);
    TempDatabase db;
    BoundDataSource src;
    openOnTwoRoutes(db, src);
    int checks = 0;
    src.setRowCheck([&] { return ++checks, true; });
    QVERIFY(src.addNew());
    QVERIFY(leave(src, how));
    QCOMPARE(checks, 0);
    QCOMPARE(src.rowCount(), how == "addNew" ? 3 : 2);
    QCOMPARE(db.count("T_Line_BaseInfor"), 2);
    // ... and a typed one deleted before it was written goes without a write too.
    QVERIFY(src.addNew());
    src.setFieldValue("strLineName", "丙");
    QVERIFY(src.deleteCurrent());
    QCOMPARE(checks, 0);
    QCOMPARE(db.count("T_Line_BaseInfor"), 2);
    QVERIFY(db.errors().isEmpty());
}

void BoundSourceTest::currencyIsExact() {
    TempDatabase db;
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(src.open());
    QVERIFY(src.addNew());
    src.setFieldValue("shouldpay", "55");
    src.setFieldValue("infactpay", "30.1");
    QVERIFY(src.update());
    QCOMPARE(src.fieldText("weishou"), QStringLiteral("24.9")); // kept by the write
    QVERIFY(src.refresh());
    QCOMPARE(src.fieldText("weishou"), QStringLiteral("24.9"));
    QCOMPARE(src.fieldValue("weishou").value<Money>().text(), "24.9"); // carried as an amount
}

void BoundSourceTest::deleteDropsRowAtOnce() {
    TempDatabase db;
    addRoutes(db, {"甲", "乙", "丙"});
    BoundDataSource src;
    src.setRecordSource(
        RecordSource::table("T_Line_BaseInfor", Match::equal("PersonCost", db.amount(100))));
    QVERIFY(src.open());
    QVERIFY(src.moveNext());
    QSignalSpy removed(&src, &QAbstractItemModel::rowsRemoved);
    QVERIFY(src.deleteCurrent());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(src.rowCount(), 2);
    QCOMPARE(src.recordCount(), 2);
    QCOMPARE(src.fieldText("strLineName"), QStringLiteral("丙"));
    QCOMPARE(db.count("T_Line_BaseInfor"), 2);
    QVERIFY(src.deleteCurrent());
    QVERIFY(src.deleteCurrent());
    QVERIFY(src.eof());
    QVERIFY(!src.deleteCurrent());
}

void BoundSourceTest::findMovesForwardToMatch() {
    TempDatabase db;
    addRoutes(db, {"甲", "乙", "甲"});
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(src.open());
    QVERIFY(src.moveNext());
    QVERIFY(src.find("strLineName", "甲"));
    QCOMPARE(src.currentRow(), 2); // forwards from the current row, not from the top
    QVERIFY(src.find("strLineName", "甲"));
    QCOMPARE(src.currentRow(), 2); // the current row itself counts
    QVERIFY(src.moveFirst());
    QVERIFY(!src.find("strLineName", "丁"));
    QVERIFY(src.eof());
}

void BoundSourceTest::fieldNamesIgnoreCase() {
    TempDatabase db;
    db.query("INSERT INTO T_tourist_data(strgroupid, strName) VALUES ('G1', '李四')");
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("t_tourist_data"));
    QVERIFY(src.open());
    QCOMPARE(src.fieldText("strGroupID"), QStringLiteral("G1"));
    QCOMPARE(src.fieldText("STRNAME"), QStringLiteral("李四"));
    QCOMPARE(src.fieldIndex("LNGID"), src.fieldIndex("lngid"));
}

void BoundSourceTest::largeTableOpensWithoutReadingAllRows() {
    TempDatabase db;
    const int rows = 20000;
    database::Connection cLease;
    QSqlDatabase &c = cLease.db();
    {
        QSqlQuery q(c);
        q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                              "WHERE i<%1) INSERT INTO T_tourist_data(strName, strgroupid) "
                              "SELECT 'T'||i, 'G'||(i%7) FROM n")
                   .arg(rows));
    }
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_tourist_data"));
    QVERIFY(src.open());
    QCOMPARE(src.recordCount(), rows);
    QVERIFY(src.fetchedCount() <= BoundDataSource::kBlockSize);
    QVERIFY(src.canFetchMore());
    // Walking past the first block reads one more block, not the rest.
    for (int i = 0; i < BoundDataSource::kBlockSize; ++i)
        QVERIFY(src.moveNext());
    QVERIFY(src.fetchedCount() <= 2 * BoundDataSource::kBlockSize);
    // An added row is counted and listed once even though the open cursor could meet it.
    QVERIFY(src.addNew());
    src.setFieldValue("strName", "新客");
    QVERIFY(src.update());
    QCOMPARE(src.recordCount(), rows + 1);
    while (src.canFetchMore())
        src.fetchMore();
    QCOMPARE(src.rowCount(), rows + 1);
}

void BoundSourceTest::readOnlySourceRefusesEdits() {
    TempDatabase db;
    addRoutes(db, {"甲"});
    BoundDataSource src;
    src.setRecordSource(RecordSource::query("select count(*) as n from T_Line_BaseInfor"));
    QVERIFY(src.open());
    QCOMPARE(src.fieldValue("n").toInt(), 1);
    src.setFieldValue("n", 5);
    QVERIFY(!src.update());
    QCOMPARE(db.errors().size(), 1);
}

void BoundSourceTest::partlyReadListLetsOthersWrite() {
    TempDatabase db;
    QStringList names;
    for (int i = 0; i < 3 * BoundDataSource::kBlockSize; ++i)
        names << QString::number(i);
    addRoutes(db, names);
    BoundDataSource list; // a long list, read only as far as its first block
    list.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(list.open());
    QVERIFY(list.canFetchMore());
    list.setFieldValue("strLineName", "列表里改的");
    QVERIFY(list.moveNext());

    // Another window's source writes while the list's cursor is still open, and back again.
    BoundDataSource editor;
    editor.setRecordSource(RecordSource::table("T_Line_BaseInfor", Match::equal("lngid", 3)));
    QVERIFY(editor.open());
    editor.setFieldValue("strLineName", "编辑器改的");
    QVERIFY(editor.update());
    list.setFieldValue("strLineName", "又改了");
    QVERIFY(list.update());
    QVERIFY(db.errors().isEmpty());
    QCOMPARE(db.query("SELECT strLineName FROM T_Line_BaseInfor WHERE lngid<=3 ORDER BY lngid"),
             (QStringList{"列表里改的", "又改了", "编辑器改的"}));
}

void BoundSourceTest::deleteInPartlyReadListSkipsNothing() {
    TempDatabase db;
    QStringList names;
    for (int i = 0; i < 2 * BoundDataSource::kBlockSize; ++i)
        names << QString::number(i);
    addRoutes(db, names);
    BoundDataSource list;
    list.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(list.open());
    QVERIFY(list.moveTo(10));
    QVERIFY(list.deleteCurrent());
    while (list.canFetchMore())
        list.fetchMore();
    names.removeAt(10);
    QStringList listed;
    for (int row = 0; row < list.rowCount(); ++row)
        listed << list.data(list.index(row, list.fieldIndex("strLineName"))).toString();
    QCOMPARE(listed, names);
}

void BoundSourceTest::sourceKinds_data() {
    QTest::addColumn<RecordSource>("source");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("table"); // written to when editable

    QTest::newRow("table") << RecordSource::table("T_Auditing_Bill") << 3 << "strEnterpriseName"
                           << "甲社"
                           << "T_Auditing_Bill";
    QTest::newRow("table, condition and order")
        << RecordSource::table("T_Group_BaseInfor", Match::equal("strLineName", "甲线"),
                               "strGroupID DESC")
        << 2 << "strGroupID"
        << "G2"
        << "T_Group_BaseInfor";
    QTest::newRow("aliased join") << RecordSource::query(
                                         "select a.strGroupID, g.strLineName, a.curInfactCost "
                                         "from T_Auditing_Bill a join T_Group_BaseInfor g "
                                         "on g.strGroupID = a.strGroupID "
                                         "where a.curInfactCost > 0 and a.strGroupID = ?",
                                         {"G1"})
                                  << 2 << "strLineName"
                                  << "甲线" << QString();
    QTest::newRow("group by") << RecordSource::query(
                                     "select strGroupID, count(*) as n from T_Auditing_Bill "
                                     "group by strGroupID")
                              << 2 << "strGroupID"
                              << "G1" << QString();
    QTest::newRow("distinct") << RecordSource::query(
                                     "select distinct strLineName from T_Group_BaseInfor")
                              << 1 << "strLineName"
                              << "甲线" << QString();
    QTest::newRow("sum") << RecordSource::query("select sum(length(strEnterpriseName)) as total "
                                                "from T_Auditing_Bill")
                         << 1 << "total"
                         << "6" << QString();
}

// A column read under another name is still the table's column; a computed one has no kind.
void BoundSourceTest::renamedColumnsKeepTheirKind() {
    TempDatabase db;
    addBills(db);
    BoundDataSource src;
    src.setRecordSource(RecordSource::query(
        "select b.curInfactCost as amount, g.strGroupID as grp, b.curInfactCost * 2 as twice "
        "from T_Auditing_Bill b join T_Group_BaseInfor g on g.strGroupID = b.strGroupID"));
    QVERIFY(src.open());
    QCOMPARE(src.fieldKind(src.fieldIndex("amount")), schema::Kind::Currency);
    QCOMPARE(src.fieldKind(src.fieldIndex("grp")), schema::Kind::Key);
    QCOMPARE(src.fieldKind(src.fieldIndex("twice")), schema::Kind::Any);
}

// Tables take typing and write it; queries open, show their rows and can never be written
// through, whatever their shape.
void BoundSourceTest::sourceKinds() {
    QFETCH(RecordSource, source);
    QFETCH(int, rows);
    QFETCH(QString, column);
    QFETCH(QString, firstText);
    QFETCH(QString, table);
    const bool editable = !table.isEmpty();
    TempDatabase db;
    addBills(db);
    const QStringList before = everyRow(db);

    BoundDataSource src;
    src.setRecordSource(source);
    QVERIFY(src.open());
    QCOMPARE(src.recordCount(), rows);
    QCOMPARE(src.fieldText(column), firstText);
    QCOMPARE(src.isReadOnly(), !editable);
    const QModelIndex cell = src.index(0, src.fieldIndex(column));
    QCOMPARE(bool(src.flags(cell) & Qt::ItemIsEditable), editable);

    QCOMPARE(src.setData(cell, "改了"), editable);
    QCOMPARE(src.update(), editable);
    if (editable) {
        QCOMPARE(db.query("SELECT count(*) FROM " + table + " WHERE " + column + "='改了'"),
                 QStringList{"1"});
        QVERIFY(db.errors().isEmpty());
        return;
    }
    QVERIFY(!src.addNew());
    QVERIFY(!src.deleteCurrent());
    QCOMPARE(db.errors().size(), 3); // update, add and delete each say why
    for (const QString &message : db.errors())
        QVERIFY2(message.contains("查询结果"), qPrintable(message));
    QCOMPARE(everyRow(db), before);
    QCOMPARE(src.recordCount(), rows);
}

// A list of more than one block stays on screen; another connection, which waits for no lock,
// checkpoints the log of a WAL file or saves into a file without one.
void BoundSourceTest::shownListHoldsNoRead_data() {
    QTest::addColumn<bool>("wal");
    QTest::newRow("checkpoint beside a list") << true;
    QTest::newRow("save beside a list, no WAL") << false;
}

void BoundSourceTest::shownListHoldsNoRead() {
    QFETCH(bool, wal);
    TempDatabase db;
    if (db.isServer())
        QSKIP("a server's readers and writers never wait for each other");
    if (!wal)
        QCOMPARE(db.query("PRAGMA journal_mode=DELETE"), QStringList{"delete"});
    QStringList names;
    for (int i = 0; i < 3 * BoundDataSource::kBlockSize; ++i)
        names << QString::number(i);
    addRoutes(db, names);

    BoundDataSource list;
    list.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
    QVERIFY(list.open());
    list.fetchMore();
    QVERIFY(list.canFetchMore());

    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(db.path());
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(other.open());
        QSqlQuery q(other);
        if (wal) {
            QVERIFY(q.exec("PRAGMA wal_checkpoint(TRUNCATE)") && q.next());
            QCOMPARE(q.value(0).toInt(), 0); // not blocked by a reader
            QCOMPARE(q.value(1).toInt(), 0); // the log is empty
        } else {
            QVERIFY2(q.exec("UPDATE T_Line_BaseInfor SET PersonCost=200"),
                     qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase("other");

    // The list reads on where it stopped.
    while (list.canFetchMore())
        list.fetchMore();
    QCOMPARE(list.rowCount(), names.size());
    QVERIFY(list.moveTo(names.size() - 1));
    QCOMPARE(list.fieldText("strLineName"), names.last());
    QVERIFY(db.errors().isEmpty());
}

// Equality and contains-searches ignore letter case; the user's ' % _ \ match themselves.
// The other matches a window can ask for find what their names say.
void BoundSourceTest::textMatchingIgnoresCase_data() {
    QTest::addColumn<Match>("match");
    QTest::addColumn<QStringList>("found");
    const QString name = "strLineName";
    QTest::newRow("equal, other case")
        << Match::equal(name, "east line") << QStringList{"East Line"};
    QTest::newRow("contains, other case")
        << Match::containing(name, "LINE") << QStringList{"East Line", "line_2", "lineX2"};
    QTest::newRow("contains %") << Match::containing(name, "%") << QStringList{"50% off"};
    QTest::newRow("contains _") << Match::containing(name, "_") << QStringList{"line_2"};
    QTest::newRow("contains '") << Match::containing(name, "o'b") << QStringList{"O'Brien"};
    QTest::newRow("contains \\") << Match::containing(name, "\\") << QStringList{"a\\b"};
    QTest::newRow("_ is no wildcard") << Match::containing(name, "e_2") << QStringList{"line_2"};
    QTest::newRow("both of two") << (Match::containing(name, "line") &&
                                     Match::containing(name, "X"))
                                 << QStringList{"lineX2"};
    QTest::newRow("trimmed equal, full-width blanks")
        << Match::trimmedEqual(name, "Padded") << QStringList{"\u3000Padded "};
    QTest::newRow("same name, blanks and case aside")
        << Match::sameName(name, "EAST LINE") << QStringList{"East Line"};
    QTest::newRow("range, last one out")
        << Match::range(name, "l", "lineX2") << QStringList{"line_2"};
    QTest::newRow("no row") << Match::none() << QStringList{};
    QTest::newRow("empty id") << Match::id("") << QStringList{};
}

void BoundSourceTest::textMatchingIgnoresCase() {
    QFETCH(Match, match);
    QFETCH(QStringList, found);
    TempDatabase db;
    addRoutes(db, {"East Line", "line_2", "50% off", "O'Brien", "a\\b", "lineX2", "\u3000Padded "});
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_Line_BaseInfor", match));
    QVERIFY(src.open());
    QStringList names;
    for (bool more = !src.eof(); more; more = src.moveNext())
        names << src.fieldText("strLineName");
    QCOMPARE(names, found);
    QVERIFY(db.errors().isEmpty());
}

// A column the table lacks is refused with its name, never read as an empty list.
void BoundSourceTest::unknownColumnIsRefused() {
    TempDatabase db;
    addRoutes(db, {"East Line"});
    BoundDataSource src;
    src.setRecordSource(
        RecordSource::table("T_Line_BaseInfor", Match::equal("strLineName", "East Line") &&
                                                    Match::equal("strLineNmae", "East Line")));
    QVERIFY(!src.open());
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().contains("strLineNmae"), qPrintable(db.errors().first()));
}

// Dates, money to 1/10000, yes/no and empty values come back as they were written.
void BoundSourceTest::valuesReadBackAsWritten() {
    TempDatabase db;
    BoundDataSource src;
    src.setRecordSource(RecordSource::table("T_I_User_Infor"));
    QVERIFY(src.open());
    QVERIFY(src.addNew());
    src.setFieldValue("strUser_Identity", "clerk");
    src.setFieldValue("datUser_Birthday", "1990-02-28");
    src.setFieldValue("qiantai", true);
    src.setFieldValue("caiwu", false);
    QVERIFY(src.update());
    BoundDataSource bills;
    bills.setRecordSource(RecordSource::table("T_Auditing_Bill"));
    QVERIFY(bills.open());
    QVERIFY(bills.addNew());
    bills.setFieldValue("curInfactCost", "1,234.5678");
    bills.setFieldValue("dtConfirmTime", "2026-12-13 08:05:09");
    QVERIFY(bills.update());
    QVERIFY(db.errors().isEmpty());

    QVERIFY(src.refresh() && src.find("strUser_Identity", "CLERK"));
    QCOMPARE(src.fieldValue("datUser_Birthday").toDateTime(),
             QDateTime(QDate(1990, 2, 28), QTime(0, 0)));
    QCOMPARE(src.fieldValue("qiantai").toInt(), -1);
    QCOMPARE(src.fieldValue("caiwu").toInt(), 0);
    QVERIFY(src.fieldValue("strUser_Mail").isNull());
    QVERIFY(bills.refresh());
    QCOMPARE(bills.fieldValue("curInfactCost").value<Money>().text(), "1234.5678");
    QCOMPARE(bills.fieldText("dtConfirmTime"), QStringLiteral("2026-12-13 08:05:09"));
}

// Two counters have the same route open; the second to save a field the first has changed
// since is refused, is told why, and is shown the route as it is now.
void BoundSourceTest::changeByAnotherCounterIsNotOverwritten() {
    TempDatabase db;
    addRoutes(db, {"甲线"});
    BoundDataSource first;
    BoundDataSource second;
    for (BoundDataSource *counter : {&first, &second}) {
        counter->setRecordSource(RecordSource::table("T_Line_BaseInfor"));
        QVERIFY(counter->open());
    }
    first.setFieldValue("PersonCost", "120");
    QVERIFY(first.update());
    QSignalSpy shown(&second, &BoundDataSource::currentRowChanged);
    second.setFieldValue("PersonCost", "90");
    QVERIFY(!second.update());
    QCOMPARE(db.errors().size(), 1);
    QVERIFY2(db.errors().first().contains("已被别人修改"), qPrintable(db.errors().first()));
    QCOMPARE(second.fieldValue("PersonCost").value<Money>().text(), "120");
    QVERIFY(!second.isDirty());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(db.query("SELECT " + db.yuan("PersonCost") + " FROM T_Line_BaseInfor").value(0),
             "120");

    // Having seen the current row, the counter may save again; another field is no conflict.
    second.setFieldValue("PersonCost", "95");
    QVERIFY(second.update());
    first.setFieldValue("strLineName", "甲线改");
    QVERIFY(first.update());
    QCOMPARE(db.query("SELECT strLineName FROM T_Line_BaseInfor"), QStringList{"甲线改"});
    QCOMPARE(db.query("SELECT " + db.yuan("PersonCost") + " FROM T_Line_BaseInfor").value(0), "95");
    QCOMPARE(db.errors().size(), 1);
}

void BoundSourceTest::writesAskTheRightOfTheAccountLoggedInNow_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("named");     // the right the window names; empty: none
    QTest::addColumn<QString>("withdrawn"); // taken from the account after the source opened
    QTest::addColumn<QString>("caption");
    QTest::newRow("a route") << "T_Line_BaseInfor"
                             << "strLineName"
                             << ""
                             << "xianlu"
                             << "线路维护权";
    QTest::newRow("a bill") << "T_Auditing_Bill"
                            << "strEnterpriseName"
                            << ""
                            << "caiwu"
                            << "财务审核权";
    QTest::newRow("a code-table name") << "T_B_Paper_Type"
                                       << "strName"
                                       << ""
                                       << "xtwh"
                                       << "系统维护权";
    // The front desk's right, still held, does not open the customer register's door.
    QTest::newRow("a registration kept as a customer") << "T_tourist_data"
                                                       << "strName"
                                                       << "kehugx"
                                                       << "kehugx"
                                                       << "客户信息维护";
    QTest::newRow("an agency kept as reference data") << "T_I_Travel_Infor"
                                                      << "strTravel_Name"
                                                      << "ziliao"
                                                      << "ziliao"
                                                      << "资料录入权";
}

// A source opened while the right was held: once it is withdrawn, neither a save, nor leaving a
// new row, nor a delete writes anything; given back, the same source saves.
void BoundSourceTest::writesAskTheRightOfTheAccountLoggedInNow() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, named);
    QFETCH(QString, withdrawn);
    QFETCH(QString, caption);
    TempDatabase db;
    db.query(QStringLiteral("INSERT INTO %1 (%2) VALUES ('旧')").arg(table, column));
    const QString rows = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, table);
    const QStringList stored = db.query(rows);
    changelog::setAccount(QStringLiteral(" ADMIN "));
    BoundDataSource src;
    if (!named.isEmpty())
        src.setRight(named);
    src.setRecordSource(RecordSource::table(table));
    QVERIFY(src.open());
    db.query(QStringLiteral("UPDATE T_I_User_Infor SET %1 = 0").arg(withdrawn));
    const QString refusal = "当前登录的帐号没有“" + caption + "”，不能进行此操作。";

    QVERIFY(src.setFieldValue(column, "新"));
    QVERIFY(!src.update());
    src.discard();
    QVERIFY(!src.deleteCurrent());
    QVERIFY(src.addNew());
    QVERIFY(src.setFieldValue(column, "另一个"));
    QVERIFY(!src.leaveCurrentRow());
    QCOMPARE(db.errors(), QStringList(3, refusal));
    QCOMPARE(db.query(rows), stored);

    db.query(QStringLiteral("UPDATE T_I_User_Infor SET %1 = 1").arg(withdrawn));
    QVERIFY(src.leaveCurrentRow());
    QCOMPARE(db.query(rows), stored + QStringList{"另一个"});
    // Nobody logged in (the importer, the demo's generator): nothing is asked.
    db.query(QStringLiteral("UPDATE T_I_User_Infor SET %1 = 0").arg(withdrawn));
    changelog::setAccount(QString());
    QVERIFY(src.deleteCurrent());
    QCOMPARE(db.query(rows), stored);
    QCOMPARE(db.errors().size(), 3);
}

void BoundSourceTest::sortingOrdersEveryPage_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("query");
    QTest::newRow("amounts going up") << "shouldpay" << false << false;
    QTest::newRow("amounts going down") << "shouldpay" << true << false;
    QTest::newRow("dates going up") << "datbirth" << false << false;
    QTest::newRow("dates going down, query") << "datbirth" << true << true;
    QTest::newRow("amounts going up, query") << "shouldpay" << false << true;
}

// 120 tourists, read in pages of 50, come sorted as a whole: amounts as numbers (9.5 before
// 10.5), dates as dates, the empty ones first going up; the record shown stays current.
void BoundSourceTest::sortingOrdersEveryPage() {
    QFETCH(QString, column);
    QFETCH(bool, descending);
    QFETCH(bool, query);
    TempDatabase db;
    struct Tourist {
        QString name;
        QVariant amount; // yuan, or null
        QDate born;      // invalid: none
    };
    QVector<Tourist> tourists;
    for (int i = 0; i < 120; ++i) {
        const QVariant amount =
            i % 11 == 0 ? QVariant() : QVariant(QString::number(i * 37 % 120) + ".5");
        const QDate born = i % 13 == 0 ? QDate() : QDate(1990, 1, 1).addDays(i * 53 % 120 * 40);
        tourists.push_back({QStringLiteral("游客%1").arg(i), amount, born});
        db.query("INSERT INTO T_tourist_data(strName, shouldpay, datbirth) VALUES (?, ?, ?)",
                 {tourists.last().name, amount.isNull() ? QVariant() : db.amount(amount),
                  born.isValid() ? QVariant(born.toString("yyyy-MM-dd 00:00:00")) : QVariant()});
    }
    // The order worked out here: empty first going up, last going down.
    const bool byAmount = column == "shouldpay";
    auto key = [byAmount](const Tourist &t) {
        return byAmount ? (t.amount.isNull() ? QString() : t.amount.toString())
                        : (t.born.isValid() ? t.born.toString(Qt::ISODate) : QString());
    };
    QVector<Tourist> expected = tourists;
    std::stable_sort(expected.begin(), expected.end(), [&](const Tourist &a, const Tourist &b) {
        const bool aEmpty = key(a).isEmpty(), bEmpty = key(b).isEmpty();
        if (aEmpty || bEmpty)
            return aEmpty != bEmpty && (descending ? bEmpty : aEmpty);
        const bool less = byAmount ? a.amount.toDouble() < b.amount.toDouble() : a.born < b.born;
        const bool more = byAmount ? a.amount.toDouble() > b.amount.toDouble() : a.born > b.born;
        return descending ? more : less;
    });

    BoundDataSource src;
    src.setRecordSource(
        query
            ? RecordSource::query("SELECT lngid, strName, shouldpay, datbirth FROM T_tourist_data")
                  .readAs("shouldpay", "T_tourist_data", "shouldpay")
                  .readAs("datbirth", "T_tourist_data", "datbirth")
            : RecordSource::table("T_tourist_data"));
    QVERIFY(src.open());
    QVERIFY(src.moveTo(3));
    const QString shown = src.fieldText("strName");
    QVERIFY(src.sortBy(column, descending));
    if (!query) // a table's row is found again by its rowid
        QCOMPARE(src.fieldText("strName"), shown);
    // Equal keys (the same day, no value) may come in either order: the keys are compared.
    QStringList listed, wanted;
    QVERIFY(src.moveFirst());
    for (; !src.eof(); src.moveNext())
        listed << key(tourists.at(src.fieldText("strName").mid(2).toInt()));
    for (const Tourist &t : expected)
        wanted << key(t);
    QCOMPARE(listed, wanted);
}

// Views, and a screen reader through them, keep their own picture of the rows: every way the
// rows change is announced as it happens. (Checked first with pages still to read and a new row
// waiting after them, then through the re-reads, which read every row of a short list at once.)
void BoundSourceTest::everyChangeOfRowsIsAnnounced() {
    TempDatabase db;
    QStringList names;
    for (int i = 0; i < 2 * BoundDataSource::kBlockSize + 20; ++i)
        names << QStringLiteral("线%1").arg(i, 3, 10, QChar('0'));
    addRoutes(db, names);
    using Tester = QAbstractItemModelTester;
    {
        BoundDataSource src;
        src.setRecordSource(RecordSource::table("T_Line_BaseInfor"));
        QVERIFY(src.open());
        QVERIFY(src.addNew());
        const Tester tester(&src, Tester::FailureReportingMode::QtTest); // reads every page
        QCOMPARE(src.rowCount(), names.size() + 1);
        QCOMPARE(src.currentRow(), names.size()); // the new row, still after the rows read
        QVERIFY(src.setFieldValue("strLineName", "新线"));
        QVERIFY(src.moveTo(2 * BoundDataSource::kBlockSize + 5));
        QVERIFY(src.setFieldValue("strLineName", "线改"));
        QVERIFY(src.update());
        QVERIFY(src.deleteCurrent());
        QVERIFY(src.addNew());
        QVERIFY(src.moveFirst()); // the untouched new row is dropped
        QVERIFY(src.addNew());
        src.discard();
    }
    BoundDataSource src;
    const Tester tester(&src, Tester::FailureReportingMode::QtTest);
    src.setRecordSource(
        RecordSource::table("T_Line_BaseInfor", Match::containing("strLineName", "线00")));
    QVERIFY(src.open());
    QCOMPARE(src.recordCount(), 10);
    QVERIFY(src.moveTo(3));
    QVERIFY(src.setFieldValue("PersonCost", "150"));
    QVERIFY(src.update());
    QVERIFY(src.rereadInPlace());
    QCOMPARE(src.currentRow(), 3);
    QVERIFY(src.sortBy("strLineName", true));
    QVERIFY(src.addNew());
    QVERIFY(src.setFieldValue("strLineName", "线00新"));
    QVERIFY(src.update());
    QVERIFY(src.deleteCurrent());
    QVERIFY(src.refresh());
    QCOMPARE(src.rowCount(), 10);
}

QTEST_GUILESS_MAIN(BoundSourceTest)

#include "test_boundsource.moc"
