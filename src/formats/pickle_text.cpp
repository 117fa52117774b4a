// Text forms inside pickle streams: UTF-8 checks, Python's escape decodings, decimal integers.
#include "formats/pickle_text.hpp"

#include "formats/utf8.hpp"

namespace kiv::formats::pickle_text {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const std::uint8_t *s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if ((c & 0xe0) == 0xc0) {
            len = 2;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            len = 3;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < std::size_t(len))
            return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        static constexpr std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += std::size_t(len);
    }
    return true;
}



// [+-]digits, as the text protocol writes ints and memo indexes.
Parse parseDecimal(std::string_view s, std::int64_t &out)
{
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return Parse::Bad;
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    for (char c : s) {
        if (c < '0' || c > '9')
            return Parse::Bad;
        const unsigned d = unsigned(c - '0');
        if (magnitude > (limit - d) / 10)
            return Parse::Overflow;
        magnitude = magnitude * 10 + d;
    }
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return Parse::Ok;
}

// Python's escape_decode, as used for the text STRING opcode; nullopt on a malformed escape.
std::optional<std::string> escapeDecode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == s.size())
            return std::nullopt;
        c = s[i];
        switch (c) {
        case '\n': break;
        case '\\': out += '\\'; break;
        case '\'': out += '\''; break;
        case '"': out += '"'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'x': {
            if (s.size() - i < 3)
                return std::nullopt;
            const int hi = hexDigit(s[i + 1]);
            const int lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                int v = c - '0';
                for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k)
                    v = v * 8 + (s[++i] - '0');
                out += char(v & 0xff);
            } else {
                out += '\\';
                out += c;
            }
        }
    }
    return out;
}

// Python's raw_unicode_escape decoding, as used for the text UNICODE opcode: bytes are Latin-1
// except \uXXXX and \UXXXXXXXX after an odd run of backslashes. Surrogates are refused.
std::optional<std::string> rawUnicodeEscapeDecode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\\') {
            appendUtf8(out, static_cast<unsigned char>(s[i++]));
            continue;
        }
        std::size_t run = 0;
        while (i < s.size() && s[i] == '\\') {
            ++run;
            ++i;
        }
        if (run % 2 == 0 || i == s.size() || (s[i] != 'u' && s[i] != 'U')) {
            out.append(run, '\\');
            continue;
        }
        out.append(run - 1, '\\');
        const std::size_t digits = s[i] == 'u' ? 4 : 8;
        ++i;
        if (s.size() - i < digits)
            return std::nullopt;
        std::uint32_t cp = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const int d = hexDigit(s[i + k]);
            if (d < 0)
                return std::nullopt;
            cp = cp * 16 + std::uint32_t(d);
        }
        i += digits;
        if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return std::nullopt;
        appendUtf8(out, cp);
    }
    return out;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace kiv::formats::pickle_text
