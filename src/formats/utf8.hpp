// UTF-8 decoding and encoding of single code points, shared by the text writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiv::formats {

// Decodes one UTF-8 sequence at `i` and moves past it; a malformed one (also an overlong form or
// an encoded surrogate) gives U+FFFD and moves one byte on.
char32_t decodeUtf8(std::string_view s, std::size_t &i);

// Appends the UTF-8 form of the code point `cp`.
void appendUtf8(std::string &out, std::uint32_t cp);

// Bytes from a file made fit to show in a one-line message: valid UTF-8 is kept, but each byte
// that is not part of a valid sequence and each control character (C0, DEL, C1) becomes "?".
// The result is always valid UTF-8 and never holds a raw byte of the input that is not text.
std::string shownText(std::string_view raw);

} // namespace kiv::formats
