// The custom layout editor as the main class drives it.
#pragma once

#include "core/custom_layout.hpp"
#include "ui/framework/screen_layout.hpp"
#include "ui/views/view_owner.hpp"

#include <memory>
#include <utility>

namespace kiv::views {
class CustomLayoutEditor;
}

namespace kiv::app {

class CustomLayoutEditorView {
public:
    // Builds the editor in the work area; this already takes the main window's left button away
    // from `owner` (the owner gives it back with rebind once the view is placed).
    CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window);
    ~CustomLayoutEditorView();

    QFrame *createScreen();
    void placeInFrame(QFrame *frame);
    void frameResize(const ui::AreaFrame &workArea);

    void unbind();
    void rebind();
    // (layer-list height in pixels, offset of the replacement frame below it)
    std::pair<int, int> treeViewFramePlace() const;
    void setVisibleLayerRows(int rows);
    // Opens a stored layout (null: a new one); the editor keeps its own copy.
    void setLayout(long long number, const core::CustomLayoutPtr &record);

    // The view itself (tests, screenshots).
    views::CustomLayoutEditor *view() const;

private:
    std::unique_ptr<views::CustomLayoutEditor> m_view;
};

} // namespace kiv::app
