#pragma once

#include "raster.h"
#include "ruravav_export.h"

#include <QImage>
#include <QWidget>
#include <climits>

class QPainter;

namespace ruravav {

// The list bar's visible surface (picMenu). It keeps its pixels in an image, so the
// animations can move what is already drawn; the widget only shows that image. The image has
// the screen's device pixel ratio, so that it is shown pixel for pixel, while everything is
// drawn on it in the bar's own pixel units.
// Exported: hosts reach it through KX_ruravav::surface().
class KX_RURAVAV_EXPORT DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget *parent);

    QImage &image() { return m_image; }
    bool hasDeviceContext() const { return !m_image.isNull(); }
    // The image's size in the bar's pixel units.
    int imageWidth() const { return int(m_image.deviceIndependentSize().width()); }
    int imageHeight() const { return int(m_image.deviceIndependentSize().height()); }
    // An image of the given size in bar pixels, at the surface's device pixel ratio.
    QImage createImage(int width, int height) const;
    SystemColours colours() const { return SystemColours::fromPalette(palette()); }
    void clear();

    // Text is placed by its top left corner, with a transparent background; text that
    // reaches below clipBottom is cut there.
    int textWidth(const QString &text) const;
    int textHeight() const;
    void printText(int x, int y, const QString &text, const QColor &colour,
                   int clipBottom = INT_MAX);

    // Shows the current pixels at once; the animations call it after every step.
    void showStep();
    // A full paint has just been drawn: show it, no further paint needed.
    void painted();

    // Asks for a full paint before the surface is next shown.
    void requestRepaint();
    // Marks shown over the pixels, not drawn into them: a sunken frame for the active item,
    // a dotted one for the keyboard's item; an empty rectangle shows none.
    void setMarks(const QRect &active, const QRect &focus);
    QRect activeMark() const { return m_activeMark; }
    QRect focusMark() const { return m_focusMark; }

signals:
    // A full paint is due before the image is shown (first show, new size, request).
    void repaintNeeded();
    // The image was reallocated at a new size and holds only the background.
    void imageReset();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QFont printFont() const;
    void paintMarks(QPainter &painter) const;
    void resetImage();

    QImage m_image;
    QRect m_activeMark;
    QRect m_focusMark;
    bool m_needsRepaint = true;
    bool m_inPaintEvent = false;
};

} // namespace ruravav
