#pragma once

#include <QString>
#include <QtGlobal>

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

// The most rows a worksheet holds.
constexpr qint64 kSheetRows = 1048576;

// An .xlsx with the title, the captions as a frozen heading row and one row per record; a
// list longer than 'sheetRows' goes on over further sheets.
Outcome exportExcel(const ReportDocument &doc, const QString &path, QWidget *window, QString *error,
                    qint64 sheetRows = kSheetRows);

} // namespace reportoutput
