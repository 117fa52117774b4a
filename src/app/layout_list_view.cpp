// The card list view adapter: the card list page and the card drawer bound to its canvas.
#include "app/layout_list_view.hpp"

#include "core/card_face.hpp"
#include "core/card_navigation.hpp"
#include "core/screen_tables.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_check_badges.hpp"
#include "ui/views/card_drawer.hpp"
#include "ui/views/card_texts.hpp"
#include "ui/views/card_tooltip.hpp"
#include "ui/views/card_list_view.hpp"

#include <algorithm>
#include <map>

namespace kiv::app {

// Ties card numbers to what is drawn on one scrolling canvas. Drawing a card stores its tooltip
// text and raises the card count, and the click and pointer lookups pass that count to the drawer
// as the range to search. Clearing resets the canvas, badges, texts and count together, so it
// comes before a new list is drawn. Cards are placed in canvas coordinates, while pointer
// positions and card rectangles are in widget coordinates, so the scroll offset lies between them.
struct LayoutListView::Impl {
    views::CardListView *view = nullptr; // owned by the window's page stack
    std::unique_ptr<views::CardDrawer> drawer;
    std::unique_ptr<views::CardCheckBadges> badges;
    std::unique_ptr<views::CardTooltip> tooltip;
    std::map<long long, QString> tooltipTexts; // by card number, for the cards drawn now
    long long cardCount = 0;                   // cards 1 .. cardCount are drawn
};

LayoutListView::LayoutListView(views::ViewOwner &owner, QWidget *window) : d(new Impl)
{
    const core::ColorPattern pattern =
        core::ScreenColors().getColorPattern(std::string("STANDARD")).value_or(core::ColorPattern{});
    // The view comes first because canvas(), which the drawer, badges and tooltip are built on,
    // reads it through d->view.
    d->view = new views::CardListView(owner, core::STANDARD_SIZE, pattern, window);
    d->drawer = std::make_unique<views::CardDrawer>(canvas());
    d->badges = std::make_unique<views::CardCheckBadges>(canvas(), *d->drawer);
    const core::AreaColor *popup = core::ScreenColors::find(pattern, "POPUP_VIEW");
    d->tooltip = std::make_unique<views::CardTooltip>(
        canvas(), owner.mainWindow(), [this](QPointF at) { return cardAt(at); },
        [this](long long card) {
            // Looked up when the tooltip asks, so a redrawn card shows its latest text; a card
            // without an entry gives an empty string.
            auto it = d->tooltipTexts.find(card);
            return it == d->tooltipTexts.end() ? QString() : it->second;
        },
        popup ? QString::fromStdString(popup->background) : QStringLiteral("steelblue"),
        popup ? QString::fromStdString(popup->foreground) : QStringLiteral("whitesmoke"));
}

// Defined here because the unique_ptr can delete Impl only where the type is complete.
LayoutListView::~LayoutListView() = default;

ui::TaggedCanvas *LayoutListView::canvas() const { return d->view->canvas(); }

views::CardListView *LayoutListView::view() const { return d->view; }

void LayoutListView::clearCards()
{
    if (ui::TaggedCanvas *cards = canvas())
        cards->deleteAll();
    if (d->badges)
        d->badges->clear();
    d->tooltipTexts.clear();
    d->cardCount = 0;
    if (d->tooltip)
        d->tooltip->hide();
}

void LayoutListView::drawCheckBadge(long long card, const std::vector<core::LayoutFinding> &findings,
                                    const core::CanvasSize &size, core::SourceAspect aspect)
{
    if (d->badges)
        d->badges->draw(card, findings, size, aspect);
}

views::CardCheckBadges *LayoutListView::checkBadges() const
{
    return d->badges.get();
}

void LayoutListView::drawCard(long long card, const core::ListedLayout &listed)
{
    d->drawer->createLayoutCard(card, listed.windows(), views::CardTexts::caption(listed));
    d->tooltipTexts[card] = views::CardTexts::tooltip(listed);
    // The count is the highest number drawn, whatever the order: card 5 and then card 2 leaves it
    // at 5.
    d->cardCount = std::max(d->cardCount, card);
}

// Leaves the tooltip texts and the card count as they were, unlike drawCard.
void LayoutListView::drawBlankCard(long long card, const core::CanvasSize &size)
{
    d->drawer->createCustomLayoutCard(card, size, {});
}

void LayoutListView::showSelection(const std::vector<long long> &selection)
{
    d->drawer->recolour(canvas(), selection);
}

// Only computes the new selection; the colours change when the caller passes the result to
// showSelection.
std::vector<long long> LayoutListView::click(QPointF widgetPos, const std::vector<long long> &selection,
                                             core::ClickMode mode) const
{
    if (!d->drawer)
        return selection;
    return core::nextSelection(selection, d->drawer->hitAt(widgetPos, d->cardCount), mode);
}

std::optional<long long> LayoutListView::cardAt(QPointF widgetPos) const
{
    return d->drawer ? d->drawer->cardAt(widgetPos, d->cardCount) : std::nullopt;
}

bool LayoutListView::onCaption(long long card, QPointF widgetPos) const
{
    const QRect body = cardRect(card);
    // The band is half-open and measured from the body's top: with a title offset of 100 and a
    // detail offset of 120, it runs from 98 up to but not including 119.
    const double top = body.top() + double(core::card::CAPTION_TITLE_Y) - 2;
    const double bottom = body.top() + double(core::card::CAPTION_DETAIL_Y) - 1;
    return body.contains(widgetPos.toPoint()) && widgetPos.y() >= top && widgetPos.y() < bottom;
}

QRect LayoutListView::cardRect(long long card) const
{
    const ui::TaggedCanvas *c = canvas();
    if (!c)
        return {};
    // The position follows from the widget's width and the scroll offset, so a rectangle kept
    // across a resize or scroll goes stale. A card at canvas y 500 with the view scrolled to 300
    // gives a top of 200.
    const core::CardRect body = core::cardPosition(card, c->QWidget::width()).card;
    const double left = double(body.x0) - c->canvasx(0);
    const double top = double(body.y0) - c->canvasy(0);
    return QRect(int(left), int(top), int(body.x1 - body.x0), int(body.y1 - body.y0));
}

long long LayoutListView::columns() const
{
    return core::cardColumns(canvas() ? canvas()->QWidget::width() : 0);
}

void LayoutListView::scrollToCard(long long card)
{
    ui::TaggedCanvas *c = canvas();
    const auto region = c ? c->scrollRegion() : std::nullopt;
    // The height is a divisor below, so an empty region must stop here.
    if (!region || region->height() <= 0)
        return;
    const core::CardPlacement at = d->drawer->setCardPosition(card);
    // The shadow and the gap below belong to the card's room.
    const double top = double(at.card.y0 - core::card::GAP_Y);
    const double bottom = double(at.shadow.y1 + 1);
    const double viewTop = c->canvasy(0);
    const double height = c->viewport()->height();
    const double wanted = core::scrollTopToShow(top, bottom, viewTop, height);
    // The canvas takes a fraction of its scroll region, not a coordinate: a wanted top of 500 in a
    // region from 0 with height 2000 becomes 0.25.
    if (wanted != viewTop)
        c->yviewMoveto((wanted - region->top()) / region->height());
}

views::CardTooltip *LayoutListView::tooltip() const { return d->tooltip.get(); }

} // namespace kiv::app
