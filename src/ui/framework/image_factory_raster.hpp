// Raster primitives of the generated images, drawn pixel by pixel with the rules of the classic
// imaging library the icons were designed with: inclusive corners, inward outline widths,
// scanline polygons.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>

namespace kiv::ui::raster {

// Colour name ("gray" is 128, 128, 128 here, as in CSS) or "#RRGGBB"; unknown names throw
// std::invalid_argument.
QColor imageColor(const QString &name);

// Filled rectangle, corners inclusive, clipped to the image.
void fillRectangle(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour);
// Rectangle outline of `width` pixels drawn inward from the inclusive corners.
void outlineRectangle(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour, int width = 1);
// A line of `width` pixels: a Bresenham line (both end points) for width 1, a filled band
// polygon for wider lines.
void line(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour, int width = 1);
// Filled polygon by scanlines: on each row the span between crossings, from the crossing rounded
// up to the crossing rounded down (halves go inward).
void fillPolygon(QImage &image, const QList<QPoint> &points, const QColor &colour);
// Filled ellipse in the box (x0, y0)-(x1, y1), corners inclusive: every pixel whose centre lies in
// the ellipse.
void fillEllipse(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour);

} // namespace kiv::ui::raster
