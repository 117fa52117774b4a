// Titles of layouts and labels of windows: the limits on what a user types, and the Layout
// Filter's match on title, name and labels.
#pragma once

#include "core/custom_layout.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::core {

// Characters (Unicode code points) a user may type. Longer texts read from a file are kept.
constexpr std::size_t kTitleMaxLength = 64;
constexpr std::size_t kLabelMaxLength = 32;
// What multiviewers show of a window's label; a longer label gets a note from the checks.
constexpr std::size_t kLabelShownLength = 20;

// Why a typed title or label cannot be taken.
enum class NameTextProblem {
    TooLong,          // more characters than the limit
    ControlCharacter, // a control character (tab, line feed, ...) would be invisible or break lines
    NotUtf8,          // not valid UTF-8 text
};

// The number of code points of UTF-8 text (an invalid byte counts as one).
std::size_t textLength(std::string_view utf8);

// None when `typed` may be stored as a title (at most kTitleMaxLength characters, no control
// characters, valid UTF-8); an empty text clears the title.
std::optional<NameTextProblem> titleProblem(std::string_view typed);
// The same for a window label (kLabelMaxLength).
std::optional<NameTextProblem> labelProblem(std::string_view typed);

// The record with `title` set; an empty title removes the key, so a file without titles stays
// as it was.
CustomLayoutPtr withTitle(const CustomLayoutPtr &record, std::string_view title);

// The Layout Filter: true when `filter` (normalized, see normalizedNameFilter) is part of the
// layout's title, its name (cmv + number when the record has none) or one of its windows'
// labels; letters compared as nameMatchesFilter does. An empty filter lets every layout through.
bool layoutMatchesFilter(const CustomLayout &record, long long number, std::string_view filter);

} // namespace kiv::core
