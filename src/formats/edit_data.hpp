// The edit-data file (.mvdata): the whole collection as a plain-data pickle protocol 4 stream.
#pragma once

#include "core/custom_layout.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv::formats {

// Reads an edit-data stream into a collection. A refused stream gives nullopt and, where `error`
// is given, a one-line reason; nothing is half-loaded.
std::optional<core::CustomLayoutList> readEditData(std::span<const std::uint8_t> bytes,
                                                   std::string *error);

// Writes the collection as a protocol 4 pickle stream that Python's pickle reads back exactly.
std::vector<std::uint8_t> writeEditData(const core::CustomLayoutList &list);

} // namespace kiv::formats
