// Titles and labels: typed-text limits and the filter match.
#include "core/layout_titles.hpp"

#include "core/layout_name_filter.hpp"

namespace kiv::core {

namespace {

// Decodes one code point at `at`; nullopt for a byte that does not start valid UTF-8.
std::optional<char32_t> decode(std::string_view s, std::size_t &at)
{
    // A refused sequence moves `at` on by one byte only, so the callers' loops still advance and
    // the next byte is tried as a new start. `at` must be below s.size() on entry.
    const auto b0 = static_cast<unsigned char>(s[at]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++at;
        return b0;
    }
    // 0xC0 and 0xC1 could only start overlong forms, so the range begins at 0xC2. For the bytes
    // 0xC3 0xA9 the lead byte leaves 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++at;
        return std::nullopt;
    }
    // The last byte of the sequence sits at index at + extra, so a sequence cut off by the end of
    // the text is refused before the loop could read past it.
    if (at + extra >= s.size()) {
        ++at;
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[at + k]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not text.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // `least` is indexed by the number of continuation bytes: 0xE0 0x80 0x80 decodes to 0, which
    // is below least[2] = 0x800.
    if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return std::nullopt;
    }
    at += extra + 1;
    return cp;
}

// U+2028 and U+2029 lie outside the control ranges but separate lines and paragraphs, so they
// count as controls here.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The length is judged only after the whole text has been decoded, so a bad byte or a control
// character is reported even when the text is also too long. A text of exactly `limit` code points
// passes.
std::optional<NameTextProblem> problem(std::string_view typed, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < typed.size();) {
        const auto c = decode(typed, at);
        if (!c)
            return NameTextProblem::NotUtf8;
        if (isControl(*c))
            return NameTextProblem::ControlCharacter;
        ++count;
    }
    if (count > limit)
        return NameTextProblem::TooLong;
    return std::nullopt;
}

} // namespace

std::size_t textLength(std::string_view utf8)
{
    std::size_t count = 0;
    // The decoded value is ignored because decode moves `at` forward on failure too, which makes
    // each refused byte count as one.
    for (std::size_t at = 0; at < utf8.size(); ++count)
        decode(utf8, at);
    return count;
}

std::optional<NameTextProblem> titleProblem(std::string_view typed)
{
    return problem(typed, kTitleMaxLength);
}

std::optional<NameTextProblem> labelProblem(std::string_view typed)
{
    return problem(typed, kLabelMaxLength);
}

CustomLayoutPtr withTitle(const CustomLayoutPtr &record, std::string_view title)
{
    // The change goes into a copy, so other holders of `record` keep seeing the old title. A null
    // record starts from a default one.
    auto copy = record ? std::make_shared<CustomLayout>(*record) : std::make_shared<CustomLayout>();
    if (title.empty())
        copy->title.reset();
    else
        copy->title = std::string(title);
    return copy;
}

bool layoutMatchesFilter(const CustomLayout &record, long long number, std::string_view filter)
{
    if (filter.empty())
        return true;
    if (record.title && nameMatchesFilter(*record.title, filter))
        return true;
    // The generated name is matched only when the record has no name of its own.
    if (nameMatchesFilter(record.name ? *record.name : customLayoutName(number), filter))
        return true;
    if (const auto *windows = record.windows())
        for (const WindowRatio &w : *windows)
            if (!w.label.empty() && nameMatchesFilter(w.label, filter))
                return true;
    return false;
}

} // namespace kiv::core
