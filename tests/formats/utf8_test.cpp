// The UTF-8 decoder and encoder at each of their edges, the text made fit for a message and the
// JSON made safe for a terminal.
#include "formats/utf8.hpp"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {
constexpr char32_t kBad = 0xFFFD;
}

TEST(DecodeUtf8, EachLimitOnBothSides)
{
    const struct {
        std::string_view bytes;
        char32_t expected;
        std::size_t advance;
    } cases[] = {
        {"\x7F", 0x7F, 1},                    // the last one-byte form
        {"\x80", kBad, 1},                    // a lone continuation byte
        {"\xC1\xBF", kBad, 1},                // U+007F overlong in two bytes
        {"\xC2\x80", 0x80, 2},                // the first two-byte form
        {"\xC3\xA9", 0xE9, 2},                // every continuation byte is taken in
        {"\xE0\x9F\xBF", kBad, 1},            // U+07FF overlong in three bytes
        {"\xE0\xA0\x80", 0x800, 3},           // the first three-byte form
        {"\xED\x9F\xBF", 0xD7FF, 3},          // just below the surrogates
        {"\xED\xA0\x80", kBad, 1},            // the first surrogate
        {"\xED\xBF\xBF", kBad, 1},            // the last surrogate
        {"\xEE\x80\x80", 0xE000, 3},          // just above them
        {"\xF0\x8F\xBF\xBF", kBad, 1},        // U+FFFF overlong in four bytes
        {"\xF0\x90\x80\x80", 0x10000, 4},     // the first four-byte form
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},    // the last code point
        {"\xF4\x90\x80\x80", kBad, 1},        // one past it
        {"\xF8\x88\x80\x80\x80", kBad, 1},    // no five-byte forms
        {"\xC3" "A", kBad, 1},                // a continuation byte that is not one
        // A sequence cut at the end of the text is malformed even where the bytes that would
        // complete it follow in memory (a name cut out of a larger buffer).
        {std::string_view("\xC3\xA9", 1), kBad, 1},
        {std::string_view("\xE2\x82\xAC", 2), kBad, 1},
        {std::string_view("\xF0\x9F\x98\x80", 3), kBad, 1},
    };
    for (const auto &c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(decodeUtf8(c.bytes, i), c.expected) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(i, c.advance) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(AppendUtf8, EachLengthOnBothSides)
{
    const struct {
        std::uint32_t cp;
        std::string_view expected;
    } cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto &c : cases) {
        std::string out = "x";
        appendUtf8(out, c.cp);
        EXPECT_EQ(out, "x" + std::string(c.expected)) << c.cp;
    }
}

TEST(ShownText, KeepsTextAndMarksControlsAndBrokenBytes)
{
    const struct {
        std::string_view raw;
        std::string_view expected;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\x1F" " ~", "? ~"},                  // C0 ends below the space
        {"~\x7F", "~?"},                       // DEL
        {"\xC2\x9F\xC2\xA0", "?\xC2\xA0"},     // C1 ends below U+00A0
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},      // a real U+FFFD is text
        {"a\xFF" "b", "a?b"},
        {"\xED\xA0\x80", "???"},               // each byte of a surrogate
        {std::string_view("\xC3\xA9", 1), "?"},
        {std::string_view("a\0b", 3), "a?b"},                        // NUL never cuts the text
        {"\xD8\x9C", "?"},                                         // U+061C arabic letter mark
        {"\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F", "\xE2\x80\x8D??"},   // ZWJ is text; LRM, RLM
        {"\xE2\x80\xA7\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xA7??"},   // line and paragraph separators
        {"\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF", "??\xE2\x80\xAF"},   // embeddings, overrides; U+202F is text
        {"\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xAA", "\xE2\x81\xA5??\xE2\x81\xAA"}, // isolates
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownText(c.raw), c.expected) << testing::PrintToString(std::string(c.raw));
}

TEST(EscapedJson, WritesWhatIsUnsafeToShowAsEscapesAndLeavesTheRest)
{
    const struct {
        std::string_view json;
        std::string_view expected;
    } cases[] = {
        {"{\n  \"a\": \"b\\u001b\"\n}", "{\n  \"a\": \"b\\u001b\"\n}"}, // whitespace and escapes stay
        {"\"\x7F\"", "\"\\u007f\""},
        {"\"\xC2\x9B" "2J\"", "\"\\u009b2J\""},
        {"\"\xE2\x80\xAEgpj\"", "\"\\u202egpj\""},
        {"\"\xE2\x81\xA9\xC3\xA9\xF0\x9F\x98\x80\"", "\"\\u2069\xC3\xA9\xF0\x9F\x98\x80\""}, // text stays
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapedJson(c.json), c.expected) << testing::PrintToString(std::string(c.json));
}
