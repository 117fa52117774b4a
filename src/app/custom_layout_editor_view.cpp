// The custom layout editor view adapter.
#include "app/custom_layout_editor_view.hpp"

#include "app/placeholder_view.hpp"

namespace kiv::app {

struct CustomLayoutEditorView::Impl {
    std::unique_ptr<PlaceholderView> view;
    views::ViewOwner *owner = nullptr;
};

CustomLayoutEditorView::CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window)
    : d(new Impl)
{
    d->view = std::make_unique<PlaceholderView>("WorkArea_CustomLayoutEditor", "CUSTOM_EDITOR_AREA", workArea, window);
    d->owner = &owner;
    owner.unbindLeftButton();
}

CustomLayoutEditorView::~CustomLayoutEditorView() = default;

QFrame *CustomLayoutEditorView::create_Screen() { return d->view->create_Screen(); }
void CustomLayoutEditorView::place_Widget(QFrame *frame) { d->view->place_Widget(frame); }
void CustomLayoutEditorView::FrameResize(const ui::AreaFrame &workArea) { d->view->FrameResize(workArea); }
void CustomLayoutEditorView::unbind() { d->owner->unbindLeftButton(); }
void CustomLayoutEditorView::rebind() { d->owner->rebindLeftButton(); }
std::pair<int, int> CustomLayoutEditorView::_TreeView_Frame_place_() const { return {0, 0}; }
void CustomLayoutEditorView::setVisibleLayerRows(int) {}
void CustomLayoutEditorView::setLayout(long long, const core::CustomLayoutPtr &) {}

} // namespace kiv::app
