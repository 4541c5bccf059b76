/*
 * Writes a report document to an .xlsx workbook through libxlsxwriter in constant-memory mode. The
 * rows are read in blocks and handed to a ListWorkbook, which opens the first sheet on the first
 * block and a continuation sheet whenever one sheet holds its share of rows. Each sheet gets its
 * column widths, the title, the list's header lines and the headings before any data row, and the
 * first sheet also gets the list's picture. Cells become numbers, dates or text according to the
 * column's kind. The file replaces its target only after the workbook closes without error.
 */
#include "money.h"
#include "pendingfile.h"
#include "reportdocument.h"
#include "reportoutput.h"
#include "schema.h"
#include "values.h"
#include "workprogress.h"

#include <QBuffer>

#include <xlsxwriter.h>

namespace reportoutput {
namespace {

// Rows read per pass of the export loop; a sheet started within a block is sized from the rest of
// that block.
constexpr int kBlock = 1000;
constexpr double kFontRatio = 11.0 / 9; // the sheet's text is 11 pt, the list's 9 pt
constexpr int kWidestPixels = 400;

// A masked column counts as Text, so writeCell falls through to cellText and writes the mask
// instead of a number or date taken from the stored value.
schema::Kind kindOf(const ReportDefinition &report, int column) {
    return report.columns.at(column).masked ? schema::Kind::Text : reports::kindOf(report, column);
}

// The list's title without its blanks; continuation sheets numbered from the second.
QByteArray sheetName(const ReportDefinition &report, int sheet) {
    QString name = report.title;
    name.remove(QLatin1Char(' '));
    if (sheet > 0)
        name += QStringLiteral("（%1）").arg(sheet + 1);
    // Excel limits a sheet name to 31 characters. For example, "操 作 员 列 表" at index 1 becomes
    // "操作员列表（2）".
    return name.left(31).toUtf8();
}

// About the pixels a text takes in the sheet's default font: CJK characters twice a digit.
int textPixels(const QString &text) {
    // Two units of padding, two units for each character at or above U+2E80 and one for any other,
    // then 7 pixels per unit plus 5. For example, "金额" gives 6 units and 47 pixels, and "1234.56"
    // gives 9 units and 68 pixels.
    int units = 2;
    for (const QChar ch : text)
        units += ch.unicode() >= 0x2E80 ? 2 : 1;
    return units * 7 + 5;
}

struct Formats {
    explicit Formats(lxw_workbook *book)
        : title(workbook_add_format(book)), heading(workbook_add_format(book)),
          money(workbook_add_format(book)), date(workbook_add_format(book)),
          dateTime(workbook_add_format(book)), time(workbook_add_format(book)) {
        format_set_bold(title);
        format_set_font_size(title, 14);
        format_set_bold(heading);
        format_set_bottom(heading, LXW_BORDER_THIN);
        format_set_num_format(money, "#,##0.00");
        format_set_num_format(date, "yyyy-mm-dd");
        format_set_num_format(dateTime, "yyyy-mm-dd hh:mm");
        format_set_num_format(time, "hh:mm");
    }
    lxw_format *title, *heading, *money, *date, *dateTime, *time;
};

// One workbook of a list, sheet after sheet, rows written as they come so memory stays small.
class ListWorkbook {
public:
    // Row 0 holds the title and rows 1 to n hold the header lines, so the headings sit on row n +
    // 1. With sheetRows 100 and two header lines, the headings go on row 3 and rows 4 to 99 take
    // 96 data rows. m_rowsPerSheet reads m_headingRow, so these fields must stay declared in this
    // order.
    ListWorkbook(const ReportDocument &doc, lxw_workbook *book, qint64 sheetRows)
        : m_doc(doc), m_report(doc.definition()), m_book(book), m_formats(book),
          m_headingRow(lxw_row_t(1 + m_report.headerLines.size())),
          m_rowsPerSheet(sheetRows - m_headingRow - 1) {}

    lxw_error write(const QVector<QVariantList> &block);
    lxw_error startSheet(const QVector<QVariantList> &firstRows);

private:
    lxw_error writeCell(lxw_row_t row, int column, const QVariant &stored);
    lxw_error writeDate(lxw_row_t row, lxw_col_t col, const QVariant &stored);
    lxw_error writeAmount(lxw_row_t row, lxw_col_t col, const Money &amount);
    int columnPixels(int column, const QVector<QVariantList> &firstRows) const;

    const ReportDocument &m_doc;
    const ReportDefinition &m_report;
    lxw_workbook *m_book;
    Formats m_formats;
    lxw_row_t m_headingRow; // under the title and the list's lines under it
    qint64 m_rowsPerSheet;
    lxw_worksheet *m_sheet = nullptr;
    int m_sheets = 0;
    qint64 m_rowsOnSheet = 0;
    QByteArray m_picture; // PNG, kept until the workbook is written
};

// Starts from the printed width at 15 units per pixel, scaled by kFontRatio, then widens to fit
// the caption and each given row's text, capped at kWidestPixels. A printed width of 1500 gives
// 100 × 11/9 = 122 pixels.
int ListWorkbook::columnPixels(int column, const QVector<QVariantList> &firstRows) const {
    int pixels = int(m_doc.columnWidth(column) / 15.0 * kFontRatio);
    pixels = std::max(pixels, textPixels(m_report.columns.at(column).caption));
    for (const QVariantList &values : firstRows)
        pixels =
            std::max(pixels, textPixels(reports::cellText(m_report, column, values.value(column))));
    return std::min(pixels, kWidestPixels);
}

lxw_error ListWorkbook::startSheet(const QVector<QVariantList> &firstRows) {
    const QByteArray name = sheetName(m_report, m_sheets++);
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    if (!m_sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    m_rowsOnSheet = 0;
    // In constant-memory mode, rows must be written top to bottom, so widths come first and then
    // the title, header lines, headings and data in row order.
    for (int c = 0; c < m_report.columns.size(); ++c)
        worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                    uint32_t(columnPixels(c, firstRows)), nullptr);
    worksheet_freeze_panes(m_sheet, m_headingRow + 1, 0);
    const QByteArray title = m_report.title.trimmed().toUtf8();
    lxw_error status = worksheet_write_string(m_sheet, 0, 0, title.constData(), m_formats.title);
    // A composed list's lines under its title (a statement's group) come next.
    for (int i = 0; i < m_report.headerLines.size() && status == LXW_NO_ERROR; ++i) {
        const QByteArray line = m_report.headerLines.at(i).toUtf8();
        status = worksheet_write_string(m_sheet, lxw_row_t(1 + i), 0, line.constData(), nullptr);
    }
    for (int c = 0; c < m_report.columns.size() && status == LXW_NO_ERROR; ++c) {
        const QByteArray caption = m_report.columns.at(c).caption.toUtf8();
        status = worksheet_write_string(m_sheet, m_headingRow, lxw_col_t(c), caption.constData(),
                                        m_formats.heading);
    }
    // A list's picture (a chart) stands beside its rows on the first sheet.
    if (status == LXW_NO_ERROR && m_sheets == 1 && !m_report.picture.isNull()) {
        QBuffer buffer(&m_picture);
        buffer.open(QIODevice::WriteOnly);
        m_report.picture.save(&buffer, "PNG");
        // Drawn for paper; half its pixels suit a screen.
        lxw_image_options scaled{};
        scaled.x_scale = scaled.y_scale = 0.5;
        // The picture sits at the heading row, one column right of the last list column, which
        // leaves an empty column before the chart.
        status = worksheet_insert_image_buffer_opt(
            m_sheet, m_headingRow, lxw_col_t(m_report.columns.size() + 1),
            reinterpret_cast<const unsigned char *>(m_picture.constData()),
            size_t(m_picture.size()), &scaled);
    }
    return status;
}

lxw_error ListWorkbook::write(const QVector<QVariantList> &block) {
    // The first call opens a sheet even for an empty block, so an empty list still gets its
    // headings.
    lxw_error status = m_sheet ? LXW_NO_ERROR : startSheet(block);
    for (int r = 0; r < block.size() && status == LXW_NO_ERROR; ++r) {
        // When the current sheet is full, the next sheet is sized from the rows still left in this
        // block.
        if (m_rowsOnSheet == m_rowsPerSheet)
            status = startSheet(block.mid(r));
        const lxw_row_t row = lxw_row_t(m_headingRow + 1 + m_rowsOnSheet++);
        const QVariantList &values = block.at(r);
        // Only the values a row holds are written, so a shorter row, such as a one-value text
        // line, leaves its later cells empty.
        for (int c = 0; c < values.size() && status == LXW_NO_ERROR; ++c)
            status = writeCell(row, c, values.at(c));
    }
    return status;
}

lxw_error ListWorkbook::writeDate(lxw_row_t row, lxw_col_t col, const QVariant &stored) {
    const QDateTime dt = values::fromStorage(schema::Kind::DateTime, stored).toDateTime();
    if (!dt.isValid()) {
        const QByteArray text = stored.toString().toUtf8();
        return worksheet_write_string(m_sheet, row, col, text.constData(), nullptr);
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    // A stored time of day carries this base date; zero year, month and day make libxlsxwriter
    // write a time without a date.
    const bool timeOnly = d == QDate(1899, 12, 30);
    lxw_datetime value{timeOnly ? 0 : d.year(),
                       timeOnly ? 0 : d.month(),
                       timeOnly ? 0 : d.day(),
                       t.hour(),
                       t.minute(),
                       double(t.second())};
    // Time-only values show hh:mm, values at midnight show only their date, and all others show
    // date and time.
    lxw_format *format = timeOnly           ? m_formats.time
                         : t == QTime(0, 0) ? m_formats.date
                                            : m_formats.dateTime;
    return worksheet_write_datetime(m_sheet, row, col, &value, format);
}

// A spreadsheet keeps a number as a double, exact to 15 significant digits: the amount's own
// decimal is handed over, and an amount with more digits than that stays exact as text.
lxw_error ListWorkbook::writeAmount(lxw_row_t row, lxw_col_t col, const Money &amount) {
    // Counts significant digits by dropping the sign, the point and leading zeros: "-1234.56" has
    // 6 digits and "0.05" has 1.
    QString digits = amount.text();
    digits.remove(u'-').remove(u'.');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QByteArray text = amount.text().toLatin1();
    if (digits.size() > 15)
        return worksheet_write_string(m_sheet, row, col, text.constData(), m_formats.money);
    return worksheet_write_number(m_sheet, row, col, text.toDouble(), m_formats.money);
}

// Amounts and counts stay numbers an accountant can add up, dates stay dates; the rest is
// the printed text.
lxw_error ListWorkbook::writeCell(lxw_row_t row, int column, const QVariant &stored) {
    const lxw_col_t col = lxw_col_t(column);
    if (stored.isNull())
        return LXW_NO_ERROR;
    switch (kindOf(m_report, column)) {
    case schema::Kind::Currency:
        if (const std::optional<Money> amount = reports::amount(m_report, column, stored))
            return writeAmount(row, col, *amount);
        break;
    case schema::Kind::Integer:
        return worksheet_write_number(m_sheet, row, col, stored.toDouble(), nullptr);
    case schema::Kind::DateTime:
        return writeDate(row, col, stored);
    default:
        break;
    }
    const QByteArray text = reports::cellText(m_report, column, stored).toUtf8();
    return worksheet_write_string(m_sheet, row, col, text.constData(), nullptr);
}

} // namespace

Outcome exportExcel(const ReportDocument &doc, const QString &path, QWidget *window, QString *error,
                    qint64 sheetRows) {
    PendingFile file(path);
    if (!file.isValid()) {
        *error = file.error();
        return Outcome::Failed;
    }
    const QByteArray tempPath = QFile::encodeName(file.path());
    lxw_workbook_options options{};
    // Constant memory flushes a row once a later row is started, which is why ListWorkbook writes
    // strictly downwards.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(tempPath.constData(), &options);
    if (!book) {
        *error = QStringLiteral("无法建立Excel文件");
        return Outcome::Failed;
    }
    ListWorkbook sheets(doc, book, sheetRows);
    WorkProgress progress(window, QStringLiteral("正在导出Excel……"), doc.rowCount());
    ReportRows reader = doc.reader();
    QVector<QVariantList> stored;
    qint64 written = 0;
    lxw_error status = LXW_NO_ERROR;
    Outcome outcome = Outcome::Done;
    // Each pass reads up to kBlock rows. The loop stops at the first empty block, a write error, a
    // failed read or a cancel.
    do {
        if (!reader.read(kBlock, &stored)) {
            outcome = Outcome::Failed;
            break;
        }
        // An empty list still gets its sheet with title and headings.
        if (!stored.isEmpty() || written == 0)
            status = sheets.write(stored);
        written += stored.size();
        if (!progress.advance(written))
            outcome = Outcome::Cancelled;
    } while (status == LXW_NO_ERROR && outcome == Outcome::Done && !stored.isEmpty());
    // The workbook is closed on every path so libxlsxwriter frees it. Its close error counts only
    // when no earlier error was recorded.
    const lxw_error closed = workbook_close(book);
    if (status == LXW_NO_ERROR)
        status = closed;
    // A libxlsxwriter error returns before commit, so the temporary file never replaces the
    // target.
    if (status != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(status));
        return Outcome::Failed;
    }
    if (outcome == Outcome::Failed)
        *error = QStringLiteral("读取数据失败");
    // Only a complete export is committed; a failed read or a cancel leaves the target as it was.
    if (outcome == Outcome::Done && !file.commit()) {
        *error = file.error();
        outcome = Outcome::Failed;
    }
    return outcome;
}

} // namespace reportoutput
