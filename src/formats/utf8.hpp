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

// True for the code points that can steer a terminal or reorder the text around them: the
// controls (C0, DEL, C1), the bidirectional marks, embeddings, overrides and isolates, and the
// line and paragraph separators.
bool isUnsafeToShow(char32_t cp);

// Bytes from a file made fit to show in a one-line message (a terminal, a log line, a message
// box): valid UTF-8 is kept, but each byte that is not part of a valid sequence and each code
// point unsafe to show becomes "?". The result is always valid UTF-8, never holds a raw byte of
// the input that is not text, and holds no NUL (so a C string of it is never cut short).
std::string shownText(std::string_view raw);

// JSON text (valid UTF-8) with every code point unsafe to show that it holds raw (DEL, C1,
// bidirectional controls, separators) written as a \uXXXX escape instead. Those can only stand
// inside its strings, so the JSON means the same; C0 controls there are already escaped.
std::string escapedJson(std::string_view json);

} // namespace kiv::formats
