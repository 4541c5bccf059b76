// What a printed list puts on paper and into a spreadsheet: title, captions on every page,
// every row once and in order, the empty list, masked passwords, the company list's date;
// whole keys and amounts, centred titles, and a spreadsheet laid out as the list is.
#include "celldisplay.h"
#include "financelists.h"
#include "money.h"
#include "printfixtures.h"
#include "reportdocument.h"
#include "reportoutput.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using reportoutput::Outcome;

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void pdfRepeatsCaptionsAndPrintsEveryRow();
    void emptyTableGivesHeadersOnly();
    void amountsPrintAsStored();
    void passwordsNeverLeaveMasked_data();
    void passwordsNeverLeaveMasked();
    void spreadsheetHoldsTheRows();
    void keysAndAmountsPrintWhole_data();
    void keysAndAmountsPrintWhole();
    void titleStandsCentred_data();
    void titleStandsCentred();
    void columnsStayInsideTheRule_data();
    void columnsStayInsideTheRule();
    void spreadsheetIsLaidOutAsTheList_data();
    void spreadsheetIsLaidOutAsTheList();
    void spreadsheetKeepsDatesAsDates();
    void longListGoesOnOverSheets();
    void statementAmountsAreMoneyNumbers_data();
    void statementAmountsAreMoneyNumbers();

private:
    // Picks the exporter by the file's suffix, so any name that does not end in ".pdf" goes to
    // exportExcel.
    static QString exported(const ReportDocument &doc, const QString &file);
    static void longRows_data();
    static void insertLongRow(const TempDatabase &db);
    QString incomeWithUnpaidRow(const TempDatabase &db, const QString &file);
    // Every exported file in this class goes into this one temporary directory, which lives as
    // long as the test object.
    QTemporaryDir m_out;
};

QString ReportOutputTest::exported(const ReportDocument &doc, const QString &file) {
    QString error;
    const Outcome outcome = file.endsWith(".pdf")
                                ? reportoutput::exportPdf(doc, file, nullptr, &error)
                                : reportoutput::exportExcel(doc, file, nullptr, &error);
    // An empty string means Outcome::Done, so tests compare with QString() and see the exporter's
    // error text on failure; an outcome other than Done with no error text still reads as "not
    // done".
    return outcome == Outcome::Done ? QString() : error.isEmpty() ? "not done" : error;
}

// The income list, ending in a row with an apostrophe and nothing paid, exported to 'file'.
QString ReportOutputTest::incomeWithUnpaidRow(const TempDatabase &db, const QString &file) {
    // Owed 25 with nothing paid makes this the unpaid row; "G'02" sorts before "G001" because an
    // apostrophe comes before the digit 0.
    db.insert("T_tourist_data", {"strgroupid", "strLineName", "shouldpay"},
              {{"G'02", "长城 一日游", 25}});
    ReportDocument doc(ReportId::GroupIncome);
    const QString path = m_out.filePath(file);
    // An empty return means the load or the export failed; callers check it with QVERIFY before
    // reading the file.
    if (!doc.load() || !exported(doc, path).isEmpty())
        return QString();
    return path;
}

void ReportOutputTest::pdfRepeatsCaptionsAndPrintsEveryRow() {
    TempDatabase db;
    addPeerAgencies(db, 120);
    ReportDocument doc(ReportId::PeerAgencies);
    QVERIFY(doc.load());
    const QString file = m_out.filePath("peers.pdf");
    QCOMPARE(exported(doc, file), QString());

    // pdfPages gives one text per page; the count must equal the document's own pagination, and
    // 120 agencies must need at least three pages.
    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), doc.pageCount());
    QVERIFY(pages.size() >= 3);
    // next is the 1-based number of the agency expected on the next data line; it carries across
    // pages, so a row repeated or dropped at a page break fails.
    int next = 1;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList lines = textLines(pages.at(p));
        // Only the first page carries the title, compared with its spaces removed.
        if (p == 0)
            QCOMPARE(lines.takeFirst().remove(' '), "同行旅行社");
        // Every page repeats the captions, right after the title on page 1 and as the first line
        // elsewhere.
        QCOMPARE(lines.takeFirst(), "旅行社名称 地区 联系人 联系电话");
        // The last line of page p is its footer, page p + 1 of the total.
        QCOMPARE(lines.takeLast(),
                 QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(pages.size()));
        // With title, captions and footer taken off, the lines left must be exactly the rows the
        // document placed on that page.
        QCOMPARE(lines.size(), doc.rowsOn(p));
        for (const QString &line : std::as_const(lines)) {
            // Agency n prints its zero-padded three-digit number in name, city and phone; for
            // example, n = 7 gives "旅行社007 城市007 王经理 010-007".
            QCOMPARE(line,
                     QStringLiteral("旅行社%1 城市%1 王经理 010-%1").arg(next, 3, 10, QChar('0')));
            ++next;
        }
    }
    // next has passed 120, so all 120 rows appeared once each.
    QCOMPARE(next, 121);
}

void ReportOutputTest::emptyTableGivesHeadersOnly() {
    TempDatabase db;
    ReportDocument doc(ReportId::CompanyCustomers);
    QVERIFY(doc.load());
    const QString file = m_out.filePath("companies.pdf");
    QCOMPARE(exported(doc, file), QString());
    const QStringList pages = pdfPages(file);
    // An empty company table still exports one page.
    QCOMPARE(pages.size(), 1);
    // The title line begins with today's date in the Chinese long date format, so the expected
    // text is built the same way at run time.
    const QString today = QLocale(QLocale::Chinese, QLocale::China)
                              .toString(QDate::currentDate(), QLocale::LongFormat);
    // Only the title line, the captions and the footer appear: no data lines and no totals line.
    QCOMPARE(textLines(pages.at(0)), QStringList({"打印时间：" + today + " 单位客户列表",
                                                  "单位名称 联系人 联系电话", "第 1 页 共 1 页"}));
}

// Money right-aligned with two places; nothing paid is 0 paid and the whole amount owed.
void ReportOutputTest::amountsPrintAsStored() {
    TempDatabase db;
    addRegistrations(db, 1);
    const QString file = incomeWithUnpaidRow(db, "income.pdf");
    QVERIFY(!file.isEmpty());
    const QStringList lines = textLines(pdfPages(file).value(0));
    // mid(1) skips the title line. The totals add the two rows column by column: 25.00 + 55.00 =
    // 80.00 owed, 0.00 + 30.10 = 30.10 paid, 25.00 + 24.90 = 49.90 unpaid.
    QCOMPARE(lines.mid(1), QStringList({"团队编号 线路名称 应收 实收 未收 利润",
                                        "G'02 长城 一日游 25.00 0.00 25.00 0.00",
                                        "G001 线路001 55.00 30.10 24.90 30.10",
                                        "合计 80.00 30.10 49.90 30.10", "第 1 页 共 1 页"}));
}

void ReportOutputTest::passwordsNeverLeaveMasked_data() {
    // Runs once per format; exported() picks the exporter from the suffix.
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf") << "staff.pdf";
    QTest::newRow("xlsx") << "staff.xlsx";
}

void ReportOutputTest::passwordsNeverLeaveMasked() {
    QFETCH(QString, file);
    TempDatabase db;
    // The plain password is stored directly; only the mask may reach the output.
    db.query("INSERT INTO T_I_User_Infor (strUser_Name, strUser_Identity, strUser_Password, "
             "bitUser_Sex) VALUES ('张三', 'zhang', 'Secret-42', '男')");
    ReportDocument doc(ReportId::Staff);
    QVERIFY(doc.load());
    const QString path = m_out.filePath(file);
    QCOMPARE(exported(doc, path), QString());
    QVector<QStringList> rows; // data rows, cell by cell
    // PDF lines are split on spaces into cells; mid(2, …) skips the title and caption lines.
    if (file.endsWith(".pdf")) {
        const QStringList lines = textLines(pdfPages(path).value(0));
        for (const QString &line : lines.mid(2, lines.size() - 3)) // without the page footer
            rows << line.split(' ');
    } else {
        // The sheet's first two rows are the title and the captions.
        rows = xlsxRows(path).mid(2);
    }
    QCOMPARE(rows.size(), 2); // the seeded administrator and 张三
    // Column 2 is the password column, and every row must show the mask, the administrator that
    // TempDatabase seeds included.
    for (const QStringList &row : std::as_const(rows))
        QCOMPARE(row.value(2), "******");
    // The inserted row comes last; its name, identity, mask and sex are checked.
    QCOMPARE(rows.last().mid(0, 4), QStringList({"张三", "zhang", "******", "男"}));
}

void ReportOutputTest::spreadsheetHoldsTheRows() {
    TempDatabase db;
    addRegistrations(db, 1200); // more than one block of rows
    const QString file = incomeWithUnpaidRow(db, "income.xlsx");
    QVERIFY(!file.isEmpty());
    const QVector<QStringList> rows = xlsxRows(file);
    // 1204 rows are the title, the captions, the inserted group, 1200 seeded rows and the totals.
    // Worked totals: owed 1200 × 55 + 25 = 66025, paid 1200 × 30.1 = 36120, unpaid 1200 × 24.9 +
    // 25 = 29905.
    QCOMPARE(rows.size(), 1204);
    // The title sits alone in the first cell of its row.
    QCOMPARE(rows.first(), QStringList({"团队收支列表"}));
    QCOMPARE(rows.at(1), QStringList({"团队编号", "线路名称", "应收", "实收", "未收", "利润"}));
    // One row per group, in order of group number.
    QCOMPARE(rows.at(2), QStringList({"G'02", "长城 一日游", "25", "0", "25", "0"}));
    // The sheet holds plain numbers without padding zeros, 30.1 where the PDF prints 30.10.
    QCOMPARE(rows.at(3), QStringList({"G001", "线路001", "55", "30.1", "24.9", "30.1"}));
    QCOMPARE(rows.at(1202), QStringList({"G999", "线路999", "55", "30.1", "24.9", "30.1"}));
    // The totals stay numbers an accountant can add up, exact to the fen.
    QCOMPARE(rows.last(), QStringList({"合计", "", "66025", "36120", "29905", "36120"}));
}

// One stored row per printed list with its longest realistic keys, names and amounts; each
// value is expected on paper and in the sheet as stored.
void ReportOutputTest::longRows_data() {
    // The report id is stored as an int and turned back with ReportId(id) by each test that uses
    // these rows.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("操作员列表") << int(ReportId::Staff) << "T_I_User_Infor"
                                << QStringList{"strUser_Name", "strUser_Identity",
                                               "strDepartment_Name", "strUser_Phone"}
                                << QStringList{"欧阳晓明", "ouyang.xiaoming", "国际出境旅游部",
                                               "0592-88886666"};
    QTest::newRow("同行旅行社") << int(ReportId::PeerAgencies) << "T_I_Travel_Infor"
                                << QStringList{"strTravel_Name", "StrCityName", "strLinkMan",
                                               "strLink_Phone"}
                                << QStringList{"厦门国际旅行社有限公司鼓浪屿分社", "乌鲁木齐市",
                                               "欧阳晓明", "0592-88886666-8001"};
    QTest::newRow("个人客户列表") << int(ReportId::IndividualCustomers) << "T_tourist_data"
                                  << QStringList{"strName", "strsex", "strtel1", "str_type"}
                                  << QStringList{"欧阳晓明明", "女", "13912345678/0592-5556666",
                                                 "儿童"};
    QTest::newRow("单位客户列表") << int(ReportId::CompanyCustomers) << "T_company_data"
                                  << QStringList{"strCompany_Name", "strCompany_linkman",
                                                 "strCompany_tel"}
                                  << QStringList{"厦门航空港物流股份有限公司集美分公司", "欧阳晓明",
                                                 "0592-88886666-8001"};
    // These amounts carry four decimal places, more than the two that are printed, so tests build
    // the expected text from the parsed Money and not from the stored string.
    QTest::newRow("团队收支列表") << int(ReportId::GroupIncome) << "T_tourist_data"
                                  << QStringList{"strgroupid", "strLineName", "shouldpay",
                                                 "infactpay", "weishou"}
                                  << QStringList{"T20250912-0015",
                                                 "厦门-香港-澳门-珠海8日游（双飞）",
                                                 "123456789.1234", "98765432.5", "24691356.6234"};
    QTest::newRow("团队总帐表") << int(ReportId::GroupLedger) << "T_tourist_data"
                                << QStringList{"strgroupid", "shouldpay", "infactpay"}
                                << QStringList{"T20250912-0015", "123456789.1234", "98765432.5"};
}

// QFETCH here reads the current data row, so this helper only works from a test whose _data
// function calls longRows_data; every value is inserted as a string, one row into the named table.
void ReportOutputTest::insertLongRow(const TempDatabase &db) {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    QVariantList row;
    for (const QString &value : values)
        row << value;
    db.insert(table, columns, {row});
}

// Uses the same rows as longRows_data.
void ReportOutputTest::keysAndAmountsPrintWhole_data() {
    longRows_data();
}

// Keys, long names and amounts of a dozen digits: set smaller, never cut; money with its two
// places.
void ReportOutputTest::keysAndAmountsPrintWhole() {
    QFETCH(int, id);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    TempDatabase db;
    insertLongRow(db);
    ReportDocument doc{ReportId(id)};
    QVERIFY(doc.load());
    const QString file = m_out.filePath("whole.pdf");
    QCOMPARE(exported(doc, file), QString());
    // A value too long even at 6 pt wraps within its row: read without the line breaks.
    const QString page = pdfPages(file).value(0).remove(QRegularExpression("\\s"));
    const ReportDefinition &list = doc.definition();
    // Walks the list's own columns and checks only those the data row filled; indexOf gives −1 for
    // the rest.
    for (int c = 0; c < list.columns.size(); ++c) {
        const int given = int(columns.indexOf(list.columns.at(c).column));
        if (given < 0)
            continue;
        const schema::Kind kind = reports::kindOf(list, c);
        Money amount;
        // A currency value is parsed into Money so the expected text is money as celldisplay
        // formats it; if parsing fails, the raw string is expected.
        const bool isAmount =
            kind == schema::Kind::Currency && Money::parse(values.at(given), &amount);
        const QString whole = celldisplay::text(kind, isAmount ? QVariant::fromValue(amount)
                                                               : QVariant(values.at(given)));
        QVERIFY2(page.contains(whole), qPrintable(whole));
    }
}

void ReportOutputTest::titleStandsCentred_data() {
    // One row per report in reports::all(), named after the report.
    QTest::addColumn<int>("id");
    for (const ReportDefinition &report : reports::all())
        QTest::newRow(qPrintable(report.name)) << int(report.id);
}

// Measured on the page: the middle of the title's words against the middle of the paper.
void ReportOutputTest::titleStandsCentred() {
    QFETCH(int, id);
    // The database stays as TempDatabase seeds it, so some lists print only their headings.
    TempDatabase db;
    ReportDocument doc{ReportId(id)};
    QVERIFY(doc.load());
    const QString file = m_out.filePath("title.pdf");
    QCOMPARE(exported(doc, file), QString());
    double pageWidth = 0;
    // simplified() collapses runs of spaces, so a title spread out with spaces splits into its
    // words.
    const QStringList titleWords = doc.definition().title.simplified().split(' ');
    // left and right start beyond any page coordinate, so the first matching word sets both.
    double left = 1e9, right = -1e9;
    for (const PdfWord &word : pdfWords(file, &pageWidth)) {
        // Any word on the page equal to a title word widens the extent.
        if (!titleWords.contains(word.text))
            continue;
        left = std::min(left, word.left);
        right = std::max(right, word.right);
    }
    QVERIFY(right > left);
    // The midpoint of the title's extent minus half the page width, in points; for example, words
    // from 250 to 350 pt on a 612 pt page give 300 − 306 = −6, which just fails.
    const double offCentre = (left + right) / 2 - pageWidth / 2;
    QVERIFY2(std::abs(offCentre) < 6, qPrintable(QString::number(offCentre))); // 6 pt, 2 mm
}

void ReportOutputTest::columnsStayInsideTheRule_data() {
    longRows_data();
}

// Measured on the page: no word of a list, its last column's amounts included, stands to the
// right of the rule under the title.
void ReportOutputTest::columnsStayInsideTheRule() {
    QFETCH(int, id);
    TempDatabase db;
    insertLongRow(db);
    ReportDocument doc{ReportId(id)};
    QVERIFY(doc.load());
    const QString file = m_out.filePath("rule.pdf");
    QCOMPARE(exported(doc, file), QString());
    // Dividing by 20 turns the margin plus the rule's length into points, the unit pdfWords
    // reports positions in.
    const double ruleEnd = (ReportDocument::kMargin + doc.definition().ruleTo) / 20.0; // points
    double pageWidth = 0;
    // Every word on the page, title and footer included, may end at most half a point past the
    // rule.
    for (const PdfWord &word : pdfWords(file, &pageWidth))
        QVERIFY2(word.right <= ruleEnd + 0.5,
                 qPrintable(QStringLiteral("%1 ends at %2 pt, the rule at %3 pt")
                                .arg(word.text)
                                .arg(word.right)
                                .arg(ruleEnd)));
}

void ReportOutputTest::spreadsheetIsLaidOutAsTheList_data() {
    // Uses the same rows as longRows_data.
    longRows_data();
}

namespace {

// How many character widths a text takes in a sheet: a Chinese character two.
int sheetChars(const QString &text) {
    int chars = 0;
    for (const QChar c : text)
        chars += c.unicode() >= 0x2E80 ? 2 : 1;
    return chars;
}

// Maps each 1-based column number to its width from the <col> elements; a min..max range gives
// every column in it the same width, and a later element overwrites an earlier one.
QMap<int, double> columnWidths(const QString &sheet) {
    QMap<int, double> widths;
    // Matches only <col> elements whose attributes come in exactly this order.
    const QRegularExpression col(R"re(<col min="(\d+)" max="(\d+)" width="([\d.]+)")re");
    for (auto m = col.globalMatch(sheet); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        for (int i = c.captured(1).toInt(); i <= c.captured(2).toInt(); ++i)
            widths[i] = c.captured(3).toDouble();
    }
    return widths;
}

// True when the cell's style carries a number format with two decimals and separators.
bool inMoneyFormat(const QString &path, const QString &sheet, const QString &cell) {
    // The style index s of the first <c> element with that cell reference.
    const QRegularExpressionMatch style =
        QRegularExpression(QStringLiteral(R"re(<c r="%1" s="(\d+)")re").arg(cell)).match(sheet);
    const QString styles = QString::fromUtf8(xlsxPart(path, "xl/styles.xml"));
    // The first number format written out in styles.xml with the code "#,##0.00".
    const QRegularExpressionMatch money =
        QRegularExpression(R"re(<numFmt numFmtId="(\d+)" formatCode="#,##0.00")re").match(styles);
    // A cell without a style or a workbook without that format gives false.
    if (!style.hasMatch() || !money.hasMatch())
        return false;
    // Splitting the text from <cellXfs> on "<xf " and dropping what comes before the first gives
    // one piece per cell style, in the order s counts them.
    const QStringList xfs = styles.mid(styles.indexOf("<cellXfs")).split("<xf ").mid(1);
    return xfs.value(style.captured(1).toInt())
        .contains(QStringLiteral("numFmtId=\"%1\"").arg(money.captured(1)));
}

} // namespace

// Each list's sheet: named and titled after the list, headings frozen, every column as wide as
// its whole values, amounts as numbers in a money format.
void ReportOutputTest::spreadsheetIsLaidOutAsTheList() {
    QFETCH(int, id);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    TempDatabase db;
    insertLongRow(db);
    ReportDocument doc{ReportId(id)};
    QVERIFY(doc.load());
    const ReportDefinition &list = doc.definition();
    const QString path = m_out.filePath("layout.xlsx");
    QCOMPARE(exported(doc, path), QString());

    // The sheet name is the title with all spaces removed, while the first row holds the title
    // only trimmed.
    const QString name = QString(list.title).remove(' ');
    QVERIFY(xlsxPart(path, "xl/workbook.xml")
                .contains(QStringLiteral(R"(<sheet name="%1")").arg(name).toUtf8()));
    const QVector<QStringList> rows = xlsxRows(path);
    QCOMPARE(rows.value(0), QStringList({list.title.trimmed()}));
    const QString sheet = QString::fromUtf8(xlsxPart(path, "xl/worksheets/sheet1.xml"));
    // The pane splits under row 2 with A3 as its top-left cell, freezing the title and the
    // captions.
    QVERIFY(sheet.contains(QRegularExpression(R"(<pane ySplit="2" topLeftCell="A3"[^>]*frozen)")));

    const QMap<int, double> widths = columnWidths(sheet);
    // There is one width per list column.
    QCOMPARE(widths.size(), list.columns.size());
    const int row = int(rows.size()) - (list.totalsRow ? 2 : 1); // the row inserted last
    for (int c = 0; c < list.columns.size(); ++c) {
        // Each width must hold its caption, measured in sheetChars units.
        QVERIFY2(widths[c + 1] >= sheetChars(list.columns.at(c).caption),
                 qPrintable(list.columns.at(c).caption + " cut"));
        const int given = int(columns.indexOf(list.columns.at(c).column));
        if (given < 0)
            continue;
        const QString value = values.at(given);
        // 'A' + c is the column letter, and row + 1 turns the 0-based index into the sheet's row
        // number.
        const QString cell = QChar('A' + c) + QString::number(row + 1);
        // Currency cells hold a number rather than the stored text, so only their format is
        // checked.
        if (reports::kindOf(list, c) == schema::Kind::Currency) {
            QVERIFY2(inMoneyFormat(path, sheet, cell), qPrintable(cell));
            continue;
        }
        // Other values must read as stored, and their column must be wide enough for them.
        QCOMPARE(rows.value(row).value(c), value);
        QVERIFY2(widths[c + 1] >= sheetChars(value), qPrintable(value + " cut"));
    }
    // Only the GroupIncome list needs column B wider than column A; every other list passes this
    // check.
    QVERIFY(widths[2] > widths[1] || id != int(ReportId::GroupIncome)); // 4 cm against 2 cm
}

void ReportOutputTest::spreadsheetKeepsDatesAsDates() {
    TempDatabase db;
    // Every user row gets the birthday, so the first data row, xlsxRows index 2, holds it in
    // column 5.
    db.query("UPDATE T_I_User_Infor SET datUser_Birthday = '1990-05-17 00:00:00'");
    ReportDocument doc(ReportId::Staff);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("dates.xlsx");
    QCOMPARE(exported(doc, path), QString());
    // Excel counts days from 1899-12-30.
    QCOMPARE(xlsxRows(path).value(2).value(5),
             QString::number(QDate(1899, 12, 30).daysTo(QDate(1990, 5, 17))));
    // The date format may be written with escaped hyphens or plain ones; either passes.
    QVERIFY(xlsxPart(path, "xl/styles.xml").contains(R"(formatCode="yyyy\-mm\-dd")") ||
            xlsxPart(path, "xl/styles.xml").contains(R"(formatCode="yyyy-mm-dd")"));
}

// Past a sheet's last row the list goes on over numbered sheets, each titled and headed.
void ReportOutputTest::longListGoesOnOverSheets() {
    TempDatabase db;
    // Seven groups plus the totals make eight rows to spread over the sheets.
    addRegistrations(db, 7);
    ReportDocument doc(ReportId::GroupIncome);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("sheets.xlsx");
    QString error;
    // Only this test passes the fifth argument to exportExcel; all other exports use its default.
    QCOMPARE(reportoutput::exportExcel(doc, path, nullptr, &error, 5), Outcome::Done);
    const QByteArray book = xlsxPart(path, "xl/workbook.xml");
    // Continuation sheets are named with their number in full-width brackets after the title.
    QVERIFY(book.contains(R"(<sheet name="团队收支列表（2）")"));
    QVERIFY(book.contains(R"(<sheet name="团队收支列表（3）")"));
    QStringList groups;
    // Sheets 1 to 3 must each repeat the title and the captions; their data rows together must be
    // the seven groups and then 合计, in order, with none repeated.
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QVector<QStringList> rows = xlsxRows(path, sheet);
        QCOMPARE(rows.value(0), QStringList({"团队收支列表"}));
        QCOMPARE(rows.value(1).value(0), "团队编号");
        for (const QStringList &row : rows.mid(2))
            groups << row.value(0);
    }
    QCOMPARE(groups, QStringList({"G001", "G002", "G003", "G004", "G005", "G006", "G007", "合计"}));
}

void ReportOutputTest::statementAmountsAreMoneyNumbers_data() {
    // hotel is the third bill. In the first row, costs are 1200.5 + 3000 + 0.3 = 4200.8, the
    // margin is 5000.25 − 4200.8 = 799.45, and the 付 and 支 subtotals are 1200.5 and 3000.3.
    QTest::addColumn<QString>("hotel");
    QTest::addColumn<QStringList>("numbers"); // column 金额 of the sheet, top to bottom
    QTest::addColumn<QStringList>("texts");   // amounts a spreadsheet number cannot hold
    // Bills 付 1200.5, 支 3000 and the hotel; received 5000.25. Hand-computed: costs
    // 4200.5 + hotel, margin 5000.25 − costs.
    QTest::newRow("two places") << "0.3" << QStringList{"1200.5", "1200.5",  "3000",   "0.3",
                                                        "3000.3", "5000.25", "4200.8", "799.45"}
                                << QStringList();
    // Costs of 1200.5 + 3000 + 10000 = 14200.5 exceed the 5000.25 received, giving a margin of
    // −9200.25. In the last row, each amount that includes the hotel bill becomes text: 3000 +
    // hotel, the costs 123456789016546.17, and 5000.25 minus those costs.
    QTest::newRow("negative margin")
        << "10000" << QStringList{"1200.5", "1200.5",  "3000",    "10000",
                                  "13000",  "5000.25", "14200.5", "-9200.25"}
        << QStringList();
    // Seventeen digits: as a spreadsheet's double the bill would read 123456789012345.67...
    QTest::newRow("beyond a spreadsheet number")
        << "123456789012345.67" << QStringList{"1200.5", "1200.5", "3000", "5000.25"}
        << QStringList{"123456789012345.67", "123456789015345.67", "123456789016546.17",
                       "-123456789011545.92"};
}

// The statement's amounts (bills, subtotals, totals) go into a spreadsheet as numbers in the
// money format, exactly; one too long for a spreadsheet number stays exact as text.
void ReportOutputTest::statementAmountsAreMoneyNumbers() {
    QFETCH(QString, hotel);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, texts);
    // A text that fails to parse leaves the default Money.
    const auto yuan = [](const QString &text) {
        Money m;
        Money::parse(text, &m);
        return m;
    };
    settlement::Statement s;
    s.group = QStringLiteral("HZ01");
    s.bills = {{"门票", "灵隐景区", "NO-2", "付", "未审核", yuan("1200.5")},
               {"住宿费", "西湖宾馆", "NO-1", "支", "已审核", yuan("3000")},
               {"住宿费", "西湖宾馆", "NO-3", "支", "未审核", yuan(hotel)}};
    // costs must equal the sum of the bill amounts before the statement is composed.
    for (const settlement::Bill &b : std::as_const(s.bills))
        s.costs += b.amount;
    s.received = yuan("5000.25");
    // The fixed date keeps the sheet's content independent of the day the test runs.
    const ComposedList list = financelists::statement(s, "系统管理员", QDate(2027, 1, 5));
    // The document is built from a composed definition and its rows, not from a ReportId.
    ReportDocument doc(list.definition, list.rows);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("statement.xlsx");
    QCOMPARE(exported(doc, path), QString());

    const QString sheet = QString::fromUtf8(xlsxPart(path, "xl/worksheets/sheet1.xml"));
    const QVector<QStringList> rows = xlsxRows(path);
    QStringList shownNumbers, shownTexts;
    QStringList rowNumbers; // of the rows xlsxRows() gives, in its order: empty rows are left out
    // The r attributes of the <row> elements, in document order; a sheet row number's position in
    // this list is its index in rows.
    for (auto m = QRegularExpression(R"re(<row r="(\d+)")re").globalMatch(sheet); m.hasNext();)
        rowNumbers << m.next().captured(1);
    // Matches every cell in column E; group 3 holds the rest of its attributes.
    const QRegularExpression cell(R"re(<c r="(E(\d+))"([^>]*)>)re");
    for (auto m = cell.globalMatch(sheet); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        // Column E is index 4 of an xlsxRows row.
        const QString value = rows.value(rowNumbers.indexOf(c.captured(2))).value(4);
        if (value == QStringLiteral("金额"))
            continue;
        // A t="…" attribute marks a cell that is not a number, so its value counts as text; a cell
        // without one is a number and must carry the money format.
        if (c.captured(3).contains(QStringLiteral(" t=\""))) {
            shownTexts << value;
            continue;
        }
        shownNumbers << value;
        QVERIFY2(inMoneyFormat(path, sheet, c.captured(1)), qPrintable(c.captured(1)));
    }
    // The order matters: the lists follow column E from top to bottom.
    QCOMPARE(shownNumbers, numbers);
    QCOMPARE(shownTexts, texts);
}

QTEST_MAIN(ReportOutputTest)
#include "test_reportoutput.moc"
