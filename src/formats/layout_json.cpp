// The layout.json writer.
#include "formats/layout_json.hpp"

#include "core/float_text.hpp"
#include "formats/utf8.hpp"

#include <cstdio>

namespace kiv::formats {

namespace {

// Spelled out as two bytes, so the text has the same line ends on each platform as long as it is
// written to disk in binary mode.
constexpr const char *EOL = "\r\n";

void indent(std::string &out, int level)
{
    out.append(static_cast<std::size_t>(level) * 4, ' ');
}

// Takes one UTF-16 code unit, not a code point: a character above U+FFFF needs two calls, high
// surrogate first.
void appendEscape(std::string &out, unsigned unit)
{
    char buf[16];
    // The mask keeps the value to four hex digits, so the escape is six characters plus the
    // terminator and fits the buffer.
    std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xFFFF);
    out += buf;
}

} // namespace

std::string jsonAsciiString(std::string_view utf8)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        // The loop header has no increment: decodeUtf8 moves i past the bytes it consumed.
        const char32_t cp = decodeUtf8(utf8, i);
        switch (cp) {
        // Each continue goes on with the for loop, so a character with a short escape skips the
        // range tests below.
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        if (cp >= 0x20 && cp <= 0x7E) {
            out += static_cast<char>(cp);
        } else if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            appendEscape(out, 0xD800 + (v >> 10));
            appendEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            // Takes the remaining control characters, DEL (0x7F) and everything from 0x80 to
            // 0xFFFF.
            appendEscape(out, cp);
        }
    }
    out += '"';
    return out;
}

std::string writeLayoutJson(const std::vector<LayoutJsonEntry> &entries)
{
    // Room for every line up front, so the text is never copied while it grows: a number takes at
    // most 64 bytes with its line and its share of the window's brackets, a layout 300 besides.
    std::size_t numbers = 0;
    for (const LayoutJsonEntry &entry : entries)
        numbers += entry.layout.size() * 4;
    std::string out;
    // Two layouts of three windows each give numbers = 24 and reserve 256 + 600 + 1536 = 2392
    // bytes. This is only an estimate; longer names still fit, as appending grows the string.
    out.reserve(256 + entries.size() * 300 + numbers * 64);
    out += "{";
    out += EOL;
    indent(out, 1);
    out += "\"mv_layout\": [";
    // An empty list closes on the same line as "[]", and so does an empty "layout" below.
    if (entries.empty()) {
        out += "]";
    } else {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const LayoutJsonEntry &entry = entries[e];
            // The comma goes before each element but the first, so none trails the last one.
            out += e ? "," : "";
            out += EOL;
            indent(out, 2);
            out += "{";
            out += EOL;
            indent(out, 3);
            out += "\"name\": " + jsonAsciiString(entry.name) + ",";
            out += EOL;
            indent(out, 3);
            out += "\"layout\": [";
            if (entry.layout.empty()) {
                out += "]";
            } else {
                for (std::size_t w = 0; w < entry.layout.size(); ++w) {
                    out += w ? "," : "";
                    out += EOL;
                    indent(out, 4);
                    out += "[";
                    for (std::size_t k = 0; k < 4; ++k) {
                        out += k ? "," : "";
                        out += EOL;
                        indent(out, 5);
                        core::appendPythonFloatRepr(out, entry.layout[w].v[k]);
                    }
                    out += EOL;
                    indent(out, 4);
                    out += "]";
                }
                out += EOL;
                indent(out, 3);
                out += "]";
            }
            out += ",";
            out += EOL;
            indent(out, 3);
            // Taken from the list itself, since readLayoutJson refuses a count that differs from
            // the windows listed.
            out += "\"window\": " + std::to_string(entry.layout.size()) + ",";
            out += EOL;
            indent(out, 3);
            out += "\"thumbnail\": " + jsonAsciiString(entry.thumbnail);
            out += EOL;
            indent(out, 2);
            out += "}";
        }
        out += EOL;
        indent(out, 1);
        out += "]";
    }
    out += EOL;
    out += "}";
    return out;
}

} // namespace kiv::formats
