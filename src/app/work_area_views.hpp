// The two views of the work area as the main class drives them: the card list (Layout Setting
// view with its card drawer) and the custom layout editor.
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

class LayoutListView {
public:
    LayoutListView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window);
    ~LayoutListView();

    QFrame *create_Screen();
    void place_Widget(QFrame *frame);
    void FrameResize(const ui::AreaFrame &workArea);

    ui::TaggedCanvas *canvas() const;
    void clearCards();
    void drawCard(long long card, const std::vector<core::WindowRatio> &windows);
    void drawBlankCard(long long card, const core::CanvasSize &size);
    // A press at a canvas point; returns the new selection.
    std::vector<long long> click(double x, double y, const std::vector<long long> &selection, const std::string &mode);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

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
