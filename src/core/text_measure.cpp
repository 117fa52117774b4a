// Text measures by East Asian Width.
#include "core/text_measure.hpp"

#include "core/rounding.hpp"

namespace kiv::core {

// Estimates tooltip sizes and wraps messages, using character lookups supplied by the caller. The
// counts made here feed popupTextWidth, while matchNumChars counts its columns itself.
PopupCharCounts countPopupChars(std::u32string_view text, EastAsianWidthOf widthOf, IsUpperCaseLetter isUpper)
{
    PopupCharCounts counts;
    for (char32_t c : text) {
        // Width is tested first, so a fullwidth capital counts as wide and not as upper.
        if (isWide(widthOf(c)))
            counts.wide += 2;
        else if (isUpper(c))
            counts.upper += 1;
        else
            counts.other += 1;
    }
    return counts;
}

int popupTextWidth(const PopupCharCounts &counts, int fontSize)
{
    const double size = fontSize;
    // 9 * 10 * 0.7 is just below 63: each product is truncated separately.
    return int(truncate(counts.wide * size * 0.7) + truncate(counts.upper * size)
               + truncate(counts.other * size * 0.7));
}

int popupTextHeight(int fontSize)
{
    return fontSize + 2 * 3;
}

std::u32string matchNumChars(std::u32string_view message, EastAsianWidthOf widthOf, int columns)
{
    std::u32string out;
    std::u32string piece;
    int count = 0;
    // Skipping an empty piece drops blank lines, and a line feed right after a full piece adds no
    // second break.
    auto closePiece = [&] {
        if (!piece.empty()) {
            out += piece;
            out += U'\n';
        }
        piece.clear();
        count = 0;
    };
    for (char32_t c : message) {
        if (c == U'\n') {
            closePiece();
            continue;
        }
        count += isWide(widthOf(c)) ? 2 : 1;
        piece += c;
        // A wide character can overshoot: after 49 narrow ones it brings the count to 51 and still
        // ends that piece.
        if (count >= columns)
            closePiece();
    }
    closePiece();
    while (!out.empty() && out.back() == U'\n')
        out.pop_back();
    return out;
}

} // namespace kiv::core
