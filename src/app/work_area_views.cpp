// Adapters between the main class and the work-area views.
#include "app/work_area_views.hpp"

#include "ui/framework/tagged_canvas.hpp"

#include <QGridLayout>

namespace kiv::app {

namespace {

// A one-area view: the card canvas, or an empty editor area, filling the work area.
class SimpleView : public ui::screen_layout {
public:
    SimpleView(const std::string &name, const std::string &area, const ui::AreaFrame &workArea, QWidget *window)
        : m_area(area)
    {
        _area_name_ = name;
        parent_frame = workArea;
        dialog = window;
        // Called last, as it needs m_area. Within a constructor the call reaches this class's own
        // version, not one of a further derived class.
        _layout_();
    }
    void _layout_() override
    {
        if (m_area.empty())
            return;
        Layout = core::AreaLayout{};
        Layout.orientation = core::VERTICAL;
        Layout.structure = {m_area};
        // The single area takes the whole of the work area. The same name is the key under which
        // _place_widget_() looks up its frame, so the two must agree.
        Layout.area_size[m_area] = {core::RELATIVE, 1.0};
    }
    void _place_widget_() override
    {
        // find() is used because indexing would add an empty entry for a missing area; without the
        // area no canvas is made.
        auto it = FrameArea.find(m_area);
        if (it == FrameArea.end())
            return;
        canvas = new ui::TaggedCanvas(it->second.InFrame);
        canvas->setBackground(QStringLiteral("whitesmoke"));
        gridOf(it->second.InFrame)->addWidget(canvas, 0, 0);
    }
    void _replace_widget_() override
    {
        // Before there is a frame of its own or a work area to measure, there is nothing to
        // resize.
        if (!frame || !parent_frame)
            return;
        // The size is read from parent_frame at this point, so a new work area has to be stored
        // there before this runs.
        _frame_area_(Layout, areaChildren(frame), parent_frame->Size);
    }

    std::string m_area;
    // Turns null by itself when the canvas is deleted, so this class never holds a dangling
    // pointer to it.
    QPointer<ui::TaggedCanvas> canvas;
};

} // namespace

// Keeps SimpleView, which is local to this source, out of the header.
struct LayoutListView::Impl {
    std::unique_ptr<SimpleView> view;
};

// The owner is not used: unlike the custom layout editor, this view leaves the left button's
// binding as it is.
LayoutListView::LayoutListView(views::ViewOwner &, const ui::AreaFrame &workArea, QWidget *window) : d(new Impl)
{
    d->view = std::make_unique<SimpleView>("WorkArea_LayoutSetting_Layout", "LAYOUT_EDITOR_AREA", workArea, window);
}

// Defaulted here, not in the header, because the unique_ptr can delete Impl only where its
// definition is known.
LayoutListView::~LayoutListView() = default;

QFrame *LayoutListView::create_Screen() { return d->view->create_Screen(); }
void LayoutListView::place_Widget(QFrame *frame) { d->view->place_Widget(frame); }
void LayoutListView::FrameResize(const ui::AreaFrame &workArea) { d->view->FrameResize(workArea); }
// Null until _place_widget_() has made the canvas, and again once the canvas is gone.
ui::TaggedCanvas *LayoutListView::canvas() const { return d->view->canvas; }

void LayoutListView::clearCards()
{
    ui::kiv_clinet_main_screen_common::_canvas_clear_(canvas());
}

void LayoutListView::drawCard(long long, const std::vector<core::WindowRatio> &) {}
void LayoutListView::drawBlankCard(long long, const core::CanvasSize &) {}

std::vector<long long> LayoutListView::click(double, double, const std::vector<long long> &selection, const std::string &)
{
    return selection;
}

struct CustomLayoutEditorView::Impl {
    std::unique_ptr<SimpleView> view;
    // Borrowed, not owned: unbind() and rebind() go through it, so the owner must outlive the
    // view.
    views::ViewOwner *owner = nullptr;
};

CustomLayoutEditorView::CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window)
    : d(new Impl)
{
    d->view = std::make_unique<SimpleView>("WorkArea_CustomLayoutEditor", "CUSTOM_EDITOR_AREA", workArea, window);
    d->owner = &owner;
    // The left button is released as soon as the view is built. The destructor does not bind it
    // again; that takes a call to rebind().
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
