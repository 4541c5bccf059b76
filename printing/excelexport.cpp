#include "pendingfile.h"
#include "reportdocument.h"
#include "reportoutput.h"
#include "schema.h"
#include "values.h"
#include "workprogress.h"

#include <xlsxwriter.h>

namespace reportoutput {
namespace {

constexpr int kBlock = 1000;
constexpr qint64 kSheetRows = 1048576; // the most rows a worksheet holds

bool isNumber(const ReportDefinition &report, int column) {
    const schema::Kind kind = reports::kindOf(report, column);
    return !report.columns.at(column).masked &&
           (kind == schema::Kind::Currency || kind == schema::Kind::Integer);
}

// Amounts and counts stay numbers an accountant can add up; the rest is the printed text.
lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, const ReportDefinition &report, int column,
                    const QVariant &stored) {
    const lxw_col_t col = lxw_col_t(column);
    if (stored.isNull())
        return LXW_NO_ERROR;
    if (isNumber(report, column))
        return worksheet_write_number(sheet, row, col, stored.toDouble(), nullptr);
    const QByteArray text = reports::cellText(report, column, stored).toUtf8();
    return worksheet_write_string(sheet, row, col, text.constData(), nullptr);
}

} // namespace

Outcome exportExcel(const ReportDocument &doc, const QString &path, QWidget *window,
                    QString *error) {
    const ReportDefinition &report = doc.definition();
    if (doc.rowCount() + 1 + report.headerLines.size() > kSheetRows) {
        *error = QStringLiteral("表中有%1行，超过Excel工作表最多%2行的限制")
                     .arg(doc.rowCount())
                     .arg(kSheetRows - 1);
        return Outcome::Failed;
    }
    PendingFile file(path);
    if (!file.isValid()) {
        *error = file.error();
        return Outcome::Failed;
    }
    const QByteArray tempPath = QFile::encodeName(file.path());
    // Rows go to disk as they are written, so memory stays small at any length.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(tempPath.constData(), &options);
    lxw_worksheet *sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        workbook_close(book);
        *error = QStringLiteral("无法建立Excel文件");
        return Outcome::Failed;
    }
    lxw_error status = LXW_NO_ERROR;
    // A composed list's lines under its title (a statement's group) come first.
    lxw_row_t row = 0;
    for (const QString &line : report.headerLines) {
        const QByteArray text = line.toUtf8();
        if (status == LXW_NO_ERROR)
            status = worksheet_write_string(sheet, row++, 0, text.constData(), nullptr);
    }
    for (int c = 0; c < report.columns.size() && status == LXW_NO_ERROR; ++c) {
        const QByteArray caption = report.columns.at(c).caption.toUtf8();
        status = worksheet_write_string(sheet, row, lxw_col_t(c), caption.constData(), nullptr);
    }
    const lxw_row_t firstRow = ++row;
    WorkProgress progress(window, QStringLiteral("正在导出Excel……"), doc.rowCount());
    ReportRows reader = doc.reader();
    QVector<QVariantList> stored;
    Outcome outcome = Outcome::Done;
    while (status == LXW_NO_ERROR && outcome == Outcome::Done) {
        if (!reader.read(kBlock, &stored)) {
            outcome = Outcome::Failed;
            break;
        }
        if (stored.isEmpty())
            break;
        for (const QVariantList &values : std::as_const(stored)) {
            for (int c = 0; c < values.size() && status == LXW_NO_ERROR; ++c)
                status = writeCell(sheet, row, report, c, values.at(c));
            ++row;
        }
        if (!progress.advance(row - firstRow))
            outcome = Outcome::Cancelled;
    }
    const lxw_error closed = workbook_close(book);
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(status));
        return Outcome::Failed;
    }
    if (outcome == Outcome::Failed)
        *error = QStringLiteral("读取数据失败");
    if (outcome == Outcome::Done && !file.commit()) {
        *error = file.error();
        outcome = Outcome::Failed;
    }
    return outcome;
}

} // namespace reportoutput
