// The rows a data source holds: read on from the count taken at opening, rows added here after
// them and listed once when written, removals keeping later reads in step.
#include "rowcache.h"
#include "tempdatabase.h"

#include <QtTest>

namespace {
const QString kRoutes = QStringLiteral("T_Line_BaseInfor");

qint64 addRoute(const TempDatabase &db, const QString &name) {
    db.query(QStringLiteral("INSERT INTO T_Line_BaseInfor(strLineName) VALUES (?)"), {name});
    return db.query(QStringLiteral("SELECT max(lngid) FROM T_Line_BaseInfor"))
        .value(0)
        .toLongLong();
}

// A server names its columns in lower case.
int nameField(const BlockReader &reader) {
    const QStringList &fields = reader.fields();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(QStringLiteral("strLineName"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The route names the cache holds, in its order.
QStringList names(const RowCache &cache, const BlockReader &reader) {
    QStringList names;
    for (int row = 0; row < cache.size(); ++row)
        names << cache.at(row)->values.value(nameField(reader)).toString();
    return names;
}

// A row typed into on screen, not written yet.
SourceRow newRoute(const BlockReader &reader, const QString &name) {
    SourceRow row;
    row.values.resize(reader.fields().size());
    row.values[nameField(reader)] = name;
    return row;
}

void readAll(RowCache &cache) {
    while (cache.unread() > 0) {
        QVector<SourceRow> block = cache.readOn(2);
        if (block.isEmpty())
            return;
        cache.keep(std::move(block));
    }
}
} // namespace

class RowCacheTest : public QObject {
    Q_OBJECT
private slots:
    void readsOnFromTheCountTakenAtRestart();
    void writtenRowIsListedOnce();
    void removalKeepsLaterReadsInStep_data();
    void removalKeepsLaterReadsInStep();
    void unknownTableFailsRestart();
};

void RowCacheTest::readsOnFromTheCountTakenAtRestart() {
    TempDatabase db;
    for (const char *name : {"甲", "乙", "丙"})
        addRoute(db, name);
    BlockReader reader(RecordSource::table(kRoutes));
    RowCache cache;
    QVERIFY(cache.restart(&reader, {}));
    QCOMPARE(cache.total(), 3);
    QCOMPARE(cache.size(), 0);

    cache.keep(cache.readOn(2));
    addRoute(db, "丁"); // another counter's row waits for the next restart
    readAll(cache);
    QCOMPARE(names(cache, reader), QStringList({"甲", "乙", "丙"}));
    QCOMPARE(cache.total(), 3);

    QVERIFY(cache.restart(&reader, {}));
    readAll(cache);
    QCOMPARE(names(cache, reader), QStringList({"甲", "乙", "丙", "丁"}));
}

// A row added between the rows read and the rows still unread, in the source's order.
void RowCacheTest::writtenRowIsListedOnce() {
    TempDatabase db;
    for (const char *name : {"a", "c", "e"})
        addRoute(db, name);
    BlockReader reader(RecordSource::table(kRoutes, {}, QStringLiteral("strLineName")));
    RowCache cache;
    QVERIFY(cache.restart(&reader, {}));
    cache.keep(cache.readOn(1));

    QCOMPARE(cache.add(newRoute(reader, "b")), 1);
    QCOMPARE(cache.total(), 4);
    cache.at(1)->rowid = addRoute(db, "b");
    cache.written(cache.at(1)->rowid);

    readAll(cache);
    QCOMPARE(names(cache, reader), QStringList({"a", "c", "e", "b"}));
    QCOMPARE(cache.total(), 4);
}

void RowCacheTest::removalKeepsLaterReadsInStep_data() {
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("a row read") << 0 << QStringList({"乙", "丙", "丁", "新"});
    QTest::newRow("the row added") << 2 << QStringList({"甲", "乙", "丙", "丁"});
}

void RowCacheTest::removalKeepsLaterReadsInStep() {
    QFETCH(int, removed);
    QFETCH(QStringList, listed);
    TempDatabase db;
    QVector<qint64> ids;
    for (const char *name : {"甲", "乙", "丙", "丁"})
        ids << addRoute(db, name);
    BlockReader reader(RecordSource::table(kRoutes));
    RowCache cache;
    QVERIFY(cache.restart(&reader, {}));
    cache.keep(cache.readOn(2));
    cache.add(newRoute(reader, "新"));

    if (removed < 2) // a stored row is deleted as the source deletes it
        db.query(QStringLiteral("DELETE FROM T_Line_BaseInfor WHERE lngid=?"), {ids.at(removed)});
    cache.remove(removed);
    readAll(cache);
    QStringList shown = names(cache, reader);
    shown.sort();
    listed.sort();
    QCOMPARE(shown, listed);
}

void RowCacheTest::unknownTableFailsRestart() {
    TempDatabase db;
    BlockReader reader(RecordSource::query(QStringLiteral("SELECT * FROM T_No_Such_Table")));
    RowCache cache;
    QVERIFY(!cache.restart(&reader, {}));
    QVERIFY(!reader.error().isEmpty());
    QCOMPARE(cache.total(), 0);
    QVERIFY(cache.readOn(10).isEmpty());
}

QTEST_GUILESS_MAIN(RowCacheTest)

#include "test_rowcache.moc"
