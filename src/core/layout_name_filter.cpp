// Layout name filter matching.
#include "core/layout_name_filter.hpp"

#include <algorithm>

namespace kiv::core {

namespace {

// Typed text is trimmed once by normalizedNameFilter, and nameMatchesFilter then looks for it in a
// name, folding only A to Z.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

std::string normalizedNameFilter(std::string_view typed)
{
    while (!typed.empty() && blank(typed.front()))
        typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back()))
        typed.remove_suffix(1);
    return std::string(typed);
}

bool nameMatchesFilter(std::string_view name, std::string_view filter)
{
    // Needed for an empty name, where the search would return begin, which equals end, and count
    // as no match.
    if (filter.empty())
        return true;
    const auto hit = std::search(name.begin(), name.end(), filter.begin(), filter.end(),
                                 [](char a, char b) { return lower(a) == lower(b); });
    return hit != name.end();
}

} // namespace kiv::core
