// The layout.json writer.
#include "formats/layout_json.hpp"

#include "core/float_text.hpp"

#include <cstdio>

namespace kiv::formats {

namespace {

constexpr const char *EOL = "\r\n";

void indent(std::string &out, int level)
{
    out.append(static_cast<std::size_t>(level) * 4, ' ');
}

void appendEscape(std::string &out, unsigned unit)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit);
    out += buf;
}

// Decodes one UTF-8 sequence at `i`; returns U+FFFD and advances one byte for a malformed one.
char32_t decodeUtf8(std::string_view s, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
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
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = byte(i + static_cast<std::size_t>(k));
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

std::string jsonAsciiString(std::string_view utf8)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        switch (cp) {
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
            appendEscape(out, cp);
        }
    }
    out += '"';
    return out;
}

std::string writeLayoutJson(const std::vector<LayoutJsonEntry> &entries)
{
    std::string out;
    out.reserve(256 + entries.size() * 2048);
    out += "{";
    out += EOL;
    indent(out, 1);
    out += "\"mv_layout\": [";
    if (entries.empty()) {
        out += "]";
    } else {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const LayoutJsonEntry &entry = entries[e];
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
                        out += core::pythonFloatRepr(entry.layout[w].v[k]);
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
