// Scrolling in the main window: bars only where there is something to scroll, a handle that is
// darker than its groove, Shift+wheel sideways (never up and down), and each view's own place.
#include "app/main_window.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include "support/main_window_driver.hpp"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kiv;

namespace {

// Builds `count` layouts numbered from 1, each with one window over the top left quarter of the
// canvas. A count of 0 skips the loop and gives an empty list.
core::CustomLayoutList layouts(long long count)
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        record.layout = core::LayoutData{core::CanvasSize{1920, 1080},
                                         std::vector<core::WindowRatio>{core::WindowRatio::list(0.0, 0.0, 0.5, 0.5)}};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

// Sends one wheel event to the middle of the target, past the platform's input handling: the turn
// stays in the vertical angle delta whatever `modifiers` holds, so what Shift makes of it is up to
// the widget. A delta of -120 is one notch towards the user.
void turnWheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

class Scrolling : public ::testing::Test {
protected:
    void open(QSize size, long long cards)
    {
        // Replaces the window of an earlier call, so each case of a loop starts unscrolled.
        tool = std::make_unique<app::MainWindow>();
        tool->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool.get()));
        tool->followResizes();
        // The minimum has to go before the resize, which it would otherwise hold back; the cards
        // come last and meet the final size.
        tool->setMinimumSize(0, 0);
        tool->resize(size);
        QApplication::processEvents();
        tool->collectionDocument().open(layouts(cards), {});
        QApplication::processEvents();
    }
    std::unique_ptr<app::MainWindow> tool;
};

// Returns the first scroll bar that is a direct child of the canvas's parent, shown or hidden, or
// null without one; callers check the visibility. The canvas's own bars lie deeper in the widget
// tree and are not found.
QScrollBar *visibleBarOf(const ui::TaggedCanvas *canvas)
{
    for (QScrollBar *bar : canvas->parentWidget()->findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly))
        return bar;
    return nullptr;
}

TEST_F(Scrolling, TheCardBarShowsOnlyWithMoreCardsThanTheListHolds)
{
    struct Case {
        long long cards;
        bool shown;
    } cases[] = {{0, false}, {4, false}, {80, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cards);
        open(QSize(1366, 768), c.cards);
        ui::TaggedCanvas *canvas = tool->cardCanvas();
        QScrollBar *bar = visibleBarOf(canvas);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->isVisible(), c.shown);
        // Coming and going, the bar keeps its room: the cards do not reflow.
        EXPECT_EQ(canvas->QWidget::width() + bar->sizeHint().width(), tool->content()->width());
    }
}

TEST_F(Scrolling, TheHandleIsDarkerThanItsGroove)
{
    open(QSize(1366, 768), 80);
    QScrollBar *bar = visibleBarOf(tool->cardCanvas());
    ASSERT_TRUE(bar && bar->isVisible());
    // Moves the handle to the bottom end, so that the two fixed sample points below hit handle and
    // groove.
    bar->setValue(bar->maximum());
    const QImage shot = bar->grab().toImage();
    const int x = shot.width() / 2;
    // The handle sits at the bottom, the empty groove at the top.
    const QColor handle = shot.pixelColor(x, shot.height() - 20);
    const QColor groove = shot.pixelColor(x, 5);
    // Lightness runs from 0 to 255: a handle at 120 needs a groove of at least 181.
    EXPECT_LT(handle.lightness() + 60, groove.lightness()) << handle.name().toStdString() << " on "
                                                          << groove.name().toStdString();
}

TEST_F(Scrolling, ShiftWheelOnTheCardsNeverScrollsUpAndDown)
{
    open(QSize(1366, 768), 80);
    ui::TaggedCanvas *canvas = tool->cardCanvas();
    // Shift goes first, while the list is still at 0. The same turn without it must then move the
    // list, which shows that there was room to scroll all along.
    turnWheel(canvas->viewport(), -120, Qt::ShiftModifier);
    EXPECT_EQ(canvas->verticalScrollBar()->value(), 0);
    turnWheel(canvas->viewport(), -120, Qt::NoModifier);
    EXPECT_GT(canvas->verticalScrollBar()->value(), 0);
}

} // namespace
