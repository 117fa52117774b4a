// The model side of the custom layout editor's window commands.
#include "core/editor_window_commands.hpp"

#include <utility>

namespace kiv::core {

namespace {

void identityLayers(EditorState &state)
{
    state._window_layer.clear();
    for (int k = 0; k < state.windowCount(); ++k)
        state._window_layer[k] = k;
}

} // namespace

std::optional<int> trashSelectedWindow(EditorState &state)
{
    state._window_coords_.reset();
    state._isNewWindow_ = false;
    state._start_point_.reset();
    if (!state.validIndex(state._current_w_number))
        return std::nullopt;
    const int n = *state._current_w_number;
    state._window_ratio_.erase(state._window_ratio_.begin() + n);
    // The drawn rectangles may lag behind the fractions only before the first redraw.
    if (n < static_cast<int>(state._window_.size()))
        state._window_.erase(state._window_.begin() + n);
    identityLayers(state);
    state._current_w_number.reset();
    return n;
}

std::optional<LayerSwap> replaceWindowLayer(EditorState &state, LayerMove mode)
{
    if (!state.validIndex(state._current_w_number))
        return std::nullopt;
    const int n = *state._current_w_number;
    const int m = mode == LayerMove::Up ? n - 1 : n + 1;
    if (m < 0 || m >= state.windowCount())
        return std::nullopt;
    const auto a = static_cast<std::size_t>(n);
    const auto b = static_cast<std::size_t>(m);
    std::swap(state._window_ratio_[a], state._window_ratio_[b]);
    if (a < state._window_.size() && b < state._window_.size())
        std::swap(state._window_[a], state._window_[b]);
    identityLayers(state);
    state._current_w_number = m;
    return LayerSwap{n, m};
}

} // namespace kiv::core
