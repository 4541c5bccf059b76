/*
 * Fills a TempDatabase with numbered rows through recursive SQL, and reads back what an export
 * wrote by running the external tools pdftotext and unzip. Every reader goes through run, which
 * waits for the child process and returns only its standard output, so a missing tool, page or
 * part comes back as empty text rather than an error. PDF text is split into pages and then lines,
 * word boxes are parsed from pdftotext's XML, and worksheet cells are rebuilt from the sheet XML,
 * with shared strings looked up by index.
 */
#include "printfixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// 'prefix' followed by i in at least three digits, in SQL either engine reads.
QString numbered(const char *prefix) {
    // Pads i to three digits by dropping the leading 1 of 1000 + i: i = 7 gives "1007", then
    // "007"; from 1000 on, i is printed as it is, so 1234 stays "1234".
    return QStringLiteral("'%1' || CASE WHEN i < 1000 THEN substr(CAST(1000 + i AS TEXT), 2) "
                          "ELSE CAST(i AS TEXT) END")
        .arg(QString::fromUtf8(prefix));
}
} // namespace

void addPeerAgencies(const TempDatabase &db, int count) {
    // The CTE always yields i = 1, so a count below 1 still inserts one row; the single ? takes
    // count.
    db.query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                            "i < ?) INSERT INTO T_I_Travel_Infor (strTravel_Name, StrCityName, "
                            "strLinkMan, strLink_Phone) SELECT %1, %2, '王经理', %3 FROM n")
                 .arg(numbered("旅行社"), numbered("城市"), numbered("010-")),
             {count});
}

// The four bound values follow the order of the placeholders: first the count for the CTE, then
// due, paid and outstanding, each cast to NUMERIC in the SQL.
void addRegistrations(const TempDatabase &db, int count) {
    db.query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                            "i < ?) INSERT INTO T_tourist_data (strName, strgroupid, strLineName, "
                            "str_type, shouldpay, infactpay, weishou) SELECT %1, %2, %3, '成人', "
                            "CAST(? AS NUMERIC), CAST(? AS NUMERIC), CAST(? AS NUMERIC) FROM n")
                 .arg(numbered("游客"), numbered("G"), numbered("线路")),
             {count, db.amount(55), db.amount(30.1), db.amount(24.9)});
}

namespace {
QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.start(program, arguments);
    // The wait is not checked against the exit code; on timeout or a failed start, whatever output
    // was gathered is still returned, possibly nothing.
    if (!p.waitForFinished())
        qWarning() << program << arguments << p.errorString();
    return p.readAllStandardOutput();
}
} // namespace

QStringList pdfPages(const QString &path) {
    const QString text = QString::fromUtf8(run("pdftotext", {"-layout", path, "-"}));
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // tail that the next step drops.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList textLines(const QString &page) {
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        // simplified trims the line and collapses each run of blanks to one space: "  姓名    性别 "
        // becomes "姓名 性别".
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

QByteArray xlsxPart(const QString &path, const QString &part) {
    return run("unzip", {"-qq", "-p", path, part});
}

QVector<PdfWord> pdfWords(const QString &path, double *pageWidth) {
    QVector<PdfWord> words;
    // -bbox with -f 1 -l 1 writes only the first page as XHTML, where each word carries xMin and
    // xMax.
    QXmlStreamReader xml(run("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page"))
            *pageWidth = a.value("width").toDouble();
        else if (xml.name() == QLatin1String("word")) {
            const double left = a.value("xMin").toDouble();
            const double right = a.value("xMax").toDouble();
            // readElementText consumes the word up to its end tag, so the loop resumes after it.
            words.append({xml.readElementText(), left, right});
        }
    }
    return words;
}

QVector<QStringList> xlsxRows(const QString &path, int sheetNumber) {
    QStringList strings; // absent when every string is written in its cell
    QXmlStreamReader shared(xlsxPart(path, "xl/sharedStrings.xml"));
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si"))
            strings << shared.readElementText(QXmlStreamReader::IncludeChildElements);
    }

    QVector<QStringList> rows;
    QXmlStreamReader sheet(
        xlsxPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("row")) {
            rows.append(QStringList());
        } else if (sheet.name() == QLatin1String("c")) {
            // Cells of empty values are left out: place each by its column letter.
            const int column = sheet.attributes().value("r").at(0).unicode() - 'A';
            while (rows.last().size() < column)
                rows.last() << QString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("is")) {
            const QString value = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
            // An index outside the shared strings yields an empty text; inline strings and numbers
            // are taken as written.
            rows.last() << (type == "s" ? strings.value(value.toInt()) : value);
        }
    }
    return rows;
}
