#include "fittedtext.h"

#include <QFontMetricsF>
#include <QPainter>

namespace fittedtext {
namespace {

// The pixel size at which 'text' fits 'width' in the painter's font, not below 6 pt.
int fittingPixels(const QPainter &painter, double width, const QString &text) {
    QFont font = painter.font();
    int pixels = font.pixelSize();
    double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width)
        return pixels;
    pixels = std::max(kSmallestPixels, int(pixels * width / advance));
    // Glyph widths do not scale exactly with the size: step down until it truly fits.
    for (;;) {
        font.setPixelSize(pixels);
        advance = QFontMetricsF(font).horizontalAdvance(text);
        if (advance <= width || pixels == kSmallestPixels)
            return pixels;
        pixels = std::max(kSmallestPixels, pixels - 5);
    }
}

} // namespace

void draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text) {
    const QFont original = painter.font();
    QFont font = original;
    font.setPixelSize(fittingPixels(painter, box.width(), text));
    painter.setFont(font);
    if (QFontMetricsF(font).horizontalAdvance(text) <= box.width()) {
        painter.drawText(box, int(alignment), text);
    } else {
        // Two lines at 6 pt reach a little above and below a row's own height.
        const double spill = box.height() / 4;
        painter.drawText(box.adjusted(0, -spill, 0, spill), int(alignment) | Qt::TextWrapAnywhere,
                         text);
    }
    painter.setFont(original);
}

} // namespace fittedtext
