/*
 * Draws the list bar's pixels straight into QImages: solid fills, 3-D edges made of one-pixel
 * rings, and rectangular block copies. Colours come from the palette through SystemColours, with
 * the background darkened until white text on it is readable. drawEdge draws the outer ring,
 * insets, draws the inner ring, insets again and fills what is left, so each step works on the
 * rectangle the one before it left.
 */
#include "raster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ruravav {

namespace {

// Relative luminance: each sRGB channel is linearised, then weighted by how bright it looks,
// giving 0 for black and 1 for white.
double luminance(const QColor &colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The background darkened as far as white captions need to be read easily on it.
QColor behindWhiteText(QColor background) {
    // Each pass darkens by a factor of 1.05 until white reaches 4.5:1.
    while (contrastWithWhite(background) < kReadableContrast)
        background = background.darker(105);
    return background;
}

} // namespace

// White's luminance is 1, so black gives 1.05 / 0.05 = 21 and white gives 1.
double contrastWithWhite(const QColor &colour) {
    return 1.05 / (luminance(colour) + 0.05);
}

SystemColours SystemColours::fromPalette(const QPalette &palette) {
    return {behindWhiteText(palette.color(QPalette::Dark)),
            palette.color(QPalette::Button),
            palette.color(QPalette::Light),
            palette.color(QPalette::Midlight),
            palette.color(QPalette::Shadow),
            palette.color(QPalette::ButtonText)};
}

void fillRect(QImage &image, const PixelRect &rect, const QColor &colour) {
    // Empty or inverted rectangles, and null images, draw nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top || image.isNull())
        return;
    QPainter painter(&image);
    painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                     colour);
}

namespace {

void drawRing(QImage &image, const PixelRect &r, int sides, const QColor &topLeft,
              const QColor &bottomRight) {
    // Without a right or bottom side the light lines run to the rectangle's end.
    const int topEnd = sides & BfRight ? r.right - 1 : r.right;
    const int leftEnd = sides & BfBottom ? r.bottom - 1 : r.bottom;
    if (sides & BfTop)
        fillRect(image, {r.left, r.top, topEnd, r.top + 1}, topLeft);
    if (sides & BfLeft)
        fillRect(image, {r.left, r.top, r.left + 1, leftEnd}, topLeft);
    // The dark lines span the full width and height, so they cover the corners the light lines
    // leave open.
    if (sides & BfBottom)
        fillRect(image, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (sides & BfRight)
        fillRect(image, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Only drawn sides move in, e.g. {0, 0, 10, 10} with BfTopLeft becomes {1, 1, 10, 10}.
PixelRect inset(PixelRect r, int sides) {
    if (sides & BfLeft)
        ++r.left;
    if (sides & BfTop)
        ++r.top;
    if (sides & BfRight)
        --r.right;
    if (sides & BfBottom)
        --r.bottom;
    return r;
}

} // namespace

void drawEdge(QImage &image, PixelRect rect, int edge, int sides, const SystemColours &c) {
    if (edge & BdrRaisedOuter)
        drawRing(image, rect, sides, c.light, c.darkShadow);
    else if (edge & BdrSunkenOuter)
        drawRing(image, rect, sides, c.buttonShadow, c.highlight);
    // The inner ring sits one pixel inside the outer ring on the drawn sides only.
    if (edge & (BdrRaisedOuter | BdrSunkenOuter))
        rect = inset(rect, sides);
    if (edge & BdrRaisedInner)
        drawRing(image, rect, sides, c.highlight, c.buttonShadow);
    else if (edge & BdrSunkenInner)
        drawRing(image, rect, sides, c.darkShadow, c.light);
    if (edge & (BdrRaisedInner | BdrSunkenInner))
        rect = inset(rect, sides);
    // The fill covers whatever the rings left inside.
    if (sides & BfMiddle)
        fillRect(image, rect, c.buttonFace);
}

void bitBlt(QImage &target, int x, int y, int width, int height, const QImage &source, int sourceX,
            int sourceY) {
    if (target.isNull() || source.isNull() || target.depth() != 32 || source.depth() != 32)
        return;
    // Coordinates are in the bar's pixel units; both images share one device pixel ratio.
    if (const qreal ratio = target.devicePixelRatio(); ratio != 1) {
        // e.g. at ratio 2, a 3 × 4 copy to (5, 6) becomes a 6 × 8 copy to (10, 12).
        for (int *value : {&x, &y, &width, &height, &sourceX, &sourceY})
            *value = qRound(*value * ratio);
    }
    // Clip the block against both images, moving both corners together.
    const int dx = std::max({0, -x, -sourceX});
    const int dy = std::max({0, -y, -sourceY});
    x += dx, sourceX += dx, width -= dx;
    y += dy, sourceY += dy, height -= dy;
    width = std::min({width, target.width() - x, source.width() - sourceX});
    height = std::min({height, target.height() - y, source.height() - sourceY});
    if (width <= 0 || height <= 0)
        return;
    // The same bits mean a copy within one image, where rows may overlap.
    const bool sameImage = target.constBits() == source.constBits();
    const QImage &from = source;
    // Overlapping rows within one image: walk in the direction that never reads a row
    // already overwritten.
    const bool upwards = sameImage && y > sourceY;
    for (int i = 0; i < height; ++i) {
        const int row = upwards ? height - 1 - i : i;
        const uchar *src = from.constScanLine(sourceY + row) + sourceX * 4;
        uchar *dst = target.scanLine(y + row) + x * 4;
        // memmove, because source and target may overlap within a row.
        std::memmove(dst, src, size_t(width) * 4);
    }
}

} // namespace ruravav
