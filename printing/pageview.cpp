/*
 * Shows one page of a report document at a zoom factor. The page's size is the paper size in twips
 * (1440 per inch) times the logical dpi and the zoom; setPage and setZoom resize the widget to
 * that size and repaint.
 */
#include "pageview.h"

#include "reportdocument.h"

#include <QPainter>

PageView::PageView(const ReportDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc) {
    setObjectName(QStringLiteral("PageView"));
    // paintEvent fills the whole widget white, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(int page, const QVector<QStringList> &rows) {
    m_page = page;
    m_rows = rows;
    resize(sizeHint());
    update();
}

void PageView::setZoom(double zoom) {
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

double PageView::pixelsPerInch() const {
    return logicalDpiX() * m_zoom;
}

QSizeF PageView::pageSize(double zoom) const {
    return m_doc.paperTwips() * logicalDpiX() * zoom / 1440;
}

QSize PageView::sizeHint() const {
    return pageSize(m_zoom).toSize();
}

void PageView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    ReportDocument::useTwips(painter, pixelsPerInch());
    m_doc.paint(painter, m_page, m_rows);
}
