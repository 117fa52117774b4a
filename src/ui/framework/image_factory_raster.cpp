// Raster primitives of the generated images.
#include "ui/framework/image_factory_raster.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace kiv::ui::raster {

namespace {

// Draws rectangles, lines, polygons and ellipses straight into a QImage. Every shape ends in
// single-pixel writes through one clipping function, so coordinates outside the image are allowed
// and simply leave no mark. Wide lines are turned into polygons, and polygons into horizontal
// spans whose ends follow the two rounding functions. Drawing replaces a pixel and never blends,
// so later shapes cover earlier ones.
void point(QImage &image, int x, int y, const QColor &colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixelColor(x, y, colour);
}

// Pixels x0 .. x1 of row y; nothing when x0 > x1 (an empty span).
void hline(QImage &image, int x0, int y, int x1, const QColor &colour)
{
    for (int x = x0; x <= x1; ++x)
        point(image, x, y, colour);
}

// Rounding of crossings: halves go inward on both ends of a span.
int roundUp(float f)
{
    // 2.5 becomes 3 here and 2 in roundDown, so a span from 2.5 to 5.5 fills pixels 3 to 5.
    // Negative values mirror this: -2.5 becomes -3 here and -2 there.
    return f >= 0.0f ? int(std::floor(f + 0.5f)) : -int(std::floor(std::fabs(f) + 0.5f));
}

int roundDown(float f)
{
    return f >= 0.0f ? int(std::ceil(f - 0.5f)) : -int(std::ceil(std::fabs(f) - 0.5f));
}

struct Edge {
    int x0, y0;      // first point as given
    int xmin, xmax, ymin, ymax;
    float dx;        // x step per row
};

Edge makeEdge(QPoint a, QPoint b)
{
    Edge e{a.x(), a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x()), std::min(a.y(), b.y()),
           std::max(a.y(), b.y()), 0.0f};
    // A horizontal edge keeps dx 0, which avoids dividing by zero; fillPolygon draws it directly.
    // For other edges the slope is the same whichever end comes first.
    if (a.y() != b.y())
        e.dx = float(b.x() - a.x()) / float(b.y() - a.y());
    return e;
}

} // namespace

QColor imageColor(const QString &name)
{
    QColor c;
    if (!name.isEmpty())
        c = QColor(name.toLower());
    // An empty name leaves `c` invalid and throws. "transparent" is a name QColor accepts, so it
    // has to be refused separately.
    if (!c.isValid() || name.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        throw std::invalid_argument("unknown colour name \"" + name.toStdString() + "\"");
    return c;
}

void fillRectangle(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        hline(image, std::min(x0, x1), y, std::max(x0, x1), colour);
}

void outlineRectangle(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour, int width)
{
    // Each pass draws one ring further in: width 2 on (2, 2)-(30, 30) adds (3, 3)-(29, 29).
    // Corners must be given in order, unlike in fillRectangle.
    for (int i = 0; i < std::max(1, width); ++i) {
        hline(image, x0 + i, y0 + i, x1 - i, colour);
        hline(image, x0 + i, y1 - i, x1 - i, colour);
        for (int y = y0 + i; y <= y1 - i; ++y) {
            point(image, x0 + i, y, colour);
            point(image, x1 - i, y, colour);
        }
    }
}

void line(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour, int width)
{
    const int dx = x1 - x0, dy = y1 - y0;
    // A wide line of no length also comes here and gives one pixel, because the band below divides
    // by the length.
    if (width <= 1 || (dx == 0 && dy == 0)) {
        const int n = std::max(std::abs(dx), std::abs(dy));
        const int xs = dx < 0 ? -1 : 1, ys = dy < 0 ? -1 : 1;
        int x = x0, y = y0;
        if (std::abs(dx) > std::abs(dy)) {
            // `e` decides when the short axis steps. From (0, 0) to (4, 2) it starts at 0 and the
            // pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
            int e = 2 * std::abs(dy) - std::abs(dx);
            for (int i = 0; i <= n; ++i) {
                point(image, x, y, colour);
                if (e >= 0) {
                    y += ys;
                    e -= 2 * std::abs(dx);
                }
                e += 2 * std::abs(dy);
                x += xs;
            }
        } else {
            int e = 2 * std::abs(dx) - std::abs(dy);
            for (int i = 0; i <= n; ++i) {
                point(image, x, y, colour);
                if (e >= 0) {
                    x += xs;
                    e -= 2 * std::abs(dy);
                }
                e += 2 * std::abs(dx);
                y += ys;
            }
        }
        return;
    }
    // A wide line is the band polygon around it, offset by whole pixels on each side.
    const double big = std::hypot(double(dx), double(dy));
    // An even width cannot be split evenly: width 2 gives 0.5, rounded to 1 on one side and 0 on
    // the other. The line (30, 2)-(2, 30) becomes the polygon (30, 1), (2, 29), (3, 30), (31, 2).
    const double small = (width - 1) / 2.0;
    const double ratioMax = roundUp(float(small)) / big;
    const double ratioMin = roundDown(float(small)) / big;
    const int dxmin = roundDown(float(ratioMin * dy)), dxmax = roundDown(float(ratioMax * dy));
    const int dymin = roundDown(float(ratioMin * dx)), dymax = roundDown(float(ratioMax * dx));
    fillPolygon(image,
                {QPoint(x0 - dxmin, y0 + dymax), QPoint(x1 - dxmin, y1 + dymax), QPoint(x1 + dxmax, y1 - dymin),
                 QPoint(x0 + dxmax, y0 - dymin)},
                colour);
}

void fillPolygon(QImage &image, const QList<QPoint> &points, const QColor &colour)
{
    if (points.isEmpty())
        return;
    std::vector<Edge> edges;
    // Starts reversed so that the edges widen the range; it is then cut to the image.
    int ymin = image.height() - 1, ymax = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The modulo joins the last point to the first, so callers need not repeat it.
        const Edge e = makeEdge(points[i], points[(i + 1) % points.size()]);
        ymin = std::min(ymin, e.ymin);
        ymax = std::max(ymax, e.ymax);
        if (e.ymin == e.ymax)
            hline(image, e.xmin, e.ymin, e.xmax, colour);  // horizontal edges are drawn as they are
        else
            edges.push_back(e);
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, image.height());
    std::vector<float> xs;
    for (int y = ymin; y <= ymax; ++y) {
        xs.clear();
        for (const Edge &e : edges) {
            if (y < e.ymin || y > e.ymax)
                continue;
            const float x = float(y - e.y0) * e.dx + float(e.x0);
            xs.push_back(x);
            // An edge that ends on this row (but not the polygon's last row) counts twice, so the
            // edge starting there pairs up correctly.
            if (y == e.ymax && y < ymax)
                xs.push_back(x);
        }
        // Crossings arrive in edge order and must be sorted before pairing. On a diamond's middle
        // row each side gives three equal values, and the pairs left-left, left-right, right-right
        // still fill the full width.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); i += 2)
            hline(image, roundUp(xs[i - 1]), y, roundDown(xs[i]), colour);
    }
}

void fillEllipse(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour)
{
    const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
    const double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the pixel's centre. In a 24 x 24 box, pixel (0, 11) gives about 0.92
            // and is filled, while corner (0, 0) gives about 1.84 and stays empty.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0)
                point(image, x, y, colour);
        }
}

} // namespace kiv::ui::raster
