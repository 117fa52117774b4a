// The English sentence mvlayout check prints for a finding (the editor words them with tr()).
#pragma once

#include "core/layout_checks.hpp"

#include <string>

namespace kiv::cli {

// One short sentence: what is wrong and what to do. `canvas` is the layout's canvas size.
std::string findingMessage(const core::LayoutFinding &finding, const core::CanvasSize &canvas,
                           core::SourceAspect aspect);

} // namespace kiv::cli
