// The card list view adapter: the areaLayout Setting view and the card drawer bound to its canvas.
#include "app/layout_list_view.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_check_badges.hpp"
#include "ui/views/card_drawer.hpp"
#include "ui/views/layout_setting_view.hpp"

namespace kiv::app {

struct LayoutListView::Impl {
    std::unique_ptr<views::LayoutSettingView> view;
    std::unique_ptr<views::CardDrawer> drawer;
    std::unique_ptr<views::CardCheckBadges> badges;
};

LayoutListView::LayoutListView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *) : d(new Impl)
{
    d->view = std::make_unique<views::LayoutSettingView>(owner, workArea);
}

LayoutListView::~LayoutListView() = default;

QFrame *LayoutListView::createScreen() { return d->view->createScreen(); }

void LayoutListView::placeInFrame(QFrame *frame)
{
    d->view->placeInFrame(frame);
    d->drawer = std::make_unique<views::CardDrawer>(canvas());
    d->badges = std::make_unique<views::CardCheckBadges>(canvas(), *d->drawer);
}

void LayoutListView::frameResize(const ui::AreaFrame &workArea) { d->view->frameResize(workArea); }

ui::TaggedCanvas *LayoutListView::canvas() const { return d->view->canvasCustom(); }

views::LayoutSettingView *LayoutListView::view() const { return d->view.get(); }

void LayoutListView::clearCards()
{
    ui::ScreenBase::canvasClear(canvas());
    if (d->badges)
        d->badges->clear();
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

void LayoutListView::drawCard(long long card, const std::vector<core::WindowRatio> &windows)
{
    d->drawer->createLayoutCard(card, windows);
}

void LayoutListView::drawBlankCard(long long card, const core::CanvasSize &size)
{
    d->drawer->createCustomLayoutCard(card, size, {});
}

void LayoutListView::showSelection(const std::vector<long long> &selection)
{
    d->drawer->recolour(canvas(), selection);
}

std::vector<long long> LayoutListView::click(QPointF widgetPos, const std::vector<long long> &selection,
                                             core::ClickMode mode)
{
    return d->drawer->mouseLeftClickOnCanvas(widgetPos, canvas(), selection, mode);
}

} // namespace kiv::app
