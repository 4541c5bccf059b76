#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Every list prints each value whole: text wider than its column is set smaller, down to
// 6 pt, and what is still too wide wraps within its row.
namespace fittedtext {

constexpr int kSmallestPixels = 120; // 6 pt in twips

// Draws 'text' in 'box' in the painter's font, made smaller as far as needed to fit.
void draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text);

} // namespace fittedtext
