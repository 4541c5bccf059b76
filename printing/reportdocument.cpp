#include "reportdocument.h"

#include "celldisplay.h"
#include "fittedtext.h"

#include <QFont>
#include <QLocale>
#include <QPainter>

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kColumnGap = 60;
constexpr int kBodyPixels = 180;  // 9 pt
constexpr int kTitlePixels = 280; // 14 pt
const QColor kBannerBlue(0, 0, 160);

// Song-style text. Where 宋体 is absent, AR PL UMing comes first: a Ming face whose glyphs
// each stand for one character, so text copied or searched in an exported PDF is the text
// printed (Noto's shared glyphs come back as radicals or traditional forms).
QFont reportFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

ReportDocument::ReportDocument(ReportId id) : m_report(reports::definition(id)) {}

ReportDocument::ReportDocument(const ReportDefinition &definition,
                               const QVector<QVariantList> &rows)
    : m_report(definition), m_given(rows) {}

bool ReportDocument::load() {
    m_printDate = QDate::currentDate();
    if (m_report.rowsOf) { // worked out now, at every showing
        QStringList fields;
        for (const ReportColumn &c : m_report.columns)
            fields << c.column;
        QVector<QVariantList> rows;
        if (!m_report.rowsOf(fields, &rows))
            return false;
        m_given = rows;
    }
    if (m_given) {
        m_rows = m_given->size();
        return true;
    }
    m_rows = tableReader().count();
    if (m_rows >= 0 && m_report.totalsRow)
        ++m_rows;
    return m_rows >= 0;
}

// "合计" under the first column and the sum of every amount column under its own. Summed
// only when the last page is read, so that the first page costs no pass over the table.
bool ReportDocument::readTotals(QVariantList *totals) const {
    QStringList amounts;
    for (int c = 0; c < m_report.columns.size(); ++c) {
        if (reports::kindOf(m_report, c) == schema::Kind::Currency)
            amounts << m_report.columns.at(c).column;
    }
    QVariantList sums;
    if (!tableReader().sums(amounts, &sums))
        return false;
    *totals = {QStringLiteral("合计")};
    for (int c = 1; c < m_report.columns.size(); ++c) {
        const int at = amounts.indexOf(m_report.columns.at(c).column);
        *totals << (at >= 0 ? sums.value(at) : QVariant());
    }
    return true;
}

QPageLayout ReportDocument::pageLayout() const {
    const QPageSize a4(QPageSize::A4);
    const bool fitsStanding =
        m_report.bodyWidth + 2 * kMargin <= a4.sizePoints().width() * kTwipsPerInch / 72;
    return QPageLayout(a4, fitsStanding ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF());
}

QSizeF ReportDocument::paperTwips() const {
    return pageLayout().fullRect(QPageLayout::Point).size() * (kTwipsPerInch / 72.0);
}

int ReportDocument::rowsPerPage() const {
    return int((paperTwips().height() - 2 * kMargin - kPageHeaderHeight) / kDetailHeight);
}

int ReportDocument::rowsOnFirstPage() const {
    return rowsPerPage() - (m_report.reportHeaderHeight + kDetailHeight - 1) / kDetailHeight;
}

int ReportDocument::pageCount() const {
    const qint64 later = std::max<qint64>(0, m_rows - rowsOnFirstPage());
    return int(1 + (later + rowsPerPage() - 1) / rowsPerPage());
}

qint64 ReportDocument::firstRow(int page) const {
    return page == 0 ? 0 : rowsOnFirstPage() + qint64(page - 1) * rowsPerPage();
}

int ReportDocument::rowsOn(int page) const {
    const qint64 left = m_rows - firstRow(page);
    return int(std::clamp<qint64>(left, 0, page == 0 ? rowsOnFirstPage() : rowsPerPage()));
}

TableReader ReportDocument::tableReader() const {
    QStringList columns;
    for (const ReportColumn &c : m_report.columns)
        columns << c.column;
    return TableReader(m_report.table, columns);
}

ReportRows ReportDocument::reader() const {
    if (m_given)
        return ReportRows(*m_given);
    ReportRows::Totals totals;
    if (m_report.totalsRow)
        totals = [this](QVariantList *row) { return readTotals(row); };
    return ReportRows(tableReader(), totals);
}

QVector<QStringList> ReportDocument::texts(const QVector<QVariantList> &stored) const {
    QVector<QStringList> rows;
    rows.reserve(stored.size());
    for (const QVariantList &values : stored) {
        QStringList row;
        for (int c = 0; c < values.size(); ++c)
            row << reports::cellText(m_report, c, values.at(c));
        rows << row;
    }
    return rows;
}

bool ReportDocument::readPage(int page, QVector<QStringList> *rows) const {
    ReportRows r = reader();
    r.seek(firstRow(page));
    QVector<QVariantList> stored;
    const bool ok = r.read(rowsOn(page), &stored);
    *rows = texts(stored);
    return ok;
}

void ReportDocument::useTwips(QPainter &painter, double devicePixelsPerInch) {
    const double scale = devicePixelsPerInch / kTwipsPerInch;
    painter.scale(scale, scale);
}

// The last column ends where the title's rule does when the stored body runs on past it:
// an amount set to the right would otherwise stand beyond the rule.
int ReportDocument::columnWidth(int column) const {
    const QVector<ReportColumn> &columns = m_report.columns;
    const int right = column + 1 < columns.size() ? columns.at(column + 1).left - kColumnGap
                                                  : std::min(m_report.bodyWidth, m_report.ruleTo);
    return right - columns.at(column).left;
}

void ReportDocument::paintReportHeader(QPainter &painter) const {
    const int lines = int(m_report.headerLines.size()) * kDetailHeight;
    const int height = m_report.reportHeaderHeight - lines - m_report.pictureHeight;
    const int textHeight = height - 90;
    painter.setFont(reportFont(kTitlePixels, true));
    // The title's leading blanks were meant to bring it to the middle of the page; measured
    // at the title's own size they overshoot, so it is centred on the page instead.
    const QString title = m_report.title.trimmed();
    const QRectF titleBox(0, 0, paperTwips().width() - 2 * kMargin, textHeight);
    const int flags = Qt::AlignHCenter | Qt::AlignBottom;
    if (m_report.bannerTitle) {
        const QRectF band = painter.boundingRect(titleBox, flags, title);
        painter.fillRect(band.adjusted(-60, -20, 60, 20), kBannerBlue);
        painter.setPen(Qt::white);
    }
    painter.drawText(titleBox, flags, title);
    painter.setPen(Qt::black);
    if (m_report.printDate) {
        const QString date =
            QLocale(QLocale::Chinese, QLocale::China).toString(m_printDate, QLocale::LongFormat);
        painter.setFont(reportFont(kBodyPixels));
        painter.drawText(QRectF(0, 0, m_report.bodyWidth, textHeight),
                         Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("打印时间：") + date);
    }
    painter.drawLine(QLineF(m_report.ruleFrom, height - 45, m_report.ruleTo, height - 45));
    painter.setFont(reportFont(kBodyPixels));
    for (int i = 0; i < m_report.headerLines.size(); ++i)
        painter.drawText(QRectF(0, height + i * kDetailHeight, m_report.bodyWidth, kDetailHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, m_report.headerLines.at(i));
    if (!m_report.picture.isNull())
        painter.drawImage(QRectF(0, height + lines, m_report.bodyWidth, m_report.pictureHeight),
                          m_report.picture);
}

// "第 n 页 共 m 页" in the middle of the bottom margin.
void ReportDocument::paintPageFooter(QPainter &painter, int page) const {
    painter.setFont(reportFont(kBodyPixels));
    const double top = paperTwips().height() - 2 * kMargin;
    painter.drawText(QRectF(0, top + kMargin / 4, m_report.bodyWidth, kDetailHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, reports::pageFooter(page, pageCount()));
}

void ReportDocument::paint(QPainter &painter, int page, const QVector<QStringList> &rows) const {
    painter.save();
    painter.translate(kMargin, kMargin);
    painter.setPen(QPen(Qt::black, 15));
    int y = 0;
    if (page == 0) {
        paintReportHeader(painter);
        y += m_report.reportHeaderHeight;
    }
    painter.setFont(reportFont(kBodyPixels));
    const auto line = [&](const QStringList &texts, int height) {
        // One text alone is a line across the body (a composed list's totals in words).
        if (texts.size() == 1) {
            painter.drawText(QRectF(0, y, m_report.bodyWidth, height),
                             Qt::AlignLeft | Qt::AlignVCenter, texts.first());
            y += height;
            return;
        }
        for (int c = 0; c < m_report.columns.size(); ++c) {
            const QRectF box(m_report.columns.at(c).left, y, columnWidth(c), height);
            // Amounts and counts line up on their last digit, their captions above them.
            fittedtext::draw(painter, box, celldisplay::alignment(reports::kindOf(m_report, c)),
                             texts.value(c));
        }
        y += height;
    };
    QStringList captions;
    for (const ReportColumn &c : m_report.columns)
        captions << c.caption;
    line(captions, kPageHeaderHeight);
    for (const QStringList &row : rows)
        line(row, kDetailHeight);
    paintPageFooter(painter, page);
    painter.restore();
}
