// The hand-over sheet's page model: paper, pagination, blocks, outlines and window tables.
#include "core/sheet_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kiv::core;

namespace {

// The name is made from the number, so a test that picks the number 7 gets the matching default
// name with it.
SheetEntry entry(long long number, long long w, long long h, std::vector<WindowRatio> windows)
{
    return {number, customLayoutName(number), {w, h, SeqForm::Tuple}, std::move(windows), {}};
}

// Numbers run from 1, while a block's entry index runs from 0. The windows of an entry all lie on
// the same quarter of the canvas, because the tests that use this depend on how many there are and
// not on where they are.
std::vector<SheetEntry> entries(std::size_t count, std::size_t windows)
{
    std::vector<SheetEntry> out;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<WindowRatio> ws;
        for (std::size_t k = 0; k < windows; ++k)
            ws.push_back(WindowRatio::list(0.0, 0.0, 0.5, 0.5));
        out.push_back(entry(static_cast<long long>(i) + 1, 1920, 1080, ws));
    }
    return out;
}

// Shared edges count as inside. The tolerance takes up rounding where an edge is the sum of
// several widths or heights, such as the last cell of a table row.
bool inside(const SheetRect &inner, const SheetRect &outer)
{
    constexpr double eps = 1e-9;
    return inner.x >= outer.x - eps && inner.y >= outer.y - eps && inner.right() <= outer.right() + eps
           && inner.bottom() <= outer.bottom() + eps;
}

// Strict comparisons let neighbours touch: a rectangle ending at x = 10 and one starting at x = 10
// do not overlap.
bool overlap(const SheetRect &a, const SheetRect &b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

} // namespace

TEST(SheetPaper, LandscapeSizesAndNames)
{
    // A4 is 297 x 210 mm; at 72 points an inch that is 297 / 25.4 * 72 = 841.89 wide, which has no
    // exact value, hence the tolerance. Letter is 11 x 8.5 inches, exactly 792 x 612.
    const PaperPoints a4 = landscapePaperPoints(SheetPaper::A4);
    EXPECT_NEAR(a4.width, 841.89, 0.01);
    EXPECT_NEAR(a4.height, 595.28, 0.01);
    const PaperPoints letter = landscapePaperPoints(SheetPaper::Letter);
    EXPECT_EQ(letter.width, 792.0);
    EXPECT_EQ(letter.height, 612.0);

    EXPECT_EQ(parseSheetPaper("a4"), SheetPaper::A4);
    EXPECT_EQ(parseSheetPaper("A4"), SheetPaper::A4);
    EXPECT_EQ(parseSheetPaper("Letter"), SheetPaper::Letter);
    // The whole text must match. A trailing blank is not trimmed, and an unknown name gives no
    // paper instead of a default one.
    for (const char *bad : {"", "a3", "letter ", "legal"})
        EXPECT_EQ(parseSheetPaper(bad), std::nullopt) << bad;
}

TEST(SheetPaper, TerritoryChoosesPaper)
{
    // Letter needs one of the listed two-letter codes, in either case. Anything else falls back to
    // A4, including an empty code and the three-letter "USA".
    const std::pair<const char *, SheetPaper> cases[] = {
        {"US", SheetPaper::Letter}, {"ca", SheetPaper::Letter}, {"MX", SheetPaper::Letter},
        {"PH", SheetPaper::Letter}, {"JP", SheetPaper::A4},     {"DE", SheetPaper::A4},
        {"GB", SheetPaper::A4},     {"", SheetPaper::A4},       {"USA", SheetPaper::A4},
    };
    for (const auto &[code, paper] : cases)
        EXPECT_EQ(paperForTerritory(code), paper) << code;
}

TEST(SheetLayout, Pagination)
{
    struct Case {
        std::size_t layouts;
        SheetPerPage perPage;
        std::vector<std::size_t> blocksPerPage;
    };
    // Pages fill up before a new one starts, so 9 layouts four up give 4, 4 and 1.
    const Case cases[] = {
        {0, SheetPerPage::One, {0}}, // still a page with the header
        {0, SheetPerPage::Four, {0}},
        {1, SheetPerPage::Four, {1}},
        {3, SheetPerPage::One, {1, 1, 1}},
        {4, SheetPerPage::Four, {4}},
        {5, SheetPerPage::Four, {4, 1}},
        {9, SheetPerPage::Four, {4, 4, 1}},
    };
    for (const Case &c : cases) {
        const SheetGeometry sheet = layOutSheet(entries(c.layouts, 2), SheetPaper::A4, c.perPage);
        std::vector<std::size_t> got;
        // The counter runs on over the page break: with 5 layouts four up, the first page must
        // hold entries 0 to 3 and the second entry 4.
        std::size_t next = 0;
        for (const SheetPage &page : sheet.pages) {
            got.push_back(page.blocks.size());
            for (const SheetBlock &b : page.blocks)
                EXPECT_EQ(b.entry, next++) << "layouts keep their order across pages";
        }
        EXPECT_EQ(got, c.blocksPerPage) << c.layouts << " layouts, " << static_cast<int>(c.perPage) << " per page";
    }
}

TEST(SheetLayout, EverythingStaysOnThePaperBelowTheHeader)
{
    // The largest tables the editor makes (32 windows) on both papers, one and four up.
    for (SheetPaper paper : {SheetPaper::A4, SheetPaper::Letter}) {
        // Four entries make four pages of one block, or one page of four blocks. The comparison of
        // block frames with each other has work to do in the second case.
        for (SheetPerPage perPage : {SheetPerPage::One, SheetPerPage::Four}) {
            const SheetGeometry sheet = layOutSheet(entries(4, 32), paper, perPage);
            const SheetRect page{0, 0, sheet.paper.width, sheet.paper.height};
            ASSERT_TRUE(inside(sheet.header, page));
            for (const SheetPage &p : sheet.pages) {
                for (std::size_t i = 0; i < p.blocks.size(); ++i) {
                    const SheetBlock &b = p.blocks[i];
                    EXPECT_TRUE(inside(b.frame, page));
                    // One header rectangle serves the whole sheet, so the blocks of later pages
                    // must keep clear of it too.
                    EXPECT_GE(b.frame.y, sheet.header.bottom());
                    EXPECT_TRUE(inside(b.title, b.frame));
                    EXPECT_TRUE(inside(b.monitor, b.drawing));
                    EXPECT_TRUE(inside(b.drawing, b.frame));
                    EXPECT_FALSE(overlap(b.drawing, b.table.area));
                    EXPECT_TRUE(inside(b.table.area, b.frame));
                    EXPECT_FALSE(overlap(b.monitor, b.table.area));
                    EXPECT_FALSE(overlap(b.title, b.table.area));
                    EXPECT_EQ(b.table.groups, 1) << "32 rows fit in one column group";
                    // rowCell takes the window's row, counted from 0 without the heading, and
                    // finds the place in the column groups itself.
                    for (int r = 0; r < 32; ++r)
                        for (int c = 0; c < SheetTable::kColumns; ++c)
                            EXPECT_TRUE(inside(b.table.rowCell(r, c), b.table.area)) << r << "," << c;
                    for (std::size_t j = i + 1; j < p.blocks.size(); ++j)
                        EXPECT_FALSE(overlap(b.frame, p.blocks[j].frame));
                }
            }
        }
    }
}

TEST(SheetLayout, LongTableContinuesInColumnGroups)
{
    // A file may hold more windows than the editor makes; the table never runs off its block.
    const SheetGeometry sheet = layOutSheet(entries(1, 90), SheetPaper::Letter, SheetPerPage::Four);
    const SheetBlock &b = sheet.pages[0].blocks[0];
    // 90 rows are too many for a quarter of a Letter page in one run, so the table must go on in a
    // further group beside the first.
    EXPECT_GT(b.table.groups, 1);
    for (int r = 0; r < 90; ++r)
        EXPECT_TRUE(inside(b.table.rowCell(r, SheetTable::kColumns - 1), b.table.area)) << r;
    // Every group has its heading at the top.
    for (int g = 0; g < b.table.groups; ++g)
        EXPECT_DOUBLE_EQ(b.table.cell(g, 0, 0).y, b.table.area.y);
}

TEST(SheetLayout, MonitorKeepsTheCanvasAspectAndOutlinesSitOnTheWindows)
{
    struct Case {
        long long w, h;
        double aspect;
    };
    // A canvas without a width or a height is drawn 16:9.
    for (const Case c : {Case{1920, 1080, 16.0 / 9}, Case{1024, 768, 4.0 / 3}, Case{1080, 1920, 9.0 / 16},
                         Case{1000, 1000, 1.0}, Case{0, 1080, 16.0 / 9}, Case{1920, 0, 16.0 / 9}}) {
        const std::vector<SheetEntry> one{
            entry(7, c.w, c.h,
                  {WindowRatio::list(0.0, 0.0, 0.5, 0.5), WindowRatio::tuple(0.25, 0.5, 1.0, 1.0),
                   WindowRatio::list(0.1, 0.2, 0.3, 0.4)})};
        const SheetGeometry sheet = layOutSheet(one, SheetPaper::A4, SheetPerPage::One);
        const SheetBlock &b = sheet.pages[0].blocks[0];
        // The drawing area has its own shape, so the monitor is fitted into it by aspect. With a
        // zero side there is no aspect to compute, and the 16:9 fallback keeps the division out.
        EXPECT_NEAR(b.monitor.width / b.monitor.height, c.aspect, 1e-9);
        ASSERT_EQ(b.outlines.size(), 3u);
        // Last window first: the top layer is drawn last.
        EXPECT_EQ(b.outlines[0].number, 3);
        EXPECT_EQ(b.outlines[2].number, 1);
        const SheetRect &third = b.outlines[0].rect;
        // The four ratios are edges, not a corner and a size: the window (0.1, 0.2, 0.3, 0.4) ends
        // at 0.3 of the monitor's width, not at 0.1 + 0.3.
        EXPECT_NEAR(third.x, b.monitor.x + 0.1 * b.monitor.width, 1e-9);
        EXPECT_NEAR(third.y, b.monitor.y + 0.2 * b.monitor.height, 1e-9);
        EXPECT_NEAR(third.right(), b.monitor.x + 0.3 * b.monitor.width, 1e-9);
        EXPECT_NEAR(third.bottom(), b.monitor.y + 0.4 * b.monitor.height, 1e-9);
        EXPECT_NEAR(b.outlines[1].rect.right(), b.monitor.right(), 1e-9);
        EXPECT_NEAR(b.outlines[1].rect.bottom(), b.monitor.bottom(), 1e-9);
        for (const auto &o : b.outlines)
            EXPECT_GT(o.fontSize, 0.0);
    }
    // Narrow windows: the number fits the width, two digits from window 10 on.
    const std::vector<SheetEntry> ten{entry(7, 1920, 1080, std::vector<WindowRatio>(10, WindowRatio::list(0.0, 0.0, 0.01, 1.0)))};
    const SheetGeometry sheet = layOutSheet(ten, SheetPaper::A4, SheetPerPage::One);
    const SheetBlock &b = sheet.pages[0].blocks[0];
    ASSERT_EQ(b.outlines.size(), 10u);
    EXPECT_EQ(b.outlines[0].number, 10);
    // A digit is taken as 0.7 of the font size wide. The windows are 1% wide and full height, so
    // width sets the limit: "10" gets width / 1.4 and "9" gets width / 0.7.
    EXPECT_DOUBLE_EQ(b.outlines[0].fontSize, b.outlines[0].rect.width / (0.7 * 2));
    EXPECT_EQ(b.outlines[1].number, 9);
    EXPECT_DOUBLE_EQ(b.outlines[1].fontSize, b.outlines[1].rect.width / 0.7);
}

TEST(SheetLayout, WindowRowsShowTheLayerListsPixels)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SheetEntry e = entry(1, 1920, 1080,
                               {WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::tuple(0.5, 0.5, 1, 1),
                                WindowRatio::tuple(0, 0.5, 1, 0.5004), // under one pixel high
                                WindowRatio::list(nan, 0, 1, 1)});
    const std::vector<SheetWindowRow> rows = sheetWindowRows(e);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].number, 1);
    // Position first, then size: 0.25 * 1920 = 480 and 0.25 * 1080 = 270 for both, and 480 / 270
    // shows as 1.78.
    EXPECT_EQ(rows[0].pixels, (PixelExtent{480, 270, 480, 270}));
    EXPECT_EQ(rows[0].aspect, "1.78");
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[1].pixels, (PixelExtent{960, 540, 960, 540}));
    // The height is 0.0004 * 1080 = 0.43 pixels, which leaves no whole pixel to divide by, so a
    // dash stands in for the aspect.
    EXPECT_EQ(rows[2].aspect, "-");
    // A NaN edge has no pixel value. The row is still listed, so the numbers of the other windows
    // do not shift.
    EXPECT_EQ(rows[3].pixels, std::nullopt);
    EXPECT_EQ(rows[3].aspect, "-");
}

TEST(SheetLayout, EntriesAreTheRecordsWithCanvasAndWindows)
{
    CustomLayoutList list;
    const auto record = [](std::optional<std::string> name, std::optional<CanvasSize> canvas,
                           std::optional<std::vector<WindowRatio>> windows) {
        auto r = std::make_shared<CustomLayout>();
        r->name = std::move(name);
        r->layout = LayoutData{canvas, std::move(windows)};
        return r;
    };
    // A window list that is present but empty is enough for an entry; a missing one is not.
    list.set(5, record("cmv005", CanvasSize{1280, 720, SeqForm::Tuple}, std::vector<WindowRatio>{}));
    list.set(2, record("cmv002", std::nullopt, std::vector<WindowRatio>{}));   // no canvas size
    list.set(9, record("cmv009", CanvasSize{}, std::nullopt));                 // no windows
    list.set(3, record(std::nullopt, CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}));
    auto bare = std::make_shared<CustomLayout>();
    list.set(4, bare); // no layout at all

    const std::vector<SheetEntry> got = sheetEntries(list);
    // Records 5 and 3 remain, in the order they were set and not by number. A record without a
    // name is kept with an empty one.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].number, 5);
    EXPECT_EQ(got[0].name, "cmv005");
    EXPECT_EQ(got[0].canvas.width, 1280);
    EXPECT_EQ(got[1].number, 3);
    EXPECT_EQ(got[1].name, "");
    EXPECT_EQ(got[1].windows.size(), 1u);
}
