// Wheel turns to scroll units: notches, small touchpad deltas that add up, and turns back.
#include "core/wheel_steps.hpp"

#include <gtest/gtest.h>

#include <vector>

using kiv::core::WheelSteps;

TEST(WheelSteps, TurnsAddUpToWholeUnits)
{
    struct Case {
        const char *what;
        std::vector<int> deltas;
        std::vector<int> units; // after each delta
    };
    const Case cases[] = {
        {"a notch each way", {120, -120}, {-1, 1}},
        {"two notches at once", {240}, {-2}},
        {"half notches", {60, 60, 60}, {0, -1, 0}},
        {"touchpad: fifteen deltas of 8", std::vector<int>(15, 8), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        {"the rest is kept", {100, 100, 100, 60}, {0, -1, -1, -1}},
        {"a turn back starts afresh", {100, -100, -20}, {0, 0, 1}},
        {"more than a notch keeps the rest", {-130, -110}, {1, 1}},
        // A sideways turn reaches here as 0: it is no turn back.
        {"a zero delta keeps the rest", {100, 0, 20, -100, 0, -20}, {0, 0, -1, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        WheelSteps steps;
        std::vector<int> got;
        for (int delta : c.deltas)
            got.push_back(steps.add(delta));
        EXPECT_EQ(got, c.units) << c.what;
    }
}
