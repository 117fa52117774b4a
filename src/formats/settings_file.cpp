// The settings-file reader: INI syntax, interpolation and the "image" section's rules.
#include "formats/settings_file.hpp"

#include "formats/file_io.hpp"
#include "formats/utf8.hpp"

#include <cerrno>
#include <set>

namespace kiv::formats {

namespace {

// Turns settings text into thumbnail settings in stages: lines are gathered into key maps per
// section, references are expanded only when a value is looked up, and the expanded strings are
// then checked as colours or a whole number. Parsing has to succeed first, because lookups read
// the finished document and never change it. A failure travels back as an empty optional or false,
// with its reason in an error string the caller may leave null. Reading from disk feeds the same
// path, and a file that cannot be opened gives the defaults.
constexpr int MAX_INTERPOLATION_DEPTH = 10;
// References may fan out at every level; an expansion this long is refused rather than built.
constexpr std::size_t MAX_EXPANDED_LENGTH = 1 << 20;
// Compared with exact case, so "[default]" is an ordinary section.
const std::string DEFAULT_SECTION = "DEFAULT";
const std::string IMAGE_SECTION = "image";

// Python's str.isspace for the ASCII range (the file separators 0x1c-0x1f count as blanks too).
bool isBlank(unsigned char c)
{
    // Bytes from 0x80 up never match, so stripping cannot cut a UTF-8 character apart.
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= 0x1c && c <= 0x1f);
}

// The result is a view into the caller's text and lives only as long as that text does; an
// all-blank input gives an empty view.
std::string_view strip(std::string_view s)
{
    while (!s.empty() && isBlank(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Trims the end only, for joined values whose leading line breaks must stay.
std::string_view rstrip(std::string_view s)
{
    while (!s.empty() && isBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 keys stay intact.
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string lineError(int lineNo, const std::string &what)
{
    return "line " + std::to_string(lineNo) + ": " + what;
}

// Splits at "\r\n", "\r" and "\n" as a text-mode file read does.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        // Skipping the "\n" of a "\r\n" pair avoids an extra empty line, which would also shift
        // the line numbers in error messages.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text ending in a line break adds no empty last line: "a\n\nb\n" gives "a", "" and "b".
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// "(r,g,b)": three groups of 1 to 3 ASCII digits, nothing else.
std::optional<Rgb> parseColour(std::string_view s)
{
    // The shortest valid form, "(0,0,0)", has 7 characters.
    if (s.size() < 7 || s.front() != '(' || s.back() != ')')
        return std::nullopt;
    s = s.substr(1, s.size() - 2);
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        std::size_t n = 0;
        int value = 0;
        // Up to four digits are read so that a fourth is noticed and refused below; this also
        // keeps the value at 9999 or less, so it cannot overflow.
        while (n < s.size() && s[n] >= '0' && s[n] <= '9' && n < 4) {
            value = value * 10 + (s[n] - '0');
            ++n;
        }
        if (n < 1 || n > 3)
            return std::nullopt;
        s.remove_prefix(n);
        if (i < 2) {
            if (s.empty() || s.front() != ',')
                return std::nullopt;
            s.remove_prefix(1);
        }
        parts[i] = value > 255 ? 0 : value;
    }
    // Text left after the third group is refused: "(1,2,3,4)" still holds ",4" here.
    if (!s.empty())
        return std::nullopt;
    return Rgb{parts[0], parts[1], parts[2]};
}

// A whole number as Python's int() reads text: blanks around it, an optional sign, ASCII digits
// with single underscores between them. Values far beyond the useful range saturate.
std::optional<long long> parseWholeNumber(std::string_view s)
{
    s = strip(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    long long value = 0;
    bool lastWasDigit = false;
    for (char c : s) {
        if (c == '_') {
            // An underscore needs a digit just before it, which refuses "_1", "+_1" and "1__0";
            // the test after the loop refuses "1_".
            if (!lastWasDigit)
                return std::nullopt;
            lastWasDigit = false;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        // Growth stops once the value has 13 digits, so neither the multiplication nor the final
        // negation can overflow. Later digits are dropped but still checked for syntax.
        if (value < 1000000000000LL)
            value = value * 10 + (c - '0');
        lastWasDigit = true;
    }
    if (!lastWasDigit)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

// Works in two passes: the first sorts lines into lists of parts per key, tracking the current
// section, the open key and its indent; the second joins the parts into the document. The first
// error ends the parse.
std::optional<IniDocument> IniDocument::parse(std::string_view text, std::string *error)
{
    // A UTF-8 byte-order mark, as some Windows editors write it, is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    IniDocument doc;
    // Lines of each value before they are joined; the key order inside a section does not matter.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> sections;
    std::map<std::string, std::vector<std::string>> defaults;
    // Points into one of the maps above; std::map elements stay in place when others are inserted,
    // so it remains valid.
    std::map<std::string, std::vector<std::string>> *current = nullptr;
    std::string sectionName;
    std::string optionName; // empty: no value open for continuation lines
    std::size_t indentLevel = 0;
    // Holds no entry for [DEFAULT], which may therefore appear again; its keys are still checked
    // for duplicates through the other set.
    std::set<std::string> seenSections;
    std::set<std::pair<std::string, std::string>> seenKeys;
    auto fail = [error](int lineNo, const std::string &what) {
        if (error)
            *error = lineError(lineNo, what);
        return std::nullopt;
    };

    const std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view line = lines[i];
        const std::string_view value = strip(line);
        const bool comment = !value.empty() && (value.front() == '#' || value.front() == ';');
        // Skipped lines leave the open key and its indent alone, so a value can continue after a
        // comment.
        if (value.empty() || comment) {
            // An empty line inside a value belongs to it; a comment line does not.
            if (!comment && current && !optionName.empty())
                (*current)[optionName].emplace_back();
            continue;
        }
        std::size_t indent = 0;
        while (indent < line.size() && isBlank(static_cast<unsigned char>(line[indent])))
            ++indent;
        // Tested before headers and keys, so an indented "[x]" or "a = b" under an open value is
        // text of that value. With the key at indent 2, a line at 4 continues it and a line at 2
        // starts afresh.
        if (current && !optionName.empty() && indent > indentLevel) {
            (*current)[optionName].emplace_back(value);
            continue;
        }
        indentLevel = indent;

        // "[" then anything up to the last "]" of the line.
        const std::size_t close = value.rfind(']');
        // The name needs at least one character: "[]" has its bracket at 1 and falls through to
        // the key test, while "[a]b]" names the section "a]b".
        if (value.front() == '[' && close != std::string_view::npos && close >= 2) {
            sectionName = std::string(value.substr(1, close - 1));
            if (sectionName == DEFAULT_SECTION) {
                current = &defaults;
            } else {
                if (!seenSections.insert(sectionName).second)
                    return fail(lineNo, "section [" + sectionName + "] appears twice");
                current = &sections[sectionName];
            }
            // Closes the last value, so an indented line right after a header is read as a key.
            optionName.clear();
            continue;
        }
        if (!current)
            return fail(lineNo, "a line comes before the first section header");

        // The first delimiter of either kind wins: "a:b=c" is key "a" with value "b=c".
        const std::size_t delim = value.find_first_of("=:");
        if (delim == std::string_view::npos)
            return fail(lineNo, "\"" + std::string(value) + "\" is not a key = value line");
        const std::string key = lower(rstrip(value.substr(0, delim)));
        if (key.empty())
            return fail(lineNo, "a value has no key");
        // Keys are already in lower case here, so "Key" and "key" in one section clash.
        if (!seenKeys.emplace(sectionName, key).second)
            return fail(lineNo, "key \"" + key + "\" appears twice in section [" + sectionName + "]");
        (*current)[key] = {std::string(strip(value.substr(delim + 1)))};
        optionName = key;
    }

    // Blank lines inside a value survive, those after it go: parts "a", "", "b", "" become
    // "a\n\nb".
    auto join = [](const std::vector<std::string> &parts) {
        std::string out;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k)
                out += '\n';
            out += parts[k];
        }
        return std::string(rstrip(out));
    };
    for (const auto &[name, options] : sections) {
        // Creates the entry even for a section without keys, so hasSection still finds it.
        Options &target = doc.m_sections[name];
        for (const auto &[key, parts] : options)
            target[key] = join(parts);
    }
    for (const auto &[key, parts] : defaults)
        doc.m_defaults[key] = join(parts);
    return doc;
}

// The section's own key hides the default of the same name. The pointer leads into the document's
// maps and is null when neither has the key.
const std::string *IniDocument::findRaw(const Options &section, const std::string &key) const
{
    if (auto it = section.find(key); it != section.end())
        return &it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end())
        return &it->second;
    return nullptr;
}

// Appends the expansion of rest to out, which all levels of the recursion share. The section and
// option stay those of the value asked for, so references inside a default are looked up in the
// asking section first and errors name the requested key.
bool IniDocument::interpolate(const Options &section, const std::string &option,
                              std::string_view rest, int depth, std::string &out,
                              std::string *error) const
{
    auto fail = [&](const std::string &what) {
        if (error)
            *error = "value of \"" + option + "\": " + what;
        return false;
    };
    // Also ends circular references: "a = %(a)s" starts at depth 1 and is refused on reaching 11.
    if (depth > MAX_INTERPOLATION_DEPTH)
        return fail("references nest too deeply");
    while (!rest.empty()) {
        // Measures the whole output so far, not just this level, and runs between pieces. Ten
        // references on each of ten levels would otherwise grow into billions of copies.
        if (out.size() > MAX_EXPANDED_LENGTH)
            return fail("expands to more than " + std::to_string(MAX_EXPANDED_LENGTH) + " characters");
        const std::size_t p = rest.find('%');
        if (p == std::string_view::npos) {
            out += rest;
            return true;
        }
        out += rest.substr(0, p);
        rest.remove_prefix(p);
        // A "%" at the very end yields '\0' here and ends in the last branch as an error.
        const char next = rest.size() > 1 ? rest[1] : '\0';
        if (next == '%') {
            out += '%';
            rest.remove_prefix(2);
        } else if (next == '(') {
            // "%(name)s" with a non-empty name.
            const std::size_t closeParen = rest.find(')', 2);
            // The bounds test has to precede the look at the character after the parenthesis,
            // which may be the last one.
            if (closeParen == std::string_view::npos || closeParen == 2
                || closeParen + 1 >= rest.size() || rest[closeParen + 1] != 's')
                return fail("bad reference \"" + std::string(rest) + "\"");
            const std::string name = lower(rest.substr(2, closeParen - 2));
            rest.remove_prefix(closeParen + 2);
            const std::string *v = findRaw(section, name);
            if (!v)
                return fail("refers to the missing key \"" + name + "\"");
            // A value without "%" is copied as it is and uses up no nesting level.
            if (v->find('%') != std::string::npos) {
                if (!interpolate(section, option, *v, depth + 1, out, error))
                    return false;
            } else {
                out += *v;
            }
        } else {
            return fail("\"%\" must be followed by \"%\" or \"(\"");
        }
    }
    return true;
}

bool IniDocument::get(const std::string &section, std::string_view key,
                      std::optional<std::string> *value, std::string *error) const
{
    // Cleared first, so a caller reusing one variable never sees the previous key's value after a
    // miss or an error.
    value->reset();
    // Stands in for a section that does not exist, so that the [DEFAULT] keys are still found.
    static const Options empty;
    const auto it = m_sections.find(section);
    const Options &options = it != m_sections.end() ? it->second : empty;
    const std::string name = lower(key);
    const std::string *raw = findRaw(options, name);
    if (!raw)
        return true;
    std::string out;
    if (!interpolate(options, name, *raw, 1, out, error))
        return false;
    *value = std::move(out);
    return true;
}

std::optional<ThumbnailSettings> parseThumbnailSettings(std::string_view text, std::string *error)
{
    const std::optional<IniDocument> doc = IniDocument::parse(text, error);
    if (!doc)
        return std::nullopt;
    // Starts from the defaults, and the steps below overwrite only what they accept.
    ThumbnailSettings settings;
    // Without an [image] header even matching keys in [DEFAULT] have no effect.
    if (!doc->hasSection(IMAGE_SECTION))
        return settings;

    std::optional<std::string> value;
    const std::pair<const char *, Rgb *> colours[] = {
        {"back_color", &settings.backColor},
        {"outline_color", &settings.outlineColor},
        {"fill_color", &settings.fillColor},
    };
    for (const auto &[key, target] : colours) {
        // A broken reference refuses the whole file, whereas a malformed colour merely leaves its
        // default.
        if (!doc->get(IMAGE_SECTION, key, &value, error))
            return std::nullopt;
        if (value)
            if (std::optional<Rgb> rgb = parseColour(*value))
                *target = *rgb;
    }

    if (!doc->get(IMAGE_SECTION, "outline_width", &value, error))
        return std::nullopt;
    // A key with an empty value counts as present and fails as not a whole number; only an absent
    // key keeps the default.
    if (value) {
        const std::optional<long long> width = parseWholeNumber(*value);
        if (!width) {
            if (error)
                *error = "outline_width \"" + *value + "\" is not a whole number";
            return std::nullopt;
        }
        // Saturated numbers are still far outside the range and land here, so the narrowing cast
        // below sees only 1 to 10.
        if (*width < 0 || *width > 10)
            settings.outlineWidth = 1;
        else if (*width != 0)
            settings.outlineWidth = static_cast<int>(*width);
    }
    return settings;
}

std::optional<ThumbnailSettings> readSettingsFile(const std::filesystem::path &path, std::string *error)
{
    // A file that cannot be opened (missing, a folder, not ours to read) is skipped, as
    // configparser skips it; a pipe, a device or an oversized file is refused without waiting
    // for it or reading it.
    std::string why;
    int code = 0;
    const std::optional<std::string> text = readWholeFile(path, kSettingsMaxFileSize, &why, &code);
    if (!text) {
        // Only these two codes refuse the file; any other read failure falls through to the
        // defaults.
        if (code == EINVAL || code == EFBIG) {
            if (error)
                *error = why;
            return std::nullopt;
        }
        return ThumbnailSettings{};
    }
    // Kept apart from the caller's string so that the path can be put in front of it.
    std::string reason;
    std::optional<ThumbnailSettings> settings = parseThumbnailSettings(*text, &reason);
    if (!settings && error)
        *error = shownText(pathText(path) + ": " + reason);
    return settings;
}

} // namespace kiv::formats
