// The custom layout collection: card list, what a card stands for, and every command.
#include "core/layout_collection.hpp"
#include "core/layout_titles.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;
using List = std::vector<long long>;

namespace {

std::vector<WindowRatio> windows(int count)
{
    std::vector<WindowRatio> out;
    for (int i = 0; i < count; ++i)
        out.push_back(WindowRatio::list(0.01 * i, 0.0, 0.5 + 0.01 * i, 0.5));
    return out;
}

CustomLayoutPtr record(long long number, int windowCount, CanvasSize size = {})
{
    auto r = std::make_shared<CustomLayout>();
    r->name = customLayoutName(number);
    r->layout = LayoutData{size, windows(windowCount)};
    return r;
}

// Layouts 1..n with the given window counts, listed without a filter.
LayoutCollection collectionOf(const std::vector<int> &windowCounts)
{
    CustomLayoutList list;
    long long number = 0;
    for (int count : windowCounts) {
        ++number;
        list.set(number, record(number, count));
    }
    LayoutCollection c;
    c.replaceCollection(std::move(list));
    return c;
}

List numbers(const LayoutCollection &c)
{
    List out;
    for (const auto &e : c.layouts().entries())
        out.push_back(e.first);
    return out;
}

std::vector<std::string> names(const LayoutCollection &c)
{
    std::vector<std::string> out;
    for (const auto &e : c.layouts().entries())
        out.push_back(e.second->name.value_or("<none>"));
    return out;
}

List listedNumbers(const LayoutCollection &c)
{
    List out;
    for (const auto &l : c.listed())
        out.push_back(l.number);
    return out;
}

std::size_t windowCount(const LayoutCollection &c, long long number)
{
    return c.layouts().find(number)->windows()->size();
}

DecisionRecord decisionWith(int count, CanvasSize size = {3840, 2160, SeqForm::Tuple})
{
    DecisionRecord d;
    d.resolSize = size;
    d.windowRatio = windows(count);
    for (int i = 0; i < count; ++i)
        d.windowLayer.push_back(i);
    return d;
}

} // namespace

TEST(LayoutCollection, DeleteUnderAFilterRemovesTheListedLayout)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    c.setDivision("4");
    EXPECT_EQ(listedNumbers(c), (List{2, 4}));

    c.setSelection({2});
    c.deleteSelected();
    EXPECT_EQ(numbers(c), (List{1, 2, 3}));
    EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001", "cmv002", "cmv003"}));
    EXPECT_EQ(windowCount(c, 3), 2u); // the former cmv003 kept its place
    EXPECT_EQ(listedNumbers(c), (List{2}));
    EXPECT_TRUE(c.selection().empty()); // card 2 is no longer drawn, so it is not selected either
}

TEST(LayoutCollection, DeleteWithoutFilterRenumbersTheRest)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    const CustomLayoutPtr former3 = c.layouts().find(3);
    c.setSelection({2});
    c.deleteSelected();
    EXPECT_EQ(numbers(c), (List{1, 2, 3}));
    EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001", "cmv002", "cmv003"}));
    EXPECT_EQ(c.layouts().find(2)->layout, former3->layout);
    EXPECT_EQ(windowCount(c, 3), 4u);
    EXPECT_EQ(*former3->name, "cmv003"); // shared records are never changed in place
}

TEST(LayoutCollection, DeletingTheOnlyLayoutThenAgainDoesNothing)
{
    LayoutCollection c = collectionOf({3});
    c.setSelection({1});
    c.deleteSelected();
    EXPECT_TRUE(c.layouts().empty());
    EXPECT_TRUE(c.listed().empty());
    EXPECT_TRUE(c.selection().empty()); // card 1 is no longer drawn, so it is not selected either
    EXPECT_FALSE(c.standsFor(1).has_value());

    c.deleteSelected();
    EXPECT_TRUE(c.layouts().empty());
    EXPECT_TRUE(c.selection().empty());
}

TEST(LayoutCollection, DeletingCardOneTwiceDeletesTheFirstTwoLayouts)
{
    LayoutCollection c = collectionOf({1, 2, 3});
    c.setSelection({1});
    c.deleteSelected();
    c.deleteSelected();
    EXPECT_EQ(numbers(c), (List{1}));
    EXPECT_EQ(windowCount(c, 1), 3u);
    EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001"}));
}

TEST(LayoutCollection, DeleteDoesNothingWithoutSelectionOrWhileANewLayoutIsMade)
{
    LayoutCollection c = collectionOf({1, 2});
    c.deleteSelected();
    EXPECT_EQ(numbers(c), (List{1, 2}));

    c.newLayout();
    c.setSelection({1}); // cannot happen through the window, but must not remove anything
    c.deleteSelected();
    EXPECT_EQ(numbers(c), (List{1, 2}));
}

TEST(LayoutCollection, RenumberingKeepsRecordsWithoutName)
{
    CustomLayoutList list;
    list.set(1, record(1, 1));
    list.set(2, record(2, 1));
    auto nameless = std::make_shared<CustomLayout>(*record(3, 2));
    nameless->name.reset();
    list.set(3, nameless);
    LayoutCollection c;
    c.replaceCollection(std::move(list));
    c.setSelection({1});
    c.deleteSelected();
    EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001", "<none>"}));
}

TEST(LayoutCollection, CopyAppendsAnIndependentLayout)
{
    LayoutCollection c = collectionOf({1, 2, 5, 1, 1});
    c.setSelection({3});
    c.copySelected();
    EXPECT_EQ(numbers(c), (List{1, 2, 3, 4, 5, 6}));
    const CustomLayoutPtr copy = c.layouts().find(6);
    EXPECT_EQ(*copy->name, "cmv006");
    EXPECT_EQ(copy->layout, c.layouts().find(3)->layout);
    EXPECT_EQ(c.selection(), (List{3}));

    // Edit the copy: open card 6 and decide with other windows.
    const CustomLayout before3 = *c.layouts().find(3);
    c.setSelection({6});
    const auto open = c.openSelected();
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->number, 6);
    const DecisionRecord d = decisionWith(2);
    c.decision(&d);
    EXPECT_EQ(windowCount(c, 6), 2u);
    EXPECT_EQ(*c.layouts().find(3), before3);

    // The last card can be copied too.
    c.setSelection({6});
    c.copySelected();
    EXPECT_EQ(numbers(c), (List{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(windowCount(c, 7), 2u);
}

TEST(LayoutCollection, CopyNeedsAListedSelectionAndNoNewLayout)
{
    LayoutCollection c = collectionOf({1, 2});
    const CustomLayoutList before = c.layouts();
    c.copySelected();
    EXPECT_EQ(c.layouts(), before);
    c.setSelection({3});
    c.copySelected();
    EXPECT_EQ(c.layouts(), before);
    c.setSelection({1});
    c.newLayout();
    c.setSelection({1});
    c.copySelected();
    EXPECT_EQ(c.layouts(), before);
    EXPECT_EQ(numbers(c), (List{1, 2}));
}

TEST(LayoutCollection, AtTheLimitNewAndCopyChangeNothing)
{
    LayoutCollection c = collectionOf(std::vector<int>(MV_CUSTOM_LAYOUT_LIMIT, 1));
    c.setSelection({5});
    const CustomLayoutList before = c.layouts();

    EXPECT_FALSE(c.newLayout().has_value());
    EXPECT_FALSE(c.state().isNewCustomLayout);
    EXPECT_EQ(c.selection(), (List{5}));

    c.copySelected();
    EXPECT_EQ(c.layouts(), before);
}

TEST(LayoutCollection, FilterByWindowCount)
{
    LayoutCollection c = collectionOf({4, 0, 2, 4, 32});
    struct Case {
        std::optional<std::string_view> division;
        List listed;
    };
    const Case cases[] = {
        {"4", {1, 4}},
        {"", {1, 2, 3, 4, 5}},
        {"32", {5}},
        {"2", {3}},
        {"7", {}},
        {"x", {1, 2, 3, 4, 5}},
        // Digits are '0' to '9': a leading zero is a digit, the characters either side are not.
        {"04", {1, 4}},
        {"/", {1, 2, 3, 4, 5}},
        {":", {1, 2, 3, 4, 5}},
        {"99999999999999999999", {}},
    };
    for (const auto &cs : cases) {
        EXPECT_TRUE(c.setDivision(cs.division));
        EXPECT_EQ(listedNumbers(c), cs.listed) << *cs.division;
    }

    // A message without "division" changes nothing, not even the filter.
    c.setDivision("4");
    EXPECT_TRUE(!c.setDivision(std::nullopt));
    EXPECT_EQ(c.state().currentDivision, 4);
}

TEST(LayoutCollection, NameFilterListsTheLayoutsWhoseNameHoldsTheText)
{
    LayoutCollection c = collectionOf({4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2});
    struct Case {
        std::string_view division;
        std::string_view typed;
        List listed;
    };
    const Case cases[] = {
        {"", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"", "01", {1, 10, 11, 12}},
        {"", " CMV012 ", {12}}, // blanks around it and letter case do not count
        {"", "cmv1", {}},
        {"4", "01", {1, 11}},   // both filters at once
        {"2", "01", {10, 12}},
        {"2", "", {2, 4, 6, 8, 10, 12}},
    };
    for (const auto &cs : cases) {
        c.setDivision(cs.division);
        c.setNameFilter(cs.typed);
        EXPECT_EQ(listedNumbers(c), cs.listed) << cs.division << " / " << cs.typed;
    }
}

TEST(LayoutCollection, NameFilterDropsTheSelectionOfCardsItHides)
{
    LayoutCollection c = collectionOf({1, 1, 1});
    c.setSelection({1, 3});
    c.setNameFilter("3");
    EXPECT_EQ(listedNumbers(c), (List{3}));
    EXPECT_EQ(c.selection(), (List{1})); // card 1 now stands for cmv003
    // A record without a name is matched by the name its number gives.
    CustomLayoutList list;
    auto unnamed = std::make_shared<CustomLayout>(*record(7, 1));
    unnamed->name.reset();
    list.set(7, unnamed);
    c.replaceCollection(std::move(list));
    c.setNameFilter("007");
    EXPECT_EQ(listedNumbers(c), (List{7}));
}

TEST(LayoutCollection, ListSkipsRecordsWithoutWindowsAndFollowsNumbers)
{
    CustomLayoutList list;
    list.set(3, record(3, 1));
    list.set(1, record(1, 2));
    auto noWindow = std::make_shared<CustomLayout>();
    noWindow->name = "cmv002";
    noWindow->layout = LayoutData{CanvasSize{}, std::nullopt};
    list.set(2, noWindow);
    auto noLayout = std::make_shared<CustomLayout>();
    list.set(4, noLayout);
    list.set(5, nullptr);

    LayoutCollection c;
    c.setSelection({2});
    c.replaceCollection(std::move(list));
    EXPECT_EQ(listedNumbers(c), (List{1, 3}));
    EXPECT_EQ(c.listed()[1].windows().size(), 1u);
    EXPECT_TRUE(c.selection().empty()); // a loaded collection starts without a selection
}

TEST(LayoutCollection, WhatACardNumberStandsFor)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    c.setDivision("4");
    ASSERT_TRUE(c.standsFor(2).has_value());
    EXPECT_EQ(c.standsFor(2)->number, 4);
    EXPECT_FALSE(c.standsFor(0).has_value());
    EXPECT_FALSE(c.standsFor(3).has_value());
    EXPECT_FALSE(c.standsFor(5).has_value()); // n + 1 only while a new layout is made

    c.newLayout();
    ASSERT_TRUE(c.standsFor(5).has_value());
    EXPECT_EQ(c.standsFor(5)->number, 5);
    EXPECT_EQ(c.standsFor(5)->record, nullptr);
}

TEST(LayoutCollection, OpenHandsTheSelectedLayoutToTheEditor)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    EXPECT_FALSE(c.openSelected().has_value());
    c.setSelection({3});
    c.setDivision("4");
    EXPECT_FALSE(c.openSelected().has_value()); // card 3 is not in the filtered list

    c.setSelection({2, 1});
    const auto opened = c.openSelected();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->number, 4);
    EXPECT_EQ(opened->record, c.layouts().find(4));

    // Unfiltered: the first card opens; no card 0, nor one past the last.
    c.setDivision("");
    c.setSelection({1});
    ASSERT_TRUE(c.openSelected().has_value());
    EXPECT_EQ(c.openSelected()->number, 1);
    c.setSelection({0});
    EXPECT_FALSE(c.openSelected().has_value());
    c.setSelection({5});
    EXPECT_FALSE(c.openSelected().has_value());
}

TEST(LayoutCollection, DecisionUnderAFilterStoresUnderTheLayoutsOwnNumber)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    c.setDivision("4");
    c.setSelection({2});
    c.openSelected();
    const DecisionRecord d = decisionWith(3, {1280, 720, SeqForm::Tuple});
    EXPECT_TRUE(c.decision(&d));

    EXPECT_EQ(numbers(c), (List{1, 2, 3, 4}));
    EXPECT_EQ(windowCount(c, 4), 3u);
    EXPECT_EQ(windowCount(c, 2), 4u);
    EXPECT_EQ(c.layouts().find(4)->layout->canvasSize, (CanvasSize{1280, 720, SeqForm::Tuple}));
    EXPECT_EQ(*c.layouts().find(4)->name, "cmv004");
    EXPECT_TRUE(c.selection().empty());
    EXPECT_EQ(listedNumbers(c), (List{2})); // layout 4 now has 3 windows
}

TEST(LayoutCollection, NewLayoutFromBlankCardToDecision)
{
    LayoutCollection c = collectionOf({1, 2});
    c.setSelection({1});
    const auto started = c.newLayout();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->card, 3);
    EXPECT_EQ(started->number, 3);
    EXPECT_TRUE(c.makingNewLayout());
    EXPECT_EQ(c.selection(), (List{3}));
    EXPECT_TRUE(c.state().isNewCustomLayout);
    EXPECT_EQ(numbers(c), (List{1, 2})); // nothing stored before the decision

    EXPECT_FALSE(c.newLayout().has_value()); // one new layout at a time

    const DecisionRecord empty = decisionWith(0);
    c.decision(&empty);
    EXPECT_EQ(numbers(c), (List{1, 2, 3}));
    const CustomLayoutPtr stored = c.layouts().find(3);
    EXPECT_EQ(*stored->name, "cmv003");
    ASSERT_NE(stored->windows(), nullptr);
    EXPECT_TRUE(stored->windows()->empty());
    EXPECT_FALSE(c.state().isNewCustomLayout);
    EXPECT_TRUE(c.selection().empty());
}

TEST(LayoutCollection, NewLayoutUnderAFilterUsesTheCollectionSize)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    c.setDivision("4");
    const auto started = c.newLayout();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->card, 5); // n + 1, not after the two listed cards
    const DecisionRecord d = decisionWith(1);
    c.decision(&d);
    EXPECT_EQ(numbers(c), (List{1, 2, 3, 4, 5}));
    EXPECT_EQ(windowCount(c, 5), 1u);
}

TEST(LayoutCollection, CancelOfANewLayoutLeavesNoTrace)
{
    LayoutCollection c = collectionOf({1, 2});
    const CustomLayoutList before = c.layouts();
    c.newLayout();
    EXPECT_TRUE(c.cancel()); // the redraw takes the blank card away
    EXPECT_FALSE(c.makingNewLayout());
    EXPECT_EQ(c.layouts(), before);
    EXPECT_FALSE(c.state().isNewCustomLayout);
    EXPECT_TRUE(c.selection().empty());
    EXPECT_TRUE(c.newLayout().has_value()); // a new one may be started again
}

TEST(LayoutCollection, CancelOfAnOpenedLayoutKeepsEverything)
{
    LayoutCollection c = collectionOf({1, 2});
    c.setSelection({2});
    c.openSelected();
    const CustomLayoutList before = c.layouts();
    EXPECT_FALSE(c.cancel());
    EXPECT_EQ(c.layouts(), before);
    EXPECT_EQ(c.selection(), (List{2}));
}

TEST(LayoutCollection, DecisionEdgeCases)
{
    LayoutCollection c = collectionOf({1, 2});
    const CustomLayoutList before = c.layouts();

    // Without option: only back to the list.
    c.setSelection({1});
    EXPECT_FALSE(c.decision(nullptr));
    EXPECT_EQ(c.selection(), (List{1}));

    // No selection, or a card that stands for nothing: nothing stored, the list is redrawn.
    const DecisionRecord d = decisionWith(3);
    c.setSelection({});
    EXPECT_FALSE(c.decision(&d));
    c.setSelection({7});
    EXPECT_FALSE(c.decision(&d));
    EXPECT_EQ(c.layouts(), before);
    EXPECT_TRUE(c.selection().empty()); // card 7 is not drawn: the redraw drops it
}

TEST(LayoutCollection, WindowListFollowsTheLayerTable)
{
    DecisionRecord d = decisionWith(3);
    EXPECT_EQ(windowsInLayerOrder(d), d.windowRatio);

    // Not produced by the editor: layers in order, each with the rectangle at its index; an index
    // with no rectangle is dropped.
    d.windowLayer = {2, 0, 3, 9, -1};
    EXPECT_EQ(windowsInLayerOrder(d), (std::vector<WindowRatio>{d.windowRatio[2], d.windowRatio[0]}));

    d.windowLayer.clear();
    EXPECT_TRUE(windowsInLayerOrder(d).empty());
}

TEST(LayoutCollection, LoadedCollectionWithATakenNumberNeverOverwrites)
{
    // Numbered 5, 2, 4: n + 1 = 4 is taken.
    auto make = [] {
        CustomLayoutList list;
        list.set(5, record(5, 1));
        list.set(2, record(2, 2));
        list.set(4, record(4, 3));
        LayoutCollection c;
        c.replaceCollection(std::move(list));
        return c;
    };

    {
        LayoutCollection c = make();
        EXPECT_EQ(listedNumbers(c), (List{2, 4, 5}));
        const CustomLayoutPtr layout4 = c.layouts().find(4);
        const auto started = c.newLayout();
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->card, 4); // the blank card keeps the slot after the collection
        EXPECT_EQ(started->number, 6);
        const DecisionRecord d = decisionWith(2);
        c.decision(&d);
        EXPECT_EQ(numbers(c), (List{5, 2, 4, 6}));
        EXPECT_EQ(*c.layouts().find(6)->name, "cmv006");
        EXPECT_EQ(c.layouts().find(4), layout4);
    }
    {
        LayoutCollection c = make();
        const CustomLayoutPtr layout4 = c.layouts().find(4);
        c.setSelection({1}); // layout 2
        c.copySelected();
        EXPECT_EQ(numbers(c), (List{5, 2, 4, 6}));
        EXPECT_EQ(*c.layouts().find(6)->name, "cmv006");
        EXPECT_EQ(c.layouts().find(6)->layout, c.layouts().find(2)->layout);
        EXPECT_EQ(c.layouts().find(4), layout4);
    }
    {
        // Delete brings the numbers back to 1..n in the collection's order.
        LayoutCollection c = make();
        c.setSelection({1}); // layout 2
        c.deleteSelected();
        EXPECT_EQ(numbers(c), (List{1, 2}));
        EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001", "cmv002"}));
        EXPECT_EQ(windowCount(c, 1), 1u); // the former layout 5
        EXPECT_EQ(windowCount(c, 2), 3u); // the former layout 4
    }
}

TEST(LayoutCollection, LoadedCollectionOverTheLimitTakesNoMore)
{
    LayoutCollection c = collectionOf(std::vector<int>(MV_CUSTOM_LAYOUT_LIMIT + 3, 1));
    c.setSelection({1});
    EXPECT_FALSE(c.newLayout().has_value());
    c.copySelected();
    EXPECT_EQ(c.layouts().size(), static_cast<std::size_t>(MV_CUSTOM_LAYOUT_LIMIT + 3));
}

TEST(LayoutCollection, TheSelectionKeepsOnlyCardsThatAreStillDrawn)
{
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    c.setSelection({4, 2});
    c.setDivision("4"); // two cards left
    EXPECT_EQ(c.selection(), (List{2}));

    // Undo puts a collection and its selection back; a card past the list is dropped.
    c.restore(collectionOf({2, 4, 2}).layouts(), {3, 2});
    EXPECT_EQ(listedNumbers(c), (List{2}));
    EXPECT_EQ(c.selection(), List{});
    c.setDivision("");
    c.restore(collectionOf({2, 4, 2}).layouts(), {3, 2});
    EXPECT_EQ(c.selection(), (List{3, 2}));
}

// The number index must follow every change: after an erase the later entries sit one place
// earlier, and set must still replace them where they stand instead of appending a duplicate.
TEST(CustomLayoutList, FindAndSetFollowEraseAndClear)
{
    auto named = [](const char *name) {
        auto r = std::make_shared<CustomLayout>();
        r->name = name;
        return CustomLayoutPtr(r);
    };
    CustomLayoutList list;
    for (long long n : {5, 1, 9, 3})
        list.set(n, record(n, 1));
    EXPECT_TRUE(list.erase(1));
    EXPECT_FALSE(list.erase(1));
    EXPECT_FALSE(list.contains(1));
    EXPECT_EQ(*list.find(9)->name, "cmv009");
    EXPECT_EQ(*list.find(3)->name, "cmv003");
    list.set(9, named("replaced"));
    list.set(1, named("again"));
    std::vector<std::pair<long long, std::string>> got;
    for (const auto &[n, r] : list.entries())
        got.emplace_back(n, *r->name);
    EXPECT_EQ(got, (std::vector<std::pair<long long, std::string>>{
                       {5, "cmv005"}, {9, "replaced"}, {3, "cmv003"}, {1, "again"}}));
    EXPECT_EQ(list.highestNumber(), 9);
    list.clear();
    EXPECT_EQ(list.find(5), nullptr);
    list.set(5, named("new"));
    EXPECT_EQ(list.size(), 1u);
}

TEST(LayoutCollection, TitlesSurviveRenumberingDecisionsAndCopies)
{
    // Titles of 1..4 are "A".."D"; deleting B renumbers C and D, whose titles stay theirs.
    LayoutCollection c = collectionOf({2, 4, 2, 4});
    CustomLayoutList titled = c.layouts();
    const char *titles[] = {"A", "B", "C", "D"};
    for (long long n = 1; n <= 4; ++n)
        titled.set(n, withTitle(titled.find(n), titles[n - 1]));
    c.replaceCollection(titled);
    c.setSelection({2});
    c.deleteSelected();
    EXPECT_EQ(names(c), (std::vector<std::string>{"cmv001", "cmv002", "cmv003"}));
    EXPECT_EQ(c.layouts().find(2)->title, std::optional<std::string>("C"));
    EXPECT_EQ(c.layouts().find(3)->title, std::optional<std::string>("D"));

    // The editor changes windows and labels; a decision keeps the layout's title.
    c.setSelection({2});
    c.openSelected();
    DecisionRecord d = decisionWith(3, {1280, 720, SeqForm::Tuple});
    d.windowRatio[0].label = "Stage cam";
    c.decision(&d);
    EXPECT_EQ(c.layouts().find(2)->title, std::optional<std::string>("C"));
    EXPECT_EQ(c.layouts().find(2)->windows()->at(0).label, "Stage cam");

    // A copy keeps the title and the labels: the user renames what he copied.
    c.setSelection({2});
    c.copySelected();
    EXPECT_EQ(c.layouts().find(4)->title, std::optional<std::string>("C"));
    EXPECT_EQ(c.layouts().find(4)->windows()->at(0).label, "Stage cam");
}
