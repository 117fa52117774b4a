// Taking and restoring editor snapshots.
#include "core/editor_snapshot.hpp"

namespace kiv::core {

// Copies the editor's size, windows and selection by value and writes them back. Restoring clears
// the interaction first and sets the selection last, because indices are checked against the
// restored window count.
EditorSnapshot takeSnapshot(const EditorState &state)
{
    return EditorSnapshot{state._current_resol_size_, state._window_ratio_, state._current_w_number,
                          state._selected_group_};
}

void restoreSnapshot(EditorState &state, const EditorSnapshot &snapshot)
{
    state.clearInteraction();
    state._current_resol_size_ = snapshot.resol_size;
    state._window_ratio_ = snapshot.windows;
    state._window_layer.clear();
    for (int k = 0; k < state.windowCount(); ++k)
        state._window_layer[k] = k;
    state.recomputeCanvasRects();
    std::vector<int> group;
    for (int index : snapshot.group)
        if (state.validIndex(index))
            group.push_back(index);
    // A group cut below two windows by the filter is dropped, and the single selection is tried
    // instead.
    if (group.size() >= 2)
        state._selected_group_ = std::move(group);
    else if (state.validIndex(snapshot.selected))
        state._current_w_number = snapshot.selected;
}

} // namespace kiv::core
