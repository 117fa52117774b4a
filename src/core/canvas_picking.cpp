// Picking on the layout editor's canvas.
#include "core/canvas_picking.hpp"

#include <algorithm>
#include <cmath>

namespace kiv::core {

// Turns pointer positions on the canvas into picks, bands, group frames and drag offsets, without
// keeping any state. Windows are named by their position in the drawn list, so the selection from
// windowsTouchingBand can go to groupFrame together with that same list. bandBetween orders the
// corners first, which the overlap test relies on.
std::optional<WindowPart> pickWindowPart(const std::vector<WindowPart> &topmostFirst, std::optional<int> previous)
{
    if (topmostFirst.empty())
        return std::nullopt;
    if (previous) {
        const auto isPrevious = [&](const WindowPart &part) { return part.index == *previous; };
        if (std::any_of(topmostFirst.begin(), topmostFirst.end(), isPrevious)) {
            // Corners form the outer loop, so CORNER_ORDER decides even when the list has another
            // order.
            for (const Corner c : CORNER_ORDER)
                for (const WindowPart &part : topmostFirst)
                    if (isPrevious(part) && part.corner == c)
                        return WindowPart{*previous, c};
            return WindowPart{*previous, std::nullopt};
        }
    }
    return topmostFirst.front();
}

CanvasBand bandBetween(CanvasPoint a, CanvasPoint b)
{
    return CanvasBand{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

WindowSelection windowsTouchingBand(const std::vector<CanvasRect> &drawn, const CanvasBand &band)
{
    WindowSelection touched;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const CanvasRect &r = drawn[k];
        // The comparisons include equality, so a band of zero width or height can still touch a
        // window.
        if (r.sx <= band.right && band.left <= r.ex && r.sy <= band.bottom && band.top <= r.ey)
            touched.push_back(int(k));
    }
    return touched;
}

std::optional<CanvasRect> groupFrame(const std::vector<CanvasRect> &drawn, const WindowSelection &selection, double gap)
{
    std::optional<CanvasRect> frame;
    for (int index : selection) {
        // Indexes outside the list are skipped; if none remain, there is no frame.
        if (index < 0 || std::size_t(index) >= drawn.size())
            continue;
        const CanvasRect &r = drawn[std::size_t(index)];
        if (!frame) {
            frame = r;
            continue;
        }
        frame->sx = std::min(frame->sx, r.sx);
        frame->sy = std::min(frame->sy, r.sy);
        frame->ex = std::max(frame->ex, r.ex);
        frame->ey = std::max(frame->ey, r.ey);
    }
    // Widening waits until the union is complete, so the gap is added once per side.
    if (frame)
        *frame = CanvasRect{frame->sx - gap, frame->sy - gap, frame->ex + gap, frame->ey + gap};
    return frame;
}

FractionOffset dragFraction(const OutFrame &frame, CanvasPoint from, CanvasPoint to)
{
    // A frame width of 400 turns a move from 100 to 200 into 0.25. The minimum of 1 prevents
    // division by zero.
    return FractionOffset{(to.x - from.x) / double(std::max<long long>(1, frame.w())),
                          (to.y - from.y) / double(std::max<long long>(1, frame.h()))};
}

bool bandStarts(CanvasPoint press, CanvasPoint now, double distance)
{
    // Each axis counts alone: with distance 4, a move of 3 both ways starts nothing.
    return std::abs(now.x - press.x) >= distance || std::abs(now.y - press.y) >= distance;
}

} // namespace kiv::core
