// Guessed canvas sizes of imported layouts grouped by aspect, and a chosen size put in place.
#include "core/import_sizes.hpp"
#include "core/reference_resolution.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

CustomLayoutPtr layout(long long w, long long h)
{
    return std::make_shared<const CustomLayout>(
        CustomLayout{"x", LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 0.5, 0.5)}}});
}

std::vector<std::string> keys(const std::vector<int> &rows)
{
    std::vector<std::string> out;
    for (int row : rows)
        out.emplace_back(VIDEO_CANVAS_SIZE[std::size_t(row)].key);
    return out;
}

} // namespace

TEST(ImportSizes, GroupsFollowTheTablesAspectsInFirstSeenOrder)
{
    CustomLayoutList list;
    list.set(1, layout(1920, 1080)); // before the import: not asked about
    list.set(5, layout(1920, 1200));
    list.set(6, layout(1920, 1080));
    list.set(7, layout(1920, 1200));
    list.set(8, std::make_shared<const CustomLayout>(CustomLayout{"no layout", std::nullopt}));
    list.set(9, layout(1000, 1000));
    const auto groups = guessedSizeGroups(list, {5, 6, 7, 8, 9});
    ASSERT_EQ(groups.size(), 3u);
    // 1920 x 1200 is 16:10 as the table names it, not 8:5.
    EXPECT_EQ(groups[0].aspect, (Aspect{16, 10}));
    EXPECT_EQ(groups[0].numbers, (std::vector<long long>{5, 7}));
    EXPECT_EQ(keys(groups[0].rows),
              (std::vector<std::string>{"1280x800(WXGA)", "1440x900(WXGA+)", "1920x1200(WUXGA)", "2560x1600(WQXGA)"}));
    EXPECT_EQ(groups[1].aspect, (Aspect{16, 9}));
    EXPECT_EQ(groups[1].numbers, std::vector<long long>{6});
    EXPECT_EQ(keys(groups[1].rows).back(), "3840x2160(4K UHD)");
    EXPECT_EQ(groups[1].rows.size(), 7u);
    // An aspect outside the table offers nothing to choose.
    EXPECT_EQ(groups[2].aspect, (Aspect{1, 1}));
    EXPECT_TRUE(groups[2].rows.empty());
}

TEST(ImportSizes, AChosenSizeReplacesOnlyTheNamedRecords)
{
    CustomLayoutList list;
    list.set(1, layout(1920, 1080));
    list.set(2, layout(1920, 1080));
    const CustomLayoutPtr before = list.find(1);
    const CustomLayoutList changed = withCanvasSize(list, {2}, 3840, 2160);
    EXPECT_EQ(changed.find(1), before);
    EXPECT_EQ(changed.find(2)->layout->canvasSize, (CanvasSize{3840, 2160, SeqForm::Tuple}));
    EXPECT_EQ(changed.find(2)->layout->window, list.find(2)->layout->window);
    // The original record is untouched: records are shared.
    EXPECT_EQ(list.find(2)->layout->canvasSize, (CanvasSize{1920, 1080, SeqForm::Tuple}));
}
