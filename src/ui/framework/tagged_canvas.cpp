// TaggedCanvas: the Tk-like canvas widget: item commands over the display list, scrolling, events
// (painting in tagged_canvas_painting.cpp).
#include "ui/framework/tagged_canvas.hpp"

#include "ui/framework/tagged_canvas_display_list.hpp"

#include <QGraphicsScene>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace kiv::ui {

namespace {

// QStringList::removeDuplicates builds a hash set; item tag lists are short.
void dropDuplicateTags(QStringList &tags)
{
    // Compares each tag with those before it; the hash set is built only when a duplicate turns
    // up. One call removes every duplicate and keeps the first of each, so the loops, whose
    // indices no longer hold, end there.
    for (qsizetype i = 1; i < tags.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (tags.at(i) == tags.at(j)) {
                tags.removeDuplicates();
                return;
            }
}

} // namespace

TaggedCanvas::TaggedCanvas(QWidget *parent) : QGraphicsView(parent), m_items(std::make_unique<CanvasDisplayList>())
{
    // The scene holds no items: the canvas paints its display list itself (drawForeground), which
    // spares every canvas item the bookkeeping of a scene item.
    setScene(new QGraphicsScene(this));
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    setFrameShape(QFrame::NoFrame);
    // A region smaller than the viewport stays at the top left; centring would shift canvas (0, 0)
    // away from the widget corner.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Though hidden, the bars still hold the scroll position: yviewMoveto(), yviewScroll() and an
    // attached bar all work through the vertical one.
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

TaggedCanvas::~TaggedCanvas() = default;

QColor TaggedCanvas::tkColor(const QString &name)
{
    // No name means an invalid colour, which setBackground() turns into an empty brush. Any other
    // text has to name a colour or the call throws.
    if (name.isEmpty())
        return {};
    // Parsing a name costs more than the rest of creating an item; a canvas uses a few colours,
    // mostly the same ones item after item.
    struct Recent {
        QString name;
        QColor colour;
    };
    // A ring of four colours lately found in the larger table. Unfilled slots have an empty name,
    // which has returned above, so they match nothing.
    thread_local std::array<Recent, 4> recent;
    thread_local unsigned recentNext = 0;
    for (const Recent &r : recent)
        if (r.name == name)
            return r.colour;
    thread_local QHash<QString, QColor> known;
    if (const auto it = known.constFind(name); it != known.cend()) {
        recent[recentNext++ % recent.size()] = Recent{name, *it};
        return *it;
    }
    const QString key = name.toLower();
    QColor colour;
    // Tk keeps the X11 values of the four names that the web redefined.
    if (key == QLatin1String("gray") || key == QLatin1String("grey"))
        colour = QColor(190, 190, 190);
    else if (key == QLatin1String("green"))
        colour = QColor(0, 255, 0);
    else if (key == QLatin1String("maroon"))
        colour = QColor(176, 48, 96);
    else if (key == QLatin1String("purple"))
        colour = QColor(160, 32, 240);
    else
        colour = QColor(key);
    // QColor accepts the name transparent, so it is refused explicitly. Refused names throw before
    // the insert below and are not cached.
    if (!colour.isValid() || key == QLatin1String("transparent"))
        throw std::invalid_argument("unknown colour name \"" + name.toStdString() + "\"");
    // Keeps the table bounded. The ring may keep its entries, because a name maps to the same
    // colour each time.
    if (known.size() >= 256)
        known.clear();
    known.insert(name, colour);
    return colour;
}

// ---------------------------------------------------------------- creating

int TaggedCanvas::addItem(CanvasItem item)
{
    // Colours are resolved first: an unknown name throws before a number is taken or an item is
    // stored. The name stays in the item for fill() and outline(), the parsed colour goes beside
    // it.
    item.fillColour = tkColor(item.fill);
    item.outlineColour = tkColor(item.outline);
    item.id = m_nextId++;
    dropDuplicateTags(item.tags);
    const CanvasItem &added = m_items->add(std::move(item));
    invalidate(added);
    return added.id;
}

int TaggedCanvas::createRectangle(double x0, double y0, double x1, double y1, const RectangleOptions &options)
{
    CanvasItem item;
    item.type = CanvasItemType::Rectangle;
    item.coords = {x0, y0, x1, y1};
    item.fill = options.fill;
    // With a width of 0 the outline stays empty, and its name is not even checked.
    if (options.width > 0)
        item.outline = options.outline;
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
    CanvasItem item;
    item.type = CanvasItemType::Line;
    item.coords.reserve(points.size() * 2);
    // Coordinates are kept flat as x, y pairs: the points (1, 2) and (3, 4) become 1, 2, 3, 4.
    // setCoords() and move() rely on this form.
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
    CanvasItem item;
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

CanvasItemList TaggedCanvas::matching(const CanvasRef &ref) const
{
    return m_items->matching(ref);
}

int TaggedCanvas::itemCount() const
{
    return m_items->size();
}

QList<int> TaggedCanvas::findAll() const
{
    QList<int> ids;
    ids.reserve(m_items->size());
    for (const CanvasItem *item : m_items->order())
        ids.append(item->id);
    return ids;
}

QList<int> TaggedCanvas::findWithTag(const CanvasRef &ref) const
{
    const CanvasItemList items = matching(ref);
    QList<int> ids;
    ids.reserve(items.size());
    for (const CanvasItem *item : items)
        ids.append(item->id);
    return ids;
}

namespace {

// Cheap reject before the exact rule: the area misses the item's reach.
bool outOfReach(const CanvasItem &item, const QRectF &area)
{
    const QRectF r = item.reach();
    // Strict comparisons keep an area that just touches the reach. itemsAt() asks with an area of
    // zero size, which QRectF::intersects() would count as no intersection.
    return area.right() < r.left() || area.left() > r.right() || area.bottom() < r.top() || area.top() > r.bottom();
}

} // namespace

QList<int> TaggedCanvas::findOverlapping(double x0, double y0, double x1, double y1) const
{
    // The corners may come in either order: (10, 10, 2, 4) becomes left 2, top 4, right 10, bottom
    // 10.
    const QRectF area(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
    QList<int> ids;
    for (const CanvasItem *item : m_items->order())
        if (!outOfReach(*item, area) && item->overlaps(area))
            ids.append(item->id);
    return ids;
}

QList<int> TaggedCanvas::itemsAt(double x, double y) const
{
    const QRectF point(QPointF(x, y), QPointF(x, y));
    QList<int> ids;
    const std::vector<CanvasItem *> &order = m_items->order();
    // Walks the stack from its top, so the first id is the topmost item under the point;
    // findOverlapping() returns the lowest first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (!outOfReach(**it, point) && (*it)->overlaps(point))
            ids.append((*it)->id);
    return ids;
}

bool TaggedCanvas::exists(int id) const
{
    return m_items->find(id) != nullptr;
}

// ---------------------------------------------------------------- reading

std::optional<CanvasItemType> TaggedCanvas::type(int id) const
{
    const CanvasItem *item = m_items->find(id);
    if (!item)
        return std::nullopt;
    return item->type;
}

QStringList TaggedCanvas::gettags(int id) const
{
    const CanvasItem *item = m_items->find(id);
    // An unknown id gives an empty list, the same as an item without tags; exists() tells them
    // apart. The readers below answer unknown ids with empty or default values in the same manner.
    return item ? item->tags : QStringList();
}

bool TaggedCanvas::hasTag(int id, const QString &tag) const
{
    const CanvasItem *item = m_items->find(id);
    return item && item->tags.contains(tag);
}

QList<double> TaggedCanvas::coords(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item ? item->coords : QList<double>();
}

QString TaggedCanvas::fill(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item ? item->fill : QString();
}

QString TaggedCanvas::outline(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item ? item->outline : QString();
}

int TaggedCanvas::width(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item ? item->width : 0;
}

QString TaggedCanvas::text(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item ? item->text : QString();
}

QFont TaggedCanvas::font(int id) const
{
    const CanvasItem *item = m_items->find(id);
    return item && item->font ? *item->font : QFont();
}

// ---------------------------------------------------------------- changing

void TaggedCanvas::setCoords(int id, const QList<double> &coords)
{
    CanvasItem *item = m_items->find(id);
    if (!item)
        return;
    // A rectangle has 4 numbers and a text 2; -1 stands for a line, which takes an even count of
    // at least 4, so 5 or 2 throw. Nothing has changed at that point.
    const qsizetype need = item->type == CanvasItemType::Rectangle ? 4 : item->type == CanvasItemType::Text ? 2 : -1;
    if ((need > 0 && coords.size() != need) || (need < 0 && (coords.size() < 4 || coords.size() % 2)))
        throw std::invalid_argument("wrong number of canvas coordinates");
    // Invalidated twice: first where the item is, so that its old picture is cleared, then where
    // it will be. geometryChanged() comes between them so that the second call works from the new
    // coordinates.
    invalidate(*item);
    item->coords = coords;
    item->geometryChanged();
    invalidate(*item);
}

void TaggedCanvas::move(const CanvasRef &ref, double dx, double dy)
{
    for (CanvasItem *item : matching(ref)) {
        invalidate(*item);
        for (qsizetype i = 0; i + 1 < item->coords.size(); i += 2) {
            item->coords[i] += dx;
            item->coords[i + 1] += dy;
        }
        item->geometryChanged();
        invalidate(*item);
    }
}

void TaggedCanvas::setFill(const CanvasRef &ref, const QString &colour)
{
    // An unknown name throws here, before the first item is touched, so a group is not left half
    // recoloured.
    const QColor c = tkColor(colour);
    for (CanvasItem *item : matching(ref)) {
        item->fill = colour;
        item->fillColour = c;
        // One call is enough, as a colour change does not move or resize the item.
        invalidate(*item);
    }
}

void TaggedCanvas::setOutline(const CanvasRef &ref, const QString &colour)
{
    const QColor c = tkColor(colour);
    for (CanvasItem *item : matching(ref)) {
        if (item->type != CanvasItemType::Rectangle)
            continue;
        item->outline = colour;
        item->outlineColour = c;
        invalidate(*item);
    }
}

void TaggedCanvas::setWidth(const CanvasRef &ref, int width)
{
    for (CanvasItem *item : matching(ref)) {
        if (item->type == CanvasItemType::Text)
            continue;
        invalidate(*item);
        item->width = std::max(0, width);
        item->geometryChanged();
        invalidate(*item);
    }
}

void TaggedCanvas::setDash(const CanvasRef &ref, const QList<int> &dash)
{
    for (CanvasItem *item : matching(ref)) {
        if (item->type != CanvasItemType::Line)
            continue;
        item->dash = dash;
        invalidate(*item);
    }
}

void TaggedCanvas::setText(const CanvasRef &ref, const QString &text)
{
    for (CanvasItem *item : matching(ref)) {
        if (item->type != CanvasItemType::Text)
            continue;
        // New text can be shorter than the old, so the old extent has to be repainted as well.
        invalidate(*item);
        item->text = text;
        item->geometryChanged();
        invalidate(*item);
    }
}

void TaggedCanvas::setFont(const CanvasRef &ref, const QFont &font)
{
    for (CanvasItem *item : matching(ref)) {
        if (item->type != CanvasItemType::Text)
            continue;
        invalidate(*item);
        item->font = font;
        item->geometryChanged();
        invalidate(*item);
    }
}

// ---------------------------------------------------------------- tags

void TaggedCanvas::addTag(const CanvasRef &ref, const QString &tag)
{
    for (CanvasItem *item : matching(ref))
        m_items->addTag(*item, tag);
}

void TaggedCanvas::removeTag(const CanvasRef &ref, const QString &tag)
{
    // The matches are collected before the loop starts, so removing the very tag that ref names
    // does not disturb it.
    for (CanvasItem *item : matching(ref))
        m_items->removeTag(*item, tag);
}

// ---------------------------------------------------------------- stacking

void TaggedCanvas::restack(const CanvasRef &ref, bool toTop, const CanvasRef *relative)
{
    const CanvasItemList block = matching(ref);
    if (block.empty())
        return;
    const CanvasItem *anchor = nullptr;
    if (relative) {
        const CanvasItemList reference = matching(*relative);
        if (reference.empty())
            return;  // Tk: nothing to place the block against
        // The block goes above the topmost / below the lowest reference item.
        anchor = toTop ? reference.back() : reference.front();
    }
    m_items->restack(block, toTop, anchor);
    for (const CanvasItem *item : block)
        invalidate(*item);
}

void TaggedCanvas::raise(const CanvasRef &ref)
{
    restack(ref, true, nullptr);
}

void TaggedCanvas::raise(const CanvasRef &ref, const CanvasRef &above)
{
    restack(ref, true, &above);
}

void TaggedCanvas::lower(const CanvasRef &ref)
{
    restack(ref, false, nullptr);
}

void TaggedCanvas::lower(const CanvasRef &ref, const CanvasRef &below)
{
    restack(ref, false, &below);
}

// ---------------------------------------------------------------- deleting

void TaggedCanvas::deleteItems(const CanvasRef &ref)
{
    const CanvasItemList items = matching(ref);
    // Done before the erase, while the items still exist to tell what they covered.
    for (const CanvasItem *item : items)
        invalidate(*item);
    m_items->erase(items);
}

void TaggedCanvas::deleteAll()
{
    // One repaint of the whole viewport replaces a call per item; an empty or hidden canvas needs
    // none.
    if (m_items->size() > 0 && isVisible())
        viewport()->update();
    // m_nextId goes on counting, so an id from before does not name a new item.
    m_items->clear();
}

// ---------------------------------------------------------------- geometry

std::optional<QRect> TaggedCanvas::bbox(const CanvasRef &ref) const
{
    std::optional<QRect> box;
    for (const CanvasItem *item : matching(ref)) {
        const QRect b = item->tkBox();
        // QRect::united() would drop a null rectangle, while here each box counts. Boxes spanning
        // 0 to 10 and 5 to 20 give 0 to 20.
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
    // The canvas point at the viewport corner plus the offset. Adding afterwards keeps a fraction,
    // as mapToScene() is given whole pixels: scrolled by 300, 20.5 becomes 320.5.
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
    // For a region of 0 to 2000, a viewport of 500 and a top at 300 this gives 0.15 and 0.4. The
    // clamp holds the end at 1.0 when the viewport is taller than the region.
    return {std::clamp(top / h, 0.0, 1.0), std::clamp((top + viewport()->height()) / h, 0.0, 1.0)};
}

void TaggedCanvas::yviewMoveto(double fraction)
{
    if (!m_scrollRegion)
        return;
    // With a region of 0 to 2000, 0.25 sets 500. The bar limits the value to its range, so 1.0
    // ends at the last full view.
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
    // The range goes first because setValue() limits the value to it.
    bar->setRange(inner->minimum(), inner->maximum());
    bar->setPageStep(std::max(1, viewport()->height()));
    bar->setSingleStep(std::max(1, viewport()->height() / 10));
    bar->setValue(inner->value());
    connect(inner, &QScrollBar::rangeChanged, bar, [this, bar](int min, int max) {
        bar->setRange(min, max);
        bar->setPageStep(std::max(1, viewport()->height()));
        bar->setSingleStep(std::max(1, viewport()->height() / 10));
    });
    // The two bars follow each other. This does not run in circles: valueChanged is emitted only
    // when the value differs.
    connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
}

// ---------------------------------------------------------------- widget

void TaggedCanvas::setBackground(const QString &colour)
{
    const QColor c = tkColor(colour);
    setBackgroundBrush(c.isValid() ? QBrush(c) : QBrush());
    // An opaque background is painted over every exposed pixel anyway: the viewport's own fill
    // of its palette colour first would be a second pass over a 4K canvas.
    const bool opaque = c.isValid() && c.alpha() == 255;
    // The two settings go together: WA_OpaquePaintEvent tells Qt not to erase first, so it may be
    // set only when the brush covers each pixel. A see-through or missing colour keeps the fill.
    viewport()->setAutoFillBackground(!opaque);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TaggedCanvas::setRequestedSize(int width, int height)
{
    m_requestedSize = QSize(std::max(1, width), std::max(1, height));
    updateGeometry();
}

// The base class is not called in the mouse handlers; the owner gets the event through the signal.
// The pointer is valid during the emit, so a receiver must not keep it or use a queued connection.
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
    // Accepted whatever the receiver did, so the wheel does not go on to the parent widget.
    // Without a call to the base class the canvas does not scroll by itself.
    event->accept();
}

bool TaggedCanvas::event(QEvent *event)
{
    // Tab would move the focus before keyPressEvent sees it; the owner has it first.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Key events arrive accepted. Clearing that first makes acceptance a statement by the
            // owner; if the key stays ignored, the base class handles Tab as usual.
            key->ignore();
            emit keyPressed(key);
            if (key->isAccepted())
                return true;
        }
    }
    return QGraphicsView::event(event);
}

void TaggedCanvas::keyPressEvent(QKeyEvent *event)
{
    // A Tk canvas has no key bindings of its own: the owner may use the key, else the parent.
    event->ignore();
    emit keyPressed(event);
}

void TaggedCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (m_externalBar) {
        // The steps depend on the viewport height, and a resize can leave the range as it was, for
        // example 0 to 0, in which case rangeChanged does not come.
        m_externalBar->setPageStep(std::max(1, viewport()->height()));
        m_externalBar->setSingleStep(std::max(1, viewport()->height() / 10));
    }
}

} // namespace kiv::ui
