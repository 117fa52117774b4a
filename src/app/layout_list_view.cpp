// The card list view adapter: the Layout Setting view and the card drawer bound to its canvas.
#include "app/layout_list_view.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/kiv_device_card.hpp"
#include "ui/views/layout_setting_view.hpp"

namespace kiv::app {

struct LayoutListView::Impl {
    std::unique_ptr<views::class_LayoutSetting_on_WorkArea> view;
    std::unique_ptr<views::kiv_device_card> drawer;
};

LayoutListView::LayoutListView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *) : d(new Impl)
{
    d->view = std::make_unique<views::class_LayoutSetting_on_WorkArea>(owner, workArea);
}

LayoutListView::~LayoutListView() = default;

QFrame *LayoutListView::create_Screen() { return d->view->create_Screen(); }

void LayoutListView::place_Widget(QFrame *frame)
{
    d->view->place_Widget(frame);
    d->drawer = std::make_unique<views::kiv_device_card>(canvas());
}

void LayoutListView::FrameResize(const ui::AreaFrame &workArea) { d->view->FrameResize(workArea); }

ui::TaggedCanvas *LayoutListView::canvas() const { return d->view->CanvasCustom(); }

views::class_LayoutSetting_on_WorkArea *LayoutListView::view() const { return d->view.get(); }

void LayoutListView::clearCards()
{
    ui::kiv_clinet_main_screen_common::_canvas_clear_(canvas());
}

void LayoutListView::drawCard(long long card, const std::vector<core::WindowRatio> &windows)
{
    d->drawer->create_Layout_card(card, windows);
}

void LayoutListView::drawBlankCard(long long card, const core::CanvasSize &size)
{
    d->drawer->create_CustomLayout_card(card, size, {});
}

void LayoutListView::showSelection(const std::vector<long long> &selection)
{
    d->drawer->recolour(canvas(), selection);
}

std::vector<long long> LayoutListView::click(QPointF widgetPos, const std::vector<long long> &selection,
                                             core::ClickMode mode)
{
    return d->drawer->_mouse_left_click_on_canvas_(widgetPos, canvas(), selection, mode);
}

} // namespace kiv::app
