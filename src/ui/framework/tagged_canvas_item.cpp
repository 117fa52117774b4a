// CanvasItem: Tk hit rules, Tk bounding boxes and pixel-exact painting of one canvas item.
#include "ui/framework/tagged_canvas_item.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace kiv::ui {

namespace {

// Tk rounds canvas coordinates to drawable pixels half away from zero.
int toPixel(double v)
{
    // Adding half and truncating toward zero mirrors both signs: 2.5 gives 3 and -2.5 gives -3,
    // where a floor of v + 0.5 would give -2.
    return v >= 0 ? int(v + 0.5) : int(v - 0.5);
}

// Corners in whole pixels, x0 < x1 and y0 < y1 once rectanglePixels has built them. The fill stops
// before x1 and y1, while the outline is laid on them.
struct PixelRect {
    int x0, y0, x1, y1;
};

// Accepts the two corners in either order; needs all four coordinates present.
PixelRect rectanglePixels(const QList<double> &c)
{
    PixelRect r{toPixel(std::min(c[0], c[2])), toPixel(std::min(c[1], c[3])),
                toPixel(std::max(c[0], c[2])), toPixel(std::max(c[1], c[3]))};
    // A rectangle is always drawn at least one pixel large.
    if (r.x1 <= r.x0)
        r.x1 = r.x0 + 1;
    if (r.y1 <= r.y0)
        r.y1 = r.y0 + 1;
    return r;
}

// Pairs up the flat x, y list; a trailing x without its y is dropped.
QList<QPointF> linePoints(const QList<double> &c)
{
    QList<QPointF> points;
    points.reserve(c.size() / 2);
    for (qsizetype i = 0; i + 1 < c.size(); i += 2)
        points.append(QPointF(c[i], c[i + 1]));
    return points;
}

// Projects p onto the line through a and b and measures to the nearest point of the segment.
// `between` is taken before t is clamped, so it still tells whether p lies beside the segment or
// beyond an end. With a = (0,0), b = (10,0) and p = (12,0), t is 1.2, `between` is false and the
// distance is 2. A segment of no length counts as t = 0.
double distanceToSegment(QPointF p, QPointF a, QPointF b, bool *between)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((p - a).x() * d.x() + (p - a).y() * d.y()) / len2 : 0.0;
    *between = t >= 0.0 && t <= 1.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The step from the anchor point to the box's top left corner: a 40 by 20 box anchored SE gives
// (-40, -20).
QPointF anchorOffset(CanvasAnchor anchor, const QRectF &box)
{
    const double w = box.width(), h = box.height();
    switch (anchor) {
    case CanvasAnchor::Center: return {-w / 2, -h / 2};
    case CanvasAnchor::N: return {-w / 2, 0};
    case CanvasAnchor::NE: return {-w, 0};
    case CanvasAnchor::E: return {-w, -h / 2};
    case CanvasAnchor::SE: return {-w, -h};
    case CanvasAnchor::S: return {-w / 2, -h};
    case CanvasAnchor::SW: return {0, -h};
    case CanvasAnchor::W: return {0, -h / 2};
    case CanvasAnchor::NW: return {0, 0};
    }
    return {0, 0};
}

// The line as a filled area for hit tests, with the same flat caps and miter joins as the pen in
// paintLine. Dashes are left out, so the gaps of a dashed line count as hits too.
QPainterPath lineShape(const CanvasItem &item)
{
    const QList<QPointF> pts = linePoints(item.coords);
    QPainterPath path(pts.value(0));
    for (qsizetype i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(1, item.width));
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path);
}

// A one-pixel line stays one device pixel wide on a screen with more device pixels per pixel
// (150 %, 200 %), rather than a thicker, blurred one; other widths scale with the screen.
qreal strokeWidth(const QPainter *painter, int width)
{
    // The canvas is never zoomed: the scale to device pixels is the screen's (or the picture's,
    // when the canvas is rendered into one).
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = std::hypot(toDevice.m11(), toDevice.m12());
    // At 150 % a width of 1 becomes 0.667, which is one device pixel; a width of 3 stays 3 and
    // covers 4.5.
    return width == 1 && ratio > 1.0 ? 1.0 / ratio : qreal(width);
}

void paintRectangle(QPainter *painter, const CanvasItem &it)
{
    const PixelRect r = rectanglePixels(it.coords);
    if (it.fillColour.isValid())
        painter->fillRect(QRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0), it.fillColour);
    // The hairline case: t below 1 needs fractional rectangles. The strips start right on the
    // edges, and the spans are longer by t so that the corner at x1, y1 is filled.
    if (const qreal t = strokeWidth(painter, it.width); it.outlineColour.isValid() && it.width == 1 && t < 1.0) {
        const qreal spanX = r.x1 - r.x0 + t, spanY = r.y1 - r.y0 + t;
        painter->fillRect(QRectF(r.x0, r.y0, spanX, t), it.outlineColour);
        painter->fillRect(QRectF(r.x0, r.y1, spanX, t), it.outlineColour);
        painter->fillRect(QRectF(r.x0, r.y0, t, spanY), it.outlineColour);
        painter->fillRect(QRectF(r.x1, r.y0, t, spanY), it.outlineColour);
    } else if (it.outlineColour.isValid() && it.width > 0) {
        // Strips are centred on the edges as far as whole pixels allow: width 3 covers x0 - 1 to
        // x0 + 1, width 2 covers x0 - 1 and x0.
        const int w = it.width, s = it.width / 2;
        const int spanX = r.x1 - r.x0 + w, spanY = r.y1 - r.y0 + w;
        painter->fillRect(QRect(r.x0 - s, r.y0 - s, spanX, w), it.outlineColour);
        painter->fillRect(QRect(r.x0 - s, r.y1 - s, spanX, w), it.outlineColour);
        painter->fillRect(QRect(r.x0 - s, r.y0 - s, w, spanY), it.outlineColour);
        painter->fillRect(QRect(r.x1 - s, r.y0 - s, w, spanY), it.outlineColour);
    }
}

void paintLine(QPainter *painter, const CanvasItem &it)
{
    // Width 0 must be caught here, since Qt draws a pen of width 0 as a one-pixel line.
    if (!it.fillColour.isValid() || it.width <= 0)
        return;
    const qreal width = strokeWidth(painter, it.width);
    QPen pen(it.fillColour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!it.dash.isEmpty()) {
        // Qt measures dashes in pen widths, Tk in pixels.
        QList<qreal> pattern;
        for (int d : it.dash)
            pattern.append(qreal(std::max(d, 1)) / width);
        // Qt wants dash and gap in pairs, so an odd pattern is doubled: 6 4 2 becomes 6 4 2 6 4 2.
        if (pattern.size() % 2)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
    }
    painter->setPen(pen);
    painter->drawPolyline(QPolygonF(linePoints(it.coords)));
}

} // namespace

// Lines are stacked by rounded ascent plus descent, without the font's leading. Empty text still
// splits into one line, so its box has no width but one line of height.
QRectF canvasTextBox(const QString &text, const QFont &font)
{
    const QFontMetricsF fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    double w = 0;
    for (const QString &line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const double h = std::ceil(fm.ascent()) + std::ceil(fm.descent());
    return QRectF(0, 0, std::ceil(w), h * double(lines.size()));
}

QRectF CanvasItem::textBox() const
{
    // Measured once and kept until geometryChanged drops it, so a change of text or font without
    // that call leaves the old size in use.
    if (!m_textBox)
        m_textBox = canvasTextBox(text, font.value_or(QFont()));
    return *m_textBox;
}

QRect CanvasItem::textPixels() const
{
    const QRectF box = textBox();
    const QPointF off = anchorOffset(anchor, box);
    // The offset is added before rounding: a box 41 wide centred on x = 100 starts at 79.5, hence
    // pixel 80.
    return QRect(toPixel(coords[0] + off.x()), toPixel(coords[1] + off.y()), int(box.width()), int(box.height()));
}

// Drops the cached reach, and for texts the measured box it is built from; both are worked out
// again on the next request.
void CanvasItem::geometryChanged()
{
    m_reach.reset();
    if (type == CanvasItemType::Text)
        m_textBox.reset();
}

QRectF CanvasItem::computeReach() const
{
    // Worked out in doubles with generous margins: pixel rounding moves an edge by at most one
    // pixel, an outline or a pen reaches out by its width, a miter join by twice that.
    QRectF box;
    switch (type) {
    case CanvasItemType::Rectangle: {
        const double m = double(width) + 3;
        box = QRectF(QPointF(std::min(coords[0], coords[2]) - m, std::min(coords[1], coords[3]) - m),
                     QPointF(std::max(coords[0], coords[2]) + m, std::max(coords[1], coords[3]) + m));
        break;
    }
    case CanvasItemType::Line: {
        double x0 = coords[0], x1 = x0, y0 = coords[1], y1 = y0;
        for (qsizetype i = 0; i + 1 < coords.size(); i += 2) {
            x0 = std::min(x0, coords[i]);
            x1 = std::max(x1, coords[i]);
            y0 = std::min(y0, coords[i + 1]);
            y1 = std::max(y1, coords[i + 1]);
        }
        const double m = 3.0 * std::max(1, width) + 2;
        box = QRectF(QPointF(x0 - m, y0 - m), QPointF(x1 + m, y1 + m));
        break;
    }
    case CanvasItemType::Text:
        box = QRectF(textPixels()).adjusted(-2, -2, 2, 2);
        break;
    }
    m_reach = box;
    return box;
}

bool CanvasItem::overlaps(const QRectF &a) const
{
    const double ax0 = a.left(), ay0 = a.top(), ax1 = a.right(), ay1 = a.bottom();
    switch (type) {
    case CanvasItemType::Rectangle: {
        const auto &c = coords;
        const double x0 = std::min(c[0], c[2]), x1 = std::max(c[0], c[2]);
        const double y0 = std::min(c[1], c[3]), y1 = std::max(c[1], c[3]);
        const bool outlined = outlineColour.isValid() && width > 0;
        const double h = outlined ? width / 2.0 : 0.0;
        // Touching is not overlapping here: without an outline, a point exactly on the edge
        // misses. An outline of width 1 moves the limits out by 0.5.
        if (ax1 <= x0 - h || ax0 >= x1 + h || ay1 <= y0 - h || ay0 >= y1 + h)
            return false;
        // A hollow rectangle is hit only on its outline: from 0 to 100 with width 4, an area
        // wholly within 2 to 98 misses.
        if (!fillColour.isValid() && outlined && ax0 >= x0 + h && ay0 >= y0 + h && ax1 <= x1 - h && ay1 <= y1 - h)
            return false;
        return true;
    }
    case CanvasItemType::Line: {
        // A point is measured against each segment in turn. Requiring `between` keeps the ends
        // flat, so a point just past an end misses however near it is.
        if (a.width() == 0 && a.height() == 0) {
            const QList<QPointF> pts = linePoints(coords);
            const double reachOf = std::max(0.5, width / 2.0);
            for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
                bool between = false;
                if (distanceToSegment(a.topLeft(), pts[i], pts[i + 1], &between) <= reachOf && between)
                    return true;
            }
            return false;
        }
        return lineShape(*this).intersects(a);
    }
    case CanvasItemType::Text: {
        const QRect box = textPixels();
        // The left and top edges belong to the text, the right and bottom ones do not. The sums
        // are spelled out because QRect::right() is one less than left plus width.
        return !(ax1 < box.left() || ax0 >= box.left() + box.width() || ay1 < box.top()
                 || ay0 >= box.top() + box.height());
    }
    }
    return false;
}

QRect CanvasItem::tkBox() const
{
    switch (type) {
    case CanvasItemType::Rectangle: {
        const PixelRect r = rectanglePixels(coords);
        // Half the outline, rounded up: widths 1 and 2 give 1, width 3 gives 2.
        const bool outlined = outlineColour.isValid() && width > 0;
        // Tk on Windows keeps a pixel of margin even without outline.
        const int bloat = outlined ? (width + 1) / 2 : 1;
        return QRect(QPoint(r.x0 - bloat, r.y0 - bloat), QPoint(r.x1 + bloat, r.y1 + bloat));
    }
    case CanvasItemType::Line: {
        int x0 = toPixel(coords[0]), x1 = x0, y0 = toPixel(coords[1]), y1 = y0;
        for (qsizetype i = 0; i + 1 < coords.size(); i += 2) {
            x0 = std::min(x0, toPixel(coords[i]));
            x1 = std::max(x1, toPixel(coords[i]));
            y0 = std::min(y0, toPixel(coords[i + 1]));
            y1 = std::max(y1, toPixel(coords[i + 1]));
        }
        const int m = std::max(1, width) + 1;
        return QRect(QPoint(x0 - m, y0 - m), QPoint(x1 + m, y1 + m));
    }
    case CanvasItemType::Text: {
        const QRect box = textPixels();
        // The second corner of a QRect is inclusive, so right() here is left plus width, and
        // width() is one more than that of textPixels.
        return QRect(box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height()));
    }
    }
    return {};
}

// Changes the painter's pen and font without restoring them; drawForeground saves and restores
// around the whole list, and each item sets what it needs.
void CanvasItem::paint(QPainter *painter) const
{
    switch (type) {
    case CanvasItemType::Rectangle:
        paintRectangle(painter, *this);
        break;
    case CanvasItemType::Line:
        paintLine(painter, *this);
        break;
    case CanvasItemType::Text:
        // Text without a valid colour is not drawn, yet overlaps still reports it.
        if (!fillColour.isValid())
            return;
        painter->setFont(font.value_or(QFont()));
        painter->setPen(fillColour);
        painter->drawText(textPixels(), Qt::AlignLeft | Qt::AlignTop, text);
        break;
    }
}

} // namespace kiv::ui
