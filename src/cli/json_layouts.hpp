// The collection as mvlayout's JSON: {"layouts": [{"number", "name", "layout": {...}, "title"}, ...]}.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::cli {

// One line of JSON (no trailing newline); floats in their shortest round-trip text, whole-number
// window values as integers. Parts a record lacks are left out; a canvas size held as a list
// (not the usual tuple) adds "canvas_form": "list". A title follows "layout" and the window labels
// follow "window" as "labels", one text per window, only where some window has one. NaN and infinities have no JSON text:
// nullopt and a reason naming the layout.
std::optional<std::string> layoutsToJson(const core::CustomLayoutList &list, std::string *error);

// The inverse. Every key is checked (an unknown key is refused, so a misspelt one is not lost);
// a window's "form" is "list" or "tuple" and defaults to "list"; a number given twice is refused.
std::optional<core::CustomLayoutList> layoutsFromJson(std::string_view json, std::string *error);

} // namespace kiv::cli
