// TaggedCanvas: display list, tag lookup, Tk hit rules and pixel-exact painting of canvas items.
#include "ui/framework/tagged_canvas.hpp"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kiv::ui {

namespace {

// Tk rounds canvas coordinates to drawable pixels half away from zero.
int toPixel(double v)
{
    return v >= 0 ? int(v + 0.5) : int(v - 0.5);
}

struct PixelRect {
    int x0, y0, x1, y1;
};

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

QList<QPointF> linePoints(const QList<double> &c)
{
    QList<QPointF> points;
    for (qsizetype i = 0; i + 1 < c.size(); i += 2)
        points.append(QPointF(c[i], c[i + 1]));
    return points;
}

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

QRect textPixels(const TaggedCanvas::Item &item)
{
    const QRectF box = canvasTextBox(item.text, item.font);
    const QPointF off = anchorOffset(item.anchor, box);
    return QRect(toPixel(item.coords[0] + off.x()), toPixel(item.coords[1] + off.y()),
                 int(box.width()), int(box.height()));
}

QPainterPath lineShape(const TaggedCanvas::Item &item)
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

} // namespace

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

// The scene item that paints one canvas item from its record.
class CanvasGraphicsItem : public QGraphicsItem {
public:
    explicit CanvasGraphicsItem(const TaggedCanvas::Item *item) : m_item(item) {}

    void geometryChanging() { prepareGeometryChange(); }

    QRectF boundingRect() const override
    {
        const TaggedCanvas::Item &it = *m_item;
        switch (it.type) {
        case CanvasItemType::Rectangle: {
            const PixelRect r = rectanglePixels(it.coords);
            const int m = it.width + 1;
            return QRectF(r.x0 - m, r.y0 - m, r.x1 - r.x0 + 2 * m + 1, r.y1 - r.y0 + 2 * m + 1);
        }
        case CanvasItemType::Line:
            return lineShape(it).boundingRect().adjusted(-2, -2, 2, 2);
        case CanvasItemType::Text:
            return QRectF(textPixels(it)).adjusted(-1, -1, 1, 1);
        }
        return {};
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const TaggedCanvas::Item &it = *m_item;
        painter->setRenderHint(QPainter::Antialiasing, false);
        switch (it.type) {
        case CanvasItemType::Rectangle: paintRectangle(painter, it); break;
        case CanvasItemType::Line: paintLine(painter, it); break;
        case CanvasItemType::Text: paintText(painter, it); break;
        }
    }

private:
    static void paintRectangle(QPainter *painter, const TaggedCanvas::Item &it)
    {
        const PixelRect r = rectanglePixels(it.coords);
        if (it.fillColour.isValid())
            painter->fillRect(QRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0), it.fillColour);
        if (it.outlineColour.isValid() && it.width > 0) {
            const int w = it.width, s = it.width / 2;
            const int spanX = r.x1 - r.x0 + w, spanY = r.y1 - r.y0 + w;
            painter->fillRect(QRect(r.x0 - s, r.y0 - s, spanX, w), it.outlineColour);
            painter->fillRect(QRect(r.x0 - s, r.y1 - s, spanX, w), it.outlineColour);
            painter->fillRect(QRect(r.x0 - s, r.y0 - s, w, spanY), it.outlineColour);
            painter->fillRect(QRect(r.x1 - s, r.y0 - s, w, spanY), it.outlineColour);
        }
    }

    static void paintLine(QPainter *painter, const TaggedCanvas::Item &it)
    {
        if (!it.fillColour.isValid() || it.width <= 0)
            return;
        QPen pen(it.fillColour, it.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (!it.dash.isEmpty()) {
            // Qt measures dashes in pen widths, Tk in pixels.
            QList<qreal> pattern;
            for (int d : it.dash)
                pattern.append(qreal(std::max(d, 1)) / it.width);
            if (pattern.size() % 2)
                pattern.append(pattern);
            pen.setDashPattern(pattern);
        }
        painter->setPen(pen);
        painter->drawPolyline(QPolygonF(linePoints(it.coords)));
    }

    static void paintText(QPainter *painter, const TaggedCanvas::Item &it)
    {
        if (!it.fillColour.isValid())
            return;
        painter->setFont(it.font);
        painter->setPen(it.fillColour);
        painter->drawText(textPixels(it), Qt::AlignLeft | Qt::AlignTop, it.text);
    }

    const TaggedCanvas::Item *m_item;
};

TaggedCanvas::TaggedCanvas(QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::TextAntialiasing);
    setInteractive(false);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    updateSceneRect();
}

TaggedCanvas::~TaggedCanvas()
{
    // The scene's items paint from m_items: let them go first.
    delete scene();
}

QColor TaggedCanvas::tkColor(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString key = name.toLower();
    // Tk keeps the X11 values of the four names that the web redefined.
    if (key == QLatin1String("gray") || key == QLatin1String("grey"))
        return QColor(190, 190, 190);
    if (key == QLatin1String("green"))
        return QColor(0, 255, 0);
    if (key == QLatin1String("maroon"))
        return QColor(176, 48, 96);
    if (key == QLatin1String("purple"))
        return QColor(160, 32, 240);
    const QColor colour(key);
    if (!colour.isValid() || key == QLatin1String("transparent"))
        throw std::invalid_argument("unknown colour name \"" + name.toStdString() + "\"");
    return colour;
}

// ---------------------------------------------------------------- creating

int TaggedCanvas::addItem(Item item)
{
    item.fillColour = tkColor(item.fill);
    item.outlineColour = tkColor(item.outline);
    item.id = m_nextId++;
    item.tags.removeDuplicates();
    const int id = item.id;
    auto [pos, inserted] = m_items.emplace(id, std::move(item));
    Q_UNUSED(inserted);
    auto *graphics = new CanvasGraphicsItem(&pos->second);
    pos->second.graphics = graphics;
    graphics->setZValue(double(m_order.size()));
    m_order.push_back(id);
    scene()->addItem(graphics);
    return id;
}

int TaggedCanvas::createRectangle(double x0, double y0, double x1, double y1, const RectangleOptions &options)
{
    Item item;
    item.type = CanvasItemType::Rectangle;
    item.coords = {x0, y0, x1, y1};
    item.fill = options.fill;
    item.outline = options.width > 0 ? options.outline : QString();
    item.width = std::max(0, options.width);
    item.tags = options.tags;
    return addItem(std::move(item));
}

int TaggedCanvas::createLine(double x0, double y0, double x1, double y1, const LineOptions &options)
{
    return createLine(QList<QPointF>{{x0, y0}, {x1, y1}}, options);
}

int TaggedCanvas::createLine(const QList<QPointF> &points, const LineOptions &options)
{
    if (points.size() < 2)
        throw std::invalid_argument("a canvas line needs at least two points");
    Item item;
    item.type = CanvasItemType::Line;
    for (const QPointF &p : points)
        item.coords << p.x() << p.y();
    item.fill = options.fill;
    item.width = std::max(0, options.width);
    item.dash = options.dash;
    item.tags = options.tags;
    return addItem(std::move(item));
}

int TaggedCanvas::createText(double x, double y, const TextOptions &options)
{
    Item item;
    item.type = CanvasItemType::Text;
    item.coords = {x, y};
    item.text = options.text;
    item.font = options.font;
    item.fill = options.fill;
    item.anchor = options.anchor;
    item.tags = options.tags;
    return addItem(std::move(item));
}

// ---------------------------------------------------------------- finding

bool TaggedCanvas::matches(const Item &item, const CanvasRef &ref) const
{
    if (ref.isId())
        return item.id == ref.id();
    return ref.tag() == QLatin1String("all") || item.tags.contains(ref.tag());
}

std::vector<int> TaggedCanvas::matching(const CanvasRef &ref) const
{
    std::vector<int> ids;
    if (ref.isId()) {
        if (m_items.count(ref.id()))
            ids.push_back(ref.id());
        return ids;
    }
    for (int id : m_order)
        if (matches(m_items.at(id), ref))
            ids.push_back(id);
    return ids;
}

QList<int> TaggedCanvas::findAll() const
{
    return QList<int>(m_order.begin(), m_order.end());
}

QList<int> TaggedCanvas::findWithTag(const CanvasRef &ref) const
{
    const std::vector<int> ids = matching(ref);
    return QList<int>(ids.begin(), ids.end());
}

bool TaggedCanvas::containsPoint(const Item &item, double x, double y) const
{
    return overlapsRect(item, QRectF(QPointF(x, y), QPointF(x, y)));
}

bool TaggedCanvas::overlapsRect(const Item &item, const QRectF &a) const
{
    const double ax0 = a.left(), ay0 = a.top(), ax1 = a.right(), ay1 = a.bottom();
    switch (item.type) {
    case CanvasItemType::Rectangle: {
        const auto &c = item.coords;
        const double x0 = std::min(c[0], c[2]), x1 = std::max(c[0], c[2]);
        const double y0 = std::min(c[1], c[3]), y1 = std::max(c[1], c[3]);
        const bool outlined = item.outlineColour.isValid() && item.width > 0;
        const double h = outlined ? item.width / 2.0 : 0.0;
        if (ax1 <= x0 - h || ax0 >= x1 + h || ay1 <= y0 - h || ay0 >= y1 + h)
            return false;
        if (!item.fillColour.isValid() && outlined && ax0 >= x0 + h && ay0 >= y0 + h && ax1 <= x1 - h
            && ay1 <= y1 - h)
            return false;
        return true;
    }
    case CanvasItemType::Line: {
        const QList<QPointF> pts = linePoints(item.coords);
        if (a.width() == 0 && a.height() == 0) {
            const double reach = std::max(0.5, item.width / 2.0);
            for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
                bool between = false;
                if (distanceToSegment(a.topLeft(), pts[i], pts[i + 1], &between) <= reach && between)
                    return true;
            }
            return false;
        }
        return lineShape(item).intersects(a);
    }
    case CanvasItemType::Text: {
        const QRect box = textPixels(item);
        return !(ax1 < box.left() || ax0 >= box.left() + box.width() || ay1 < box.top()
                 || ay0 >= box.top() + box.height());
    }
    }
    return false;
}

QList<int> TaggedCanvas::findOverlapping(double x0, double y0, double x1, double y1) const
{
    const QRectF area(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
    QList<int> ids;
    for (int id : m_order)
        if (overlapsRect(m_items.at(id), area))
            ids.append(id);
    return ids;
}

QList<int> TaggedCanvas::itemsAt(double x, double y) const
{
    QList<int> ids;
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if (containsPoint(m_items.at(*it), x, y))
            ids.append(*it);
    return ids;
}

bool TaggedCanvas::exists(int id) const
{
    return m_items.count(id) != 0;
}

// ---------------------------------------------------------------- reading

std::optional<CanvasItemType> TaggedCanvas::type(int id) const
{
    auto it = m_items.find(id);
    if (it == m_items.end())
        return std::nullopt;
    return it->second.type;
}

QStringList TaggedCanvas::gettags(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QStringList() : it->second.tags;
}

bool TaggedCanvas::hasTag(int id, const QString &tag) const
{
    auto it = m_items.find(id);
    return it != m_items.end() && it->second.tags.contains(tag);
}

QList<double> TaggedCanvas::coords(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QList<double>() : it->second.coords;
}

QString TaggedCanvas::fill(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QString() : it->second.fill;
}

QString TaggedCanvas::outline(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QString() : it->second.outline;
}

int TaggedCanvas::width(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? 0 : it->second.width;
}

QString TaggedCanvas::text(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QString() : it->second.text;
}

QFont TaggedCanvas::font(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? QFont() : it->second.font;
}

// ---------------------------------------------------------------- changing

void TaggedCanvas::changed(Item &item)
{
    item.graphics->update();
}

void TaggedCanvas::setCoords(int id, const QList<double> &coords)
{
    auto it = m_items.find(id);
    if (it == m_items.end())
        return;
    Item &item = it->second;
    const qsizetype need = item.type == CanvasItemType::Rectangle ? 4 : item.type == CanvasItemType::Text ? 2 : -1;
    if ((need > 0 && coords.size() != need) || (need < 0 && (coords.size() < 4 || coords.size() % 2)))
        throw std::invalid_argument("wrong number of canvas coordinates");
    item.graphics->geometryChanging();
    item.coords = coords;
    changed(item);
}

void TaggedCanvas::move(const CanvasRef &ref, double dx, double dy)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        item.graphics->geometryChanging();
        for (qsizetype i = 0; i + 1 < item.coords.size(); i += 2) {
            item.coords[i] += dx;
            item.coords[i + 1] += dy;
        }
        changed(item);
    }
}

void TaggedCanvas::setFill(const CanvasRef &ref, const QString &colour)
{
    const QColor c = tkColor(colour);
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        item.fill = colour;
        item.fillColour = c;
        changed(item);
    }
}

void TaggedCanvas::setOutline(const CanvasRef &ref, const QString &colour)
{
    const QColor c = tkColor(colour);
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (item.type != CanvasItemType::Rectangle)
            continue;
        item.outline = colour;
        item.outlineColour = c;
        changed(item);
    }
}

void TaggedCanvas::setWidth(const CanvasRef &ref, int width)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (item.type == CanvasItemType::Text)
            continue;
        item.graphics->geometryChanging();
        item.width = std::max(0, width);
        changed(item);
    }
}

void TaggedCanvas::setDash(const CanvasRef &ref, const QList<int> &dash)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (item.type != CanvasItemType::Line)
            continue;
        item.dash = dash;
        changed(item);
    }
}

void TaggedCanvas::setText(const CanvasRef &ref, const QString &text)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (item.type != CanvasItemType::Text)
            continue;
        item.graphics->geometryChanging();
        item.text = text;
        changed(item);
    }
}

void TaggedCanvas::setFont(const CanvasRef &ref, const QFont &font)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (item.type != CanvasItemType::Text)
            continue;
        item.graphics->geometryChanging();
        item.font = font;
        changed(item);
    }
}

// ---------------------------------------------------------------- tags

void TaggedCanvas::addTag(const CanvasRef &ref, const QString &tag)
{
    for (int id : matching(ref)) {
        Item &item = m_items.at(id);
        if (!item.tags.contains(tag))
            item.tags.append(tag);
    }
}

void TaggedCanvas::removeTag(const CanvasRef &ref, const QString &tag)
{
    for (int id : matching(ref))
        m_items.at(id).tags.removeAll(tag);
}

// ---------------------------------------------------------------- stacking

void TaggedCanvas::restack(std::vector<int> moved, bool toTop, const CanvasRef *relative)
{
    if (moved.empty())
        return;
    std::vector<int> reference;
    if (relative) {
        reference = matching(*relative);
        if (reference.empty())
            return;  // Tk: nothing to place the block against
    }
    // The anchor item: the block goes above the topmost / below the lowest reference item.
    int anchor = 0;
    if (relative)
        anchor = toTop ? reference.back() : reference.front();

    std::vector<int> rest;
    rest.reserve(m_order.size());
    for (int id : m_order)
        if (!std::binary_search(moved.begin(), moved.end(), id))
            rest.push_back(id);
    // `moved` was sorted for the search; restore display order for the block.
    std::vector<int> block;
    for (int id : m_order)
        if (std::binary_search(moved.begin(), moved.end(), id))
            block.push_back(id);

    std::vector<int> order;
    order.reserve(m_order.size());
    if (!relative) {
        if (toTop) {
            order = rest;
            order.insert(order.end(), block.begin(), block.end());
        } else {
            order = block;
            order.insert(order.end(), rest.begin(), rest.end());
        }
    } else if (std::binary_search(moved.begin(), moved.end(), anchor)) {
        // The anchor moves with the block: the block keeps the anchor's place.
        for (int id : m_order) {
            if (id == anchor)
                order.insert(order.end(), block.begin(), block.end());
            else if (!std::binary_search(moved.begin(), moved.end(), id))
                order.push_back(id);
        }
    } else {
        for (int id : rest) {
            if (id == anchor && !toTop)
                order.insert(order.end(), block.begin(), block.end());
            order.push_back(id);
            if (id == anchor && toTop)
                order.insert(order.end(), block.begin(), block.end());
        }
    }
    m_order = std::move(order);
    applyStacking();
}

void TaggedCanvas::applyStacking()
{
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_items.at(m_order[i]).graphics->setZValue(double(i));
}

void TaggedCanvas::raise(const CanvasRef &ref)
{
    std::vector<int> ids = matching(ref);
    std::sort(ids.begin(), ids.end());
    restack(std::move(ids), true, nullptr);
}

void TaggedCanvas::raise(const CanvasRef &ref, const CanvasRef &above)
{
    std::vector<int> ids = matching(ref);
    std::sort(ids.begin(), ids.end());
    restack(std::move(ids), true, &above);
}

void TaggedCanvas::lower(const CanvasRef &ref)
{
    std::vector<int> ids = matching(ref);
    std::sort(ids.begin(), ids.end());
    restack(std::move(ids), false, nullptr);
}

void TaggedCanvas::lower(const CanvasRef &ref, const CanvasRef &below)
{
    std::vector<int> ids = matching(ref);
    std::sort(ids.begin(), ids.end());
    restack(std::move(ids), false, &below);
}

// ---------------------------------------------------------------- deleting

void TaggedCanvas::deleteItems(const CanvasRef &ref)
{
    const std::vector<int> ids = matching(ref);
    if (ids.empty())
        return;
    for (int id : ids) {
        auto it = m_items.find(id);
        delete it->second.graphics;  // removes it from the scene
        m_items.erase(it);
    }
    std::erase_if(m_order, [this](int id) { return m_items.count(id) == 0; });
    applyStacking();
}

void TaggedCanvas::deleteAll()
{
    for (auto &[id, item] : m_items)
        delete item.graphics;
    m_items.clear();
    m_order.clear();
}

// ---------------------------------------------------------------- geometry

QRect TaggedCanvas::tkBox(const Item &item) const
{
    switch (item.type) {
    case CanvasItemType::Rectangle: {
        const PixelRect r = rectanglePixels(item.coords);
        const bool outlined = item.outlineColour.isValid() && item.width > 0;
        // Tk on Windows keeps a pixel of margin even without outline.
        const int bloat = outlined ? (item.width + 1) / 2 : 1;
        return QRect(QPoint(r.x0 - bloat, r.y0 - bloat), QPoint(r.x1 + bloat, r.y1 + bloat));
    }
    case CanvasItemType::Line: {
        const QList<QPointF> pts = linePoints(item.coords);
        int x0 = toPixel(pts[0].x()), x1 = x0, y0 = toPixel(pts[0].y()), y1 = y0;
        for (const QPointF &p : pts) {
            x0 = std::min(x0, toPixel(p.x()));
            x1 = std::max(x1, toPixel(p.x()));
            y0 = std::min(y0, toPixel(p.y()));
            y1 = std::max(y1, toPixel(p.y()));
        }
        const int m = std::max(1, item.width) + 1;
        return QRect(QPoint(x0 - m, y0 - m), QPoint(x1 + m, y1 + m));
    }
    case CanvasItemType::Text: {
        const QRect box = textPixels(item);
        return QRect(box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height()));
    }
    }
    return {};
}

std::optional<QRect> TaggedCanvas::bbox(const CanvasRef &ref) const
{
    std::optional<QRect> box;
    for (int id : matching(ref)) {
        const QRect b = tkBox(m_items.at(id));
        if (!box)
            box = b;
        else
            box = QRect(QPoint(std::min(box->left(), b.left()), std::min(box->top(), b.top())),
                        QPoint(std::max(box->right(), b.right()), std::max(box->bottom(), b.bottom())));
    }
    return box;
}

// ---------------------------------------------------------------- scrolling

void TaggedCanvas::updateSceneRect()
{
    // Without a scroll region the view is pinned at canvas (0, 0) and cannot scroll.
    const QRectF rect = m_scrollRegion ? *m_scrollRegion : QRectF(0, 0, 1, 1);
    scene()->setSceneRect(rect);
    setSceneRect(rect);
}

void TaggedCanvas::setScrollRegion(double x0, double y0, double x1, double y1)
{
    m_scrollRegion = QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
    updateSceneRect();
}

double TaggedCanvas::canvasx(double widgetX) const
{
    return mapToScene(QPoint(0, 0)).x() + widgetX;
}

double TaggedCanvas::canvasy(double widgetY) const
{
    return mapToScene(QPoint(0, 0)).y() + widgetY;
}

std::pair<double, double> TaggedCanvas::yview() const
{
    if (!m_scrollRegion || m_scrollRegion->height() <= 0)
        return {0.0, 1.0};
    const double top = canvasy(0) - m_scrollRegion->top();
    const double h = m_scrollRegion->height();
    return {std::clamp(top / h, 0.0, 1.0), std::clamp((top + viewport()->height()) / h, 0.0, 1.0)};
}

void TaggedCanvas::yviewMoveto(double fraction)
{
    if (!m_scrollRegion)
        return;
    verticalScrollBar()->setValue(int(std::lround(fraction * m_scrollRegion->height())));
}

void TaggedCanvas::yviewScroll(int units)
{
    const int unit = viewport()->height() / 10;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + units * unit);
}

void TaggedCanvas::attachVerticalScrollBar(QScrollBar *bar)
{
    m_externalBar = bar;
    QScrollBar *inner = verticalScrollBar();
    bar->setRange(inner->minimum(), inner->maximum());
    bar->setPageStep(std::max(1, viewport()->height()));
    bar->setSingleStep(std::max(1, viewport()->height() / 10));
    bar->setValue(inner->value());
    connect(inner, &QScrollBar::rangeChanged, bar, [this, bar](int min, int max) {
        bar->setRange(min, max);
        bar->setPageStep(std::max(1, viewport()->height()));
        bar->setSingleStep(std::max(1, viewport()->height() / 10));
    });
    connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
}

// ---------------------------------------------------------------- widget

void TaggedCanvas::setBackground(const QString &colour)
{
    const QColor c = tkColor(colour);
    setBackgroundBrush(c.isValid() ? QBrush(c) : QBrush());
}

void TaggedCanvas::setRequestedSize(int width, int height)
{
    m_requestedSize = QSize(std::max(1, width), std::max(1, height));
    updateGeometry();
}

void TaggedCanvas::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event);
}

void TaggedCanvas::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void TaggedCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}

void TaggedCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit mouseDoubleClicked(event);
}

void TaggedCanvas::wheelEvent(QWheelEvent *event)
{
    emit wheelTurned(event);
    event->accept();
}

void TaggedCanvas::keyPressEvent(QKeyEvent *event)
{
    // A Tk canvas has no key bindings of its own: leave keys to the parent.
    event->ignore();
}

void TaggedCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (m_externalBar) {
        m_externalBar->setPageStep(std::max(1, viewport()->height()));
        m_externalBar->setSingleStep(std::max(1, viewport()->height() / 10));
    }
}

} // namespace kiv::ui
