// Restrictive pickle reader: protocol 2 to 5 streams that build plain data only.
#pragma once

#include "formats/pickle_value.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kiv::formats {

// Bounds that keep hostile input from exhausting time or memory.
struct PickleLimits {
    std::uint32_t maxDepth = 200;         // container nesting, and MARKs open at once
    std::size_t maxStack = 1u << 20;      // values on the stack at once
    std::uint64_t maxValues = 1u << 22;   // values built, plus the whole subtree per memo fetch
    std::size_t maxBytes = 1u << 30;      // stream size
};

// What kind of fault stopped a read, for a reason a user can follow.
enum class PickleFailure {
    Malformed,    // not a pickle stream, or one that breaks the format
    Truncated,    // the stream ends before it is complete
    NotPlainData, // the stream names classes, calls or other objects beyond plain data
};

// Reads one pickle stream. It must begin with PROTO 2 to 5, build only None, bool, int (64 bits),
// float, str, list, tuple and dict, and end with STOP holding exactly one value. Anything else
// gives nullopt and, where `error` is given, a one-line reason naming the opcode and its offset.
// `failure`, where given, receives the kind of fault.
std::optional<PickleDocument> readPickle(std::span<const std::uint8_t> bytes, std::string *error,
                                         const PickleLimits &limits = {}, PickleFailure *failure = nullptr);

} // namespace kiv::formats
