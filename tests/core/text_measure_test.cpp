// Tooltip width estimate and the 50-column message wrap, with a small stand-in property table.
#include "core/text_measure.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Stand-in for the Unicode table: halfwidth katakana, ambiguous Greek, wide CJK, the rest narrow.
EastAsianWidth fakeWidth(char32_t c)
{
    if (c >= 0xFF61 && c <= 0xFF9F)
        return EastAsianWidth::Halfwidth;
    if (c >= 0xFF01 && c <= 0xFF60)
        return EastAsianWidth::Fullwidth;
    if (c >= 0x3000)
        return EastAsianWidth::Wide;
    if (c >= 0x391 && c <= 0x3C9)
        return EastAsianWidth::Ambiguous;
    return c < 0x80 ? EastAsianWidth::Narrow : EastAsianWidth::Neutral;
}

bool asciiUpper(char32_t c)
{
    return c >= U'A' && c <= U'Z';
}

std::u32string wrap(std::u32string_view s)
{
    return matchNumChars(s, fakeWidth);
}

std::u32string repeat(char32_t c, std::size_t n)
{
    return std::u32string(n, c);
}

TEST(PopupTextWidth, CountsAndTruncatesEachProductOnItsOwn)
{
    struct Case {
        std::u32string text;
        PopupCharCounts counts;
        int width;
    } cases[] = {
        {U"Save Layout", {0, 2, 9}, 82},          // 9 * 10 * 0.7 is just below 63
        {U"絞り込み", {8, 0, 0}, 56},
        {U"レイアウト新規追加", {18, 0, 0}, 125},  // 18 * 10 * 0.7 is just below 126
        {U"αＡｱ", {4, 0, 1}, 28 + 7},             // ambiguous and fullwidth are wide, halfwidth not
        {U"", {0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(countPopupChars(c.text, fakeWidth, asciiUpper), c.counts);
        EXPECT_EQ(popupTextWidth(c.counts), c.width);
    }
    EXPECT_EQ(popupTextHeight(), 16);
}

TEST(MatchNumChars, WrapsAtFiftyColumns)
{
    struct Case {
        std::u32string in;
        std::u32string out;
    } cases[] = {
        {U"a\n\nb", U"a\nb"},
        {repeat(U'x', 60), repeat(U'x', 50) + U"\n" + repeat(U'x', 10)},
        {repeat(U'x', 120), repeat(U'x', 50) + U"\n" + repeat(U'x', 50) + U"\n" + repeat(U'x', 20)},
        {repeat(U'x', 50), repeat(U'x', 50)},
        {repeat(U'あ', 25), repeat(U'あ', 25)},
        {repeat(U'あ', 26), repeat(U'あ', 25) + U"\n" + U"あ"},
        // A wide character starting at column 49 ends its piece at 51 columns.
        {repeat(U'x', 49) + U"あ" + repeat(U'y', 5), repeat(U'x', 49) + U"あ\n" + repeat(U'y', 5)},
        {U"ab\n\n\n", U"ab"},
        {U"\n\n", U""},
        {U"", U""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrap(c.in), c.out) << c.in.size();
}

} // namespace
