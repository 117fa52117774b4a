// Wheel turn accumulation.
#include "core/wheel_steps.hpp"

namespace kiv::core {

int WheelSteps::add(int delta)
{
    if ((delta > 0 && m_pending < 0) || (delta < 0 && m_pending > 0))
        m_pending = 0;
    m_pending += delta;
    // Both divide toward zero, so the rest keeps the sign of the turn.
    const int notches = m_pending / 120;
    m_pending %= 120;
    return -notches;
}

} // namespace kiv::core
