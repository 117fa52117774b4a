// Smart guides in the editor, driven by real mouse and key events through the main window: a drag
// that ends a few screen pixels from another window ends flush with it, one farther away or with
// Alt held stays on the grid, an arrow key never snaps, and a snapped drag is one undo step.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "core/editor_geometry.hpp"
#include "core/window_key_steps.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "support/main_window_driver.hpp"
#include "support/shown_editor.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;

namespace {

// The other window's left edge lies half a grid cell off the grid lines, so the grid alone never
// puts the moved window flush with it.
const WindowRatio kOther = WindowRatio::tuple(0.5625, 0.3, 0.82, 0.6);
const WindowRatio kMoved = WindowRatio::tuple(0.1, 0.7, 0.3, 0.9);

class SmartGuides : public ShownEditor {
protected:
    void SetUp() override
    {
        ShownEditor::SetUp();
        openLayout(std::vector<WindowRatio>{kMoved, kOther});
        ASSERT_EQ(canvas()->canvasx(0), 0.0) << "canvas and viewport share their coordinates";
    }

    kiv::ui::TaggedCanvas *canvas() const { return editor()->canvas(); }
    const kiv::core::OutFrame &frame() const { return editor()->editorCanvas()->frame(); }
    QUndoStack *history() const { return tool->editorUndoStack(); }
    int guideItems() const { return int(canvas()->findWithTag(QStringLiteral("snap_guide")).size()); }

    double canvasX(double fraction) const { return double(frame().sx) + double(frame().w()) * fraction; }
    double canvasY(double fraction) const { return double(frame().sy) + double(frame().h()) * fraction; }

    void moveTo(QPoint at, Qt::KeyboardModifiers modifiers)
    {
        QWidget *view = canvas()->viewport();
        QMouseEvent event(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(view, &event);
    }
    // Presses on the moved window's middle and drags it in steps until its middle would be at
    // `to` if it followed the pointer; `guidesDuring` is whether guide lines showed at the end.
    void dragMovedTo(QPoint to, Qt::KeyboardModifiers modifiers, bool *guidesDuring = nullptr)
    {
        const QPoint from(int(std::lround(canvasX(0.2))), int(std::ceil(canvasY(0.8))));
        QTest::mousePress(canvas()->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            moveTo(from + (to - from) * step / 8, modifiers);
        if (guidesDuring)
            *guidesDuring = guideItems() > 0;
        QTest::mouseRelease(canvas()->viewport(), Qt::LeftButton, modifiers, to);
    }
    // The pointer that puts the moved window's right edge `pixels` screen pixels left of the
    // other's left edge, were it to follow the pointer.
    QPoint pointerLeftOfOther(double pixels) const
    {
        return {int(std::lround(canvasX(kOther.x0() - 0.1) - pixels)), int(std::ceil(canvasY(0.8)))};
    }
    // Where the grid alone puts the moved window for a pointer at `at`.
    WindowRatio onGrid(QPoint at) const
    {
        const auto point = kiv::core::moveDragPoint(frame(), document().referenceSize(), at.x(), at.y());
        return kiv::core::placeOnGrid(frame(), point.x, point.y, kMoved,
                                      editor()->editorCanvas()->gridShape())
            .ratio;
    }

};

} // namespace

TEST_F(SmartGuides, ADragEndingFivePixelsAwayEndsFlushAsOneUndoStep)
{
    const QPoint to = pointerLeftOfOther(5);
    ASSERT_NE(onGrid(to).x1(), kOther.x0()) << "the grid alone would not be flush";
    bool guidesDuring = false;
    dragMovedTo(to, Qt::NoModifier, &guidesDuring);
    EXPECT_TRUE(guidesDuring) << "a guide line shows while the window is snapped";
    EXPECT_EQ(guideItems(), 0) << "and goes at the release";
    const WindowRatio moved = windows().at(0);
    EXPECT_EQ(moved.x1(), kOther.x0()) << "0 pixels between them";
    EXPECT_EQ(std::lround((kOther.x0() - moved.x1()) * 1920), 0);
    EXPECT_DOUBLE_EQ(moved.x1() - moved.x0(), 0.2) << "the size stays";
    EXPECT_EQ(windows().at(1), kOther);

    ASSERT_EQ(history()->count(), 1);
    history()->undo();
    EXPECT_EQ(windows().at(0), kMoved);
}

TEST_F(SmartGuides, TwelvePixelsAwayOrWithAltTheGridKeepsTheWindow)
{
    const QPoint far = pointerLeftOfOther(12);
    dragMovedTo(far, Qt::NoModifier);
    EXPECT_EQ(windows().at(0), onGrid(far));
    EXPECT_NE(windows().at(0).x1(), kOther.x0());
    history()->undo();

    const QPoint near = pointerLeftOfOther(5);
    bool guidesDuring = true;
    dragMovedTo(near, Qt::AltModifier, &guidesDuring);
    EXPECT_FALSE(guidesDuring);
    EXPECT_EQ(windows().at(0), onGrid(near));
    EXPECT_NE(windows().at(0).x1(), kOther.x0());
}

TEST_F(SmartGuides, AnArrowKeyNeverSnaps)
{
    // One cell to the right leaves the moved window 3 output pixels (under 8 screen pixels) short
    // of the other: a snap would close the gap.
    const WindowRatio before = WindowRatio::tuple(13.0 / 40, 0.7, 13.0 / 40 + 0.2125 - 3.0 / 1920, 0.9);
    CustomLayout record;
    record.layout = LayoutData{CanvasSize{1920, 1080, SeqForm::Tuple}, std::vector<WindowRatio>{before, kOther}};
    editor()->setLayout(1, &record);
    QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, {},
                      QPoint(int(std::lround(canvasX(0.4))), int(std::lround(canvasY(0.8)))));
    ASSERT_EQ(document().currentWindow(), 0);
    const WindowRatio clicked = windows().at(0);
    QTest::keyClick(canvas(), Qt::Key_Right);
    const auto expected = kiv::core::moveWindowByCells(clicked, 1, 0, 40, 40);
    ASSERT_TRUE(expected);
    EXPECT_EQ(windows().at(0), *expected);
    EXPECT_NEAR((kOther.x0() - windows().at(0).x1()) * 1920, 3.0, 1e-6);
    EXPECT_EQ(guideItems(), 0);
}

TEST_F(SmartGuides, AResizedCornerEndingFivePixelsAwayEndsFlush)
{
    // The bottom-right corner mark of the moved window, dragged until the pointer is 5 screen
    // pixels left of the other's left edge.
    const QPoint corner(int(std::lround(canvasX(0.3))), int(std::lround(canvasY(0.9))));
    const QPoint to(int(std::lround(canvasX(kOther.x0()) - 5)), corner.y());
    QTest::mousePress(canvas()->viewport(), Qt::LeftButton, {}, corner);
    for (int step = 1; step <= 8; ++step)
        moveTo(corner + (to - corner) * step / 8, Qt::NoModifier);
    EXPECT_GT(guideItems(), 0);
    QTest::mouseRelease(canvas()->viewport(), Qt::LeftButton, {}, to);
    const WindowRatio resized = windows().at(0);
    EXPECT_EQ(resized.x1(), kOther.x0());
    EXPECT_EQ(resized.x0(), kMoved.x0());
    EXPECT_DOUBLE_EQ(resized.y1(), kMoved.y1());
    EXPECT_EQ(history()->count(), 1);
}
