// UTF-8 decoding and encoding of single code points.
#include "formats/utf8.hpp"

namespace kiv::formats {

// Converts between UTF-8 bytes and code points, and builds two text filters on that. Both filters
// walk their input with decodeUtf8, which advances the index by at least one byte, so the loops
// end, and both ask isUnsafeToShow about the result. shownText replaces what it rejects, while
// escapedJson rewrites it without losing the value. The caller of decodeUtf8 must pass an index
// inside the string, as the first byte is read unchecked.
char32_t decodeUtf8(std::string_view s, std::size_t &i)
{
    // Through unsigned char, since a plain char may be signed and a byte from 0x80 up would then
    // be negative and pass as ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this sequence length; a lower result is an overlong form.
    // C0 80 decodes to 0, below 0x80, and is refused.
    char32_t min = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra, so that index must exist: E2 82 at the end of
    // the text has extra = 2 but only one byte after the lead.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = byte(i + static_cast<std::size_t>(k));
        if ((t & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // and a valid character there is not lost.
            ++i;
            return 0xFFFD;
        }
        // Each step adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Does not check `cp`: a surrogate or a value above 0x10FFFF must be kept out by the caller. For
// example, 0xE9 takes the second branch and becomes C3 A9.
void appendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

bool isUnsafeToShow(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0)    // C0, DEL, C1
        || cp == 0x061C || cp == 0x200E || cp == 0x200F // bidirectional marks
        || (cp >= 0x2028 && cp <= 0x202E)               // line and paragraph separators, embeddings, overrides
        || (cp >= 0x2066 && cp <= 0x2069);              // isolates
}

std::string shownText(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeUtf8(raw, i);
        const bool malformed = cp == 0xFFFD && raw.substr(start, 3) != "\xEF\xBF\xBD";
        if (malformed || isUnsafeToShow(cp))
            out += '?';
        else
            out.append(raw.substr(start, i - start));
    }
    return out;
}

std::string escapedJson(std::string_view json)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeUtf8(json, i);
        // Valid JSON holds C0 controls only as the whitespace between its tokens.
        if (cp < 0x20 || !isUnsafeToShow(cp)) {
            out.append(json.substr(start, i - start));
            continue;
        }
        // All of them lie in the Basic Multilingual Plane: one escape each.
        out += "\\u";
        // Four hex digits, highest first: U+202E gives 2, 0, 2, e, and U+0085 keeps its leading
        // zeros.
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(cp >> shift) & 0xF];
    }
    return out;
}

} // namespace kiv::formats
