/*
 * Paints pages of a report document onto a paged device, and exports the whole document as PDF
 * through a PendingFile.
 */
#include "pendingfile.h"
#include "reportdocument.h"
#include "reportoutput.h"
#include "workprogress.h"

#include <QPainter>
#include <QPdfWriter>

namespace reportoutput {

// Paints pages from to to, inclusive, with one reader positioned at the first row of page from and
// reading each page's rows in turn. A new page is started only between pages. Returns Cancelled
// after ending the painter when progress reports a cancel.
Outcome printPages(const ReportDocument &doc, QPagedPaintDevice &device, int from, int to,
                   WorkProgress &progress) {
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::Failed;
    ReportDocument::useTwips(painter, device.logicalDpiX());
    // One reader goes on from page to page, so each page costs the same however far in.
    ReportRows reader = doc.reader();
    reader.seek(doc.firstRow(from));
    QVector<QVariantList> stored;
    for (int page = from; page <= to; ++page) {
        if (!reader.read(doc.rowsOn(page), &stored))
            return Outcome::Failed;
        if (page > from)
            device.newPage();
        doc.paint(painter, page, doc.texts(stored));
        if (!progress.advance(page - from + 1)) {
            painter.end();
            return Outcome::Cancelled;
        }
    }
    return painter.end() ? Outcome::Done : Outcome::Failed;
}

Outcome exportPdf(const ReportDocument &doc, const QString &path, QWidget *window, QString *error) {
    PendingFile file(path);
    if (!file.isValid()) {
        *error = file.error();
        return Outcome::Failed;
    }
    Outcome outcome;
    {
        QPdfWriter writer(file.path());
        writer.setTitle(doc.definition().name);
        writer.setPageLayout(doc.pageLayout());
        WorkProgress progress(window, QStringLiteral("正在导出PDF……"), doc.pageCount());
        outcome = printPages(doc, writer, 0, doc.pageCount() - 1, progress);
    }
    if (outcome == Outcome::Failed)
        *error = QStringLiteral("写入PDF失败");
    if (outcome == Outcome::Done && !file.commit()) {
        *error = file.error();
        outcome = Outcome::Failed;
    }
    return outcome;
}

} // namespace reportoutput
