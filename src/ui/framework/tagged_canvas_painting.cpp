// TaggedCanvas painting: the display list drawn over the exposed areas, and changed items
// collected into a few areas that one queued flush repaints.
#include "ui/framework/tagged_canvas.hpp"

#include "ui/framework/tagged_canvas_display_list.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv::ui {

namespace {

bool isFinite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

void TaggedCanvas::paintEvent(QPaintEvent *event)
{
    // drawForeground learns only the bounding rectangle of what is repainted; a few scattered
    // areas (two cards far apart) are better painted one by one.
    m_repaintingAll = false;
    m_exposed.clear();
    const QRegion &region = event->region();
    if (region.rectCount() <= 8) {
        const QPointF origin(canvasx(0), canvasy(0));
        for (const QRect &r : region)
            m_exposed.push_back(QRectF(r).translated(origin));
    }
    QGraphicsView::paintEvent(event);
    m_exposed.clear();
    if (m_focusShown && hasFocus()) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void TaggedCanvas::setClickFocusShown(bool on)
{
    m_focusShown = on;
    if (on)
        setFocusPolicy(Qt::ClickFocus);
    viewport()->update();
}

void TaggedCanvas::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    if (m_focusShown)
        viewport()->update();
}

void TaggedCanvas::focusOutEvent(QFocusEvent *event)
{
    QGraphicsView::focusOutEvent(event);
    if (m_focusShown)
        viewport()->update();
}

void TaggedCanvas::drawForeground(QPainter *painter, const QRectF &rect)
{
    const auto exposed = [&](const QRectF &reach) {
        if (!reach.intersects(rect))
            return false;
        if (m_exposed.empty())
            return true;
        return std::any_of(m_exposed.begin(), m_exposed.end(), [&](const QRectF &r) { return reach.intersects(r); });
    };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const CanvasItem *item : m_items->order())
        if (exposed(item->reach()))
            item->paint(painter);
    painter->restore();
    QGraphicsView::drawForeground(painter, rect);
}

void TaggedCanvas::invalidate(const CanvasItem &item)
{
    // A hidden canvas is painted whole when it is shown, a resized one at its next paint.
    if (!isVisible() || m_repaintingAll)
        return;
    QRectF box = item.reach();
    if (!isFinite(box))
        box = mapToScene(viewport()->rect()).boundingRect();
    if (m_invalidated.empty())
        QMetaObject::invokeMethod(this, &TaggedCanvas::flushInvalidated, Qt::QueuedConnection);
    // Changes to one group of items (a card, a window) pile up in one area.
    for (QRectF &r : m_invalidated)
        if (r.intersects(box)) {
            r |= box;
            return;
        }
    if (m_invalidated.size() >= 8) {
        // Many scattered changes: repaint one area that holds them all, as Tk does.
        for (const QRectF &r : m_invalidated)
            box |= r;
        m_invalidated.clear();
    }
    m_invalidated.push_back(box);
}

void TaggedCanvas::flushInvalidated()
{
    const QPointF origin(canvasx(0), canvasy(0));
    const QRectF view(viewport()->rect());
    for (const QRectF &box : std::exchange(m_invalidated, {})) {
        const QRectF shown = box.translated(-origin).intersected(view);
        if (!shown.isEmpty())
            viewport()->update(shown.toAlignedRect());
    }
}

bool TaggedCanvas::viewportEvent(QEvent *event)
{
    // A resized viewport is repainted whole.
    if (event->type() == QEvent::Resize)
        m_repaintingAll = true;
    return QGraphicsView::viewportEvent(event);
}

} // namespace kiv::ui
