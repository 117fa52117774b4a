// Card tooltips: the pointer's card, the rest timer and the popup under the card.
#include "ui/views/card_tooltip.hpp"

#include "core/card_selection.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QTimerEvent>

namespace kiv::views {

// Shows a popup for the card the pointer rests on. Mouse moves on the canvas viewport reach
// pointerAt(), which asks m_cardAt for the card and starts the wait timer when the card changes;
// timerEvent() then calls show(), which places the popup and starts the timer that removes it.
// Card number 0 stands for no card, and timer id 0 for a timer that is not running. m_pending is
// the card under the pointer, m_shown the one the popup belongs to.
CardTooltip::CardTooltip(ui::TaggedCanvas *canvas, QWidget *window, CardAt cardAt, TextOf textOf,
                         const QString &background, const QString &foreground, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_window(window), m_cardAt(std::move(cardAt)), m_textOf(std::move(textOf)),
      m_background(background), m_foreground(foreground)
{
    if (m_canvas) {
        m_canvas->viewport()->setMouseTracking(true);
        m_canvas->viewport()->installEventFilter(this);
    }
}

CardTooltip::~CardTooltip() = default;

void CardTooltip::restart(int &timerId, int ms)
{
    stop(timerId);
    timerId = startTimer(ms, Qt::PreciseTimer);
}

void CardTooltip::stop(int &timerId)
{
    if (timerId)
        killTimer(timerId);
    timerId = 0;
}

void CardTooltip::hide()
{
    stop(m_startTimer);
    stop(m_killTimer);
    m_popup.reset();
    m_shown = 0;
}

bool CardTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (m_canvas && watched == m_canvas->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            pointerAt(static_cast<QMouseEvent *>(event)->position());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            hide();
            // m_pending stays, so moves on the same card return early in pointerAt() and the popup
            // stays away until the pointer reaches another card or leaves the canvas.
            m_pressed = true;
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            hide();
            // Forgetting the card makes a return to it count as a new arrival that starts the wait
            // afresh.
            m_pending = 0;
            m_pressed = false;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CardTooltip::pointerAt(QPointF pos)
{
    const long long card = m_cardAt ? m_cardAt(pos).value_or(0) : 0;
    if (card == m_pending) {
        // Moving on the card keeps a shown popup a while longer.
        if (m_popup && m_shown == card)
            restart(m_killTimer, popupViewtime);
        return;
    }
    // hide() stops both timers, so it has to run before the new wait is started.
    hide();
    m_pending = card;
    m_pressed = false;
    if (card)
        restart(m_startTimer, popupWaittime);
}

void CardTooltip::show(long long card)
{
    if (!m_canvas || m_window.isNull() || m_pressed)
        return;
    const QString text = m_textOf ? m_textOf(card) : QString();
    const auto box = m_canvas->bbox(QString::fromStdString(core::cardNumberTag(card)));
    if (text.isEmpty() || !box)
        return;
    // The card's box on the screen: canvas coordinates less the scroll, then into the window.
    const QPoint widgetCorner(int(box->left() - m_canvas->canvasx(0)), int(box->top() - m_canvas->canvasy(0)));
    // With the card's left at 500 and the visible area starting at canvas x 300, the corner is at
    // 200; mapTo needs m_window to be an ancestor of the viewport.
    const QPoint corner = m_canvas->viewport()->mapTo(m_window, widgetCorner);
    ui::PopupPlacement placement;
    placement.objectX = corner.x();
    placement.objectY = corner.y();
    placement.objectWidth = box->width();
    placement.objectHeight = box->height();
    placement.parentWidth = m_window->width();
    placement.parentHeight = m_window->height();
    m_popup = std::make_unique<ui::TooltipPopup>(m_window, text, placement, m_background, m_foreground);
    m_shown = card;
    restart(m_killTimer, popupViewtime);
}

void CardTooltip::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_startTimer) {
        // QObject timers repeat, so the id is stopped here to make it fire once.
        stop(m_startTimer);
        show(m_pending);
    } else if (id == m_killTimer) {
        stop(m_killTimer);
        m_popup.reset();
        m_shown = 0;
    } else {
        killTimer(id);
    }
}

} // namespace kiv::views
