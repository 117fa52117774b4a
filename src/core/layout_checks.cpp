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

// True when some box holds the target's corner cell at (x, y): the cell's sides face `dx` and `dy`
// (+1 right / down of the corner, -1 left / up).
bool cornerCovered(const std::vector<Box> &covers, long long x, long long y, int dx, int dy)
{
    for (const Box &c : covers) {
        const bool inX = dx > 0 ? c.x0 <= x && x < c.x1 : c.x0 < x && x <= c.x1;
        const bool inY = dy > 0 ? c.y0 <= y && y < c.y1 : c.y0 < y && y <= c.y1;
        if (inX && inY)
            return true;
    }
    return false;
}

// True when the union of `covers` (each clipped to `target`) is all of `target`.
bool unionCovers(const Box &target, std::vector<Box> &covers)
{
    if (covers.empty())
        return false;
    for (const Box &c : covers)
        if (c.contains(target))
            return true;
    // Cheap refusals first: a corner, the middle of a side or the centre that no box reaches (each
    // the one quantum cell there, so a refusal is exact), or less area than the target's.
    if (!cornerCovered(covers, target.x0, target.y0, 1, 1) || !cornerCovered(covers, target.x1, target.y0, -1, 1)
        || !cornerCovered(covers, target.x0, target.y1, 1, -1) || !cornerCovered(covers, target.x1, target.y1, -1, -1))
        return false;
    const long long midX = target.x0 + (target.x1 - target.x0) / 2;
    const long long midY = target.y0 + (target.y1 - target.y0) / 2;
    if (!cornerCovered(covers, midX, midY, 1, 1) || !cornerCovered(covers, midX, target.y0, 1, 1)
        || !cornerCovered(covers, midX, target.y1, 1, -1) || !cornerCovered(covers, target.x0, midY, 1, 1)
        || !cornerCovered(covers, target.x1, midY, -1, 1))
        return false;
    long double area = 0;
    for (Box &c : covers) {
        c = Box{std::max(c.x0, target.x0), std::max(c.y0, target.y0), std::min(c.x1, target.x1),
                std::min(c.y1, target.y1)};
        area += static_cast<long double>(c.x1 - c.x0) * static_cast<long double>(c.y1 - c.y0);
    }
    if (area < static_cast<long double>(target.x1 - target.x0) * static_cast<long double>(target.y1 - target.y0))
        return false;
    // Slabs between consecutive x edges: each must be covered from top to bottom. The boxes are
    // sorted by their top once, so each slab is one pass.
    std::sort(covers.begin(), covers.end(), [](const Box &a, const Box &b) { return a.y0 < b.y0; });
    std::vector<long long> xs{target.x0, target.x1};
    for (const Box &c : covers) {
        xs.push_back(c.x0);
        xs.push_back(c.x1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const long long a = xs[k];
        const long long b = xs[k + 1];
        long long reached = target.y0;
        for (const Box &c : covers) {
            if (c.x0 > a || b > c.x1)
                continue;
            if (c.y0 > reached)
                break;
            reached = std::max(reached, c.y1);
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
    return unionCovers(*target, covers);
}

namespace {

// Appends the findings of one layout to `out` in their order (errors, warnings, notes). The
// buffers are kept from layout to layout of a collection.
struct LayoutChecker {
    std::vector<std::optional<Box>> boxes;
    std::vector<Box> covers;
    std::vector<char> covered;

    void check(long long number, const CustomLayout &record, SourceAspect aspect, std::vector<LayoutFinding> &out)
    {
        const auto *windows = record.windows();
        if (!windows || windows->empty()) {
            out.push_back({number, {}, FindingSeverity::Error, FindingKind::NoWindows, 0, 0});
            return;
        }
        const CanvasSize canvas = checkedCanvas(record);
        const std::size_t count = windows->size();
        boxes.clear();
        for (const WindowRatio &w : *windows)
            boxes.push_back(boxOf(w, canvas));

        // Errors: windows hidden by the windows above them.
        covered.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (!boxes[i])
                continue;
            covers.clear();
            for (std::size_t j = 0; j < i; ++j)
                if (boxes[j] && boxes[j]->intersects(*boxes[i]))
                    covers.push_back(*boxes[j]);
            if (covers.empty())
                continue;
            // unionCovers clips and reorders `covers`, so the named windows are gathered again.
            if (unionCovers(*boxes[i], covers)) {
                covered[i] = 1;
                LayoutFinding f{number, {static_cast<int>(i) + 1}, FindingSeverity::Error, FindingKind::Covered, 0, 0};
                for (std::size_t j = 0; j < i; ++j)
                    if (boxes[j] && boxes[j]->intersects(*boxes[i]))
                        f.windows.push_back(static_cast<int>(j) + 1);
                out.push_back(std::move(f));
            }
        }

        // Warnings, window by window.
        const double W = static_cast<double>(canvas.width);
        const double H = static_cast<double>(canvas.height);
        for (std::size_t i = 0; i < count; ++i) {
            const WindowRatio &w = (*windows)[i];
            const int shown = static_cast<int>(i) + 1;
            if (offAspect(w, canvas, aspect))
                out.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::Aspect,
                               windowAspect(w, canvas).value_or(0.0), 0});
            if (offPixel(w.x0() * W) || offPixel(w.x1() * W) || offPixel(w.y0() * H) || offPixel(w.y1() * H))
                out.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::FractionalPixel, 0, 0});
        }

        // Notes: each upper window with the visible windows below it that it hides part of. A
        // covered window has its error instead.
        for (std::size_t a = 0; a < count; ++a) {
            if (!boxes[a])
                continue;
            for (std::size_t b = a + 1; b < count; ++b)
                if (boxes[b] && !covered[b] && boxes[a]->intersects(*boxes[b]))
                    out.push_back({number, {static_cast<int>(a) + 1, static_cast<int>(b) + 1}, FindingSeverity::Note,
                                   FindingKind::Overlap, 0, 0});
        }
    }
};

} // namespace

std::vector<LayoutFinding> checkLayout(long long number, const CustomLayout &record, SourceAspect aspect)
{
    std::vector<LayoutFinding> out;
    LayoutChecker().check(number, record, aspect, out);
    return out;
}

std::vector<LayoutFinding> checkCollection(const CustomLayoutList &list, SourceAspect aspect)
{
    std::vector<LayoutFinding> out;
    LayoutChecker checker;
    const auto &entries = list.entries();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto &[number, record] = entries[k];
        if (!record)
            continue;
        const std::size_t own = out.size();
        checker.check(number, *record, aspect, out);
        // A duplicate is a warning: it sits after the layout's errors and warnings, before its notes.
        for (std::size_t e = 0; e < k; ++e) {
            if (entries[e].second && sameWindows(*entries[e].second, *record)) {
                const auto at = std::find_if(out.begin() + std::ptrdiff_t(own), out.end(), [](const LayoutFinding &f) {
                    return f.severity == FindingSeverity::Note;
                });
                out.insert(at, {number, {}, FindingSeverity::Warning, FindingKind::Duplicate, 0, entries[e].first});
                break;
            }
        }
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
