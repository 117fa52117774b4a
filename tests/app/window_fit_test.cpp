// The start-up window rule on each side of its limits: a free area that holds the base size both
// ways keeps the centred base size; one that is short either way (wide but short, narrow but tall)
// gets the free area, so that the window never starts off screen.
#include "app/window_fit.hpp"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using kiv::app::keepFrameOnScreen;
using kiv::app::startGeometry;

namespace {

const QSize kBase(1880, 1000);

} // namespace

TEST(WindowFit, StartGeometryOnEachSideOfTheBaseSize)
{
    struct Case {
        const char *what;
        QSize screen;
        QRect available;
        QSize minimum;
        QRect geometry;
    };
    const Case cases[] = {
        {"large screen", {1920, 1080}, {0, 0, 1920, 1040}, kBase, {20, 40, 1880, 1000}},
        {"exactly the base size free", {1880, 1040}, {0, 40, 1880, 1000}, kBase, {0, 20, 1880, 1000}},
        {"wide but short", {2560, 940}, {0, 40, 2560, 900}, {1280, 450}, {0, 40, 1880, 900}},
        {"one pixel short", {1920, 1039}, {0, 40, 1920, 999}, {960, 500}, {0, 40, 1880, 999}},
        {"narrow but tall", {1366, 1440}, {0, 0, 1366, 1400}, {683, 700}, {0, 0, 1366, 1000}},
        {"one pixel narrow", {1879, 1080}, {0, 0, 1879, 1040}, {940, 520}, {0, 0, 1879, 1000}},
        {"a laptop", {1366, 768}, {0, 0, 1366, 728}, {683, 364}, {0, 0, 1366, 728}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = startGeometry(kBase, c.screen, c.available);
        EXPECT_EQ(start.minimum, c.minimum);
        EXPECT_EQ(start.geometry, c.geometry);
        EXPECT_TRUE(c.available.contains(start.geometry) || start.minimum == kBase);
    }
}

TEST(WindowFit, AFrameThatRunsOffAShortOrNarrowFreeAreaIsPulledIn)
{
    struct Case {
        const char *what;
        QRect available;
        bool moves;
        QPoint at = {0, 0}; // where the window starts
    };
    const Case cases[] = {
        {"holds the base size", {0, 0, 1920, 1040}, false},
        // A free area that holds the base size leaves the centred start alone, even where its
        // frame overlaps a bar.
        {"exactly the base size free, under a bar", {0, 40, 1880, 1000}, false, {0, 20}},
        {"exactly the base height free", {0, 40, 1920, 1000}, false, {20, 20}},
        {"wide but short", {0, 0, 2560, 900}, true},
        {"narrow but tall", {0, 0, 1366, 1400}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setGeometry(QRect(c.at, kBase));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        keepFrameOnScreen(&window, kBase, c.available);
        EXPECT_EQ(c.available.contains(window.frameGeometry()), c.moves || c.available.contains(QRect(c.at, kBase)));
        EXPECT_EQ(window.geometry().size() != kBase, c.moves);
    }
}
