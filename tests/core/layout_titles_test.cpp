// Titles and labels: what may be typed, and what the Layout Filter matches.
#include "core/layout_titles.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

// Each text goes through both checks, since titles and labels differ only in the length they
// allow: 64 characters against 32. The cases sit on both sides of each limit.
TEST(LayoutTitles, TypedTextIsRefusedForControlCharactersLengthAndBrokenUtf8)
{
    struct Case {
        std::string text;
        std::optional<NameTextProblem> asTitle;
        std::optional<NameTextProblem> asLabel;
    };
    const std::string label32(32, 'L');
    // Each of these characters takes three bytes in UTF-8, so the string has 96 bytes. A limit
    // counted in bytes would refuse it even as a title.
    const std::string japanese32 = [] {
        std::string s;
        for (int i = 0; i < 32; ++i)
            s += "会";
        return s;
    }();
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {"Lobby main wall", std::nullopt, std::nullopt},
        {label32, std::nullopt, std::nullopt},
        {label32 + "L", std::nullopt, NameTextProblem::TooLong},
        // Characters, not bytes: 32 three-byte characters are a full label.
        {japanese32, std::nullopt, std::nullopt},
        {japanese32 + "\U0001F3A5", std::nullopt, NameTextProblem::TooLong},
        {std::string(64, 'T'), std::nullopt, NameTextProblem::TooLong},
        {std::string(65, 'T'), NameTextProblem::TooLong, NameTextProblem::TooLong},
        {"Tab\there", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        {"line\nbreak", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        {"del\x7f", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        {"c1 \xc2\x85", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        {"separator \xe2\x80\xa8", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        // A control character is named before the length, so the reason is the one to fix first.
        {std::string(70, 'T') + "\n", NameTextProblem::ControlCharacter, NameTextProblem::ControlCharacter},
        {"bad \xff byte", NameTextProblem::NotUtf8, NameTextProblem::NotUtf8},
        {"cut \xe4\xbc", NameTextProblem::NotUtf8, NameTextProblem::NotUtf8},
        {"overlong \xc0\xaf", NameTextProblem::NotUtf8, NameTextProblem::NotUtf8},
        {"surrogate \xed\xa0\x80", NameTextProblem::NotUtf8, NameTextProblem::NotUtf8},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(titleProblem(c.text), c.asTitle) << c.text;
        EXPECT_EQ(labelProblem(c.text), c.asLabel) << c.text;
    }
    EXPECT_EQ(textLength(japanese32), 32u);
    // A byte that is not valid UTF-8 counts as one character, giving 3 here. The literal is split
    // because a hex escape takes in every hex digit that follows, and "b" is one.
    EXPECT_EQ(textLength("a\xff" "b"), 3u);
}

TEST(LayoutTitles, WithTitleSetsOrRemovesTheKeyAndLeavesTheRestAlone)
{
    // The title is left out of the initializer and so starts unset. The record is const, so
    // withTitle has to hand back another one.
    auto record = std::make_shared<const CustomLayout>(
        CustomLayout{"cmv007", LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}}});
    const auto titled = withTitle(record, "Lobby main wall");
    EXPECT_EQ(titled->title, std::optional<std::string>("Lobby main wall"));
    EXPECT_EQ(titled->name, record->name);
    EXPECT_EQ(titled->layout, record->layout);
    EXPECT_FALSE(record->title); // the stored record is never changed
    // Empty text leaves the optional without a value, rather than holding an empty string.
    EXPECT_FALSE(withTitle(titled, "")->title);
}

TEST(LayoutTitles, TheFilterMatchesTitleNameOrAnyLabel)
{
    // The labelled window comes second, behind one without a label, so the filter has to look past
    // the first window to match "stage cam".
    WindowRatio cam = WindowRatio::list(0, 0, 0.5, 0.5);
    cam.label = "Stage CAM";
    CustomLayout layout{"cmv003", LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1), cam}},
                        "Lobby main wall"};
    CustomLayout untitled{std::nullopt, LayoutData{CanvasSize{}, std::vector<WindowRatio>{}}};
    struct Case {
        const CustomLayout *record;
        const char *filter;
        bool match;
    };
    // The filter must lie within a single text. "wall cam" fails although "wall" is in the title
    // and "CAM" in the label, because the texts are not joined.
    const Case cases[] = {
        {&layout, "", true},        {&layout, "lobby", true},   {&layout, "MAIN WALL", true},
        {&layout, "cmv003", true},  {&layout, "stage cam", true}, {&layout, "cam", true},
        {&layout, "cmv004", false}, {&layout, "Control", false}, {&layout, "wall cam", false},
        // A record without a name is matched by the name its number gives it.
        {&untitled, "cmv012", true}, {&untitled, "Lobby", false},
    };
    // Both records are tried as number 12. The untitled one has no name of its own and therefore
    // matches "cmv012".
    for (const Case &c : cases)
        EXPECT_EQ(layoutMatchesFilter(*c.record, 12, c.filter), c.match) << c.filter;
}

TEST(LayoutTitles, ShownNameIsTheTitleElseTheName)
{
    // The record has a name but no layout, as the shown name does not depend on one.
    CustomLayout r{"cmv002", std::nullopt};
    EXPECT_EQ(layoutShownName(r), "cmv002");
    // A title that is set but empty counts as no title, so the name still shows.
    r.title = "";
    EXPECT_EQ(layoutShownName(r), "cmv002");
    r.title = "Lobby";
    EXPECT_EQ(layoutShownName(r), "Lobby");
    // With neither title nor name the result is an empty string.
    EXPECT_EQ(layoutShownName(CustomLayout{}), "");
}
