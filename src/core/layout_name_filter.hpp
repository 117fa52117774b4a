// The card list's Layout Filter: which layout names a typed text lets through.
#pragma once

#include <string>
#include <string_view>

namespace kiv::core {

// The filter as typed, without the blanks around it; an empty text lets every name through.
std::string normalizedNameFilter(std::string_view typed);

// True when `filter` (normalized) is part of `name`, letters compared without case (ASCII only;
// other characters must match exactly, so "ａ" and "a" stay different).
bool nameMatchesFilter(std::string_view name, std::string_view filter);

} // namespace kiv::core
