// Merging windows.
#include "core/window_merge.hpp"

#include <algorithm>

namespace kiv::core {

namespace {

// Windows that only share an edge do not overlap; neither do ones an odd bit apart from it.
constexpr double kTouch = 1e-9;

// The shared length must exceed kTouch on both axes: spans 0 to 0.5 and 0.5 to 1 share 0 and do
// not count.
bool overlaps(const WindowRatio &a, const WindowRatio &b)
{
    return std::min(a.x1(), b.x1()) - std::max(a.x0(), b.x0()) > kTouch &&
           std::min(a.y1(), b.y1()) - std::max(a.y0(), b.y0()) > kTouch;
}

// Here the tolerance widens outer, so a window flush with the frame still counts as inside despite
// rounding.
bool inside(const WindowRatio &inner, const WindowRatio &outer)
{
    return inner.x0() >= outer.x0() - kTouch && inner.x1() <= outer.x1() + kTouch && inner.y0() >= outer.y0() - kTouch &&
           inner.y1() <= outer.y1() + kTouch;
}

} // namespace

MergeOutcome mergeWindows(const WindowList &windows, const WindowSelection &selection)
{
    MergeOutcome outcome;
    WindowSelection chosen = validSelection(windows, selection);
    // The binary searches below need ascending order, and front() becomes the lowest index rather
    // than the first selected.
    std::sort(chosen.begin(), chosen.end());
    // Repeats are already gone, so selecting one window twice is still too few.
    if (chosen.size() < 2) {
        outcome.refusal = MergeRefusal::TooFew;
        return outcome;
    }
    WindowRatio frame = windows[std::size_t(chosen.front())];
    for (int index : chosen) {
        const WindowRatio &w = windows[std::size_t(index)];
        frame.v = {std::min(frame.x0(), w.x0()), std::min(frame.y0(), w.y0()), std::max(frame.x1(), w.x1()),
                   std::max(frame.y1(), w.y1())};
    }
    // The merged window takes list form, whatever form the lowest chosen window had.
    frame = WindowRatio::list(frame.x0(), frame.y0(), frame.x1(), frame.y1());
    for (int k = 0; k < int(windows.size()); ++k) {
        if (std::binary_search(chosen.begin(), chosen.end(), k) || !overlaps(windows[std::size_t(k)], frame))
            continue;
        // The lowest-indexed unselected window in the way decides the refusal, and no windows are
        // returned.
        outcome.refusal = inside(windows[std::size_t(k)], frame) ? MergeRefusal::Covers : MergeRefusal::Cuts;
        outcome.other = k;
        return outcome;
    }
    for (int k = 0; k < int(windows.size()); ++k) {
        if (k == chosen.front())
            outcome.windows.push_back(frame);
        else if (!std::binary_search(chosen.begin(), chosen.end(), k))
            outcome.windows.push_back(windows[std::size_t(k)]);
    }
    // Nothing before the lowest chosen index was removed, so it still points at the merged window:
    // merging 3 and 1 out of five gives 0, frame, 2, 4 with 1 selected.
    outcome.selection = {chosen.front()};
    return outcome;
}

} // namespace kiv::core
