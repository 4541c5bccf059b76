// What a printed list puts on paper and into a spreadsheet: title, captions on every page,
// every row once and in order, the empty list, masked passwords, the company list's date.
#include "printfixtures.h"
#include "reportdocument.h"
#include "reportoutput.h"

#include <QLocale>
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
    db.query("INSERT INTO T_tourist_data (strgroupid, strLineName, shouldpay) "
             "VALUES ('G''02', '长城 一日游', 25)");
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
        rows = xlsxRows(path).mid(1);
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
    QCOMPARE(rows.size(), 1203);
    QCOMPARE(rows.first(), QStringList({"团队编号", "线路名称", "应收", "实收", "未收", "利润"}));
    QCOMPARE(rows.at(1), QStringList({"G001", "线路001", "55", "30.1", "24.9", "30.1"}));
    QCOMPARE(rows.at(1200), QStringList({"G1200", "线路1200", "55", "30.1", "24.9", "30.1"}));
    QCOMPARE(rows.at(1201), QStringList({"G'02", "长城 一日游", "25"}));
    // The totals stay numbers an accountant can add up, exact to the fen.
    QCOMPARE(rows.last(), QStringList({"合计", "", "66025", "36120", "29880", "36120"}));
}

QTEST_MAIN(ReportOutputTest)
#include "test_reportoutput.moc"
