// The card list as the main window drives it: the card list page and its card drawer.
#pragma once

#include "core/card_selection.hpp"
#include "core/custom_layout.hpp"
#include "core/layout_checks.hpp"
#include "core/layout_collection.hpp"
#include "ui/views/view_owner.hpp"

#include <QPointF>
#include <QRect>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::ui {
class TaggedCanvas;
}
namespace kiv::views {
class CardTooltip;
class CardListView;
class CardCheckBadges;
}

namespace kiv::app {

class LayoutListView {
public:
    // The card list page (a child of `window` until the window puts it in its page stack).
    LayoutListView(views::ViewOwner &owner, QWidget *window);
    ~LayoutListView();

    ui::TaggedCanvas *canvas() const;
    views::CardListView *view() const;
    void clearCards();
    // Draws card `card` for `listed`: its picture, its caption, and the text of its tooltip.
    void drawCard(long long card, const core::ListedLayout &listed);
    void drawBlankCard(long long card, const core::CanvasSize &size);
    // The check badge of card `card` for its layout's findings.
    void drawCheckBadge(long long card, const std::vector<core::LayoutFinding> &findings,
                        const core::CanvasSize &size, core::SourceAspect aspect);
    views::CardCheckBadges *checkBadges() const;
    // Draws the cards of `selection` selected and every other card unselected.
    void showSelection(const std::vector<long long> &selection);
    // The selection after a press at a point of the canvas widget (shown once it is selected).
    std::vector<long long> click(QPointF widgetPos, const std::vector<long long> &selection, core::ClickMode mode) const;
    // The card under a point of the canvas widget, if any; found from where the cards lie.
    std::optional<long long> cardAt(QPointF widgetPos) const;
    // A point of the canvas widget lies on card `card`'s caption (its title line).
    bool onCaption(long long card, QPointF widgetPos) const;
    // Card `card`'s body in the canvas widget's coordinates.
    QRect cardRect(long long card) const;
    // Scrolls the canvas as little as it takes to show card `card` whole.
    void scrollToCard(long long card);
    // Cards across one row at the canvas's present width.
    long long columns() const;
    views::CardTooltip *tooltip() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kiv::app
