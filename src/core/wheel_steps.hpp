// Wheel turns to scroll units, with small turns (touchpads, high-resolution wheels) added up.
#pragma once

namespace kiv::core {

// One notch (a delta of 120) scrolls one unit, against the turn: +120 scrolls one unit up (-1).
// Deltas smaller than a notch add up until they make a unit; the rest is kept for the next turn,
// and a turn the other way starts afresh.
class WheelSteps {
public:
    int add(int delta);

private:
    int m_pending = 0;
};

} // namespace kiv::core
