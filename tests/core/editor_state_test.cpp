// The editor model: reset values, the reference table, opening a layout and the decision record.
#include "core/editor_state.hpp"
#include "core/reference_resolution.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace kiv::core;

namespace {

// Builds a complete record, with both a size and a window list, so that a test can take one part
// away with reset(). The list is passed by value and moved into the layout.
CustomLayout record(long long w, long long h, std::vector<WindowRatio> windows)
{
    CustomLayout r;
    r.name = "cmv001";
    r.layout = LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)};
    return r;
}

} // namespace

// Row numbers are positions in the table, so adding, removing or moving an entry changes the
// numbers expected here: 17 entries make 16 the last valid row.
TEST(ReferenceResolution, TableRowsAndLookups)
{
    ASSERT_EQ(VIDEO_CANVAS_SIZE.size(), 17u);
    EXPECT_EQ(VIDEO_CANVAS_SIZE[DEFAULT_REFERENCE_ROW].key, "1920x1080(HD1080)");
    // Equality of the pair decides, not the aspect: 1366 x 768 is 16:9 like rows 1 and 9.
    EXPECT_EQ(referenceRowForSize(1366, 768), 5);
    EXPECT_EQ(referenceRowForSize(1920, 1080), 9);
    EXPECT_EQ(referenceRowForSize(1024, 768), 0);
    EXPECT_EQ(referenceRowForSize(3840, 2160), 16);
    EXPECT_EQ(referenceRowForSize(1000, 1000), std::nullopt);
    // Width and height are not interchangeable: 1080 x 1920 finds no row although 1920 x 1080 is
    // row 9.
    EXPECT_EQ(referenceRowForSize(1080, 1920), std::nullopt);
    EXPECT_EQ(referenceRowForKey("3840x2160(4K UHD)"), 16);
    // A key has to match in full, including the part in brackets.
    EXPECT_EQ(referenceRowForKey("3840x2160"), std::nullopt);
    // Every shown aspect is its pair and width / height with two decimals.
    for (const auto &r : VIDEO_CANVAS_SIZE) {
        char text[32];
        // The cast keeps the division in floating point: 1366 / 768 prints as 1.78, where integer
        // division would give 1.
        std::snprintf(text, sizeof text, "%d:%d(%.2f)", r.aspectH, r.aspectV,
                      static_cast<double>(r.width) / r.height);
        EXPECT_EQ(r.aspectShown, text) << r.key;
    }
}

// Values are moved off their defaults first, so that a field the reset skips is caught:
// _grid_H_div_ would still be 20 instead of 40.
TEST(EditorState, ResetValues)
{
    EditorState s;
    s.canvas_outframe_coords = {50, 10, 1649, 909};
    // A null record loads nothing but still sets the layout number, which gives the reset a number
    // to clear.
    s.openLayout(7, nullptr);
    s.setReferenceSize(1024, 768);
    s.appendWindow(WindowRatio::list(0, 0, 0.5, 0.5), {});
    s._current_w_number = 0;
    s._grid_H_div_ = 20;
    s.setGuideDivisions(5, 6);
    s._isGridLine_ = false;
    s._isGuideLine_ = true;
    s._isNewWindow_ = true;
    s._isReplaceConer_ = true;
    s._replace_point_ = Corner{1, 1};
    s._start_point_ = CanvasPoint{1, 2};
    s._window_coords_ = CanvasRect{1, 2, 3, 4};

    s._reset_parameter_();
    EXPECT_EQ(s.current_layout_number, std::nullopt);
    EXPECT_EQ(s._current_resol_size_, (CanvasSize{1920, 1080, SeqForm::Tuple}));
    EXPECT_TRUE(s._window_ratio_.empty());
    EXPECT_TRUE(s._window_.empty());
    EXPECT_TRUE(s._window_layer.empty());
    EXPECT_EQ(s._current_w_number, std::nullopt);
    EXPECT_EQ(s._grid_H_div_, 40);
    EXPECT_EQ(s._grid_V_div_, 40);
    EXPECT_EQ(s._guide_H_div_, 3);
    EXPECT_EQ(s._guide_V_div_, 3);
    EXPECT_TRUE(s._isGridLine_);
    EXPECT_FALSE(s._isGuideLine_);
    EXPECT_EQ(s._preset_window_size_, (std::pair<int, int>{1920, 1080}));
    EXPECT_FALSE(s._isNewWindow_);
    EXPECT_FALSE(s._isReplaceConer_);
    EXPECT_EQ(s._replace_point_, std::nullopt);
    EXPECT_EQ(s._start_point_, std::nullopt);
    EXPECT_EQ(s._window_coords_, std::nullopt);
    // The frame belongs to the canvas's size, not to the layout.
    EXPECT_EQ(s.canvas_outframe_coords, (OutFrame{50, 10, 1649, 909}));
}

// A size without a table row is no error. 1000 x 1000 loads and becomes the reference size, and
// only referenceRow stays empty, so callers must handle a loaded layout that has no row.
TEST(EditorState, OpenLayoutSizesAndReferenceRow)
{
    struct Case {
        long long w, h;
        std::optional<int> row;
    };
    const Case cases[] = {{1366, 768, 5}, {1920, 1080, 9}, {1000, 1000, std::nullopt}, {3840, 2160, 16}};
    for (const auto &c : cases) {
        EditorState s;
        const CustomLayout r = record(c.w, c.h, {WindowRatio::list(0, 0, 0.5, 0.5)});
        const auto result = s.openLayout(3, &r);
        EXPECT_TRUE(result.loaded);
        EXPECT_EQ(result.referenceRow, c.row) << c.w << "x" << c.h;
        EXPECT_EQ(s._current_resol_size_, (CanvasSize{c.w, c.h, SeqForm::Tuple}));
        EXPECT_EQ(s.current_layout_number, 3);
    }
}

TEST(EditorState, SquareSizeOpensASquareFrame)
{
    EditorState s;
    const CustomLayout r = record(1000, 1000, {});
    s.openLayout(1, &r);
    // The margins leave 1600 x 910 of this canvas, so the height decides and the frame is 910 x
    // 910. A size left at 1920 x 1080 would give 1600 x 900 and fail.
    const OutFrame f = fitMonitorFrame(1700, 1000, s._current_resol_size_.width, s._current_resol_size_.height);
    EXPECT_EQ(f.w(), f.h());
}

// Loading is all or nothing for a record with a missing part. noSize has a window and noWindow has
// a size of 1024 x 768, yet neither reaches the state: the size stays 1920 x 1080 and the lists
// stay empty. The layout number is set all the same.
TEST(EditorState, IncompleteRecordsLoadNothing)
{
    CustomLayout noLayout;
    noLayout.name = "cmv001";
    CustomLayout noSize = record(1024, 768, {WindowRatio::list(0, 0, 1, 1)});
    noSize.layout->canvas_size.reset();
    CustomLayout noWindow = record(1024, 768, {});
    // A missing list is not the same as an empty one: a record with an empty list still passes on
    // its size, as the square frame test relies on.
    noWindow.layout->window.reset();
    const CustomLayout *records[] = {nullptr, &noLayout, &noSize, &noWindow};
    for (const CustomLayout *r : records) {
        EditorState s;
        const auto result = s.openLayout(4, r);
        EXPECT_FALSE(result.loaded);
        EXPECT_EQ(s.current_layout_number, 4);
        EXPECT_EQ(s._current_resol_size_, (CanvasSize{1920, 1080, SeqForm::Tuple}));
        EXPECT_TRUE(s._window_ratio_.empty());
        EXPECT_TRUE(s._window_layer.empty());
    }
}

TEST(EditorState, OpeningCopiesAndNeverTouchesTheStoredRecord)
{
    WindowRatio whole = WindowRatio::list(0, 0, 1, 1);
    whole.wholeMask = 0b1111;
    std::vector<WindowRatio> windows{WindowRatio::tuple(0.5, 0.0, 1.0, 0.5), whole};
    // These 38 join the two above to make 40. Their right edges run from 0.1 to 0.47, so each
    // differs from the next and a changed order would show in the comparison.
    for (int k = 0; k < 38; ++k) // more windows than New allows: all are taken
        windows.push_back(WindowRatio::list(0.0, 0.0, 0.1 + k / 100.0, 0.2));
    auto stored = std::make_shared<const CustomLayout>(record(1920, 1080, windows));
    // A separate copy by value, because comparing the record with itself through the pointer could
    // not reveal a change.
    const CustomLayout before = *stored;

    EditorState s;
    s.openLayout(1, stored.get());
    ASSERT_EQ(s.windowCount(), 40);
    EXPECT_EQ(s._window_ratio_, windows); // forms and whole-number kinds kept
    // After opening, the layer list holds 0 to 39 in order, one number for each window position.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(s._window_layer.at(k), k);

    // Replacing, erasing and resizing on the editor's side would show up in the stored record if
    // the two shared any data.
    s._window_ratio_[0] = WindowRatio::tuple(0, 0, 0.2, 0.2);
    s._window_ratio_.erase(s._window_ratio_.begin() + 1);
    s.setReferenceSize(1024, 768);
    EXPECT_EQ(*stored, before);
}

// Unlike a missing size, a size with a zero or negative side does not stop the load. The windows
// are fractions and need no size, so they are taken, the earlier reference size stays, and
// sizeRejected reports the refusal next to loaded.
TEST(EditorState, SizeThatIsNotPositiveIsRefusedButWindowsLoad)
{
    EditorState s;
    const CustomLayout r = record(0, 1080, {WindowRatio::list(0, 0, 0.5, 0.5)});
    const auto result = s.openLayout(2, &r);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.sizeRejected);
    EXPECT_EQ(s._current_resol_size_, (CanvasSize{1920, 1080, SeqForm::Tuple}));
    EXPECT_EQ(s.windowCount(), 1);
    // One bad side is enough to refuse the pair, even with a valid width.
    EXPECT_FALSE(s.setReferenceSize(1920, -1));
}

// Order matters here: the reference size comes first, then the frame fitted to it, then
// recomputeCanvasRects(), which derives the canvas rectangles from the fractions and the frame.
// Recomputing before the frame is replaced would leave rectangles for the old shape.
TEST(EditorState, ChangingTheReferenceKeepsFractionsAndNarrowsTheFrame)
{
    EditorState s;
    const std::vector<WindowRatio> windows{WindowRatio::list(0.1, 0.2, 0.3, 0.4), WindowRatio::tuple(0.5, 0.5, 1, 1)};
    const CustomLayout r = record(1920, 1080, windows);
    s.openLayout(1, &r);
    s.canvas_outframe_coords = fitMonitorFrame(1700, 1000, 1920, 1080);
    s.recomputeCanvasRects();
    const double before = static_cast<double>(s.canvas_outframe_coords.w()) / s.canvas_outframe_coords.h();

    ASSERT_TRUE(s.setReferenceSize(1024, 768));
    s.canvas_outframe_coords = fitMonitorFrame(1700, 1000, 1024, 768);
    s.recomputeCanvasRects();
    EXPECT_EQ(s._window_ratio_, windows);
    const double after = static_cast<double>(s.canvas_outframe_coords.w()) / s.canvas_outframe_coords.h();
    // Frames are whole pixels, so the ratios are only close: 1600 / 900 is 1.778 and 1213 / 910 is
    // 1.333. The tolerance of 0.01 absorbs the truncation.
    EXPECT_NEAR(before, 16.0 / 9, 0.01);
    EXPECT_NEAR(after, 4.0 / 3, 0.01);
    EXPECT_EQ(s._window_[1], ratioToCanvasRect(s.canvas_outframe_coords, windows[1]));
}

TEST(EditorState, DecisionRecordIsADeepCopyInLayerOrder)
{
    EditorState s;
    // A fresh state already gives a valid record: the default size and two empty lists.
    EXPECT_EQ(s.decisionRecord(), (DecisionRecord{{1920, 1080, SeqForm::Tuple}, {}, {}}));

    const CustomLayout r = record(2560, 1440, {WindowRatio::list(0, 0, 0.5, 0.5)});
    s.openLayout(1, &r);
    s.appendWindow(WindowRatio::list(0.5, 0.5, 1, 1), {});
    DecisionRecord d = s.decisionRecord();
    EXPECT_EQ(d.resol_size, (CanvasSize{2560, 1440, SeqForm::Tuple}));
    EXPECT_EQ(d.window_ratio, s._window_ratio_);
    // The appended window takes the next layer number, 1, after the one that came from the layout.
    EXPECT_EQ(d.window_layer, (std::vector<int>{0, 1}));
    // Writing to the returned record must not reach the editor, so the state's first window is
    // compared with its original fractions afterwards.
    d.window_ratio[0] = WindowRatio::tuple(0, 0, 1, 1);
    EXPECT_EQ(s._window_ratio_[0], WindowRatio::list(0, 0, 0.5, 0.5));
}

TEST(EditorState, GuideDivisionsStayWithinTheComboRange)
{
    EditorState s;
    // Each axis is clamped on its own: 0 rises to 1 and 11 drops to 10.
    s.setGuideDivisions(0, 11);
    EXPECT_EQ(s._guide_H_div_, 1);
    EXPECT_EQ(s._guide_V_div_, 10);
}
