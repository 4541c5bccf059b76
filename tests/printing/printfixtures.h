#pragma once

#include "tempdatabase.h"

#include <QStringList>
#include <QVector>

// Rows "name001".. in the tables the lists print, and readers of what an export wrote.

// 'count' peer agencies: name "旅行社001".., city "城市001".., contact, phone "010-001"..
void addPeerAgencies(const TempDatabase &db, int count);
// 'count' registrations of group "G001".. on "线路001".., due 55, paid 30.1, outstanding 24.9.
void addRegistrations(const TempDatabase &db, int count);

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString &path);
// The lines of a page that hold text, blanks between words collapsed.
QStringList textLines(const QString &page);

// The cells of a worksheet of an .xlsx (the first is 1), row by row, as texts.
QVector<QStringList> xlsxRows(const QString &path, int sheet = 1);
// One part of an .xlsx, such as "xl/workbook.xml", as stored.
QByteArray xlsxPart(const QString &path, const QString &part);

// Words pdftotext finds on the first page and where: text, left and right edge in points.
struct PdfWord {
    QString text;
    double left, right;
};
QVector<PdfWord> pdfWords(const QString &path, double *pageWidth);
