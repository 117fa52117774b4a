// The selection-list rules of a click on the card canvas.
#include "core/card_selection.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;
using List = std::vector<long long>;

TEST(CardSelection, ClickRules)
{
    struct Case {
        const char *what;
        List before;
        CardHit hit;
        ClickMode mode;
        List after;
    };
    const Case cases[] = {
        {"shift down to 2", {5}, CardHit::onCard(2), ClickMode::Shift, {2, 3, 4, 5}},
        {"shift up to 8", {5}, CardHit::onCard(8), ClickMode::Shift, {6, 7, 8, 5}},
        {"ctrl adds at the end", {6, 7, 8, 5}, CardHit::onCard(3), ClickMode::Ctrl, {6, 7, 8, 5, 3}},
        {"ctrl removes", {6, 7, 8, 5}, CardHit::onCard(5), ClickMode::Ctrl, {6, 7, 8}},
        {"shift anchors on the last element", {1, 9, 4}, CardHit::onCard(6), ClickMode::Shift, {5, 6, 4}},
        {"shift on the anchor itself", {3}, CardHit::onCard(3), ClickMode::Shift, {3}},
        {"shift without anchor on 1", {}, CardHit::onCard(1), ClickMode::Shift, {1}},
        {"shift without anchor on 4", {}, CardHit::onCard(4), ClickMode::Shift, {2, 3, 4, 1}},
        {"plain replaces", {6, 7, 8}, CardHit::onCard(2), ClickMode::None, {2}},
        {"plain on the only selected card keeps it", {4}, CardHit::onCard(4), ClickMode::None, {4}},
        {"ctrl on the only selected card empties", {4}, CardHit::onCard(4), ClickMode::Ctrl, {}},
        {"ctrl on an empty list", {}, CardHit::onCard(4), ClickMode::Ctrl, {4}},
        {"gap empties", {1, 2}, CardHit::nothing(), ClickMode::None, {}},
        {"gap empties with ctrl too", {1, 2}, CardHit::nothing(), ClickMode::Ctrl, {}},
        {"shadow strip keeps", {1, 2}, CardHit::otherItem(), ClickMode::None, {1, 2}},
        {"shadow strip keeps with shift", {1, 2}, CardHit::otherItem(), ClickMode::Shift, {1, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextSelection(c.before, c.hit, c.mode), c.after) << c.what;
}

TEST(CardSelection, NumberTags)
{
    EXPECT_EQ(cardNumberTag(12), "NO_12");
    EXPECT_EQ(parseCardNumberTag("NO_12"), 12);
    EXPECT_EQ(parseCardNumberTag("NO_1"), 1);
    // Both ends of the digit range: a 0 inside a number and a 9.
    EXPECT_EQ(parseCardNumberTag("NO_10"), 10);
    EXPECT_EQ(parseCardNumberTag("NO_9"), 9);
    for (const char *bad : {"NO_", "NO_1a", "NO_-1", "no_1", "CARD", "selected_normal", "NO_99999999999999999999"})
        EXPECT_FALSE(parseCardNumberTag(bad).has_value()) << bad;
}

TEST(CardSelection, ClassifiesWhatLiesUnderThePointer)
{
    using Tags = std::vector<std::vector<std::string>>;
    const std::vector<std::string> body{"CARD", "selected_normal", "NO_3"};
    const std::vector<std::string> window{"Window", "NO_3"};
    const std::vector<std::string> monitor{"NO_3"};
    const std::vector<std::string> shadow{"SHADOW", "selected_select", "NO_2"};

    EXPECT_EQ(classifyClick(Tags{}).kind, CardHit::Kind::Nothing);

    // A window or the monitor on top still hits the body beneath.
    const CardHit onWindow = classifyClick(Tags{window, monitor, body});
    EXPECT_EQ(onWindow.kind, CardHit::Kind::Card);
    EXPECT_EQ(onWindow.card, 3);

    const CardHit selectedBody = classifyClick(Tags{{"CARD", "selected_select", "NO_14"}});
    EXPECT_EQ(selectedBody.card, 14);

    EXPECT_EQ(classifyClick(Tags{shadow}).kind, CardHit::Kind::OtherItem);
    // A body without its selection tag is not a card to select.
    EXPECT_EQ(classifyClick(Tags{{"CARD", "NO_3"}}).kind, CardHit::Kind::OtherItem);
}
