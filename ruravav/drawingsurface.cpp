/*
 * Holds the bar's pixels in an image at the screen's device pixel ratio and shows it, with the
 * marks for the active and focused items painted on top. A full paint is asked of the bar through
 * repaintNeeded, from inside paintEvent, on first show, on resize, after a pixel-ratio change or
 * after requestRepaint. The bar answers with painted(). m_inPaintEvent stops that answer, and
 * showStep, from starting another paint while one is running.
 */
#include "drawingsurface.h"

#include <QFontMetrics>
#include <QPainter>

namespace ruravav {

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent) {
    setObjectName("picMenu");
    // Moves without a button pressed must reach the bar's event filter too, so items can rise
    // under the pointer.
    setMouseTracking(true);
    // paintEvent always covers the whole widget with the image, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage DrawingSurface::createImage(int width, int height) const {
    const qreal ratio = devicePixelRatioF();
    // A 113 by 300 surface at ratio 1.5 gives a 170 by 450 image, since 169.5 rounds up.
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

void DrawingSurface::clear() {
    m_image.fill(colours().buttonShadow);
}

// Aliased text draws the same pixels however often it is printed over itself, which keeps
// repaints in place stable.
QFont DrawingSurface::printFont() const {
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

int DrawingSurface::textWidth(const QString &text) const {
    return QFontMetrics(printFont()).horizontalAdvance(text);
}

int DrawingSurface::textHeight() const {
    return QFontMetrics(printFont()).height();
}

void DrawingSurface::printText(int x, int y, const QString &text, const QColor &colour,
                               int clipBottom) {
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    // The clip runs across the full width, from the text's top down to clipBottom.
    if (clipBottom != INT_MAX)
        painter.setClipRect(QRect(0, y, imageWidth(), clipBottom - y));
    painter.setFont(printFont());
    painter.setPen(colour);
    // drawText places the baseline, so the ascent is added to make y the top of the text.
    painter.drawText(QPoint(x, y + QFontMetrics(printFont()).ascent()), text);
}

void DrawingSurface::showStep() {
    if (isVisible() && !m_inPaintEvent)
        repaint();
}

void DrawingSurface::painted() {
    m_needsRepaint = false;
    if (!m_inPaintEvent)
        update();
}

void DrawingSurface::requestRepaint() {
    m_needsRepaint = true;
    update();
}

void DrawingSurface::setMarks(const QRect &active, const QRect &focus) {
    if (active == m_activeMark && focus == m_focusMark)
        return;
    m_activeMark = active;
    m_focusMark = focus;
    update();
}

void DrawingSurface::paintMarks(QPainter &painter) const {
    if (!m_activeMark.isEmpty()) {
        // A QRect's right and bottom are its last pixels, so the lines are drawn within the
        // rectangle. Dark above and left, light below and right, gives the sunken frame.
        const QRect r = m_activeMark.adjusted(0, 0, -1, -1);
        const SystemColours c = colours();
        painter.setPen(QPen(c.darkShadow, 2));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(QPen(c.light, 2));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!m_focusMark.isEmpty()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(m_focusMark.adjusted(0, 0, -1, -1));
    }
}

void DrawingSurface::paintEvent(QPaintEvent *) {
    // Moved to a screen of another pixel ratio: start over at the new one.
    if (!qFuzzyCompare(m_image.devicePixelRatio(), devicePixelRatioF()))
        resetImage();
    m_inPaintEvent = true;
    if (m_needsRepaint) {
        // Cleared before the signal, so the full paint it starts counts as the one that was due.
        m_needsRepaint = false;
        // Handled while m_inPaintEvent is set, so painted() only clears the flag and does not
        // schedule another update.
        emit repaintNeeded();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
    paintMarks(painter);
    m_inPaintEvent = false;
}

void DrawingSurface::resizeEvent(QResizeEvent *) {
    resetImage();
}

void DrawingSurface::resetImage() {
    m_image = createImage(width(), height());
    // The new image is filled with the background before imageReset lets the bar rebuild its cache
    // at the new width.
    clear();
    m_needsRepaint = true;
    emit imageReset();
}

void DrawingSurface::showEvent(QShowEvent *) {
    // The bar skips painting while hidden, so the first paint after showing must be a full one.
    m_needsRepaint = true;
}

} // namespace ruravav
