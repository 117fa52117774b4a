// A copy of what an edit in the custom layout editor can change: the reference size, the windows
// (with their list/tuple forms) and the selected window. The edit history keeps two per step.
#pragma once

#include "core/editor_state.hpp"

#include <optional>
#include <vector>

namespace kiv::core {

struct EditorSnapshot {
    CanvasSize resol_size;
    std::vector<WindowRatio> windows;
    std::optional<int> selected;
    std::vector<int> group; // several selected windows, in selection order

    // The same layout; the selection does not count.
    bool sameLayout(const EditorSnapshot &o) const { return resol_size == o.resol_size && windows == o.windows; }
};

EditorSnapshot takeSnapshot(const EditorState &state);

// Puts the snapshot's size and windows back, with the identity layer table; every interaction ends
// and the snapshot's selection is taken where it names a window. Drawn rectangles are recomputed
// for the present frame.
void restoreSnapshot(EditorState &state, const EditorSnapshot &snapshot);

} // namespace kiv::core
