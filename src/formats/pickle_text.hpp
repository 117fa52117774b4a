// Text forms inside pickle streams: UTF-8 checks, Python's escape decodings, decimal integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::formats::pickle_text {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const std::uint8_t *s, std::size_t n);
bool isAscii(std::string_view s);

enum class Parse { Ok, Bad, Overflow };
// [+-]digits into 64 bits, as the text protocol writes ints and memo indexes.
Parse parseDecimal(std::string_view s, std::int64_t &out);

// Python's escape_decode (the text STRING opcode); nullopt on a malformed escape.
std::optional<std::string> escapeDecode(std::string_view s);
// Python's raw_unicode_escape decoding (the text UNICODE opcode), to UTF-8; nullopt on a
// malformed escape or a surrogate.
std::optional<std::string> rawUnicodeEscapeDecode(std::string_view s);

} // namespace kiv::formats::pickle_text
