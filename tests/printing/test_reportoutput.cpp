// What a printed list puts on paper and into a spreadsheet: title, captions on every page,
// every row once and in order, the empty list, masked passwords, the company list's date;
// whole keys and amounts, centred titles, and a spreadsheet laid out as the list is.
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
    void keysAndAmountsPrintWhole();
    void titleStandsCentred_data();
    void titleStandsCentred();
    void spreadsheetIsLaidOutAsTheList();
    void spreadsheetKeepsDatesAsDates();
    void longListGoesOnOverSheets();

private:
    static QString exported(const ReportDocument &doc, const QString &file);
    QString incomeWithUnpaidRow(const TempDatabase &db, const QString &file);
    QTemporaryDir m_out;
};

QString ReportOutputTest::exported(const ReportDocument &doc, const QString &file) {
    QString error;
    const Outcome outcome = file.endsWith(".pdf")
                                ? reportoutput::exportPdf(doc, file, nullptr, &error)
                                : reportoutput::exportExcel(doc, file, nullptr, &error);
    return outcome == Outcome::Done ? QString() : error.isEmpty() ? "not done" : error;
}

// The income list, ending in a row with an apostrophe and nothing paid, exported to 'file'.
QString ReportOutputTest::incomeWithUnpaidRow(const TempDatabase &db, const QString &file) {
    db.insert("T_tourist_data", {"strgroupid", "strLineName", "shouldpay"},
              {{"G'02", "长城 一日游", 25}});
    ReportDocument doc(ReportId::GroupIncome);
    const QString path = m_out.filePath(file);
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

    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), doc.pageCount());
    QVERIFY(pages.size() >= 3);
    int next = 1;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList lines = textLines(pages.at(p));
        if (p == 0)
            QCOMPARE(lines.takeFirst().remove(' '), "同行旅行社");
        QCOMPARE(lines.takeFirst(), "旅行社名称 地区 联系人 联系电话");
        QCOMPARE(lines.takeLast(),
                 QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(pages.size()));
        QCOMPARE(lines.size(), doc.rowsOn(p));
        for (const QString &line : std::as_const(lines)) {
            QCOMPARE(line,
                     QStringLiteral("旅行社%1 城市%1 王经理 010-%1").arg(next, 3, 10, QChar('0')));
            ++next;
        }
    }
    QCOMPARE(next, 121);
}

void ReportOutputTest::emptyTableGivesHeadersOnly() {
    TempDatabase db;
    ReportDocument doc(ReportId::CompanyCustomers);
    QVERIFY(doc.load());
    const QString file = m_out.filePath("companies.pdf");
    QCOMPARE(exported(doc, file), QString());
    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), 1);
    const QString today = QLocale(QLocale::Chinese, QLocale::China)
                              .toString(QDate::currentDate(), QLocale::LongFormat);
    QCOMPARE(textLines(pages.at(0)), QStringList({"打印时间：" + today + " 单位客户列表",
                                                  "单位名称 联系人 联系电话", "第 1 页 共 1 页"}));
}

void ReportOutputTest::amountsPrintAsStored() {
    TempDatabase db;
    addRegistrations(db, 1);
    const QString file = incomeWithUnpaidRow(db, "income.pdf");
    QVERIFY(!file.isEmpty());
    const QStringList lines = textLines(pdfPages(file).value(0));
    QCOMPARE(lines.mid(1),
             QStringList({"团队编号 线路名称 应收 实收 未收 利润", "G001 线路001 55 30.1 24.9 30.1",
                          "G'02 长城 一日游 25", "合计 80 30.1 24.9 30.1", "第 1 页 共 1 页"}));
}

void ReportOutputTest::passwordsNeverLeaveMasked_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf") << "staff.pdf";
    QTest::newRow("xlsx") << "staff.xlsx";
}

void ReportOutputTest::passwordsNeverLeaveMasked() {
    QFETCH(QString, file);
    TempDatabase db;
    db.query("INSERT INTO T_I_User_Infor (strUser_Name, strUser_Identity, strUser_Password, "
             "bitUser_Sex) VALUES ('张三', 'zhang', 'Secret-42', '男')");
    ReportDocument doc(ReportId::Staff);
    QVERIFY(doc.load());
    const QString path = m_out.filePath(file);
    QCOMPARE(exported(doc, path), QString());
    QVector<QStringList> rows; // data rows, cell by cell
    if (file.endsWith(".pdf")) {
        const QStringList lines = textLines(pdfPages(path).value(0));
        for (const QString &line : lines.mid(2, lines.size() - 3)) // without the page footer
            rows << line.split(' ');
    } else {
        rows = xlsxRows(path).mid(2);
    }
    QCOMPARE(rows.size(), 2); // the seeded administrator and 张三
    for (const QStringList &row : std::as_const(rows))
        QCOMPARE(row.value(2), "******");
    QCOMPARE(rows.last().mid(0, 4), QStringList({"张三", "zhang", "******", "男"}));
}

void ReportOutputTest::spreadsheetHoldsTheRows() {
    TempDatabase db;
    addRegistrations(db, 1200); // more than one block of rows
    const QString file = incomeWithUnpaidRow(db, "income.xlsx");
    QVERIFY(!file.isEmpty());
    const QVector<QStringList> rows = xlsxRows(file);
    QCOMPARE(rows.size(), 1204);
    QCOMPARE(rows.first(), QStringList({"团队收支列表"}));
    QCOMPARE(rows.at(1), QStringList({"团队编号", "线路名称", "应收", "实收", "未收", "利润"}));
    QCOMPARE(rows.at(2), QStringList({"G001", "线路001", "55", "30.1", "24.9", "30.1"}));
    QCOMPARE(rows.at(1201), QStringList({"G1200", "线路1200", "55", "30.1", "24.9", "30.1"}));
    QCOMPARE(rows.at(1202), QStringList({"G'02", "长城 一日游", "25"}));
    // The totals stay numbers an accountant can add up, exact to the fen.
    QCOMPARE(rows.last(), QStringList({"合计", "", "66025", "36120", "29880", "36120"}));
}

// Group numbers, long route names and amounts of a dozen digits: set smaller, never cut.
void ReportOutputTest::keysAndAmountsPrintWhole() {
    TempDatabase db;
    db.insert("T_tourist_data", {"strgroupid", "strLineName", "shouldpay", "infactpay", "weishou"},
              {{"T20250912-0015", "厦门-香港-澳门-珠海8日游（双飞）", "123456789.1234",
                "98765432.5", "24691356.6234"}});
    ReportDocument doc(ReportId::GroupIncome);
    QVERIFY(doc.load());
    const QString file = m_out.filePath("whole.pdf");
    QCOMPARE(exported(doc, file), QString());
    const QString page = pdfPages(file).value(0);
    for (const char *whole : {"T20250912-0015", "厦门-香港-澳门-珠海8日游（双飞）",
                              "123456789.1234", "98765432.5", "24691356.6234"})
        QVERIFY2(page.contains(QString::fromUtf8(whole)), whole);
}

void ReportOutputTest::titleStandsCentred_data() {
    QTest::addColumn<int>("id");
    for (const ReportDefinition &report : reports::all())
        QTest::newRow(qPrintable(report.name)) << int(report.id);
}

// Measured on the page: the middle of the title's words against the middle of the paper.
void ReportOutputTest::titleStandsCentred() {
    QFETCH(int, id);
    TempDatabase db;
    ReportDocument doc{ReportId(id)};
    QVERIFY(doc.load());
    const QString file = m_out.filePath("title.pdf");
    QCOMPARE(exported(doc, file), QString());
    double pageWidth = 0;
    const QStringList titleWords = doc.definition().title.simplified().split(' ');
    double left = 1e9, right = -1e9;
    for (const PdfWord &word : pdfWords(file, &pageWidth)) {
        if (!titleWords.contains(word.text))
            continue;
        left = std::min(left, word.left);
        right = std::max(right, word.right);
    }
    QVERIFY(right > left);
    const double offCentre = (left + right) / 2 - pageWidth / 2;
    QVERIFY2(std::abs(offCentre) < 6, qPrintable(QString::number(offCentre))); // 6 pt, 2 mm
}

// The income list's sheet: named and titled after the list, headings frozen, columns as wide
// as the list's and its whole keys, amounts as numbers in a money format.
void ReportOutputTest::spreadsheetIsLaidOutAsTheList() {
    TempDatabase db;
    db.insert("T_tourist_data", {"strgroupid", "strLineName", "shouldpay", "infactpay"},
              {{"T20250912-0015", "线路", 12345.5, 30}});
    ReportDocument doc(ReportId::GroupIncome);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("layout.xlsx");
    QCOMPARE(exported(doc, path), QString());

    QVERIFY(xlsxPart(path, "xl/workbook.xml").contains(R"(<sheet name="团队收支列表")"));
    const QVector<QStringList> rows = xlsxRows(path);
    QCOMPARE(rows.value(0), QStringList({"团队收支列表"}));
    QCOMPARE(rows.value(2).mid(0, 4), QStringList({"T20250912-0015", "线路", "12345.5", "30"}));

    const QString sheet = QString::fromUtf8(xlsxPart(path, "xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.contains(QRegularExpression(R"(<pane ySplit="2" topLeftCell="A3"[^>]*frozen)")));
    QMap<int, double> widths;
    const QRegularExpression col(R"re(<col min="(\d+)" max="(\d+)" width="([\d.]+)")re");
    for (auto m = col.globalMatch(sheet); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        for (int i = c.captured(1).toInt(); i <= c.captured(2).toInt(); ++i)
            widths[i] = c.captured(3).toDouble();
    }
    QCOMPARE(widths.size(), 6);
    QVERIFY2(widths[1] >= QString("T20250912-0015").size(), "group number cut");
    QVERIFY(widths[2] > widths[3]); // 4 cm of the list against 2 cm

    // The amount's cell carries a style whose number format has two decimals and separators.
    const QRegularExpression amountCell(R"re(<c r="C3" s="(\d+)")re");
    const QRegularExpressionMatch amount = amountCell.match(sheet);
    QVERIFY(amount.hasMatch());
    const QString styles = QString::fromUtf8(xlsxPart(path, "xl/styles.xml"));
    const QRegularExpression moneyFormat(R"re(<numFmt numFmtId="(\d+)" formatCode="#,##0.00")re");
    const QRegularExpressionMatch money = moneyFormat.match(styles);
    QVERIFY(money.hasMatch());
    const QString cellXfs = styles.mid(styles.indexOf("<cellXfs"));
    const QStringList xfs = cellXfs.split("<xf ").mid(1);
    QVERIFY(xfs.value(amount.captured(1).toInt())
                .contains(QStringLiteral("numFmtId=\"%1\"").arg(money.captured(1))));
}

void ReportOutputTest::spreadsheetKeepsDatesAsDates() {
    TempDatabase db;
    db.query("UPDATE T_I_User_Infor SET datUser_Birthday = '1990-05-17 00:00:00'");
    ReportDocument doc(ReportId::Staff);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("dates.xlsx");
    QCOMPARE(exported(doc, path), QString());
    // Excel counts days from 1899-12-30.
    QCOMPARE(xlsxRows(path).value(2).value(5),
             QString::number(QDate(1899, 12, 30).daysTo(QDate(1990, 5, 17))));
    QVERIFY(xlsxPart(path, "xl/styles.xml").contains(R"(formatCode="yyyy\-mm\-dd")") ||
            xlsxPart(path, "xl/styles.xml").contains(R"(formatCode="yyyy-mm-dd")"));
}

// Past a sheet's last row the list goes on over numbered sheets, each titled and headed.
void ReportOutputTest::longListGoesOnOverSheets() {
    TempDatabase db;
    addRegistrations(db, 7);
    ReportDocument doc(ReportId::GroupIncome);
    QVERIFY(doc.load());
    const QString path = m_out.filePath("sheets.xlsx");
    QString error;
    QCOMPARE(reportoutput::exportExcel(doc, path, nullptr, &error, 5), Outcome::Done);
    const QByteArray book = xlsxPart(path, "xl/workbook.xml");
    QVERIFY(book.contains(R"(<sheet name="团队收支列表（2）")"));
    QVERIFY(book.contains(R"(<sheet name="团队收支列表（3）")"));
    QStringList groups;
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QVector<QStringList> rows = xlsxRows(path, sheet);
        QCOMPARE(rows.value(0), QStringList({"团队收支列表"}));
        QCOMPARE(rows.value(1).value(0), "团队编号");
        for (const QStringList &row : rows.mid(2))
            groups << row.value(0);
    }
    QCOMPARE(groups, QStringList({"G001", "G002", "G003", "G004", "G005", "G006", "G007", "合计"}));
}

QTEST_MAIN(ReportOutputTest)
#include "test_reportoutput.moc"
