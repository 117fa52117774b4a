// Layout checks.
#include "core/layout_checks.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::core {

namespace {

// Window edges are compared on a millionth of a canvas pixel, in whole numbers, so that the
// union test is exact and a window built from the same fractions two ways still meets its
// neighbour.
constexpr double QUANTA_PER_PIXEL = 1e6;
// An edge within this many pixels of a whole pixel is on it.
constexpr double ON_PIXEL = 1e-6;

struct Box {
    long long x0, y0, x1, y1;
    bool intersects(const Box &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const Box &o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
};

std::optional<Box> boxOf(const WindowRatio &w, const CanvasSize &canvas)
{
    const double W = static_cast<double>(canvas.width) * QUANTA_PER_PIXEL;
    const double H = static_cast<double>(canvas.height) * QUANTA_PER_PIXEL;
    const double v[4] = {w.x0() * W, w.y0() * H, w.x1() * W, w.y1() * H};
    for (double d : v)
        if (!std::isfinite(d) || std::fabs(d) > 4e18)
            return std::nullopt;
    Box b{std::llround(v[0]), std::llround(v[1]), std::llround(v[2]), std::llround(v[3])};
    // A window with no area is never seen and hides nothing.
    if (b.x0 >= b.x1 || b.y0 >= b.y1)
        return std::nullopt;
    return b;
}

// True when the union of `covers` (each clipped to `target`) is all of `target`.
bool unionCovers(const Box &target, std::vector<Box> covers)
{
    for (const Box &c : covers)
        if (c.contains(target))
            return true;
    if (covers.empty())
        return false;
    for (Box &c : covers)
        c = Box{std::max(c.x0, target.x0), std::max(c.y0, target.y0), std::min(c.x1, target.x1),
                std::min(c.y1, target.y1)};
    // Slabs between consecutive x edges: each must be covered from top to bottom.
    std::vector<long long> xs{target.x0, target.x1};
    for (const Box &c : covers) {
        xs.push_back(c.x0);
        xs.push_back(c.x1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<std::pair<long long, long long>> spans;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const long long a = xs[k];
        const long long b = xs[k + 1];
        spans.clear();
        for (const Box &c : covers)
            if (c.x0 <= a && b <= c.x1)
                spans.emplace_back(c.y0, c.y1);
        std::sort(spans.begin(), spans.end());
        long long reached = target.y0;
        for (const auto &[lo, hi] : spans) {
            if (lo > reached)
                break;
            reached = std::max(reached, hi);
        }
        if (reached < target.y1)
            return false;
    }
    return true;
}

bool offPixel(double v)
{
    return !std::isfinite(v) || std::fabs(v - std::round(v)) > ON_PIXEL;
}

bool sameWindows(const CustomLayout &a, const CustomLayout &b)
{
    const CanvasSize ca = checkedCanvas(a);
    const CanvasSize cb = checkedCanvas(b);
    if (ca.width != cb.width || ca.height != cb.height)
        return false;
    const auto *wa = a.windows();
    const auto *wb = b.windows();
    if (!wa || !wb || wa->empty() || wa->size() != wb->size())
        return false;
    for (std::size_t i = 0; i < wa->size(); ++i)
        if (!(*wa)[i].sameRect((*wb)[i]))
            return false;
    return true;
}

} // namespace

std::string findingKindId(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Covered:
        return "covered";
    case FindingKind::NoWindows:
        return "no-windows";
    case FindingKind::Aspect:
        return "aspect";
    case FindingKind::FractionalPixel:
        return "fractional-pixel";
    case FindingKind::Duplicate:
        return "duplicate";
    case FindingKind::Overlap:
        break;
    }
    return "overlap";
}

std::string findingSeverityId(FindingSeverity severity)
{
    switch (severity) {
    case FindingSeverity::Error:
        return "error";
    case FindingSeverity::Warning:
        return "warning";
    case FindingSeverity::Note:
        break;
    }
    return "note";
}

CanvasSize checkedCanvas(const CustomLayout &record)
{
    if (record.layout && record.layout->canvasSize)
        return *record.layout->canvasSize;
    return CanvasSize{};
}

bool windowCovered(const std::vector<WindowRatio> &windows, std::size_t index, const CanvasSize &canvas)
{
    if (index >= windows.size())
        return false;
    const auto target = boxOf(windows[index], canvas);
    if (!target)
        return false;
    std::vector<Box> covers;
    for (std::size_t j = 0; j < index; ++j)
        if (const auto b = boxOf(windows[j], canvas); b && b->intersects(*target))
            covers.push_back(*b);
    return unionCovers(*target, std::move(covers));
}

std::vector<LayoutFinding> checkLayout(long long number, const CustomLayout &record, SourceAspect aspect)
{
    std::vector<LayoutFinding> errors, warnings, notes;
    const auto *windows = record.windows();
    if (!windows || windows->empty()) {
        errors.push_back({number, {}, FindingSeverity::Error, FindingKind::NoWindows, 0, 0});
        return errors;
    }
    const CanvasSize canvas = checkedCanvas(record);
    std::vector<std::optional<Box>> boxes;
    boxes.reserve(windows->size());
    for (const WindowRatio &w : *windows)
        boxes.push_back(boxOf(w, canvas));

    const double W = static_cast<double>(canvas.width);
    const double H = static_cast<double>(canvas.height);
    std::vector<Box> covers;
    for (std::size_t i = 0; i < windows->size(); ++i) {
        const WindowRatio &w = (*windows)[i];
        const int shown = static_cast<int>(i) + 1;
        std::vector<int> above;
        covers.clear();
        if (boxes[i]) {
            for (std::size_t j = 0; j < i; ++j)
                if (boxes[j] && boxes[j]->intersects(*boxes[i])) {
                    covers.push_back(*boxes[j]);
                    above.push_back(static_cast<int>(j) + 1);
                }
        }
        const bool covered = boxes[i] && unionCovers(*boxes[i], covers);
        if (covered) {
            std::vector<int> named{shown};
            named.insert(named.end(), above.begin(), above.end());
            errors.push_back({number, std::move(named), FindingSeverity::Error, FindingKind::Covered, 0, 0});
        } else {
            // Which window hides which: the upper one first.
            for (int a : above)
                notes.push_back({number, {a, shown}, FindingSeverity::Note, FindingKind::Overlap, 0, 0});
        }
        if (offAspect(w, canvas, aspect))
            warnings.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::Aspect,
                                windowAspect(w, canvas).value_or(0.0), 0});
        if (offPixel(w.x0() * W) || offPixel(w.x1() * W) || offPixel(w.y0() * H) || offPixel(w.y1() * H))
            warnings.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::FractionalPixel, 0, 0});
    }
    // Notes by the window that is hidden in part, then by the one above it.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const LayoutFinding &a, const LayoutFinding &b) { return a.windows[0] < b.windows[0]; });
    std::vector<LayoutFinding> out = std::move(errors);
    out.insert(out.end(), warnings.begin(), warnings.end());
    out.insert(out.end(), notes.begin(), notes.end());
    return out;
}

std::vector<LayoutFinding> checkCollection(const CustomLayoutList &list, SourceAspect aspect)
{
    std::vector<LayoutFinding> out;
    const auto &entries = list.entries();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto &[number, record] = entries[k];
        if (!record)
            continue;
        auto own = checkLayout(number, *record, aspect);
        // A duplicate is a warning: it sits after the layout's errors and before its notes.
        for (std::size_t e = 0; e < k; ++e) {
            if (entries[e].second && sameWindows(*entries[e].second, *record)) {
                const auto at = std::find_if(own.begin(), own.end(), [](const LayoutFinding &f) {
                    return f.severity == FindingSeverity::Note;
                });
                own.insert(at, {number, {}, FindingSeverity::Warning, FindingKind::Duplicate, 0, entries[e].first});
                break;
            }
        }
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

FindingCounts countFindings(const std::vector<LayoutFinding> &findings)
{
    FindingCounts c;
    for (const LayoutFinding &f : findings) {
        if (f.severity == FindingSeverity::Error)
            ++c.errors;
        else if (f.severity == FindingSeverity::Warning)
            ++c.warnings;
        else
            ++c.notes;
    }
    return c;
}

} // namespace kiv::core
