// Layout checks: every kind on small fixtures, the exact covered test (union of several windows,
// one-pixel gaps), whole-pixel edges at 1920 x 1080 and 1366 x 768, duplicates in a collection.
#include "core/layout_checks.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

using namespace kiv::core;

namespace {

CustomLayout layoutOf(std::vector<WindowRatio> windows, CanvasSize canvas = {})
{
    CustomLayout l;
    l.name = "cmv001";
    l.layout = LayoutData{canvas, std::move(windows)};
    return l;
}

WindowRatio w(double x0, double y0, double x1, double y1)
{
    return WindowRatio::list(x0, y0, x1, y1);
}

// The findings of one kind, as lists of the window numbers they are about followed by the related
// ones (the windows above, for a covered or partly hidden window).
std::vector<std::vector<int>> of(const std::vector<LayoutFinding> &findings, FindingKind kind)
{
    std::vector<std::vector<int>> out;
    for (const auto &f : findings)
        if (f.kind == kind) {
            std::vector<int> numbers = f.windows;
            numbers.insert(numbers.end(), f.related.begin(), f.related.end());
            out.push_back(numbers);
        }
    return out;
}

using Windows = std::vector<std::vector<int>>;

} // namespace

TEST(LayoutChecks, CoveredAndOverlapping)
{
    struct Case {
        const char *what;
        std::vector<WindowRatio> windows;
        Windows covered; // the covered window, then the windows above that touch it
        Windows overlap; // the partly hidden window, then the one above that hides it; by the upper one
    };
    const double px = 1.0 / 1920;
    const Case cases[] = {
        {"stacked", {w(0, 0, 1, 1), w(0.25, 0.25, 0.75, 0.75)}, {{2, 1}}, {}},
        {"same rectangle twice", {w(0, 0, 0.5, 0.5), w(0, 0, 0.5, 0.5)}, {{2, 1}}, {}},
        {"tiled 2 x 2", {w(0, 0, 0.5, 0.5), w(0.5, 0, 1, 0.5), w(0, 0.5, 0.5, 1), w(0.5, 0.5, 1, 1)}, {}, {}},
        {"partly covered", {w(0, 0, 0.5, 1), w(0.25, 0.25, 1, 0.75)}, {}, {{2, 1}}},
        // Under a window lower in the list nothing is hidden.
        {"small window on top", {w(0.25, 0.25, 0.75, 0.75), w(0, 0, 1, 1)}, {}, {{2, 1}}},
        // The union of three windows, none of which covers it alone.
        {"union of three",
         {w(0, 0, 0.5, 1), w(0.5, 0, 0.75, 1), w(0.75, 0, 1, 1), w(0.25, 0.25, 0.875, 0.75)},
         {{4, 1, 2, 3}},
         {}},
        // The same with a gap of one pixel between the second and the third: it can be seen.
        {"one-pixel gap",
         {w(0, 0, 0.5, 1), w(0.5, 0, 0.75 - px, 1), w(0.75, 0, 1, 1), w(0.25, 0.25, 0.875, 0.75)},
         {},
         {{4, 1}, {4, 2}, {4, 3}}},
        // Two windows that overlap each other cover a third together.
        {"union of two overlapping", {w(0, 0, 0.6, 1), w(0.4, 0, 1, 1), w(0.1, 0.1, 0.9, 0.9)}, {{3, 1, 2}}, {{2, 1}}},
        {"covered in two rows", {w(0, 0, 1, 0.5), w(0, 0.5, 1, 1), w(0, 0, 1, 1)}, {{3, 1, 2}}, {}},
        // More windows above than a finding keeps without the heap: every one is named, in order.
        {"union of eight strips",
         {w(0, 0, 0.125, 1), w(0.125, 0, 0.25, 1), w(0.25, 0, 0.375, 1), w(0.375, 0, 0.5, 1), w(0.5, 0, 0.625, 1),
          w(0.625, 0, 0.75, 1), w(0.75, 0, 0.875, 1), w(0.875, 0, 1, 1), w(0.05, 0.1, 0.95, 0.9)},
         {{9, 1, 2, 3, 4, 5, 6, 7, 8}},
         {}},
        // Edges that only touch hide nothing.
        {"touching", {w(0, 0, 0.5, 1), w(0.5, 0, 1, 1)}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto findings = checkLayout(1, layoutOf(c.windows), SourceAspect::Free);
        EXPECT_EQ(of(findings, FindingKind::Covered), c.covered);
        EXPECT_EQ(of(findings, FindingKind::Overlap), c.overlap);
        for (const auto &f : findings)
            EXPECT_EQ(f.windows.size(), 1u); // only the window the finding is about
        for (std::size_t i = 0; i < c.windows.size(); ++i) {
            const bool listed = std::any_of(c.covered.begin(), c.covered.end(),
                                            [&](const std::vector<int> &v) { return v[0] == int(i) + 1; });
            EXPECT_EQ(windowCovered(c.windows, i, {}), listed) << i;
        }
    }
}

// Windows on whole pixels of a 16 x 9 canvas, checked against every pixel: the union test and its
// quick refusals, alone and in a layout's check (which sorts a layout's edges once), must agree
// with painting the windows above.
TEST(LayoutChecks, CoveredAgreesWithPaintingEveryPixel)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> xs(0, 16), ys(0, 9), count(2, 7);
    const CanvasSize canvas{16, 9};
    int coveredSeen = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<WindowRatio> windows;
        std::vector<int> paintedCovered;
        const int n = count(random);
        while (int(windows.size()) < n) {
            int x0 = xs(random), x1 = xs(random), y0 = ys(random), y1 = ys(random);
            if (x0 == x1 || y0 == y1)
                continue;
            if (x0 > x1)
                std::swap(x0, x1);
            if (y0 > y1)
                std::swap(y0, y1);
            windows.push_back(w(x0 / 16.0, y0 / 9.0, x1 / 16.0, y1 / 9.0));
        }
        for (std::size_t i = 0; i < windows.size(); ++i) {
            bool painted = true;
            const auto &t = windows[i];
            for (int px = int(std::lround(t.x0() * 16)); px < int(std::lround(t.x1() * 16)) && painted; ++px)
                for (int py = int(std::lround(t.y0() * 9)); py < int(std::lround(t.y1() * 9)) && painted; ++py) {
                    bool hit = false;
                    for (std::size_t j = 0; j < i && !hit; ++j) {
                        const auto &c = windows[j];
                        hit = std::lround(c.x0() * 16) <= px && px < std::lround(c.x1() * 16)
                              && std::lround(c.y0() * 9) <= py && py < std::lround(c.y1() * 9);
                    }
                    painted = hit;
                }
            coveredSeen += painted;
            ASSERT_EQ(windowCovered(windows, i, canvas), painted) << "round " << round << " window " << i;
            if (painted)
                paintedCovered.push_back(int(i) + 1);
        }
        std::vector<int> checked;
        for (const auto &f : of(checkLayout(1, layoutOf(windows, canvas), SourceAspect::Free), FindingKind::Covered))
            checked.push_back(f[0]);
        ASSERT_EQ(checked, paintedCovered) << "round " << round;
    }
    EXPECT_GT(coveredSeen, 100); // the draw does make covered windows
}

TEST(LayoutChecks, NoWindows)
{
    CustomLayout missing;
    missing.name = "cmv002";
    for (const CustomLayout &l : {layoutOf({}), missing}) {
        const auto findings = checkLayout(2, l, SourceAspect::Wide16x9);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].kind, FindingKind::NoWindows);
        EXPECT_EQ(findings[0].severity, FindingSeverity::Error);
        EXPECT_EQ(findings[0].layout, 2);
        EXPECT_TRUE(findings[0].windows.empty());
    }
}

TEST(LayoutChecks, AspectOffByMoreThanOnePercent)
{
    const CanvasSize hd{1920, 1080};
    struct Case {
        const char *what;
        CanvasSize canvas;
        WindowRatio window;
        SourceAspect aspect;
        bool warned;
    };
    const Case cases[] = {
        {"16:9 on 16:9", hd, w(0, 0, 0.5, 0.5), SourceAspect::Wide16x9, false},
        {"4:3 window", hd, w(0, 0, 0.375, 0.5), SourceAspect::Wide16x9, true},
        {"4:3 window for a 4:3 source", hd, w(0, 0, 0.375, 0.5), SourceAspect::Standard4x3, false},
        {"free accepts any shape", hd, w(0, 0, 0.9, 0.1), SourceAspect::Free, false},
        {"16:10 on 1920x1200", {1920, 1200}, w(0, 0, 1, 1), SourceAspect::Wide16x10, false},
        {"16:9 source on 1920x1200", {1920, 1200}, w(0, 0, 1, 1), SourceAspect::Wide16x9, true},
        // 1366 x 768 is 0.05 % off 16:9: within the 1 %.
        {"1366x768", {1366, 768}, w(0, 0, 1, 1), SourceAspect::Wide16x9, false},
        // 0.9 % wider passes, 1.1 % wider does not.
        {"0.9 % off", hd, w(0, 0, 0.5 * 1.009, 0.5), SourceAspect::Wide16x9, false},
        {"1.1 % off", hd, w(0, 0, 0.5 * 1.011, 0.5), SourceAspect::Wide16x9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto findings = checkLayout(1, layoutOf({c.window}, c.canvas), c.aspect);
        EXPECT_EQ(of(findings, FindingKind::Aspect).size(), c.warned ? 1u : 0u);
    }
    const auto findings = checkLayout(1, layoutOf({w(0, 0, 0.375, 0.5)}, hd), SourceAspect::Wide16x9);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, FindingSeverity::Warning);
    EXPECT_DOUBLE_EQ(findings[0].aspect, 4.0 / 3.0);
}

TEST(LayoutChecks, EdgesOnWholePixels)
{
    struct Case {
        const char *what;
        CanvasSize canvas;
        WindowRatio window;
        bool warned;
    };
    const Case cases[] = {
        // The 40 x 40 grid is whole pixels on 1920 x 1080 (48 x 27) ...
        {"grid on 1920x1080", {1920, 1080}, w(7 / 40.0, 13 / 40.0, 29 / 40.0, 31 / 40.0), false},
        {"thirds on 1920x1080", {1920, 1080}, w(1 / 3.0, 1 / 3.0, 2 / 3.0, 1), false},
        // ... but not on 1366 x 768 (34.15 x 19.2).
        {"grid on 1366x768", {1366, 768}, w(1 / 40.0, 0, 0.5, 0.5), true},
        {"halves on 1366x768", {1366, 768}, w(0, 0, 0.5, 0.5), false},
        {"thirds on 1366x768", {1366, 768}, w(0, 0, 1 / 3.0, 1), true},
        {"whole pixels on 1366x768", {1366, 768}, w(455 / 1366.0, 100 / 768.0, 911 / 1366.0, 356 / 768.0), false},
        {"half a pixel down", {1920, 1080}, w(0, 0.5 / 1080, 0.5, 0.5), true},
        // A few thousandths of a pixel off is off too: 0.33333 x 1920 = 639.9936.
        {"a third written short", {1920, 1080}, w(0.33333, 0, 0.5, 0.5), true},
        {"a millionth of a pixel off", {1920, 1080}, w(640.0000001 / 1920, 0, 0.5, 0.5), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto findings = checkLayout(1, layoutOf({c.window}, c.canvas), SourceAspect::Free);
        EXPECT_EQ(of(findings, FindingKind::FractionalPixel), c.warned ? Windows{{1}} : Windows{});
    }
}

TEST(LayoutChecks, OrderAndSeverities)
{
    // Window 2 covered, window 3 off the aspect and between pixels, window 1 hides part of 3.
    const auto findings = checkLayout(
        7, layoutOf({w(0, 0, 0.5, 0.5), w(0.1, 0.1, 0.2, 0.2), w(0.25, 0.25, 0.9001, 0.75)}),
        SourceAspect::Wide16x9);
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[0].kind, FindingKind::Covered);
    EXPECT_EQ(findings[1].kind, FindingKind::Aspect);
    EXPECT_EQ(findings[2].kind, FindingKind::FractionalPixel);
    EXPECT_EQ(findings[3].kind, FindingKind::Overlap);
    EXPECT_EQ(findings[0].windows, (std::vector<int>{2}));
    EXPECT_EQ(findings[0].related, (std::vector<int>{1}));
    EXPECT_EQ(findings[3].windows, (std::vector<int>{3}));
    EXPECT_EQ(findings[3].related, (std::vector<int>{1}));
    for (const auto &f : findings)
        EXPECT_EQ(f.layout, 7);
    const FindingCounts counts = countFindings(findings);
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(counts.warnings, 2);
    EXPECT_EQ(counts.notes, 1);
}

TEST(LayoutChecks, DuplicatesInACollection)
{
    const std::vector<WindowRatio> two{w(0, 0, 0.5, 0.5), w(0.5, 0.5, 1, 1)};
    CustomLayoutList list;
    auto add = [&](long long n, CustomLayout l) { list.set(n, std::make_shared<const CustomLayout>(std::move(l))); };
    add(1, layoutOf(two));
    add(2, layoutOf({w(0, 0, 1, 1)}));
    add(3, layoutOf(two));                         // repeats 1
    add(4, layoutOf(two, {3840, 2160}));           // another canvas size
    add(5, layoutOf({two[1], two[0]}));            // another stacking order
    // The same rectangles written as tuples with whole numbers are the same windows.
    WindowRatio a = WindowRatio::tuple(0, 0, 0.5, 0.5);
    a.wholeMask = 3;
    add(6, layoutOf({a, two[1]}));                 // repeats 1 too
    add(8, layoutOf({}));
    add(9, layoutOf({}));                          // empty layouts are errors, not duplicates
    add(10, layoutOf(two, {1920, 1200}));          // the canvas differs in its height only
    add(11, layoutOf(two, {3840, 1080}));          // ... in its width only
    add(12, layoutOf(two, {1920, 1200}));          // repeats 10
    const double nan = std::numeric_limits<double>::quiet_NaN();
    add(13, layoutOf({w(nan, 0, 0.5, 0.5)}));
    add(14, layoutOf({w(nan, 0, 0.5, 0.5)}));      // NaN equals nothing, not even itself
    add(15, layoutOf({w(-0.0, 0, 0.5, 0.5), two[1]})); // -0 is 0: repeats 1

    const auto findings = checkCollection(list, SourceAspect::Wide16x9);
    std::vector<std::pair<long long, long long>> dups;
    for (const auto &f : findings)
        if (f.kind == FindingKind::Duplicate) {
            EXPECT_EQ(f.severity, FindingSeverity::Warning);
            dups.emplace_back(f.layout, f.otherLayout);
        }
    EXPECT_EQ(dups, (std::vector<std::pair<long long, long long>>{{3, 1}, {6, 1}, {12, 10}, {15, 1}}));
    // Findings follow the collection's order.
    long long last = 0;
    for (const auto &f : findings) {
        EXPECT_GE(f.layout, last);
        last = f.layout;
    }
    EXPECT_EQ(countFindings(findings).errors, 2);
}

TEST(LayoutChecks, TextForms)
{
    EXPECT_EQ(findingKindId(FindingKind::Covered), "covered");
    EXPECT_EQ(findingKindId(FindingKind::NoWindows), "no-windows");
    EXPECT_EQ(findingKindId(FindingKind::FractionalPixel), "fractional-pixel");
    EXPECT_EQ(findingSeverityId(FindingSeverity::Warning), "warning");
    for (SourceAspect a : {SourceAspect::Wide16x9, SourceAspect::Wide16x10, SourceAspect::Standard4x3, SourceAspect::Free})
        EXPECT_EQ(parseSourceAspect(sourceAspectText(a)), a);
    EXPECT_EQ(sourceAspectText(SourceAspect::Wide16x10), "16:10");
    EXPECT_EQ(parseSourceAspect("16:9 "), std::nullopt);
    EXPECT_EQ(parseSourceAspect("5:4"), std::nullopt);
}

TEST(LayoutChecks, LabelNotesNameTheSecondWindowOfALabelAndLabelsPastTwentyCharacters)
{
    // Windows side by side, so only the label notes are made.
    auto labelled = [](int k, const char *label) {
        WindowRatio r = w(k * 0.125, 0, (k + 1) * 0.125, 0.5);
        r.label = label;
        return r;
    };
    struct Case {
        const char *what;
        std::vector<WindowRatio> windows;
        Windows duplicates; // the later window, then the first one with the label
        Windows longLabels;      // the window
    };
    const Case cases[] = {
        {"no labels", {labelled(0, ""), labelled(1, "")}, {}, {}},
        {"distinct", {labelled(0, "Cam 1"), labelled(1, "Cam 2"), labelled(2, "")}, {}, {}},
        // Empty labels are no labels, so two of them are no duplicate.
        {"three of one label", {labelled(0, "Cam"), labelled(1, ""), labelled(2, "Cam"), labelled(3, "Cam")},
         {{3, 1}, {4, 1}}, {}},
        {"case counts", {labelled(0, "cam"), labelled(1, "Cam")}, {}, {}},
        // Characters, not bytes: 20 kanji are 60 bytes and fit; 21 characters do not.
        {"twenty characters", {labelled(0, "12345678901234567890"),
                               labelled(1, "会会会会会会会会会会"
                                           "会会会会会会会会会会")},
         {}, {}},
        {"twenty-one characters", {labelled(0, "123456789012345678901"), labelled(1, "123456789012345678901")},
         {{2, 1}}, {{1}, {2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto findings = checkLayout(1, layoutOf(c.windows), SourceAspect::Free);
        EXPECT_EQ(of(findings, FindingKind::DuplicateLabel), c.duplicates);
        EXPECT_EQ(of(findings, FindingKind::LongLabel), c.longLabels);
        for (const auto &f : findings) {
            if (f.kind == FindingKind::DuplicateLabel || f.kind == FindingKind::LongLabel) {
                EXPECT_EQ(f.severity, FindingSeverity::Note);
            }
        }
    }
    // Label notes come last, after the overlaps, and count as notes; a collection check makes the same.
    const std::vector<WindowRatio> stacked{labelled(0, "Program"), labelled(0, "Program")};
    const auto findings = checkLayout(1, layoutOf(stacked), SourceAspect::Free);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.back().kind, FindingKind::DuplicateLabel);
    CustomLayoutList list;
    list.set(1, std::make_shared<const CustomLayout>(layoutOf(stacked)));
    EXPECT_EQ(checkCollection(list, SourceAspect::Free), findings);
}
