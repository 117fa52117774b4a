// Merging selected windows into one window that covers their frame, and the reasons a merge is
// refused (it would cover or cut a window that is not merged).
#pragma once

#include "core/window_arrange.hpp"

namespace kiv::core {

enum class MergeRefusal {
    None,
    TooFew, // fewer than two windows selected
    Covers, // a window not selected lies wholly inside the frame
    Cuts,   // a window not selected lies partly inside the frame
};

struct MergeOutcome {
    WindowList windows;        // the layout after the merge (empty when refused)
    WindowSelection selection; // the merged window
    MergeRefusal refusal = MergeRefusal::None;
    int other = -1; // the window that would be covered or cut
};

// The merged window takes the place (layer) of the top selected window; the others go. Its edges
// are the selected windows' own outermost values, so it stays flush with its neighbours.
MergeOutcome mergeWindows(const WindowList &windows, const WindowSelection &selection);

} // namespace kiv::core
