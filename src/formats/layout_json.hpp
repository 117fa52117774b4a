// layout.json of a layout package, written by hand in its one fixed text form.
#pragma once

#include "core/custom_layout.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

// One exported layout: its name, its windows (top layer first) and its large thumbnail's file name.
struct LayoutJsonEntry {
    std::string name;      // UTF-8
    std::vector<core::WindowRatio> layout;
    std::string thumbnail; // UTF-8
};

// {"mv_layout": [...]} with 4-blank indentation, one element per line, CR LF line ends and no line
// end after the closing brace. Numbers of a rectangle are written as floats in their shortest
// round-trip form; strings are pure ASCII with \u escapes.
std::string writeLayoutJson(const std::vector<LayoutJsonEntry> &entries);

// A JSON string literal (with its quotes) of UTF-8 text in which every character outside printable
// ASCII is a \u escape (a surrogate pair above U+FFFF). Bytes that are not UTF-8 become U+FFFD.
std::string jsonAsciiString(std::string_view utf8);

} // namespace kiv::formats
