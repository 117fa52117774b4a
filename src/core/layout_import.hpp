// Appending the layouts of an imported package to the collection.
#pragma once

#include "core/custom_layout.hpp"

#include <string>
#include <variant>
#include <vector>

namespace kiv::core {

// Why an import was refused, and how many of its layouts would have fit under the limit.
struct ImportRefused {
    std::string reason;
    long long wouldFit = 0;
};

// The collection with `imported` appended under the numbers after the highest one, each named
// after its new number as a copy is; the records keep their canvas size, windows and title (for a
// package, the name the package gave the layout). A package
// that does not fit under MV_CUSTOM_LAYOUT_LIMIT, or holds no layout, is refused whole.
std::variant<CustomLayoutList, ImportRefused> appendImportedLayouts(const CustomLayoutList &current,
                                                                   const std::vector<CustomLayoutPtr> &imported);

} // namespace kiv::core
