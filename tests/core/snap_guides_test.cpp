// Smart guides: what pulls within eight screen pixels and what does not, the grid kept where it is
// nearer, exact shared edges, the monitor's own lines, equal gaps, and resize edges.
#include "core/snap_guides.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

WindowRatio r(double x0, double y0, double x1, double y1) { return WindowRatio::tuple(x0, y0, x1, y1); }

// A monitor picture 1000 x 500 screen pixels for 2000 x 1000 output pixels: a screen pixel is
// 0.001 of the width and 0.002 of the height.
const OutFrame kFrame{100, 50, 1099, 549};
const CanvasSize kReference{2000, 1000, SeqForm::Tuple};

// The moved window is index 0; `other` the one it meets.
SnapTargets targetsWith(std::vector<WindowRatio> others)
{
    others.insert(others.begin(), r(0, 0, 0.1, 0.1));
    return snapTargets(others, 0, kReference, kFrame);
}

} // namespace

TEST(SnapGuides, AMoveSnapsWithinEightScreenPixelsWhenNoGridPlaceIsNearer)
{
    const WindowRatio other = r(0.5, 0.3, 0.7, 0.5);
    const SnapTargets targets = targetsWith({other});
    const struct {
        const char *name;
        double freeX0;  // where the window would be following the pointer (0.2 wide)
        double gridX0;  // where the grid puts it
        double x0, x1;  // where it ends
        bool guide;
    } cases[] = {
        {"right edge 5 px left of the other's left edge", 0.295, 0.26, 0.3, 0.5, true},
        {"right edge 7.9 px away still pulls", 0.2921, 0.26, 0.3, 0.5, true},
        {"right edge 12 px away does not", 0.288, 0.26, 0.26, 0.46, false},
        {"the grid place nearer than the guide wins", 0.295, 0.296, 0.296, 0.496, false},
        {"left edge onto the other's right edge", 0.704, 0.68, 0.7, 0.9, true},
        {"left edge onto the other's left edge", 0.503, 0.52, 0.5, 0.7, true},
        {"centre onto the other's centre", 0.497, 0.52, 0.5, 0.7, true},
        {"centre onto the monitor's centre", 0.406, 0.42, 0.4, 0.6, true},
        {"right edge onto the monitor's right edge", 0.795, 0.76, 0.8, 1.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRatio free = r(c.freeX0, 0.7, c.freeX0 + 0.2, 0.9);
        const SnappedWindow out = snapMove(r(c.gridX0, 0.7, c.gridX0 + 0.2, 0.9), free, targets);
        EXPECT_DOUBLE_EQ(out.ratio.x0(), c.x0);
        EXPECT_DOUBLE_EQ(out.ratio.x1(), c.x1);
        EXPECT_EQ(out.guides.verticalAt.empty(), !c.guide);
    }
    // Flush to the very double: nothing between the windows.
    const SnappedWindow flush = snapMove(r(0.26, 0.7, 0.46, 0.9), r(0.295, 0.7, 0.495, 0.9), targets);
    EXPECT_EQ(flush.ratio.x1(), other.x0());
    EXPECT_EQ(flush.guides.verticalAt, std::vector<double>{0.5});
    const SnappedWindow left = snapMove(r(0.68, 0.7, 0.88, 0.9), r(0.704, 0.7, 0.904, 0.9), targets);
    EXPECT_EQ(left.ratio.x0(), other.x1());
}

TEST(SnapGuides, AGridPlaceOnALineShowsThatLineWithoutASnap)
{
    const SnapTargets targets = targetsWith({r(0.5, 0.3, 0.7, 0.5)});
    // The grid puts the right edge on the other's left edge; the free place is far from it.
    const SnappedWindow out = snapMove(r(0.3, 0.7, 0.5, 0.9), r(0.33, 0.7, 0.53, 0.9), targets);
    EXPECT_EQ(out.ratio, r(0.3, 0.7, 0.5, 0.9));
    EXPECT_EQ(out.guides.verticalAt, std::vector<double>{0.5});
    EXPECT_TRUE(out.guides.horizontalAt.empty());
}

TEST(SnapGuides, TheDistanceIsInScreenPixelsOnEachAxis)
{
    // A screen pixel is 0.002 of the height: 5 px is 0.01, 12 px is 0.024.
    const SnapTargets targets = targetsWith({r(0.5, 0.3, 0.7, 0.5)});
    const SnappedWindow near = snapMove(r(0.1, 0.53, 0.2, 0.63), r(0.1, 0.51, 0.2, 0.61), targets);
    EXPECT_EQ(near.ratio.y0(), 0.5);
    EXPECT_EQ(near.guides.horizontalAt, std::vector<double>{0.5});
    const SnappedWindow far = snapMove(r(0.1, 0.53, 0.2, 0.63), r(0.1, 0.524, 0.2, 0.624), targets);
    EXPECT_EQ(far.ratio.y0(), 0.53);
    EXPECT_TRUE(far.guides.horizontalAt.empty());

    // The same output distance on a picture twice as large is twice as many screen pixels.
    const SnapTargets large = snapTargets({r(0, 0, 0.1, 0.1), r(0.5, 0.3, 0.7, 0.5)}, 0, kReference,
                                          OutFrame{0, 0, 1999, 999});
    EXPECT_EQ(snapMove(r(0.1, 0.53, 0.2, 0.63), r(0.1, 0.51, 0.2, 0.61), large).ratio.y0(), 0.53);
}

TEST(SnapGuides, ASnapNeverPushesTheWindowOffTheMonitor)
{
    // The other's right edge at 0.95: the window's left edge onto it would end past 1.
    const SnapTargets targets = targetsWith({r(0.75, 0.0, 0.95, 0.2)});
    const SnappedWindow out = snapMove(r(0.76, 0.5, 0.96, 0.7), r(0.947, 0.5, 1.147, 0.7), targets);
    EXPECT_LE(out.ratio.x1(), 1.0);
}

TEST(SnapGuides, EqualGapsBetweenThreeWindowsShowTheirSizeInOutputPixels)
{
    const SnapTargets targets = targetsWith({r(0.1, 0.4, 0.3, 0.6), r(0.7, 0.4, 0.9, 0.6)});
    // 0.2 wide between 0.3 and 0.7: the middle is 0.4, gaps of 0.1 = 200 output pixels.
    const SnappedWindow out = snapMove(r(0.38, 0.45, 0.58, 0.55), r(0.403, 0.45, 0.603, 0.55), targets);
    EXPECT_DOUBLE_EQ(out.ratio.x0(), 0.4);
    ASSERT_EQ(out.guides.gaps.size(), 1u);
    EXPECT_TRUE(out.guides.gaps.front().horizontal);
    EXPECT_EQ(out.guides.gaps.front().pixels, 200);
    EXPECT_DOUBLE_EQ(out.guides.gaps.front().across, 0.5);

    // Unequal gaps show nothing; windows that do not face the moved one do not count.
    EXPECT_TRUE(equalGaps(r(0.35, 0.45, 0.55, 0.55), targets).empty());
    EXPECT_TRUE(equalGaps(r(0.4, 0.7, 0.6, 0.8), targets).empty());
}

TEST(SnapGuides, AResizedEdgeSnapsAndKeepsTheSmallestSize)
{
    const SnapTargets targets = targetsWith({r(0.5, 0.3, 0.7, 0.5)});
    // The bottom-right corner dragged to (0.496, 0.71): its right edge 4 px from 0.5.
    SnappedWindow out = snapResize(r(0.2, 0.6, 0.475, 0.7), Corner{1, 1}, 0.496, 0.71, targets, 0.1, 0.1);
    EXPECT_EQ(out.ratio.x1(), 0.5);
    EXPECT_DOUBLE_EQ(out.ratio.y1(), 0.7) << "no line near the bottom edge";
    EXPECT_EQ(out.guides.verticalAt, std::vector<double>{0.5});
    // 12 px away: the grid's edge stays.
    out = snapResize(r(0.2, 0.6, 0.475, 0.7), Corner{1, 1}, 0.488, 0.71, targets, 0.1, 0.1);
    EXPECT_EQ(out.ratio.x1(), 0.475);
    // A line that would leave the window too small does not pull.
    out = snapResize(r(0.45, 0.6, 0.575, 0.7), Corner{0, 1}, 0.503, 0.71, targets, 0.1, 0.1);
    EXPECT_EQ(out.ratio.x0(), 0.45);
}
