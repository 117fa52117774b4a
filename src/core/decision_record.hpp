// What the custom layout editor hands back when the user confirms an edit.
#pragma once

#include "core/custom_layout.hpp"

#include <vector>

namespace kiv::core {

// Holds copies only: nothing in it is shared with the editor.
struct DecisionRecord {
    CanvasSize resolSize;                 // the reference size, (W, H)
    std::vector<WindowRatio> windowRatio; // index 0 is the top layer (window "[1]")
    // Layer -> window index: element k is the window index of layer k. Always the identity
    // 0, 1, ..., n - 1; empty when there is no window.
    std::vector<int> windowLayer;
    friend bool operator==(const DecisionRecord &, const DecisionRecord &) = default;
};

} // namespace kiv::core
