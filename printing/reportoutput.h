#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;
class ReportDocument;
class WorkProgress;

// A list's pages on paper, in a PDF file or in a spreadsheet, streamed block by block with
// progress shown on 'window'.
namespace reportoutput {

enum class Outcome { Done, Cancelled, Failed };

// Draws pages 'from' to 'to' (counted from 0) on a device whose painter origin is the
// paper's corner.
Outcome printPages(const ReportDocument &doc, QPagedPaintDevice &device, int from, int to,
                   WorkProgress &progress);

// Every page into a PDF at 'path'. On failure 'error' says why.
Outcome exportPdf(const ReportDocument &doc, const QString &path, QWidget *window, QString *error);

// An .xlsx with the captions as its first row and one row per record.
Outcome exportExcel(const ReportDocument &doc, const QString &path, QWidget *window,
                    QString *error);

} // namespace reportoutput
