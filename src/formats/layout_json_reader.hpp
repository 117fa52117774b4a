// layout.json of a layout package read back: its layouts, checked for shape and size.
#pragma once

#include "formats/layout_json.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

// A larger layout.json is refused unread.
inline constexpr std::size_t kLayoutJsonMaxSize = 16 * 1024 * 1024;

// The layouts of {"mv_layout": [...]}, in order: each with a text "name", a "layout" of windows
// that are four finite numbers each (read as list-form rectangles of doubles), a "window" count
// that matches when present, and a text "thumbnail" when present (empty when absent). Keys the
// export does not write are ignored. Text that is not JSON, nested deeper than any package is, of
// another shape, or with more layouts than an edit-data file holds is refused with a one-line
// reason.
std::optional<std::vector<LayoutJsonEntry>> readLayoutJson(std::string_view text, std::string *error);

// The editor's name of a packaged layout: the export wrote "cmv" as the package's base name, so
// base + digits becomes "cmv" + digits; any other name is kept.
std::string editorLayoutName(std::string_view packagedName, std::string_view base);

} // namespace kiv::formats
