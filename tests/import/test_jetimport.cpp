// Old Access files: what the reader reads from them, how their values come onto our columns,
// which files are refused, and that an import that fails leaves the data as it was.
#include "database.h"
#include "importer.h"
#include "oldfilereader.h"
#include "tempdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>
#include <QtTest>

// Registers schema::Kind with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(schema::Kind)

namespace {

// The samples live in the folder given by ACCESS_FIXTURES at build time. When one is absent, the
// running test is marked skipped.
QString fixture(const QString &name) {
    const QString path = QDir(QStringLiteral(ACCESS_FIXTURES)).filePath(name);
    if (!QFileInfo::exists(path))
        QTest::qSkip(qPrintable("sample Access file missing: " + path), __FILE__, __LINE__);
    return path;
}

using K = schema::Kind;

// Tables of the sample file described as if they were ours: one table left out of the file.
// A new description each time, as a caller's would be, gone once the import is set up.
QVector<schema::Table> scratch() {
    // The lower-case "employees" and "productname" show that table and column names are matched
    // regardless of letter case. T_Not_In_File has no table in the file, so the report lists it as
    // kept.
    return {
        {"Orders",
         {{"OrderID", K::AutoNumber, "订单号"},
          {"CustomerID", K::Text, "客户"},
          {"OrderDate", K::DateTime, "订货日期"},
          {"ShippedDate", K::DateTime, "发货日期"},
          {"Freight", K::Currency, "运费"},
          {"ShipVia", K::Integer, "承运"}}},
        {"employees", // letter case differs from the file's
         {{"EmployeeID", K::AutoNumber, "编号"},
          {"LastName", K::Text, "姓"},
          {"Notes", K::LongText, "说明"},
          {"BirthDate", K::DateTime, "生日"},
          {"Photo", K::Text, "照片"}}},
        {"Products",
         {{"ProductID", K::AutoNumber, "编号"},
          {"productname", K::Text, "品名"},
          {"UnitPrice", K::Currency, "单价"},
          {"Discontinued", K::YesNo, "停售"}}},
        {"T_Not_In_File", {{"lngid", K::AutoNumber, "编号"}, {"strName", K::Text, "名称"}}},
    };
}

// A new SQLite file with the scratch tables, and a connection to it.
struct ScratchFile {
    QTemporaryDir dir;
    // A UUID connection name lets several ScratchFile objects exist at once, each removing only
    // its own connection.
    QString name = QUuid::createUuid().toString();
    QSqlDatabase db;
    ScratchFile() {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("scratch.db")));
        db.open();
        QSqlQuery query(db);
        // Each table of the scratch description is created with the statement the schema builds
        // for it.
        for (const schema::Table &t : scratch())
            query.exec(schema::createStatement(t));
    }
    // The handle is closed and reset before removeDatabase, since Qt warns and leaves the
    // connection in place while a QSqlDatabase still refers to it.
    ~ScratchFile() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Each result row becomes one string of its values joined by '|'. The function is also used
    // for an INSERT, which returns an empty list.
    QStringList rows(const QString &sql) {
        QSqlQuery query(sql, db);
        QStringList result;
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i)
                columns << query.value(i).toString();
            result << columns.join(QLatin1Char('|'));
        }
        return result;
    }
};

// Finds the column's index by exact name and counts rows from 1 in the callback. Reading stops
// once the wanted row is reached. For row 3, the callback returns true for rows 1 and 2 and false
// at row 3. Dates are formatted as text, and NULL comes back as the word NULL.
QString cell(jet::File &file, const QString &table, qint64 rowNumber, const QString &column) {
    const jet::Table *t = file.findTable(table);
    int index = -1;
    for (int i = 0; t && i < t->columns.size(); ++i) {
        if (t->columns.at(i).name == column)
            index = i;
    }
    QVariant found;
    qint64 n = 0;
    QString error;
    file.readRows(
        *t,
        [&](const jet::Row &row) {
            if (++n == rowNumber)
                found = row.at(index);
            return n < rowNumber;
        },
        &error);
    if (found.typeId() == QMetaType::QDateTime)
        return found.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return found.isNull() ? QStringLiteral("NULL") : found.toString();
}

} // namespace

class JetImportTest : public QObject {
    Q_OBJECT
private slots:
    void readsKnownValues_data();
    void readsKnownValues();
    void jet3TextInTheChosenEncoding_data();
    void jet3TextInTheChosenEncoding();
    void jetDatesOfEveryYear_data();
    void jetDatesOfEveryYear();
    void valuesComeOntoOurColumns_data();
    void valuesComeOntoOurColumns();
    void tablesMapOntoADescription();
    void refusesFilesWithNoneOfOurTables_data();
    void refusesFilesWithNoneOfOurTables();
    void commandLineRefusesAndNeverOverwrites();
    void commandLineAnswersHelpAndVersionInChinese();
    void damagedHeadersAreRefused_data();
    void damagedHeadersAreRefused();
    void damagedOldFileIsRefusedWhole_data();
    void damagedOldFileIsRefusedWhole();
    void failedImportLeavesDataAsItWas();
    void readerThatFailsLeavesDataAsItWas_data();
    void readerThatFailsLeavesDataAsItWas();
};

// Row numbers count from 1, as in cell(). Each expected value is the text cell() returns.
void JetImportTest::readsKnownValues_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Jet 3 currency, exact") << "nwind.mdb"
                                           << "Orders" << 1 << "Freight"
                                           << "12.7500";
    QTest::newRow("Jet 3 date") << "nwind.mdb"
                                << "Orders" << 1 << "OrderDate"
                                << "1994-11-16 00:00:00";
    QTest::newRow("Jet 3 AutoNumber") << "nwind.mdb"
                                      << "Orders" << 1 << "OrderID"
                                      << "10330";
    QTest::newRow("Jet 3 text beyond ASCII") << "nwind.mdb"
                                             << "Orders" << 3 << "ShipName"
                                             << "Mère Paillarde";
    QTest::newRow("Jet 3 NULL text") << "nwind.mdb"
                                     << "Orders" << 2 << "ShipRegion"
                                     << "NULL";
    QTest::newRow("Jet 3 yes/no") << "nwind.mdb"
                                  << "Products" << 1 << "Discontinued"
                                  << "false";
    QTest::newRow("Jet 3 memo") << "nwind.mdb"
                                << "Employees" << 1 << "Address"
                                << "507 - 20th Ave. E.\r\nApt. 2A";
    QTest::newRow("Jet 4 year 9999") << "DateTestDatabase.mdb"
                                     << "DateTest" << 2 << "DateTimeCol"
                                     << "9999-01-01 00:00:00";
    QTest::newRow("Jet 4 before 1900") << "DateTestDatabase.mdb"
                                       << "DateTest" << 3 << "DateTimeCol"
                                       << "1898-01-01 00:00:00";
    QTest::newRow("Jet 4 year 632") << "DateTestDatabase.mdb"
                                    << "DateTest" << 4 << "DateTimeCol"
                                    << "0632-01-01 00:00:00";
    QTest::newRow("Jet 4 long text") << "DateTestDatabase.mdb"
                                     << "DateTest" << 6 << "LongTextCol"
                                     << "New line\r\nin field";
    QTest::newRow("Jet 4 short text") << "DateTestDatabase.mdb"
                                      << "DateTest" << 2 << "ShortTextCol"
                                      << "Year 1999";
}

void JetImportTest::readsKnownValues() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    jet::File jetFile;
    QString error;
    // CP1252 is passed so that Jet 3 text beyond ASCII, such as the è in ShipName, is decoded as
    // expected.
    QVERIFY2(jetFile.open(fixture(file), "CP1252", &error), qPrintable(error));
    QCOMPARE(cell(jetFile, table, row, column), expected);
}

// The same last-table bytes give Umsätze under CP1252 and other characters under the default GBK.
// A Jet 4 file reports Unicode whatever encoding was asked for.
void JetImportTest::jet3TextInTheChosenEncoding_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lastTable");
    QTest::newRow("Jet 3 read as GBK by default")
        << "nwind.mdb" << jet::kDefaultJet3Encoding << "Jet 3（Access 97）"
        << "GBK"
        << QString::fromUtf8("Ums\u92de"
                             "ze");
    QTest::newRow("Jet 3 read as Western European")
        << "nwind.mdb" << QByteArray("CP1252") << "Jet 3（Access 97）"
        << "CP1252" << QString::fromUtf8("Umsätze");
    QTest::newRow("Jet 4 is Unicode whatever was asked")
        << "DateTestDatabase.mdb" << QByteArray("GBK") << "Jet 4（Access 2000–2003）"
        << "Unicode（UTF-16）"
        << "DateTest";
}

void JetImportTest::jet3TextInTheChosenEncoding() {
    QFETCH(QString, file);
    QFETCH(QByteArray, encoding);
    jet::File jetFile;
    QString error;
    QVERIFY2(jetFile.open(fixture(file), encoding, &error), qPrintable(error));
    QTEST(jetFile.version(), "version");
    QTEST(jetFile.encoding(), "shown");
    QTEST(jetFile.tables().last().name, "lastTable");
}

// Days count from 1899-12-30, and the fraction is the time of day. For −1.25, the whole part
// reaches 12-29 and the .25 counts forward from its midnight to 06:00. 0.99999 of a day is
// 86399.136 s, shown as 23:59:59. 0.999999999 is 86399.9999 s, which rounds to the next midnight.
void JetImportTest::jetDatesOfEveryYear_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the first day") << 0.0 << "1899-12-30 00:00:00";
    QTest::newRow("a time of day alone") << 0.75 << "1899-12-30 18:00:00";
    QTest::newRow("before the first day, time counts forward") << -1.25 << "1899-12-29 06:00:00";
    QTest::newRow("noon") << 44532.5 << "2021-12-02 12:00:00";
    QTest::newRow("a second short of midnight") << 44532.99999 << "2021-12-02 23:59:59";
    QTest::newRow("rounds up to the next day") << 44532.999999999 << "2021-12-03 00:00:00";
    QTest::newRow("the last day Jet holds") << 2958465.0 << "9999-12-31 00:00:00";
}

void JetImportTest::jetDatesOfEveryYear() {
    QFETCH(double, days);
    QTEST(jet::fromJetDate(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), "expected");
}

// Group numbers, code names and accounts are trimmed, including U+3000, but people's names are
// kept as typed. Currency text becomes ten-thousandths: 55.1000 becomes 551000. A negative count,
// 256 characters in a short column and unreadable binary data are all refused.
void JetImportTest::valuesComeOntoOurColumns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // "refused" when the column cannot hold it
    QTest::newRow("group number trimmed, full-width blank too")
        << "T_Group_BaseInfor"
        << "strGroupID" << QVariant(QString::fromUtf8(" G001\u3000")) << "G001";
    QTest::newRow("a tourist's group trimmed") << "T_tourist_data"
                                               << "strgroupid" << QVariant(" G001 ") << "G001";
    QTest::newRow("code-table name trimmed") << "T_B_Team_Grade"
                                             << "strName" << QVariant(" 豪华 ") << "豪华";
    QTest::newRow("login account trimmed") << "T_I_User_Infor"
                                           << "strUser_Identity" << QVariant(" wang ") << "wang";
    QTest::newRow("a person's name kept as typed") << "T_tourist_data"
                                                   << "strName" << QVariant(" 张三 ") << " 张三 ";
    QTest::newRow("currency text exact, in ten-thousandths")
        << "T_tourist_data"
        << "shouldpay" << QVariant("55.1000") << "551000";
    QTest::newRow("yes/no true") << "T_I_User_Infor"
                                 << "data" << QVariant(true) << "1";
    QTest::newRow("yes/no false") << "T_I_User_Infor"
                                  << "xtwh" << QVariant(false) << "0";
    QTest::newRow("date") << "T_Group_BaseInfor"
                          << "dtBeginTime" << QVariant(QDateTime(QDate(9999, 12, 31), QTime(8, 30)))
                          << "9999-12-31 08:30:00";
    QTest::newRow("AutoNumber kept") << "T_Line_BaseInfor"
                                     << "lngid" << QVariant(qlonglong(4711)) << "4711";
    QTest::newRow("NULL date stays NULL") << "T_Group_BaseInfor"
                                          << "dtEndTime" << QVariant() << "";
    QTest::newRow("below zero in a count") << "T_Group_BaseInfor"
                                           << "intMaxNum" << QVariant(qlonglong(-3)) << "refused";
    QTest::newRow("text too long for a short column")
        << "T_tourist_data"
        << "strName" << QVariant(QString(256, QLatin1Char('x'))) << "refused";
    QTest::newRow("a picture") << "T_tourist_data"
                               << "str_note" << QVariant::fromValue(jet::Unreadable{"二进制"})
                               << "refused";
}

void JetImportTest::valuesComeOntoOurColumns() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    const schema::Table *t = schema::findTable(table);
    QString reason;
    // On refusal, convert returns an invalid QVariant and fills 'reason'. A NULL date comes back
    // valid but null, which prints as empty, so it is told apart from a refusal.
    const QVariant result = mapping::convert(*t, *schema::findColumn(*t, column), value, &reason);
    QCOMPARE(result.isValid() ? result.toString() : QStringLiteral("refused"), stored);
    // A reason must be given exactly when the value is refused, never for an accepted value.
    QCOMPARE(reason.isEmpty(), result.isValid());
}

void JetImportTest::tablesMapOntoADescription() {
    // An empty refusal means the file was accepted against the scratch description.
    jetimport::Source source(fixture(QStringLiteral("nwind.mdb")), "CP1252", scratch());
    QCOMPARE(source.refusal(), QString());
    ScratchFile file;
    // A row the import replaces, numbered beyond the file's rows.
    file.rows("INSERT INTO Orders (OrderID, CustomerID) VALUES (20000, 'GONE')");
    importreport::Report report;
    QString error;
    // copyInto works inside the caller's transaction, and the test commits it itself.
    QVERIFY(file.db.transaction());
    QVERIFY2(source.copyInto(file.db, &report, &error), qPrintable(error));
    QVERIFY(file.db.commit());

    // Row counts are reported per table under the description's own names, such as lower-case
    // employees. T_Not_In_File has no entry.
    const QVector<QPair<QString, qint64>> rows = {
        {"Orders", 830}, {"employees", 9}, {"Products", 77}};
    QCOMPARE(report.rows, rows);
    QCOMPARE(file.rows("SELECT count(*) FROM Orders"), QStringList{"830"});
    QCOMPARE(file.rows("SELECT count(*) FROM Orders WHERE CustomerID = 'GONE'"), QStringList{"0"});
    // Amounts arrive as the file keeps them, in ten-thousandths of a yuan.
    QCOMPARE(file.rows("SELECT OrderID, CustomerID, OrderDate, Freight, ShipVia FROM Orders "
                       "WHERE OrderID = 10330"),
             QStringList{"10330|LILAS|1994-11-16 00:00:00|127500|1"});
    QCOMPARE(file.rows("SELECT productname, UnitPrice, Discontinued FROM Products "
                       "WHERE ProductID = 1"),
             QStringList{"Chai|180000|0"});
    QCOMPARE(file.rows("SELECT count(*) FROM Products WHERE Discontinued = 1"), QStringList{"8"});
    // New rows go on numbering after the file's own.
    QCOMPARE(file.rows("SELECT seq FROM sqlite_sequence WHERE name = 'Orders'"),
             QStringList{"11077"});

    // Pictures cannot become text: each is named, and its row still comes across.
    QCOMPARE(report.refused.size(), 9);
    const importreport::Refusal &first = report.refused.first();
    QCOMPARE(first.table, QStringLiteral("employees"));
    QCOMPARE(first.row, 1);
    QCOMPARE(first.id, QStringLiteral("1"));
    QCOMPARE(first.column, QStringLiteral("Photo"));
    QVERIFY(first.reason.contains(QStringLiteral("二进制")));
    QCOMPARE(file.rows("SELECT count(*) FROM employees WHERE Photo IS NULL"), QStringList{"9"});

    // File tables and columns missing from the description are reported as unknown, columns as
    // "Table.Column". ProductName is absent from that list because it matched productname
    // regardless of case.
    QVERIFY(report.unknownTables.contains(QStringLiteral("Umsätze")));
    QVERIFY(report.unknownTables.contains(QStringLiteral("Order Details")));
    QVERIFY(report.unknownColumns.contains(QStringLiteral("Orders.ShipName")));
    QVERIFY(!report.unknownColumns.contains(QStringLiteral("Products.ProductName")));
    QCOMPARE(report.keptTables, QStringList{"T_Not_In_File"});
    // The report text names the encoding used and places each refusal by table, row, id and
    // column.
    const QString text = report.text();
    QVERIFY(text.contains(QStringLiteral("文字编码：CP1252")));
    QVERIFY(text.contains(QStringLiteral("employees 第 1 行（编号 1） 字段 Photo")));
}

void JetImportTest::refusesFilesWithNoneOfOurTables_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a Jet file of another schema")
        << "nwind"
        << "是 Jet 3（Access 97）数据库，但其中没有本系统的数据表，找到的是：Order Details、";
    QTest::newRow("an encoding nobody knows") << "bad encoding"
                                              << "不认识文字编码“NO-SUCH”";
    QTest::newRow("our own database file") << "ours"
                                           << "不是 Access 数据库";
    QTest::newRow("a text file") << "text"
                                 << "不是 Access 数据库";
    QTest::newRow("no file") << "missing"
                             << "找不到文件";
    // The description's Orders table has only columns the file's Orders lacks. That counts as
    // having none of our tables and gives the same reason as a foreign file.
    QTest::newRow("a table of our name with none of our columns")
        << "our name"
        << "是 Jet 3（Access 97）数据库，但其中没有本系统的数据表，找到的是：Order Details、";
}

void JetImportTest::refusesFilesWithNoneOfOurTables() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("old.mdb"));
    // The "missing" case sets up nothing, so the path points into an empty folder.
    if (kind == QLatin1String("nwind") || kind == QLatin1String("bad encoding")) {
        path = fixture(QStringLiteral("nwind.mdb"));
    } else if (kind == QLatin1String("ours")) {
        TempDatabase db;
        // A server database keeps no file of its own to copy.
        if (db.isServer())
            QSKIP("a server has no file of its own to choose");
        QVERIFY(QFile::copy(db.path(), path));
    } else if (kind == QLatin1String("text")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("旅行社\n");
    }
    const QVector<schema::Table> orders = {
        {"Orders", {{"lngid", K::AutoNumber, "编号"}, {"strName", K::Text, "名称"}}}};
    if (kind == QLatin1String("our name"))
        path = fixture(QStringLiteral("nwind.mdb"));
    jetimport::Source source(path,
                             kind == QLatin1String("bad encoding") ? QByteArray("NO-SUCH")
                                                                   : jet::kDefaultJet3Encoding,
                             kind == QLatin1String("our name") ? orders : schema::tables());
    QVERIFY2(source.refusal().contains(reason), qPrintable(source.refusal()));
    // Every refusal ends with the same sentence saying nothing was changed.
    QVERIFY(source.refusal().endsWith(QStringLiteral("不能导入，没有改动任何数据。")));
}

void JetImportTest::commandLineRefusesAndNeverOverwrites() {
    const QString nwind = fixture(QStringLiteral("nwind.mdb"));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("TravelDB.mdb"));
    QProcess program;
    // IMPORT_PROGRAM is the import program's path, set at build time. A file of another schema
    // must end with exit code 1, its reason on standard error, and no target created.
    program.start(QStringLiteral(IMPORT_PROGRAM), {nwind, target});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(QString::fromUtf8(program.readAllStandardError())
                .contains(QStringLiteral("没有本系统的数据表")));
    QVERIFY(!QFileInfo::exists(target));

    // An existing file is never replaced, and a conversion that fails leaves no file behind.
    jetimport::Source source(nwind, "CP1252", scratch());
    importreport::Report report;
    QString error;
    QFile taken(target);
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("kept");
    taken.close();
    QVERIFY(!jetimport::toNewFile(source, target, &report, &error));
    QVERIFY2(error.contains(QStringLiteral("已经存在")), qPrintable(error));
    QVERIFY(taken.open(QIODevice::ReadOnly));
    QCOMPARE(taken.readAll(), QByteArray("kept"));
    const QString fresh = dir.filePath(QStringLiteral("new.mdb"));
    // A conversion that fails on a new target must not leave a file: only the pre-existing
    // TravelDB.mdb remains in the folder.
    QVERIFY(!jetimport::toNewFile(source, fresh, &report, &error)); // not our tables
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"TravelDB.mdb"});
}

void JetImportTest::commandLineAnswersHelpAndVersionInChinese() {
    // Standard output and error are joined, so each message is found wherever the program writes
    // it.
    auto run = [](const QStringList &arguments, int *exitCode) {
        QProcess program;
        program.start(QStringLiteral(IMPORT_PROGRAM), arguments);
        program.waitForFinished();
        *exitCode = program.exitCode();
        return QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    };
    int exitCode = -1;
    const QString version = run({QStringLiteral("--version")}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The first line must be the program's name and a two-part version number.
    QVERIFY2(QRegularExpression(QStringLiteral("^travelmgr-import \\d+\\.\\d+\n"))
                 .match(version)
                 .hasMatch(),
             qPrintable(version));
    QVERIFY(version.contains(QStringLiteral("MIT")));

    const QString help = run({QStringLiteral("--help")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(help.contains(QStringLiteral("旧的 Access 数据库")));
    // The options' texts start in one column of the terminal, where a Chinese character takes
    // two.
    const QStringList lines = help.section(QStringLiteral("选项 Options:\n"), 1).split('\n');
    QSet<int> columns;
    for (const QString &line : lines) {
        if (line.isEmpty())
            break;
        const int gap = line.indexOf(QStringLiteral("   "), 2);
        QVERIFY2(gap > 0, qPrintable(line));
        int width = 0;
        for (const char32_t c : line.left(gap).toUcs4())
            width += c >= 0x2E80 ? 2 : 1;
        columns.insert(width + int(line.mid(gap).indexOf(QRegularExpression("\\S"))));
    }
    QCOMPARE(columns.size(), 1);
    // More than four lines make sure the column check above had lines to compare.
    QCOMPARE(lines.size() > 4, true);

    // An unknown option gives exit code 2 and a message naming the option.
    const QString wrong =
        run({QStringLiteral("--bogus"), QStringLiteral("a"), QStringLiteral("b")}, &exitCode);
    QCOMPARE(exitCode, 2);
    QVERIFY2(wrong.startsWith(QStringLiteral("命令行有误")) && wrong.contains("bogus"),
             qPrintable(wrong));
}

void JetImportTest::damagedHeadersAreRefused_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qint64>("size"); // the file's length, filled with zeros after 'start'
    QTest::addColumn<QString>("reason");
    // The two signatures differ only in their last byte. Byte 9 is changed to misspell the
    // signature, and byte 0x14 set to 9 must be reported as format 9.
    const QByteArray jet3 = QByteArrayLiteral("\x00\x01\x00\x00Standard Jet DB\x00\x00");
    const QByteArray jet4 = QByteArrayLiteral("\x00\x01\x00\x00Standard Jet DB\x00\x01");
    QByteArray misspelt = jet3;
    misspelt[9] = 'j';
    QByteArray unknownFormat = jet4;
    unknownFormat[0x14] = 9;
    QTest::newRow("empty") << QByteArray() << 0LL << "不是 Access 数据库";
    QTest::newRow("signature misspelt") << misspelt << 8192LL << "不是 Access 数据库";
    QTest::newRow("header cut inside") << jet3.left(10) << 10LL << "不是 Access 数据库";
    // Sizes are chosen against page sizes: 2048 bytes is only the Jet 3 header page, 4096 × 5 +
    // 100 ends inside a page, and (1 << 30) + 2048 passes 1 GB.
    QTest::newRow("Jet 3 header page alone")
        << jet3 << 2048LL << "不完整（2048 字节，每页 2048 字节）";
    QTest::newRow("Jet 4 cut inside a page") << jet4 << 4096LL * 5 + 100 << "不完整";
    QTest::newRow("a format not yet known")
        << unknownFormat << 4096LL * 4 << "不认识的 Access 版本（格式 9）";
    QTest::newRow("Jet 3 beyond 1 GB") << jet3 << (1LL << 30) + 2048 << "超过 Access 数据库的上限";
    // Whole pages with a sound header, but no catalogue where libmdb looks for it.
    QTest::newRow("Jet 3 pages of nothing") << jet3 << 2048LL * 8 << "表目录无法读出";
}

void JetImportTest::damagedHeadersAreRefused() {
    QFETCH(QByteArray, start);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("old.mdb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(start);
    QVERIFY(file.resize(size)); // sparse: a large file costs nothing
    file.close();
    // The default encoding and description are used, so refusal depends only on the header and
    // size.
    jetimport::Source source(file.fileName());
    QVERIFY2(source.refusal().contains(reason), qPrintable(source.refusal()));
    QVERIFY(source.refusal().endsWith(QStringLiteral("不能导入，没有改动任何数据。")));
}

void JetImportTest::damagedOldFileIsRefusedWhole_data() {
    QTest::addColumn<qint64>("length");        // of the sample, cut there
    QTest::addColumn<quint32>("recordedRows"); // the orders' count written into the file
    QTest::addColumn<QString>("refusal");      // when opening
    QTest::addColumn<QString>("error");        // when reading
    QTest::addColumn<bool>("wiped");           // the later half of the orders' pages zeroed
    QTest::newRow("cut inside a page") << 1000000LL << 830u << "不完整"
                                       << "" << false;
    QTest::newRow("cut at a page's end, tables' definitions gone")
        << 488LL * 2048 << 830u << "定义无法读出"
        << "" << false;
    QTest::newRow("the orders' later pages wiped") << -1LL << 830u << ""
                                                   << "少于文件所记的 830 行" << true;
    QTest::newRow("fewer rows recorded than stored") << -1LL << 800u << ""
                                                     << "读出的行多于文件所记的 800 行" << false;
}

void JetImportTest::damagedOldFileIsRefusedWhole() {
    QFETCH(qint64, length);
    QFETCH(quint32, recordedRows);
    QFETCH(QString, refusal);
    QFETCH(QString, error);
    QFETCH(bool, wiped);
    QTemporaryDir dir;
    QFile whole(fixture(QStringLiteral("nwind.mdb")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // A negative length keeps the whole sample, so the count and wiping cases work on an otherwise
    // intact file.
    QByteArray bytes = whole.read(length < 0 ? whole.size() : length);
    // A table's definition page (kind 2) keeps its row count at offset 12; a data page (kind 1)
    // names its table's definition page at offset 4.
    constexpr int kPage = 2048;
    QList<quint32> orders;
    // Finds every definition page that records 830 rows, as the orders do, and writes
    // 'recordedRows' over that count. Page 5, for instance, starts at byte 10240.
    for (qsizetype page = 0; page + kPage <= bytes.size(); page += kPage) {
        if (bytes.at(page) == 2 &&
            qFromLittleEndian<quint32>(bytes.constData() + page + 12) == 830) {
            qToLittleEndian<quint32>(recordedRows, bytes.data() + page + 12);
            orders << quint32(page / kPage);
        }
    }
    for (const quint32 definition : orders) {
        QList<qsizetype> data;
        for (qsizetype page = 0; page + kPage <= bytes.size(); page += kPage) {
            if (bytes.at(page) == 1 &&
                qFromLittleEndian<quint32>(bytes.constData() + page + 4) == definition)
                data << page;
        }
        // With wiping on, the later half of that table's data pages is zeroed. With 10 data pages,
        // pages 5 to 9 become zeros.
        for (qsizetype i = data.size() / 2; wiped && i < data.size(); ++i)
            bytes.replace(data.at(i), kPage, QByteArray(kPage, '\0'));
    }
    QFile damaged(dir.filePath(QStringLiteral("damaged.mdb")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();

    // Damage found on opening shows in refusal(). Damage found only while reading must make
    // copyInto fail with 'error'.
    jetimport::Source source(damaged.fileName(), "CP1252", scratch());
    QVERIFY2(refusal.isEmpty() ? source.refusal().isEmpty() : source.refusal().contains(refusal),
             qPrintable(source.refusal()));
    if (!refusal.isEmpty())
        return;
    ScratchFile file;
    importreport::Report report;
    QString why;
    QVERIFY(file.db.transaction());
    // The copy runs inside an open transaction and must report failure rather than a partial
    // success.
    QVERIFY(!source.copyInto(file.db, &report, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
}

void JetImportTest::failedImportLeavesDataAsItWas() {
    TempDatabase db;
    const QStringList before = db.query(QStringLiteral("SELECT strName FROM T_B_Team_Grade"));
    QVERIFY(!before.isEmpty());
    const QStringList filesBefore = QDir(db.dir()).entryList(QDir::Files);
    // A file of another schema: the reader refuses it after the safety net was laid out.
    importreport::Report report;
    QString safetyCopy;
    QString error;
    // The reader refuses the file after laying out its safety net. No safety copy is named and no
    // file is left in the data folder.
    QVERIFY(!oldfilereader::replaceCurrent(fixture(QStringLiteral("nwind.mdb")), &report,
                                           &safetyCopy, &error));
    QVERIFY2(error.contains(QStringLiteral("没有本系统的数据表")), qPrintable(error));
    QCOMPARE(db.query(QStringLiteral("SELECT strName FROM T_B_Team_Grade")), before);
    QCOMPARE(safetyCopy, QString());
    QCOMPARE(QDir(db.dir()).entryList(QDir::Files), filesBefore);
}

// The reader ends badly: past its time, out of its memory, or on an altered sample of the fuzz
// corpus (tests/import/corpus.txt: what it did, a fixture and the bytes changed in it). One
// message in Chinese, the data and the data folder as they were.
void JetImportTest::readerThatFailsLeavesDataAsItWas_data() {
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("changes"); // offset:byte, in hex, blank-separated
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<QString>("said");
    constexpr qint64 kMinute = 60000;
    // kPlenty is 2 GiB, so the time limit alone ends the first row, and 8 MiB of memory alone ends
    // the second.
    constexpr qint64 kPlenty = qint64(2) << 30;
    QTest::newRow("past the time limit") << "DateTestDatabase.mdb"
                                         << "" << 1LL << kPlenty << "仍没有完成";
    QTest::newRow("out of memory") << "DateTestDatabase.mdb"
                                   << "" << kMinute << (qint64(8) << 20) << "没有正常结束";
    QFile corpus(QStringLiteral(IMPORT_CORPUS));
    QVERIFY(corpus.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!corpus.atEnd()) {
        const QString line = QString::fromUtf8(corpus.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A hang is stopped by a short time limit, or by the memory limit where the loop also
        // allocates (reading a file into ours does); a swelling by the program's own memory limit.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool hangs = parts.at(0) == QLatin1String("hang");
        QTest::newRow(qPrintable(parts.at(1)))
            << parts.at(2) << QStringList(parts.mid(3)).join(QLatin1Char(' '))
            << (hangs ? 3000LL : kMinute) << oldfilereader::Limits().memoryBytes
            << (hangs                                   ? "已停止读取"
                : parts.at(0) == QLatin1String("swell") ? "没有正常结束"
                                                        : "");
    }
}

void JetImportTest::readerThatFailsLeavesDataAsItWas() {
    QFETCH(QString, fixtureName);
    QFETCH(QString, changes);
    QFETCH(qint64, timeMs);
    QFETCH(qint64, memoryBytes);
    QFETCH(QString, said);
    TempDatabase db;
    QFile original(fixture(fixtureName));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // Each change reads "offset:byte" in hex. For example, 10:2a sets the byte at 0x10 to 0x2a.
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes[change.section(QLatin1Char(':'), 0, 0).toLongLong(nullptr, 16)] =
            char(change.section(QLatin1Char(':'), 1).toInt(nullptr, 16));
    // The altered file is kept outside the data folder, so the folder comparison sees only what
    // the reader left behind.
    QTemporaryDir elsewhere;
    QFile altered(elsewhere.filePath(QStringLiteral("old.mdb")));
    QVERIFY(altered.open(QIODevice::WriteOnly));
    altered.write(bytes);
    altered.close();
    oldfilereader::setLimits({std::chrono::milliseconds(timeMs), memoryBytes});
    // The guard restores the default limits even when a check fails, so later tests read without
    // them.
    const auto limits = qScopeGuard([] { oldfilereader::setLimits({}); });
    const QStringList before = db.query(QStringLiteral("SELECT strName FROM T_B_Team_Grade"));
    const QStringList filesBefore = QDir(db.dir()).entryList(QDir::Files | QDir::Hidden);

    const oldfilereader::Survey survey = oldfilereader::survey(altered.fileName());
    importreport::Report report;
    QString safetyCopy;
    QString error;
    const bool imported =
        oldfilereader::replaceCurrent(altered.fileName(), &report, &safetyCopy, &error);

    // Both the survey and the import must fail with a Chinese message containing the expected
    // text, and without libmdb's EOF text.
    for (const QString &message : {survey.refusal, error}) {
        QVERIFY2(message.contains(said), qPrintable(message));
        QVERIFY2(message.contains(QRegularExpression(QStringLiteral("\\p{Han}"))),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("EOF")), qPrintable(message)); // libmdb's
    }
    QVERIFY(!survey.refusal.isEmpty());
    QVERIFY(!imported);
    QCOMPARE(db.query(QStringLiteral("SELECT strName FROM T_B_Team_Grade")), before);
    QCOMPARE(QDir(db.dir()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, enough for files, SQL and processes.
QTEST_GUILESS_MAIN(JetImportTest)
#include "test_jetimport.moc"
