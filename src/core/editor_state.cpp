// The custom layout editor's model.
#include "core/editor_state.hpp"

#include "core/reference_resolution.hpp"

#include <algorithm>

namespace kiv::core {

// Keeps the edited layout as fractions in _window_ratio_, with _window_ and _window_layer as
// tables that follow its length and order. Opening a layout fills _window_ with zero rectangles,
// so recomputeCanvasRects has to run before they can be drawn. The frame comes from outside and
// survives a reset.
void EditorState::_reset_parameter_()
{
    // Assigning a fresh state overwrites the frame too, so it is held here and put back.
    const OutFrame frame = canvas_outframe_coords;
    *this = EditorState{};
    canvas_outframe_coords = frame;
}

EditorState::OpenResult EditorState::openLayout(long long number, const CustomLayout *layout)
{
    OpenResult result;
    current_layout_number = number;
    // An incomplete record returns with loaded false: the number is already taken, but the
    // previous size and windows stay.
    if (!layout || !layout->layout || !layout->layout->canvas_size || !layout->layout->window)
        return result;
    const LayoutData &data = *layout->layout;
    result.loaded = true;
    // A refused size keeps the former reference size, and the windows are still loaded.
    if (setReferenceSize(data.canvas_size->width, data.canvas_size->height))
        result.referenceRow = referenceRowForSize(data.canvas_size->width, data.canvas_size->height);
    else
        result.sizeRejected = true;
    // A copy in stored order; more than LIMIT_WINDOW_NUM windows are taken whole.
    _window_ratio_ = *data.window;
    _window_.assign(_window_ratio_.size(), CanvasRect{});
    _window_layer.clear();
    for (int k = 0; k < windowCount(); ++k)
        _window_layer[k] = k;
    return result;
}

bool EditorState::setReferenceSize(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return false;
    _current_resol_size_ = CanvasSize{width, height, SeqForm::Tuple};
    return true;
}

void EditorState::setGuideDivisions(int hDiv, int vDiv)
{
    _guide_H_div_ = std::clamp(hDiv, GUIDE_DIV_MIN, GUIDE_DIV_MAX);
    _guide_V_div_ = std::clamp(vDiv, GUIDE_DIV_MIN, GUIDE_DIV_MAX);
}

void EditorState::clearInteraction()
{
    _current_w_number.reset();
    _selected_group_.clear();
    _window_coords_.reset();
    _isNewWindow_ = false;
    _isReplaceConer_ = false;
    _replace_point_.reset();
    _start_point_.reset();
}

GridShape EditorState::gridShape() const
{
    return GridShape{_grid_H_div_, _grid_V_div_, _preset_window_size_.first, _preset_window_size_.second,
                     _current_resol_size_.width, _current_resol_size_.height};
}

int EditorState::appendWindow(const WindowRatio &ratio, const CanvasRect &rect)
{
    // The count before the push is the new index: with 3 windows, the added one gets 3.
    const int n = windowCount();
    _window_ratio_.push_back(ratio);
    _window_.push_back(rect);
    _window_layer[n] = n;
    return n;
}

void EditorState::recomputeCanvasRects()
{
    // Resizing first brings both lists to one length, so the loop can write by index.
    _window_.resize(_window_ratio_.size());
    for (std::size_t k = 0; k < _window_ratio_.size(); ++k)
        _window_[k] = ratioToCanvasRect(canvas_outframe_coords, _window_ratio_[k]);
}

DecisionRecord EditorState::decisionRecord() const
{
    DecisionRecord record;
    record.resol_size = _current_resol_size_;
    record.window_ratio = _window_ratio_;
    record.window_layer.reserve(_window_layer.size());
    // The map iterates by ascending layer, so the window indices come out top layer first.
    for (const auto &[layer, window] : _window_layer)
        record.window_layer.push_back(window);
    return record;
}

} // namespace kiv::core
