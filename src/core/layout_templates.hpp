// The ready-made window arrangements the editor offers: a name and the windows, top layer first.
#pragma once

#include "core/custom_layout.hpp"

#include <string>
#include <vector>

namespace kiv::core {

struct LayoutTemplate {
    std::string name;
    std::vector<WindowRatio> windows;  // top layer first
    bool tiles = true;                 // the windows cover the monitor without gaps or overlaps
};

// Every template, in the order the editor lists them. Edges are k / n computed the same way
// wherever they occur, so neighbouring windows share an edge value exactly.
const std::vector<LayoutTemplate> &layoutTemplates();

} // namespace kiv::core
