// layout.json of a layout package read back: its layouts, checked for shape and size.
#pragma once

#include "formats/edit_data.hpp"
#include "formats/layout_json.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

// A larger layout.json is refused unread.
inline constexpr std::size_t kLayoutJsonMaxSize = 16 * 1024 * 1024;
// A layout holds at most this many windows, as in the editor (core::LIMIT_WINDOW_NUM).
inline constexpr std::size_t kLayoutJsonMaxWindows = 32;

// How much of layout.json an import takes. Past either limit the text is refused, and what lies
// past it is never built in memory: the counts come from the parse alone.
struct LayoutJsonLimits {
    std::size_t maxLayouts = kEditDataMaxLayouts;
    std::size_t maxWindows = kLayoutJsonMaxWindows;
    // Ends the refusal "the package holds N layouts but ..."; empty: "at most M can be imported".
    std::string layoutRoomText;
};

// The layouts of {"mv_layout": [...]}, in order: each with a text "name", a "layout" of windows
// that are four finite numbers each (read as list-form rectangles of doubles), a "window" count
// that matches when present, and a text "thumbnail" when present (empty when absent). Keys the
// export does not write are ignored. Text that is not JSON, nested deeper than any package is, of
// another shape, with more layouts or a layout with more windows than `limits` allow is refused
// with a one-line reason. Only what is read is kept in memory: keys the export does not write,
// and layouts and windows past the limits, are counted and dropped while parsing.
std::optional<std::vector<LayoutJsonEntry>> readLayoutJson(std::string_view text, std::string *error,
                                                           const LayoutJsonLimits &limits = {});

// The editor's name of a packaged layout: the export wrote "cmv" as the package's base name, so
// base + digits becomes "cmv" + digits; any other name is kept.
std::string editorLayoutName(std::string_view packagedName, std::string_view base);

} // namespace kiv::formats
