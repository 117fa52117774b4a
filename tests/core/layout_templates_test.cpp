// The template table: the arrangements offered, their exact fractions, and tiles that meet without
// gaps or overlaps down to the last bit.
#include "core/layout_templates.hpp"

#include "core/editor_view_options.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kiv::core;

namespace {

// Cells between neighbouring distinct edges that are not covered by exactly one window. Edges are
// compared as exact doubles: two neighbours one bit apart leave a sliver cell covered by none or
// by both of them.
std::vector<std::string> coverageFaults(const std::vector<WindowRatio> &windows)
{
    std::set<double> xs{0.0, 1.0}, ys{0.0, 1.0};
    for (const auto &w : windows) {
        xs.insert({w.x0(), w.x1()});
        ys.insert({w.y0(), w.y1()});
    }
    std::vector<std::string> faults;
    for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
        for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
            int covering = 0;
            for (const auto &w : windows)
                covering += w.x0() <= *x && *std::next(x) <= w.x1() && w.y0() <= *y && *std::next(y) <= w.y1();
            if (covering != 1)
                faults.push_back("cell at (" + std::to_string(*x) + ", " + std::to_string(*y) + ") covered " +
                                 std::to_string(covering) + " times");
        }
    }
    return faults;
}

const LayoutTemplate *find(const std::string &name)
{
    for (const auto &t : layoutTemplates())
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace

TEST(LayoutTemplates, EveryTemplateHoldsValidWindowsAndTilesWhereItSaysSo)
{
    std::set<std::string> names;
    for (const auto &t : layoutTemplates()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(names.insert(t.name).second) << "names are unique";
        ASSERT_FALSE(t.windows.empty());
        EXPECT_LE(int(t.windows.size()), LIMIT_WINDOW_NUM);
        for (const auto &w : t.windows) {
            for (double v : w.v) {
                EXPECT_GE(v, 0.0);
                EXPECT_LE(v, 1.0);
            }
            EXPECT_LT(w.x0(), w.x1());
            EXPECT_LT(w.y0(), w.y1());
            EXPECT_EQ(w.form, SeqForm::List);
        }
        if (t.tiles) {
            EXPECT_EQ(coverageFaults(t.windows), std::vector<std::string>{});
        }
    }
}

TEST(LayoutTemplates, OffersTheUsualArrangements)
{
    const struct {
        const char *name;
        std::size_t windows;
        bool tiles;
    } expected[] = {
        {"Full screen", 1, true}, {"2 side by side", 2, true}, {"2 x 2", 4, true},
        {"3 x 3", 9, true},       {"4 x 4", 16, true},         {"1 + 5", 6, true},
        {"1 + 7", 8, true},       {"1 + 3 on the right", 4, true}, {"Picture in picture", 2, false},
        {"3 columns", 3, true},   {"5 x 5", 25, true},         {"8 x 4", 32, true},
        {"1 + 12", 13, true},
    };
    ASSERT_EQ(layoutTemplates().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const LayoutTemplate &t = layoutTemplates()[i];
        EXPECT_EQ(t.name, expected[i].name);
        EXPECT_EQ(t.windows.size(), expected[i].windows) << t.name;
        EXPECT_EQ(t.tiles, expected[i].tiles) << t.name;
    }
}

TEST(LayoutTemplates, MainWindowsAndPictureInPictureHaveTheirShapes)
{
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    const LayoutTemplate *onePlusFive = find("1 + 5");
    ASSERT_TRUE(onePlusFive);
    EXPECT_EQ(onePlusFive->windows.front(), WindowRatio::list(0, 0, twoThirds, twoThirds)) << "main on top";
    EXPECT_EQ(onePlusFive->windows[1], WindowRatio::list(twoThirds, 0, 1, third));

    const LayoutTemplate *onePlusSeven = find("1 + 7");
    ASSERT_TRUE(onePlusSeven);
    EXPECT_EQ(onePlusSeven->windows.front(), WindowRatio::list(0, 0, 0.75, 0.75));

    const LayoutTemplate *mainAndThree = find("1 + 3 on the right");
    ASSERT_TRUE(mainAndThree);
    EXPECT_EQ(mainAndThree->windows.front(), WindowRatio::list(0, 0, twoThirds, 1));
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(mainAndThree->windows[k].x0(), twoThirds) << k;

    // The quarter-size window lies over the full-screen one: it is the top layer.
    const LayoutTemplate *pip = find("Picture in picture");
    ASSERT_TRUE(pip);
    EXPECT_EQ(pip->windows, (std::vector<WindowRatio>{WindowRatio::list(0.5, 0.5, 1, 1), WindowRatio::list(0, 0, 1, 1)}));
    EXPECT_EQ(coverageFaults(pip->windows).size(), 1u) << "the overlap shows";
}

TEST(LayoutTemplates, GeneratedGridsHoldTheDoublesOfEqualParts)
{
    // The generator's pixels over 1920 x 1080 give the same doubles as k / n: edges stay exact at
    // every reference size, as those of the older templates do.
    const LayoutTemplate *five = find("5 x 5");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->windows[6], WindowRatio::list(1.0 / 5, 1.0 / 5, 2.0 / 5, 2.0 / 5));
    const LayoutTemplate *eight = find("8 x 4");
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->windows[7], WindowRatio::list(7.0 / 8, 0, 1, 0.25)) << "eight across, then the next row";
    EXPECT_EQ(eight->windows[8], WindowRatio::list(0, 0.25, 1.0 / 8, 0.5));

    const LayoutTemplate *onePlusTwelve = find("1 + 12");
    ASSERT_TRUE(onePlusTwelve);
    EXPECT_EQ(onePlusTwelve->windows.front(), WindowRatio::list(0.25, 0.25, 0.75, 0.75)) << "main on top, in the middle";
    EXPECT_EQ(onePlusTwelve->windows[1], WindowRatio::list(0, 0, 0.25, 0.25));
    EXPECT_EQ(onePlusTwelve->windows[5], WindowRatio::list(0, 0.25, 0.25, 0.5)) << "the left of the second row";
    EXPECT_EQ(onePlusTwelve->windows[6], WindowRatio::list(0.75, 0.25, 1, 0.5)) << "then its right";
}

TEST(LayoutTemplates, TheCoverageCheckSeesEdgesOneBitApart)
{
    // 1 - 1/3 and 2/3 differ in the last bit: a gap on one side, an overlap on the other.
    const double third = 1.0 / 3.0;
    ASSERT_NE(1.0 - third, 2.0 / 3.0);
    EXPECT_FALSE(coverageFaults({WindowRatio::list(0, 0, 2.0 / 3.0, 1), WindowRatio::list(1.0 - third, 0, 1, 1)})
                     .empty());
    EXPECT_FALSE(coverageFaults({WindowRatio::list(0, 0, 1.0 - third, 1), WindowRatio::list(2.0 / 3.0, 0, 1, 1)})
                     .empty());
    EXPECT_TRUE(coverageFaults({WindowRatio::list(0, 0, 2.0 / 3.0, 1), WindowRatio::list(2.0 / 3.0, 0, 1, 1)}).empty());
}
