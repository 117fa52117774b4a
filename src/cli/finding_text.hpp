// The English sentence mvlayout check prints for a finding (the editor words them with tr()).
#pragma once

#include "core/layout_checks.hpp"

#include <string>

namespace kiv::cli {

// One short sentence: what is wrong and what to do. `record` is the layout the finding is of: its
// canvas size, its title and its windows' labels name what the finding is about.
std::string findingMessage(const core::LayoutFinding &finding, const core::CustomLayout &record,
                           core::SourceAspect aspect);

} // namespace kiv::cli
