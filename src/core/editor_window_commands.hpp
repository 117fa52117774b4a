// The model side of the custom layout editor's window commands: deleting the selected window and
// moving it one layer up or down.
#pragma once

#include "core/editor_state.hpp"

#include <optional>

namespace kiv::core {

// Deletes the selected window (also one whose painting a right press cleared). Ends the drag and
// the pending new window first, whether or not a window is selected. Later windows move up by
// one index, the layer table is the identity again and nothing is selected afterwards. Returns
// the index that was deleted, or none when no window was selected.
std::optional<int> trashSelectedWindow(EditorState &state);

enum class LayerMove { Up, Down };

struct LayerSwap {
    int from = 0; // the selected window's index before the move
    int to = 0;   // and after it
    friend bool operator==(const LayerSwap &, const LayerSwap &) = default;
};

// Exchanges the selected window with the one above it (Up) or below it (Down); the selection
// follows the window. None, and nothing changed, without a selection or at the end of the list.
std::optional<LayerSwap> replaceWindowLayer(EditorState &state, LayerMove mode);

} // namespace kiv::core
