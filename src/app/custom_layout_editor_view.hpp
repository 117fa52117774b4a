// The custom layout editor as the main class drives it.
#pragma once

#include "core/custom_layout.hpp"
#include "ui/framework/screen_layout.hpp"
#include "ui/views/view_message.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::app {

class CustomLayoutEditorView {
public:
    CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window);
    ~CustomLayoutEditorView();

    QFrame *create_Screen();
    void place_Widget(QFrame *frame);
    void FrameResize(const ui::AreaFrame &workArea);

    void unbind();
    void rebind();
    // (layer-list height in pixels, second value)
    std::pair<int, int> _TreeView_Frame_place_() const;
    void setVisibleLayerRows(int rows);
    void setLayout(long long number, const core::CustomLayoutPtr &record);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kiv::app
