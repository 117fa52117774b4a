// The editor canvas driven by real mouse events: placing, selecting, moving, resizing and snapping
// windows, with the model, the canvas items' tags and colours, and the layer rows checked.
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "core/layer_row_text.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/source_aspect_setting.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::Corner;
using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::ui::TaggedCanvas;
using kiv::views::CustomLayoutEditorCanvas;
using kiv::views::LayoutCanvasPainter;
using kiv::views::WindowLayerTree;

namespace {

// Wraps bare windows in a complete record with a fixed name and a tuple-form canvas size. Because
// the same windows give an equal record, a test can also call it again to show that a stored
// layout was left unedited.
CustomLayout layoutOf(std::vector<WindowRatio> windows, long long w = 1920, long long h = 1080)
{
    CustomLayout r;
    r.name = "cmv001";
    r.layout = LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)};
    return r;
}

// A 1700 x 1000 canvas: for 1920 x 1080 the monitor frame is 1600 x 900 at (50, 10), so one grid
// cell is 40 x 22.5 pixels and one canvas pixel is 1.2 monitor pixels.
class EditorCanvas : public ::testing::Test {
protected:
    // Starts from an empty layout that is already drawn, so a test may place a first window
    // without opening anything. The canvas and the tree are children of host and are not deleted
    // here.
    void SetUp() override
    {
        canvas = new TaggedCanvas(&host);
        canvas->setGeometry(0, 0, 1700, 1000);
        tree = new WindowLayerTree(&host);
        tree->setGeometry(0, 0, 500, 400);
        editor = std::make_unique<CustomLayoutEditorCanvas>(canvas, tree);
        editor->setLayout(1, nullptr);
        editor->fullRedraw();
    }

    // Hands the editor a raw pointer to a const record that the fixture keeps alive in stored.
    // Tests read canvas items and rows straight after this call, so they rely on setLayout to draw
    // without a separate fullRedraw.
    void open(std::vector<WindowRatio> windows)
    {
        stored = std::make_shared<const CustomLayout>(layoutOf(std::move(windows)));
        editor->setLayout(1, stored.get());
    }

    // A scroll area receives its mouse events on the viewport, so the helpers aim there and their
    // coordinates are viewport pixels.
    QWidget *target() { return canvas->viewport(); }
    void press(int x, int y) { QTest::mousePress(target(), Qt::LeftButton, {}, QPoint(x, y)); }
    void drag(int x, int y) { QTest::mouseMove(target(), QPoint(x, y)); } // the left button is held
    void release(int x, int y) { QTest::mouseRelease(target(), Qt::LeftButton, {}, QPoint(x, y)); }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
    void rightPress(int x, int y)
    {
        QTest::mousePress(target(), Qt::RightButton, {}, QPoint(x, y));
        QTest::mouseRelease(target(), Qt::RightButton, {}, QPoint(x, y));
    }
    // Follows the order in which Qt reports a double click: press, release, double click, release.
    // The first press therefore acts as an ordinary click before the double click arrives.
    void doubleClick(int x, int y)
    {
        press(x, y);
        release(x, y);
        QTest::mouseDClick(target(), Qt::LeftButton, {}, QPoint(x, y));
        release(x, y);
    }
    // Pointer motion with no button held.
    void hover(int x, int y)
    {
        const QPointF local(x, y);
        // Built by hand so that the event states that no button is down. sendEvent delivers it
        // before returning, so a test can check the preview on its next line.
        QMouseEvent event(QEvent::MouseMove, local, target()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target(), &event);
    }

    const kiv::editing::LayoutDocument &document() const { return editor.get()->document(); }
    const kiv::views::CustomLayoutEditorCanvas &shownCanvas() const { return *editor.get(); }
    QList<int> items(const QString &tag) const { return canvas->findWithTag(tag); }
    // For tags that must belong to exactly one item. A wrong count is recorded without stopping
    // the test, and value(0) then gives the first id, or 0 for an empty list, instead of indexing
    // out of range.
    int one(const QString &tag) const
    {
        const auto ids = items(tag);
        EXPECT_EQ(ids.size(), 1) << qPrintable(tag);
        return ids.value(0);
    }
    QList<double> bodyCoords(int index) const { return canvas->coords(one(LayoutCanvasPainter::bodyTag(index))); }
    // Reads the selection from the outline colour on the canvas and not from the document, because
    // the two can differ: a right press clears the painting but keeps the current window.
    bool paintedSelected(int index) const
    {
        return canvas->outline(one(LayoutCanvasPainter::bodyTag(index))) == QStringLiteral("tomato");
    }
    // Builds the row from the document's present window and reference size, so comparing it with
    // the tree finds a row that was not refreshed after an edit. It shares the formatter in core,
    // so the wording itself is checked by the literal strings in some tests.
    QStringList expectedRow(int index) const
    {
        const auto row = kiv::core::layerRowText(index, document().windows().at(static_cast<std::size_t>(index)),
                                                 document().referenceSize());
        return {QString::fromStdString(row.window), QString::fromStdString(row.size),
                QString::fromStdString(row.aspect), QString::fromStdString(row.coordinate)};
    }
    // Position of an item in the display list (higher lies on top).
    int stackPos(int id) const { return int(canvas->findAll().indexOf(id)); }

    // Declared before the editor so that it is destroyed after it: the editor was given pointers
    // to the canvas and the tree, which are host's children.
    QWidget host;
    TaggedCanvas *canvas = nullptr;
    WindowLayerTree *tree = nullptr;
    std::unique_ptr<CustomLayoutEditorCanvas> editor;
    std::shared_ptr<const CustomLayout> stored;
};

TEST_F(EditorCanvas, FullRedrawDrawsFrameGridWindowsAndRowsInStackingOrder)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::tuple(0, 0, 1, 1)});
    // The frame's right and bottom are its last pixels, not one past them: 50 + 1600 - 1 = 1649
    // and 10 + 900 - 1 = 909.
    EXPECT_EQ(shownCanvas().frame(), (kiv::core::OutFrame{50, 10, 1649, 909}));
    EXPECT_EQ(canvas->coords(one(QStringLiteral("outframe"))), (QList<double>{50, 10, 1649, 909}));
    // 1600 / 40 and 900 / 22.5 both give 40 cells, so there are 39 inner lines each way, 78
    // together. The frame's own edges are not counted.
    EXPECT_EQ(items(QStringLiteral("gridline")).size(), 78);
    EXPECT_TRUE(items(QStringLiteral("guideline")).isEmpty());

    // Six items per window: body, label, marks top-left, bottom-left, top-right, bottom-right.
    const auto group = items(QStringLiteral("w0"));
    // Fatal on a wrong count, since the lines below index the group by position.
    ASSERT_EQ(group.size(), 6);
    EXPECT_EQ(canvas->gettags(group[0]), (QStringList{QStringLiteral("window_0"), QStringLiteral("w0")}));
    EXPECT_EQ(canvas->gettags(group[1]), (QStringList{QStringLiteral("text_0"), QStringLiteral("w0")}));
    EXPECT_EQ(canvas->text(group[1]), QStringLiteral("[1]"));
    // The first digit is the column and the second the row, so 01 is bottom-left and 10 is
    // top-right.
    const char *corners[] = {"window_0_corner_00", "window_0_corner_01", "window_0_corner_10", "window_0_corner_11"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(canvas->gettags(group[2 + k]).value(0), QString::fromUtf8(corners[k]));
    // 0.25 and 0.5 of 1600 x 900, moved by (50, 10), give 450, 235, 850 and 460. The mark below is
    // a 16-pixel square centred on the corner, 450 ± 8 by 235 ± 8.
    EXPECT_EQ(canvas->coords(group[0]), (QList<double>{450, 235, 850, 460}));
    EXPECT_EQ(canvas->coords(group[2]), (QList<double>{442, 227, 458, 243}));
    EXPECT_EQ(canvas->text(one(QStringLiteral("text_1"))), QStringLiteral("[2]"));
    // A window reaching the right and bottom edges ends one pixel past the frame.
    EXPECT_EQ(bodyCoords(1), (QList<double>{50, 10, 1650, 910}));
    EXPECT_EQ(canvas->outline(group[0]), QStringLiteral("lightslategray"));
    EXPECT_EQ(canvas->fill(group[0]), QStringLiteral("whitesmoke"));

    // Window 0 over window 1, both under the frame outline and the lines.
    const int top = stackPos(one(QStringLiteral("window_0")));
    EXPECT_LT(stackPos(items(QStringLiteral("w1")).back()), stackPos(items(QStringLiteral("w0")).front()));
    EXPECT_LT(top, stackPos(one(QStringLiteral("outframe"))));
    EXPECT_LT(top, stackPos(items(QStringLiteral("gridline")).front()));

    ASSERT_EQ(tree->rowCount(), 2);
    // Sizes and coordinates are in monitor pixels, and the second point is the last pixel inside:
    // 480 + 480 - 1 = 959.
    EXPECT_EQ(tree->rowValues(0), (QStringList{QStringLiteral("1"), QStringLiteral("480x270"),
                                               QStringLiteral("[1.78]:(0.25,0.25)"), QStringLiteral("(480,270)-(959,539)")}));
    EXPECT_EQ(tree->rowValues(1), (QStringList{QStringLiteral("2"), QStringLiteral("1920x1080"),
                                               QStringLiteral("[1.78]:(1.0,1.0)"), QStringLiteral("(0,0)-(1919,1079)")}));
}

TEST_F(EditorCanvas, PendingWindowPreviewsThenPlacesAndSelectsWithTheSamePress)
{
    editor->startPlacing();
    // (850, 460) is the middle of the frame. A quarter-size window is 400 x 225 canvas pixels, so
    // its top and bottom fall on 347.5 and 572.5 and are drawn at 348 and 573.
    hover(850, 460);
    const int preview = one(QStringLiteral("cw"));
    // Exactly a quarter of the monitor each way, drawn as the full redraw draws it.
    EXPECT_EQ(canvas->coords(preview), (QList<double>{650, 348, 1050, 573}));
    EXPECT_EQ(canvas->outline(preview), QStringLiteral("tomato"));
    EXPECT_EQ(canvas->text(one(QStringLiteral("mp"))), QStringLiteral("[480x270]"));
    hover(1690, 460); // outside the frame the preview stays
    EXPECT_EQ(canvas->coords(one(QStringLiteral("cw"))), (QList<double>{650, 348, 1050, 573}));

    // One press does three things: it ends placing and removes the preview, adds the window at 0.5
    // ± 0.125, and selects it as a drag start. The release is left for later, so the same hold can
    // go on as a move.
    press(850, 460);
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_TRUE(items(QStringLiteral("cw")).isEmpty());
    ASSERT_EQ(document().windowCount(), 1);
    const WindowRatio &placed = document().windows()[0];
    EXPECT_EQ(placed.form, SeqForm::List);
    EXPECT_EQ(placed.x0(), 0.375);
    EXPECT_EQ(placed.x1(), 0.625);
    EXPECT_EQ(placed.y0(), 0.375);
    EXPECT_EQ(placed.y1(), 0.625);
    EXPECT_EQ(document().currentWindow(), 0);
    EXPECT_TRUE(paintedSelected(0));
    EXPECT_EQ(bodyCoords(0), (QList<double>{650, 348, 1050, 573}));
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    EXPECT_EQ(tree->selectedRows(), (QList<int>{0}));

    // The drag continues as a move: centre to column line 25.
    drag(1050, 460);
    release(1050, 460);
    EXPECT_EQ(document().windows()[0].x0(), 0.5);
    EXPECT_EQ(document().windows()[0].x1(), 0.5 + 0.25);
    EXPECT_EQ(document().windows()[0].form, SeqForm::Tuple);
    EXPECT_EQ(bodyCoords(0), (QList<double>{850, 348, 1250, 573}));
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    EXPECT_EQ(tree->rowValues(0).value(3).left(5), QStringLiteral("(960,"));
}

TEST_F(EditorCanvas, PressOutsideTheFrameWhilePendingPlacesNothing)
{
    editor->startPlacing();
    hover(850, 460);
    // x = 20 lies left of the frame, which starts at 50. The press leaves the window pending, and
    // it is the release that cancels it and removes the preview.
    press(20, 460);
    EXPECT_TRUE(shownCanvas().isPlacingNewWindow());
    release(20, 460);
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_EQ(document().windowCount(), 0);
    EXPECT_TRUE(items(QStringLiteral("cw")).isEmpty());
    EXPECT_TRUE(items(QStringLiteral("mp")).isEmpty());
}

TEST_F(EditorCanvas, RightPressWithAPendingWindowLeavesNoPreview)
{
    editor->startPlacing();
    hover(850, 460);
    rightPress(850, 460);
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_TRUE(items(QStringLiteral("cw")).isEmpty());
    EXPECT_TRUE(items(QStringLiteral("mp")).isEmpty());
    // The same point would have placed a window before the right press, so an empty document here
    // shows that the pending state is gone and not just its drawing.
    press(850, 460); // no longer places
    EXPECT_EQ(document().windowCount(), 0);
}

TEST_F(EditorCanvas, RightPressClearsThePaintingButKeepsTheSelectedIndex)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5)});
    click(650, 350);
    ASSERT_EQ(document().currentWindow(), 0);
    ASSERT_TRUE(paintedSelected(0));
    // Clears what is painted on the canvas, the tomato outline and the size text, while the
    // document's current window and the row selected in the list stay as they were.
    rightPress(650, 350);
    EXPECT_EQ(document().currentWindow(), 0);
    EXPECT_FALSE(paintedSelected(0));
    EXPECT_TRUE(items(QStringLiteral("mp")).isEmpty());
    EXPECT_EQ(tree->selectedRows(), (QList<int>{0}));
}

TEST_F(EditorCanvas, PressSelectsPaintsAndGrabsCorners)
{
    // Window 0 covers 450 to 850 by 235 to 460 on the canvas, and window 1 covers 50 to 450 by 505
    // to 730. The marks reach 8 pixels from a corner, which is why (855, 465) still hits window 0.
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::list(0.0, 0.55, 0.25, 0.8)});
    struct Case {
        const char *what;
        int x, y;
        std::optional<int> window;
        std::optional<Corner> corner;
    };
    const Case cases[] = {
        {"body", 650, 350, 0, std::nullopt},
        {"top-left mark", 450, 235, 0, Corner{0, 0}},
        {"bottom-right mark, inside it", 855, 465, 0, Corner{1, 1}},
        {"top-right mark", 845, 240, 0, Corner{1, 0}},
        // Window 1 touches the left edge: its mark is still grabbed 5 pixels outside the frame.
        {"mark outside the frame", 45, 505, 1, Corner{0, 0}},
        {"outside the frame, off the marks", 45, 600, std::nullopt, std::nullopt},
        {"empty monitor", 1400, 800, std::nullopt, std::nullopt},
        {"far outside", 1690, 500, std::nullopt, std::nullopt},
    };
    // The cases share one editor, so each click starts from the selection the previous one left.
    // The order matters: the first click that hits nothing follows a selected window and so shows
    // that the selection is dropped.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.x, c.y);
        EXPECT_EQ(document().currentWindow(), c.window);
        // Checked after the release, so a grabbed corner is remembered beyond the click and not
        // only while the button is down.
        EXPECT_EQ(shownCanvas().tool().grabbedCorner().has_value(), c.corner.has_value());
        if (c.corner) {
            EXPECT_EQ(shownCanvas().tool().grabbedCorner(), c.corner);
        }
        // An empty optional is unequal to both indexes, so a click on nothing expects neither
        // window painted.
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(paintedSelected(k), c.window == k);
        if (c.window) {
            const int w = *c.window;
            EXPECT_EQ(tree->selectedRows(), (QList<int>{w}));
            // The selected group lies above the lines and the other windows; only its size text
            // is drawn above it.
            const auto group = items(LayoutCanvasPainter::groupTag(w));
            const int sizeText = one(QStringLiteral("mp"));
            EXPECT_EQ(stackPos(sizeText), canvas->itemCount() - 1);
            EXPECT_EQ(stackPos(group.back()), canvas->itemCount() - 2);
            // The six items of the group fill the places from count - 7 to count - 2, directly
            // under the size text at count - 1.
            EXPECT_EQ(stackPos(group.front()), canvas->itemCount() - 7);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    const Corner corner{i, j};
                    const QString fill = canvas->fill(one(LayoutCanvasPainter::cornerTag(w, corner)));
                    // Only the grabbed corner turns white. With no corner expected the comparison
                    // is false for all four, so a click on the body leaves them tomato.
                    EXPECT_EQ(fill, c.corner == corner ? QStringLiteral("white") : QStringLiteral("tomato"));
                }
        } else {
            EXPECT_TRUE(tree->selectedRows().isEmpty());
            EXPECT_TRUE(items(QStringLiteral("mp")).isEmpty());
        }
    }
}

TEST_F(EditorCanvas, PressInAnOverlapKeepsThePreviouslySelectedWindow)
{
    // B (window 0) lies on top of A (window 1).
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::list(0.375, 0.375, 0.75, 0.75)});
    // B covers 450 to 850 by 235 to 460 and A about 650 to 1250 by 348 to 685. So (1000, 600) is
    // in A alone, (700, 400) in both and (500, 300) in B alone.
    click(1000, 600); // A outside B
    ASSERT_EQ(document().currentWindow(), 1);
    click(700, 400); // both: B is topmost again once the painting is cleared, A stays
    EXPECT_EQ(document().currentWindow(), 1);
    click(500, 300); // B outside A
    EXPECT_EQ(document().currentWindow(), 0);
    click(700, 400); // both, B now previous
    EXPECT_EQ(document().currentWindow(), 0);
}

TEST_F(EditorCanvas, MoveDragFollowsTheGridAndStopsAtTheEdges)
{
    const double third = 1.0 / 3;
    open({WindowRatio::list(0.25, 0.25, 0.25 + third, 0.5)});
    press(700, 350);
    drag(850, 350); // column line 20: a window off the grid centres on it
    EXPECT_EQ(document().windows()[0].x0(), 0.5 - third / 2);
    // The comparison is exact, so the expected value repeats the subtraction of the stored edges;
    // a plain third could differ in the last bit.
    EXPECT_EQ(document().windows()[0].x1(), 0.5 - third / 2 + ((0.25 + third) - 0.25));
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    drag(55, 350); // near the left edge
    EXPECT_EQ(document().windows()[0].x0(), 0.0);
    drag(-300, 350); // beyond it: clamped
    EXPECT_EQ(document().windows()[0].x0(), 0.0);
    EXPECT_EQ(bodyCoords(0).value(0), 50);
    drag(1690, 350); // beyond the right edge
    EXPECT_EQ(document().windows()[0].x1(), 1.0);
    // The right edge is exactly 1.0 at the clamp, so rounding shows up in the width, which gets a
    // tolerance instead.
    EXPECT_NEAR(document().windows()[0].x1() - document().windows()[0].x0(), third, 1e-15);
    release(1690, 350);
    EXPECT_EQ(shownCanvas().tool().state(), kiv::views::WindowTool::State::Idle);
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    // The stored record was never touched.
    EXPECT_EQ(stored->windows()->front(), WindowRatio::list(0.25, 0.25, 0.25 + third, 0.5));
}

TEST_F(EditorCanvas, CornerDragResizesAndSwitchesCornerPastTheOppositeEdge)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5)});
    // Closer than four cells past the right edge: the left edge does not move.
    press(450, 235);
    drag(50 + 22 * 40, 235);
    EXPECT_EQ(document().windows()[0].x0(), 0.25);
    EXPECT_EQ(shownCanvas().tool().grabbedCorner(), (Corner{0, 0}));
    // Five cells past it: the grabbed corner becomes the right one.
    drag(50 + 25 * 40, 235);
    EXPECT_EQ(document().windows()[0].v, (std::array<double, 4>{0.5, 0.25, 0.625, 0.5}));
    EXPECT_EQ(shownCanvas().tool().grabbedCorner(), (Corner{1, 0}));
    EXPECT_EQ(bodyCoords(0), (QList<double>{850, 235, 1050, 460}));
    EXPECT_EQ(canvas->fill(one(QStringLiteral("window_0_corner_10"))), QStringLiteral("white"));
    EXPECT_EQ(canvas->fill(one(QStringLiteral("window_0_corner_00"))), QStringLiteral("tomato"));
    EXPECT_TRUE(paintedSelected(0));
    // Still six items after the switch, so repainting during the drag replaced the group and did
    // not add a second one.
    EXPECT_EQ(items(QStringLiteral("w0")).size(), 6);
    // The row follows the document while the corner moves.
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    EXPECT_EQ(tree->rowValues(0).value(1), QStringLiteral("240x270"));
    release(50 + 25 * 40, 235);
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
    EXPECT_EQ(tree->rowValues(0).value(1), QStringLiteral("240x270"));
    EXPECT_EQ(document().windows()[0].form, SeqForm::Tuple);
    // Bottom edge upward to row line 16, then towards the top edge: it stops four rows below it.
    press(1050, 460);
    // (370 - 10) / 22.5 = 16, and 16 / 40 = 0.4.
    drag(1050, 370);
    EXPECT_EQ(document().windows()[0].y1(), 0.4);
    drag(1050, 280);
    release(1050, 280);
    EXPECT_EQ(document().windows()[0].y1(), 0.4);
    EXPECT_EQ(tree->rowValues(0), expectedRow(0));
}

TEST_F(EditorCanvas, DoubleClickSnapsToGuideLines)
{
    open({WindowRatio::list(0.40, 0.40, 0.60, 0.60), WindowRatio::list(0.30, 0.05, 0.40, 0.15)});
    doubleClick(850, 460); // guide lines off
    EXPECT_EQ(document().windows()[0], WindowRatio::list(0.40, 0.40, 0.60, 0.60));

    editor->setGuideLine(true);
    editor->drawLines();
    // Two lines each way, at one third and two thirds.
    EXPECT_EQ(items(QStringLiteral("guideline")).size(), 4);
    // Window 1 is not selected: the first press selects it, the double click snaps it.
    doubleClick(50 + 14 * 40, 10 + 90);
    // The window spans 0.30 to 0.40 and so lies across the guide at 1/3: it takes both columns it
    // touches, 0 to 2/3. Its height, 0.05 to 0.15, is within the first row, so it ends at 1/3.
    EXPECT_EQ(document().windows()[1], WindowRatio::tuple(0, 0, 2.0 / 3, 1.0 / 3));
    EXPECT_EQ(document().windows()[0], WindowRatio::list(0.40, 0.40, 0.60, 0.60));
    // The snap ends in a full redraw: nothing selected, rows rebuilt.
    EXPECT_EQ(document().currentWindow(), std::nullopt);
    EXPECT_FALSE(paintedSelected(1));
    EXPECT_EQ(tree->rowValues(1), expectedRow(1));
    doubleClick(850, 460);
    EXPECT_EQ(document().windows()[0], WindowRatio::tuple(1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3));
}

TEST_F(EditorCanvas, ReferenceChangeKeepsFractionsAndNarrowsTheFrame)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5)});
    ASSERT_TRUE(editor->controller().setReferenceRow(0)); // 1024 x 768
    editor->fullRedraw();
    EXPECT_EQ(document().windows()[0], WindowRatio::list(0.25, 0.25, 0.5, 0.5));
    const auto &f = shownCanvas().frame();
    // The frame is now 1455 - 243 + 1 = 1213 wide and 910 high, and 910 x 4 / 3 is 1213.3. The
    // row's size follows the new reference, 1024 / 4 by 768 / 4, though the fractions are
    // unchanged.
    EXPECT_EQ(f, (kiv::core::OutFrame{243, 10, 1455, 919}));
    EXPECT_EQ(tree->rowValues(0).value(1), QStringLiteral("256x192"));
}

// The aspect that Shift on a corner drag, Ctrl+Shift+arrows and Fit to Aspect keep to is the one the
// canvas is given, whatever the user's stored setting says (16:10 here, which no row uses).
TEST_F(EditorCanvas, AspectCommandsKeepToTheAspectTheCanvasIsGiven)
{
    using kiv::core::SourceAspect;
    kiv::views::SourceAspectSetting::shared().setAspect(SourceAspect::Wide16x10);
    // Width over height in monitor pixels. The fractions alone would not do, as equal fractions of
    // 1920 and 1080 are not equal lengths.
    const auto shape = [this](int index) {
        const WindowRatio &w = document().windows()[std::size_t(index)];
        return (w.x1() - w.x0()) * 1920 / ((w.y1() - w.y0()) * 1080);
    };
    // QTest::mouseMove takes no keyboard modifiers, and the drag below needs Shift on its move
    // events, so they are built here.
    const auto send = [this](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers mods) {
        QMouseEvent event(type, QPointF(p), target()->mapToGlobal(QPointF(p)), button, buttons, mods);
        QApplication::sendEvent(target(), &event);
    };
    struct Case {
        SourceAspect given;
        double kept;   // the shape a drag and a key keep
        bool fits;     // Fit to Aspect changes the 16:9 window
    };
    const Case cases[] = {
        {SourceAspect::Wide16x9, 16.0 / 9, false},
        {SourceAspect::Standard4x3, 4.0 / 3, true},
        {SourceAspect::Free, 16.0 / 9, false}, // the window's own shape
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.given));
        open({WindowRatio::list(0, 0, 0.25, 0.25)}); // 480 x 270 pixels
        editor->setSourceAspect(c.given);

        // The return value tells whether a window changed: a 480 x 270 window already is 16:9, and
        // Free has no shape to fit to.
        EXPECT_EQ(editor->controller().fitWindowsToAspect(), c.fits);
        if (c.fits) {
            EXPECT_NEAR(shape(0), c.kept, 1e-9);
            EXPECT_EQ(editor->undoStack()->undoText(), QString::fromUtf8("アスペクト比に合わせる"));
            // Back to 480 x 270, so that the drag below starts from the same window in each case.
            editor->undoStack()->undo();
        }

        click(200, 100);
        // Drags the bottom-right corner far to the right but little down. Without the kept aspect
        // the window would be about 808 x 270 canvas pixels, close to 3:1, so the check below
        // cannot pass by chance.
        const QPoint corner(450, 235), to(858, 280);
        send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton, {});
        for (int k = 1; k <= 4; ++k)
            send(QEvent::MouseMove, corner + (to - corner) * k / 4, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        EXPECT_NE(document().windows()[0], WindowRatio::list(0, 0, 0.25, 0.25)) << "the drag resized";
        // The tolerance leaves room for rounding but still tells 16:9 (1.78), 4:3 (1.33) and the
        // stored setting's 16:10 (1.6) apart.
        EXPECT_NEAR(shape(0), c.kept, 0.02);

        // Takes back the drag, so the key also starts from the 16:9 window. That matters for Free,
        // which keeps whatever shape the window has.
        editor->undoStack()->undo();
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_NE(document().windows()[0], WindowRatio::list(0, 0, 0.25, 0.25)) << "the key resized";
        EXPECT_NEAR(shape(0), c.kept, 0.02);
    }
    // The setting is shared and outlives the fixture, so it must not stay at 16:10 for the tests
    // that follow.
    kiv::views::SourceAspectSetting::shared().setAspect(SourceAspect::Wide16x9);
}

TEST_F(EditorCanvas, MoreThan32StoredWindowsOpenAndEdit)
{
    std::vector<WindowRatio> windows;
    for (int k = 0; k < 40; ++k)
        windows.push_back(WindowRatio::list(k / 80.0, 0.0, k / 80.0 + 0.1, 0.1));
    // Index 40, placed clear of the row of small windows along the top edge so that the press at
    // (1000, 600) can hit nothing else.
    windows.push_back(WindowRatio::list(0.5, 0.5, 0.75, 0.75));
    // Passes a copy, so windows[40] still holds the position before the drag for the comparison
    // below.
    open(windows);
    EXPECT_EQ(tree->rowCount(), 41);
    // Stored layouts above the limit open in full, but no further window may be added.
    EXPECT_FALSE(editor->canAddWindow());
    press(1000, 600);
    ASSERT_EQ(document().currentWindow(), 40);
    drag(1200, 700);
    release(1200, 700);
    EXPECT_NE(document().windows()[40], windows[40]);
    EXPECT_EQ(tree->rowValues(40), expectedRow(40));
}

TEST_F(EditorCanvas, DamagedWindowsDrawWithoutCrashing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first window is 0.0004 high and the second has NaN edges. Values that cannot be given
    // sensibly, the aspect of one and the size of the other, show as a dash.
    open({WindowRatio::list(0, 0.5, 1, 0.5004), WindowRatio::list(nan, 0, 0.5, nan)});
    EXPECT_EQ(tree->rowValues(0).value(2), QStringLiteral("[-]:(1.0,0.0004)"));
    EXPECT_EQ(tree->rowValues(1).value(1), QStringLiteral("-"));
    // (850, 460) is at half the monitor's height, on the flat window. Nothing is checked after the
    // drag: the test passes if no step crashes.
    click(850, 460);
    drag(900, 700);
    release(900, 700);
}

TEST_F(EditorCanvas, DecisionRecordCopiesTheEditedLayout)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5)});
    press(650, 350);
    drag(850, 460);
    release(850, 460);
    const auto d = editor->decisionRecord();
    EXPECT_EQ(d.resolSize, (CanvasSize{1920, 1080, SeqForm::Tuple}));
    // The record holds the windows as edited, while the comparison with a freshly built layout
    // below shows that the opened one kept its old position.
    EXPECT_EQ(d.windowRatio, document().windows());
    EXPECT_EQ(d.windowLayer, (std::vector<int>{0}));
    EXPECT_EQ(*stored, layoutOf({WindowRatio::list(0.25, 0.25, 0.5, 0.5)}));
}

TEST_F(EditorCanvas, LayerListHasFourFixedColumnsAndExtendedSelection)
{
    // The four number columns, then the Label column (scrolled to, past the panel's width).
    const QStringList headings{QString::fromUtf8("番号"), QString::fromUtf8("サイズ"),
                               QString::fromUtf8("アスペクト比 : サイズ比"), QString::fromUtf8("座標")};
    ASSERT_EQ(tree->model()->columnCount(), 5);
    // Looked up through the translator, so the check holds whether or not a translation is loaded.
    // The four headings above are compared as fixed text.
    EXPECT_EQ(tree->model()->headerData(4, Qt::Horizontal).toString(),
              QCoreApplication::translate("kiv::views::WindowLayerModel", "Label"));
    const int widths[] = {60, 80, 160, 160};
    tree->resize(900, 400); // widening the list does not stretch the columns
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(tree->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        EXPECT_EQ(tree->columnWidth(c), widths[c]);
    }
    // Several rows select several windows.
    EXPECT_EQ(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(tree->objectName(), QStringLiteral("TreeviewWindowLayer"));

    open({WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0.5, 1, 1)});
    EXPECT_EQ(tree->rowCount(), 2);
    // With two windows the valid indexes are 0 and 1. An index past the end is ignored: the rows
    // stay and nothing is selected.
    editor->selectWindow(2); // no such window
    EXPECT_EQ(tree->rowCount(), 2);
    EXPECT_TRUE(tree->selectedRows().isEmpty());
    editor->selectWindow(1);
    EXPECT_EQ(tree->selectedRows(), (QList<int>{1}));
}

TEST_F(EditorCanvas, SelectingAWindowFromTheListPaintsItOnce)
{
    open({WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::list(0.375, 0.375, 0.75, 0.75)});
    press(450, 235); // window 0 with its top-left corner grabbed
    release(450, 235);
    // A selection from the list has no pointer position, so it must also drop the corner grabbed
    // earlier; otherwise a mark of the new window could be painted white.
    editor->selectWindow(1);
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_FALSE(shownCanvas().tool().grabbedCorner().has_value());
    EXPECT_FALSE(paintedSelected(0));
    EXPECT_TRUE(paintedSelected(1));
    EXPECT_EQ(canvas->fill(one(QStringLiteral("window_1_corner_00"))), QStringLiteral("tomato"));
    EXPECT_EQ(stackPos(items(QStringLiteral("w1")).back()), canvas->itemCount() - 2);
    editor->selectWindow(1); // already selected: no second painting, one size text
    EXPECT_EQ(items(QStringLiteral("mp")).size(), 1);
    editor->selectWindow(5); // no such window
    EXPECT_EQ(document().currentWindow(), 1);
}

} // namespace

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them: contrast
// by lightness holds for every kind of colour blindness, where a difference of hue may not.
double luminance(const QColor &c)
{
    // Turns a gamma-coded channel from 0 to 1 into linear light, with a straight piece near black.
    // The weights below add up to 1, so the luminance also runs from 0 for black to 1 for white.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // avoids dividing by zero for black and sets the range: 1 for equal colours, 1.05 / 0.05 = 21
    // for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(EditorCanvas, DivisionGuidesStandOutFromTheGridAndTheBackground)
{
    // No windows, so the lines are the subject. Both kinds are switched on before drawLines,
    // because the guides are compared with a grid line.
    open({});
    editor->setGridLine(true);
    editor->setGuideLine(true);
    editor->drawLines();
    const QList<int> grid = items(QStringLiteral("gridline"));
    const QList<int> guides = items(QStringLiteral("guideline"));
    ASSERT_FALSE(grid.isEmpty());
    ASSERT_FALSE(guides.isEmpty());
    const QColor gridColour = TaggedCanvas::tkColor(canvas->fill(grid.front()));
    const QColor background = canvas->backgroundBrush().color();
    for (const int id : guides) {
        const QColor guide = TaggedCanvas::tkColor(canvas->fill(id));
        // The guides need more contrast against the background than against the grid, and must
        // also be drawn wider, so that telling the two kinds of line apart does not rest on colour
        // alone.
        EXPECT_GE(contrast(guide, background), 4.5) << guide.name().toStdString();
        EXPECT_GE(contrast(guide, gridColour), 3.0) << guide.name().toStdString();
        EXPECT_GT(canvas->width(id), canvas->width(grid.front()));
    }
}
