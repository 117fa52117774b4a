// The card list's check badges.
#include "ui/views/card_check_badges.hpp"

#include "core/card_geometry.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_drawer.hpp"
#include "ui/views/finding_text.hpp"

#include <QHelpEvent>
#include <QToolTip>

namespace kiv::views {

namespace {

// Draws count pills on cards as tagged canvas items and answers tooltip requests for them. draw()
// replaces one card's pills and stores its tooltip text in m_tips under the card number. On hover,
// eventFilter() passes the position to tooltipAt(), which reads the card number back from the tags
// of the item hit and looks up the text. The number tag therefore links items and texts, and
// clear() empties both sides together.
constexpr double PILL_WIDTH = 26;
constexpr double PILL_HEIGHT = 18;
constexpr double INSET = 6;

} // namespace

CardCheckBadges::CardCheckBadges(ui::TaggedCanvas *canvas, const CardDrawer &drawer, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_drawer(drawer)
{
    if (canvas && canvas->viewport())
        canvas->viewport()->installEventFilter(this);
}

void CardCheckBadges::clear()
{
    // The texts go even when the canvas is already destroyed and m_canvas has become null.
    m_tips.clear();
    if (m_canvas)
        m_canvas->deleteItems(BADGE_TAG);
}

void CardCheckBadges::draw(long long card, const std::vector<core::LayoutFinding> &findings,
                           const core::CanvasSize &canvas, core::SourceAspect aspect)
{
    if (!m_canvas)
        return;
    const QString number = QString::fromStdString(core::cardNumberTag(card));
    // The card's own items are few; every badge drawn so far would make a full redraw quadratic.
    for (int id : m_canvas->findWithTag(number))
        if (m_canvas->hasTag(id, BADGE_TAG))
            m_canvas->deleteItems(id);
    // Must come before the early return, so that a card whose findings are gone keeps no old text.
    m_tips.erase(card);
    const core::FindingCounts counts = core::countFindings(findings);
    if (counts.errors == 0 && counts.warnings == 0)
        return;

    const core::CardRect body = m_drawer.setCardPosition(card).card;
    // Right edge of the next pill. With x1 = 200 the first spans 168 to 194 and the second 140 to
    // 166; without warnings the error pill takes the first place.
    double right = double(body.x1) - INSET;
    const double top = double(body.y0) + INSET;
    QFont font = m_canvas->font();
    font.setPointSize(9);
    font.setBold(true);
    // Warnings on the right, errors left of them.
    for (const auto &[count, colour] : {std::pair{counts.warnings, WARNING_COLOUR}, std::pair{counts.errors, ERROR_COLOUR}}) {
        if (count == 0)
            continue;
        ui::RectangleOptions pill;
        pill.fill = colour;
        pill.outline = QStringLiteral("white");
        // Pill and number text carry the same two tags, so a hit on either finds the card, and
        // both are removed together.
        pill.tags = {BADGE_TAG, number};
        m_canvas->createRectangle(right - PILL_WIDTH, top, right, top + PILL_HEIGHT, pill);
        ui::TextOptions text;
        text.text = QString::number(count);
        text.font = font;
        text.fill = QStringLiteral("white");
        text.tags = {BADGE_TAG, number};
        m_canvas->createText(right - PILL_WIDTH / 2, top + PILL_HEIGHT / 2, text);
        right -= PILL_WIDTH + 2;
    }
    m_tips[card] = FindingText::counts(counts) + QLatin1Char('\n') + FindingText::list(findings, canvas, aspect);
}

QString CardCheckBadges::tooltipAt(QPointF widgetPos) const
{
    if (!m_canvas)
        return {};
    // Items lie in canvas coordinates, so the widget position is converted before the lookup.
    const double x = m_canvas->canvasx(widgetPos.x());
    const double y = m_canvas->canvasy(widgetPos.y());
    for (int id : m_canvas->findOverlapping(x, y, x, y)) {
        if (!m_canvas->hasTag(id, BADGE_TAG))
            continue;
        for (const QString &tag : m_canvas->gettags(id))
            if (const auto card = core::parseCardNumberTag(tag.toStdString())) {
                const auto tip = m_tips.find(*card);
                if (tip != m_tips.end())
                    return tip->second;
            }
    }
    return {};
}

bool CardCheckBadges::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_canvas && watched == m_canvas->viewport()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // tooltipAt() expects canvas widget coordinates, hence the mapping from the global
        // position.
        const QString tip = tooltipAt(m_canvas->mapFromGlobal(QPointF(help->globalPos())));
        if (tip.isEmpty()) {
            // Closes a tip still showing from a badge the pointer has left.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, m_canvas->viewport());
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::views
