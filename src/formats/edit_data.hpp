// The edit-data file (.mvdata): the whole collection as a plain-data pickle protocol 4 stream.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/pickle_value.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv::formats {

// A file may hold more layouts than the editor makes (they are loaded in full), up to this bound.
constexpr std::size_t kEditDataMaxLayouts = 10000;

// Reads an edit-data stream into a collection. A refused stream gives nullopt and, where `error`
// is given, a one-line reason; nothing is half-loaded.
std::optional<core::CustomLayoutList> readEditData(std::span<const std::uint8_t> bytes,
                                                   std::string *error);

// Writes the collection as a protocol 4 pickle stream that Python's pickle reads back exactly.
std::vector<std::uint8_t> writeEditData(const core::CustomLayoutList &list);

// The typed half of readEditData: a mapping of layout numbers to records, each record checked
// for its shape. A record met twice (one object under two numbers) becomes one shared record.
std::optional<core::CustomLayoutList> editDataFromPickle(const PickleDocument &doc,
                                                         std::string *error);

} // namespace kiv::formats
