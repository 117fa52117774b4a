// Tooltips: the size estimate, the placement in the window and the show/hide state machine.
#include "ui/framework/tooltip_popup.hpp"
#include "ui/framework/tooltip_controller.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using kiv::core::PopupCharCounts;
using kiv::ui::TooltipPopup;
using kiv::ui::PopupPlacement;
using kiv::ui::TooltipController;

namespace {

TEST(PopupSize, EstimateFromEastAsianWidth)
{
    // The first count takes two for each wide character: the four of "絞り込み" give 8. "Save Layout"
    // has two capitals, and its other nine characters, the space included, go to the last count.
    // The width is not a whole number of pixels per unit, since 8 gives 56 but 18 gives 125 and
    // not 126.
    struct Case {
        const char *text;
        PopupCharCounts counts;
        int width;
    } cases[] = {
        {"Save Layout", {0, 2, 9}, 82},
        {"Load Layout", {0, 2, 9}, 82},
        {"絞り込み", {8, 0, 0}, 56},
        {"レイアウト新規追加", {18, 0, 0}, 125},
        {"±×", {4, 0, 0}, 28},   // ambiguous characters count as wide
        {"ｱｲ", {0, 0, 2}, 14},   // halfwidth katakana do not
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TooltipPopup::calcTextLength(text), c.counts) << c.text;
        EXPECT_EQ(TooltipPopup::estimatedSize(text), QSize(c.width, 16)) << c.text;
    }
}

TEST(PopupSize, PlacementIsCentredBelowAndCorrectedAtRightAndBottom)
{
    const QSize est(82, 16);
    // The placement lists the widget's x, y, width and height, then the window's width and height.
    // In the first row the popup is centred at 100 + 16 - 41 = 75 and starts at 50 + 32 = 82,
    // right under the widget. For the widget at x = 1824 the centred popup would end at 1799 + 82
    // = 1881, one past 1880, so it moves back to 1798.
    struct Case {
        PopupPlacement p;
        double x, y;
    } cases[] = {
        {{100, 50, 32, 32, 1880, 1000}, 100 + 16 - 41, 82},
        {{1848, 50, 32, 32, 1880, 1000}, 1880 - 82, 82},     // right edge
        {{100, 960, 32, 32, 1880, 1000}, 75, 1000 - 16},     // bottom edge
        {{0, 0, 32, 32, 1880, 1000}, -25, 32},               // left of the window stays there
        {{1824, 0, 32, 32, 1880, 1000}, 1798, 32},           // one pixel past the edge
        {{1822, 0, 32, 32, 1880, 1000}, 1797, 32},           // one pixel inside: unchanged
    };
    for (const Case &c : cases) {
        const auto [x, y] = TooltipPopup::placePoint(c.p, est);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }
}

// The widgets are children of the window, which deletes them. The frame starts at y = 60, exactly
// where the two buttons end, and is created after them, so a popup under a button has to be raised
// to be seen over it.
struct Window : ::testing::Test {
    QWidget window;
    QPushButton *left = new QPushButton(QStringLiteral("L"), &window);
    QPushButton *right = new QPushButton(QStringLiteral("R"), &window);
    QFrame *other = new QFrame(&window);

    void SetUp() override
    {
        window.resize(400, 300);
        left->setGeometry(20, 20, 40, 40);
        right->setGeometry(360, 20, 40, 40);
        other->setGeometry(0, 60, 400, 100);
        window.show();
    }
    // Gives null while the controller holds no popup, so callers check the result before using it.
    QFrame *popupFrame(TooltipController &c) { return c.popupObj() ? c.popupObj()->popupFrame.data() : nullptr; }
};

TEST_F(Window, PopupAtTheRightEdgeEndsThere)
{
    TooltipController tips(&window);
    tips.popupStart(right, QStringLiteral("Save Layout"));
    QFrame *frame = popupFrame(tips);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentWidget(), &window);
    EXPECT_TRUE(frame->isVisible());
    // QRect::right() is the last column inside the rectangle, so one is added to compare it with
    // the window's width of 400.
    EXPECT_EQ(frame->geometry().right() + 1, 400);
    EXPECT_EQ(frame->y(), 60);
    EXPECT_EQ(tips.isPopupWidget(), right);
    // Above the other widgets of the window.
    EXPECT_EQ(window.children().last(), frame);
    // The label carries the message in the popup font and colours.
    QLabel *label = tips.popupObj()->popupLabel;
    EXPECT_EQ(label->text(), QStringLiteral("Save Layout"));
    EXPECT_EQ(tips.popupObj()->msgFont.family(), QStringLiteral("游ゴシック"));
    EXPECT_EQ(tips.popupObj()->msgFont.pointSize(), 10);
    EXPECT_EQ(tips.popupObj()->msgFont.weight(), QFont::Bold);
    const QImage shot = frame->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(QStringLiteral("steelblue")));

    // Centred under a widget away from the edges; keeps its fractions when the window grows.
    tips.popupStart(left, QStringLiteral("絞り込み"));
    frame = popupFrame(tips);
    // The estimate for this text is 56 wide, so half of it, 28, is taken from the button's centre
    // at 20 + 20, which leaves 12.
    EXPECT_EQ(frame->x(), 20 + 20 - 28);
    window.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(frame->x(), 24);   // 12 / 400 of 800
    EXPECT_EQ(frame->y(), 120);  // 60 / 300 of 600
}

// A wide message on a widget at the left edge, and a window that reaches past the screen's right
// edge: the popup stays whole on the screen.
TEST_F(Window, PopupStaysOnTheScreen)
{
    TooltipController tips(&window);
    // The button's centre is at x = 10, so a popup centred under it would start left of the
    // window. placePoint leaves a negative x as it is, so the 0 expected below takes a further
    // correction.
    left->setGeometry(0, 20, 20, 40);
    tips.popupStart(left, QStringLiteral("Print or export the layouts as PDF"));
    QFrame *frame = popupFrame(tips);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x(), 0);

    const QRect screen = window.screen()->availableGeometry();
    // Only 200 of the window's 400 pixels stay on the screen. The right button starts at 360 and
    // is itself off the screen, so fitting the popup into the window alone would not be enough.
    window.move(screen.right() + 1 - 200, screen.top() + 10);
    QApplication::processEvents();
    tips.popupStart(right, QStringLiteral("Save Layout"));
    frame = popupFrame(tips);
    ASSERT_NE(frame, nullptr);
    // The frame's own position is relative to the window, so it is mapped to global coordinates
    // before it is compared with the screen.
    const QRect shown(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width();
}

TEST_F(Window, KillAndReplaceDestroyTheFrame)
{
    TooltipController tips(&window);
    tips.popupStart(left, QStringLiteral("a"));
    // The QPointer turns null when the frame is deleted, not when it is merely hidden. No events
    // are processed before the checks, so a deletion put off to the event loop would fail them.
    QPointer<QFrame> first = popupFrame(tips);
    tips.popupStart(right, QStringLiteral("b"));
    EXPECT_TRUE(first.isNull());
    QPointer<QFrame> second = popupFrame(tips);
    tips.popupEnd(right);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(tips.popupObj(), nullptr);
    EXPECT_EQ(tips.isPopupWidget(), right);  // the mark stays until the pointer leaves

    // Without a widget to attach to, the popup builds nothing, and kill() must still be callable
    // on it.
    TooltipPopup never(nullptr, QStringLiteral("x"), {});
    EXPECT_FALSE(never.isBuilt());
    never.kill();
}

// The state machine with the timings shortened; the logic is the same as with 1 s and 3 s.
struct StateMachine : Window {
    // The controller is a member of the derived fixture, so it is destroyed before the window and
    // buttons it watches.
    TooltipController tips{&window};
    static constexpr int WAIT = 150;
    static constexpr int VIEW = 600;

    void SetUp() override
    {
        Window::SetUp();
        tips.popupWaittime = WAIT;
        tips.popupViewtime = VIEW;
        tips.regWidgetPopup(left, QStringLiteral("Save Layout"));
    }
    // The event is sent straight to the widget and handled before the call returns, so the tests
    // need neither a real pointer nor a turn of the event loop.
    void enter(QWidget *w)
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &e);
    }
    void leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    void motion(QWidget *w)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(6, 6), w->mapToGlobal(QPointF(6, 6)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    bool shown() { return tips.popupObj() != nullptr; }
};

TEST_F(StateMachine, LeavingBeforeTheWaitShowsNothing)
{
    enter(left);
    QTest::qWait(WAIT / 3);
    leave(left);
    // Three times the wait is long enough for a start timer that was not cancelled to fire and
    // show the popup.
    QTest::qWait(WAIT * 3);
    EXPECT_FALSE(shown());
    // An id of 0 means that no timer is pending.
    EXPECT_EQ(tips.popupStartTimeId(), 0);
}

TEST_F(StateMachine, RestingShowsAfterTheWaitAndHidesAfterTheViewTime)
{
    QElapsedTimer clock;
    clock.start();
    enter(left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 5000));
    EXPECT_GE(clock.elapsed(), WAIT);
    EXPECT_EQ(tips.popupObj()->popupLabel->text(), QStringLiteral("Save Layout"));
    clock.restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(); }, 5000));
    // The clock restarts only when the polling has noticed the popup, which may have been up for
    // some milliseconds by then; the 20 ms allow for that.
    EXPECT_GE(clock.elapsed(), VIEW - 20);

    // Timed out: resting or moving does not show it again...
    motion(left);
    QTest::qWait(WAIT * 3);
    EXPECT_FALSE(shown());
    // ...until the pointer leaves and enters again.
    leave(left);
    enter(left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(); }, 5000));
}

TEST_F(StateMachine, MovingKeepsItAndLeavingHidesAtOnce)
{
    enter(left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    // The loop moves the pointer every 100 ms for 1200 ms, twice the view time. Each motion has to
    // start the view time afresh, or the popup would vanish after 600 ms and the check inside
    // would fail.
    while (clock.elapsed() < 2 * VIEW) {
        motion(left);
        QTest::qWait(VIEW / 6);
        ASSERT_TRUE(shown()) << "hidden while moving after " << clock.elapsed() << " ms";
    }
    leave(left);
    // There is no wait between leaving and this check, so the popup must go within the leave event
    // itself.
    EXPECT_FALSE(shown());
    EXPECT_EQ(tips.isPopupWidget(), nullptr);
    EXPECT_EQ(tips.popupKillTimeId(), 0);
}

TEST_F(StateMachine, EnteringTheMarkedWidgetCancelsAndClearsTheMark)
{
    tips.popupStart(left, QStringLiteral("Save Layout"));
    ASSERT_EQ(tips.isPopupWidget(), left);
    // Entering a widget that is still marked only clears the mark: no start timer runs afterwards,
    // so the popup would need a further leave and enter.
    enter(left);  // a missed leave: the mark is still set
    EXPECT_EQ(tips.isPopupWidget(), nullptr);
    EXPECT_EQ(tips.popupStartTimeId(), 0);
    EXPECT_EQ(tips.popupKillTimeId(), 0);
}

TEST_F(StateMachine, RealPointerEventsDriveIt)
{
    // The pointer first rests on a free part of the window, so that the next move crosses into the
    // button and causes an enter event.
    QTest::mouseMove(&window, QPoint(200, 250));
    QTest::mouseMove(left, QPoint(10, 10));
    QApplication::processEvents();
    // The start timer is the sign that the enter event arrived; without it the wait below could
    // only time out.
    if (tips.popupStartTimeId() == 0)
        GTEST_SKIP() << "this platform plugin delivers no enter events";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(); }, 5000));
}

} // namespace
