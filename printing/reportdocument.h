#pragma once

#include "reportdefinition.h"
#include "reportrows.h"

#include <QDate>
#include <QPageLayout>
#include <QStringList>

class QPainter;

// A list laid out on paper: which rows fall on which page, and how a page is drawn. Pages
// are read and drawn one at a time, so a list of a million rows costs no more to show than
// its first page.
class ReportDocument {
public:
    // Heights of the bands the definitions leave open, in twips.
    static constexpr int kMargin = 1440;
    static constexpr int kPageHeaderHeight = 360;
    static constexpr int kDetailHeight = 270;

    explicit ReportDocument(ReportId id);
    // A composed list: its definition and the values of its rows, read by the caller. A row
    // of one value is a line of text across the body.
    ReportDocument(const ReportDefinition &definition, const QVector<QVariantList> &rows);

    // Counts the table's rows (and sums its totals row) and takes today's date; false when
    // the table cannot be read.
    bool load();

    const ReportDefinition &definition() const { return m_report; }
    // A4, turned when the body is too wide to stand; margins are drawn by the report itself.
    QPageLayout pageLayout() const;
    QSizeF paperTwips() const;
    qint64 rowCount() const { return m_rows; }
    int pageCount() const;
    qint64 firstRow(int page) const;
    int rowsOn(int page) const;

    // A reader of the printed rows, in print order.
    ReportRows reader() const;
    // Stored rows as printed texts.
    QVector<QStringList> texts(const QVector<QVariantList> &stored) const;
    // The printed texts of one page's rows, read now; false on a database failure.
    bool readPage(int page, QVector<QStringList> *rows) const;

    // Draws a page; the painter's units are twips from the paper's top-left corner.
    void paint(QPainter &painter, int page, const QVector<QStringList> &rows) const;
    // Scales a painter on a paged device or screen so that its units are twips.
    static void useTwips(QPainter &painter, double devicePixelsPerInch);
    // Room for a column's text, in twips: up to the next column's left edge.
    int columnWidth(int column) const;

private:
    TableReader tableReader() const;
    bool readTotals(QVariantList *totals) const;
    void paintReportHeader(QPainter &painter) const;
    void paintPageFooter(QPainter &painter, int page) const;
    int rowsPerPage() const;
    int rowsOnFirstPage() const;

    ReportDefinition m_report;
    std::optional<QVector<QVariantList>> m_given;
    qint64 m_rows = 0;
    QDate m_printDate;
};
