// Window-list edits behind the editor's Trash, Up and Down: pure functions on a copy of the list.
#pragma once

#include "core/window_arrange.hpp"

#include <optional>

namespace kiv::core {

// The list without the windows of `selection`; the later windows move up. None when the selection
// names no window of the list.
std::optional<WindowList> withoutWindows(const WindowList &windows, const WindowSelection &selection);

enum class LayerMove { Up, Down };

struct LayerSwap {
    int from = 0; // the window's index before the move
    int to = 0;   // and after it
    friend bool operator==(const LayerSwap &, const LayerSwap &) = default;
};

// Exchanges window `index` with the one above it (Up) or below it (Down). None, and nothing
// changed, for an index outside the list or at the end it would leave.
std::optional<LayerSwap> swapWindowLayer(WindowList &windows, int index, LayerMove mode);

} // namespace kiv::core
