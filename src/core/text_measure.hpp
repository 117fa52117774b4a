// Text measures by East Asian Width: the tooltip width estimate and the 50-column message wrap.
// The character properties come from the caller (the UI looks them up in ICU), so this stays pure.
#pragma once

#include <string>
#include <string_view>

namespace kiv::core {

// The Unicode East Asian Width classes (UAX #11).
enum class EastAsianWidth { Neutral, Ambiguous, Halfwidth, Fullwidth, Narrow, Wide };

// Character property lookups supplied by the caller.
using EastAsianWidthOf = EastAsianWidth (*)(char32_t);
using IsUpperCaseLetter = bool (*)(char32_t);

// F, W and A count as two columns; everything else as one.
constexpr bool isWide(EastAsianWidth w)
{
    return w == EastAsianWidth::Fullwidth || w == EastAsianWidth::Wide || w == EastAsianWidth::Ambiguous;
}

// Character counts of a tooltip text: a wide character adds 2 to `wide`; otherwise an upper-case
// letter adds 1 to `upper`; any other character adds 1 to `other`.
struct PopupCharCounts {
    int wide = 0;
    int upper = 0;
    int other = 0;
    bool operator==(const PopupCharCounts &) const = default;
};

PopupCharCounts countPopupChars(std::u32string_view text, EastAsianWidthOf widthOf, IsUpperCaseLetter isUpper);

// Estimated popup width: trunc(wide * size * 0.7) + trunc(upper * size) + trunc(other * size * 0.7),
// each product in double precision left to right, each truncated on its own.
int popupTextWidth(const PopupCharCounts &counts, int fontSize = 10);
// Estimated popup height: the font size plus 3 pixels above and below.
int popupTextHeight(int fontSize = 10);

// Wraps every line of `message` into pieces that end with the character bringing the piece to
// `columns` columns or more (wide characters count 2); empty lines disappear; the pieces are
// joined with line feeds and trailing line feeds removed.
std::u32string matchNumChars(std::u32string_view message, EastAsianWidthOf widthOf, int columns = 50);

} // namespace kiv::core
