// Area split arithmetic, size-mode normalisation and the colour and font tables.
#include "core/area_split.hpp"
#include "core/screen_tables.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// The order of the children matters: it becomes the order of structure, which is the order the
// split is expected in and decides which child counts as the last. A repeated name would be listed
// twice but keep only the size given last.
AreaLayout layoutOf(const std::string &orientation, std::vector<std::pair<std::string, AreaSize>> children)
{
    AreaLayout layout;
    layout.orientation = orientation;
    for (auto &[name, size] : children) {
        layout.structure.push_back(name);
        layout.areaSize[name] = size;
    }
    return layout;
}

// Drops the names, so the table below compares pixel sizes by position only.
std::vector<int> sizesOf(const std::vector<std::pair<std::string, int>> &split)
{
    std::vector<int> out;
    for (const auto &s : split)
        out.push_back(s.second);
    return out;
}

} // namespace

// Each row gives a whole area and the pixels its children should get. VERTICAL divides the height
// and HORIZONTAL the width, so only one of w and h affects the result: the first row shares out
// 1000, not 1880.
TEST(AreaSplit, SharesAndRemainders)
{
    struct Case {
        const char *what;
        std::string orientation;
        std::vector<std::pair<std::string, AreaSize>> children;
        int w, h;
        std::vector<int> expected;
    };
    // Absolute children are taken off first and the fractions apply to what is left: 1000 - 48 =
    // 952. Shares are cut to whole pixels, so two halves of 101 give 50 and 50, and the lost pixel
    // is not handed out. The last child takes the rest only when the fractions leave some unused
    // (30, then 70 instead of 30) or when all children are absolute (200 - 48 = 152 instead of
    // 60). The pair 33.96 and 33.94 pins the step before the cut, which lifts the first to 34 and
    // leaves the second at 33.
    const Case cases[] = {
        {"title over work area", VERTICAL, {{"A", {ABSOLUTE, 48}}, {"B", {RELATIVE, 1.0}}}, 1880, 1000, {48, 952}},
        {"halves of an odd size lose a pixel", VERTICAL, {{"A", {RELATIVE, 0.5}}, {"B", {RELATIVE, 0.5}}}, 10, 101, {50, 50}},
        {"unused fraction goes to the last", HORIZONTAL, {{"A", {RELATIVE, 0.3}}, {"B", {RELATIVE, 0.3}}}, 100, 10, {30, 70}},
        {"thirds", HORIZONTAL, {{"A", {RELATIVE, 1.0 / 3}}, {"B", {RELATIVE, 1.0 / 3}}, {"C", {RELATIVE, 1.0 / 3}}}, 100, 1, {33, 33, 33}},
        {"share 33.96 rounds up before truncation", HORIZONTAL, {{"A", {RELATIVE, 0.3396}}, {"B", {RELATIVE, 0.6604}}}, 100, 1, {34, 66}},
        {"share 33.94 truncates", HORIZONTAL, {{"A", {RELATIVE, 0.3394}}, {"B", {RELATIVE, 0.6606}}}, 100, 1, {33, 66}},
        {"only absolute children: last takes the rest", VERTICAL, {{"A", {ABSOLUTE, 48}}, {"B", {ABSOLUTE, 60}}}, 10, 200, {48, 152}},
        {"layout setting card area", VERTICAL, {{"P", {ABSOLUTE, 60}}, {"C", {RELATIVE, 1.0}}}, 1880, 952, {60, 892}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sizesOf(setStructure(layoutOf(c.orientation, c.children), c.w, c.h)), c.expected) << c.what;
}

TEST(AreaSplit, NameWithoutSizeGetsNothing)
{
    AreaLayout layout = layoutOf(VERTICAL, {{"A", {ABSOLUTE, 10}}});
    // Added directly rather than through layoutOf, which would also have entered a size for the
    // name.
    layout.structure.push_back("ghost");
    auto split = setStructure(layout, 100, 100);
    // Stops the test here on a wrong count, because the next lines index the first element.
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].first, "A");
    EXPECT_EQ(split[0].second, 100); // the last sized name takes the remainder
}

// Numbers and strings are both accepted, and only 1 and "MAGNIFY_SIZE" are expected to give
// Magnify. Other values, such as 2 or "LARGE", fall back to Standard instead of failing.
TEST(SizeMode, Normalisation)
{
    EXPECT_EQ(normalizeSizeMode(1), SizeMode::Magnify);
    EXPECT_EQ(normalizeSizeMode(0), SizeMode::Standard);
    EXPECT_EQ(normalizeSizeMode(2), SizeMode::Standard);
    EXPECT_EQ(normalizeSizeMode("MAGNIFY_SIZE"), SizeMode::Magnify);
    EXPECT_EQ(normalizeSizeMode("LARGE"), SizeMode::Standard);
    EXPECT_EQ(screenDimensions(SizeMode::Magnify).titleAreaHeight, 58);
    EXPECT_EQ(screenDimensions(SizeMode::Standard).titleAreaHeight, 48);
    // The height has a half pixel, so storing it as an integer would break this.
    EXPECT_DOUBLE_EQ(screenDimensions(SizeMode::Magnify).dialogTitleHeight, 50.5);
}

TEST(ScreenTables, ColourPatterns)
{
    ScreenColors colors;
    // Compared as a vector, so the order of the names is fixed as well as the set.
    EXPECT_EQ(colors.getColorName(),
              (std::vector<std::string>{"STANDARD", "RED", "GREEN", "BW", "PINK", "VIOLET", "LIME", "ORANGE"}));
    auto standard = colors.getColorPattern(std::string("STANDARD"));
    ASSERT_TRUE(standard);
    ASSERT_EQ(standard->size(), 34u);
    EXPECT_EQ(standard->front().area, "TOP_CLOCK");
    EXPECT_EQ(standard->front().background, "whitesmoke");
    EXPECT_EQ(standard->front().foreground, "#4472C4");
    // A lookup by area name gives a pointer, which is checked before its fields are read.
    const auto *popup = ScreenColors::find(*standard, "POPUP_VIEW");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->background, "steelblue");
    EXPECT_EQ(popup->foreground, "whitesmoke");
    auto red = colors.getColorPattern(std::string("RED"));
    EXPECT_EQ(ScreenColors::find(*red, "TITLE_AREA")->background, "#DC8FAA");
    EXPECT_FALSE(colors.getColorPattern(std::string("PURPLE")));
    EXPECT_FALSE(colors.getColorPattern(3LL));
}

// Unlike the colour lookup, which gives nothing for an unknown name, the font lookup falls back to
// the standard pattern. Areas that must exist are read with at(), which throws if the entry is
// missing; areas that must not exist are checked with count().
TEST(ScreenTables, FontPatterns)
{
    ScreenFonts fonts;
    const auto &magnify = fonts.patternFor(1LL);
    EXPECT_EQ(magnify.at("TITLE_AREA").size, 36);
    EXPECT_EQ(magnify.at("TOP_MENU_AREA").size, 18);
    const auto &standard = fonts.patternFor(std::string("unknown"));
    EXPECT_EQ(standard.at("LAYOUT_EDITOR_TITLE_AREA").size, 24);
    EXPECT_EQ(standard.at("LAYOUT_EDITOR_TITLE_AREA").family, GOTHIC_FAMILY);
    EXPECT_EQ(standard.count("POPUP_VIEW"), 0u);
    EXPECT_EQ(standard.count("BUTTON_CP_NAME"), 0u);
    EXPECT_EQ(ScreenFonts::makeFont(14, "NoGothic").family, NO_GOTHIC_FAMILY);
}

TEST(ScreenTables, SelectionColours)
{
    // Having no name at all is a case of its own and is not treated like the name STANDARD, for
    // which a different result is expected.
    EXPECT_EQ(buttonBackground(std::nullopt), "#4472C4");
    EXPECT_EQ(buttonBackground(std::string("VIOLET")), "blueviolet");
    EXPECT_EQ(buttonBackground(std::string("STANDARD")), "");
}
