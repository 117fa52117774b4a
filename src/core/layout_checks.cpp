// Layout checks.
#include "core/layout_checks.hpp"

#include "core/layout_titles.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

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

// Cheap refusals of the union test: a corner, the middle of a side or the centre of the target
// that no box reaches (each the one quantum cell there, so a refusal is exact). A cell's sides face
// right / down of its point, or left / up at the target's right and bottom edges. The nine cells
// as bits, those `c` reaches set.
constexpr unsigned ALL_NINE_CELLS = 0x1FF;
unsigned nineCellsReached(const Box &target, long long midX, long long midY, const Box &c)
{
    const unsigned left = (c.x0 <= target.x0) & (target.x0 < c.x1);
    const unsigned right = (c.x0 < target.x1) & (target.x1 <= c.x1);
    const unsigned middleX = (c.x0 <= midX) & (midX < c.x1);
    const unsigned top = (c.y0 <= target.y0) & (target.y0 < c.y1);
    const unsigned bottom = (c.y0 < target.y1) & (target.y1 <= c.y1);
    const unsigned middleY = (c.y0 <= midY) & (midY < c.y1);
    return (left & top) | (right & top) << 1 | (left & bottom) << 2 | (right & bottom) << 3
           | (middleX & middleY) << 4 | (middleX & top) << 5 | (middleX & bottom) << 6 | (left & middleY) << 7
           | (right & middleY) << 8;
}

// Working lists of the union test, kept from call to call.
struct UnionScratch {
    std::vector<long long> xs;
    std::vector<std::uint64_t> toggles;
};

// True when the union of `covers` (each clipped to `target`) is all of `target`.
bool unionCovers(const Box &target, std::vector<Box> &covers, UnionScratch &scratch)
{
    if (covers.empty())
        return false;
    // Cheap refusals first: one of the nine cells unreached, or less area than the target's.
    const long long midX = target.x0 + (target.x1 - target.x0) / 2;
    const long long midY = target.y0 + (target.y1 - target.y0) / 2;
    unsigned reached = 0;
    for (const Box &c : covers) {
        if (c.contains(target))
            return true;
        reached |= nineCellsReached(target, midX, midY, c);
    }
    if (reached != ALL_NINE_CELLS)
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
    auto &xs = scratch.xs;
    xs.assign({target.x0, target.x1});
    for (const Box &c : covers) {
        xs.push_back(c.x0);
        xs.push_back(c.x1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (covers.size() <= 64) {
        // The boxes spanning each slab as bits, in top order: a box spans the slabs from its left
        // edge to its right one, so a toggle at both edges and a running xor give each slab's set.
        // A slab with the same set as the one before needs no second pass.
        auto &toggles = scratch.toggles;
        toggles.assign(xs.size(), 0);
        for (std::size_t i = 0; i < covers.size(); ++i) {
            const std::uint64_t bit = std::uint64_t(1) << i;
            toggles[std::size_t(std::lower_bound(xs.begin(), xs.end(), covers[i].x0) - xs.begin())] ^= bit;
            toggles[std::size_t(std::lower_bound(xs.begin(), xs.end(), covers[i].x1) - xs.begin())] ^= bit;
        }
        std::uint64_t spanning = 0;
        std::uint64_t passed = 0;
        bool anyPassed = false;
        for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
            spanning ^= toggles[k];
            if (anyPassed && spanning == passed)
                continue;
            long long reached = target.y0;
            for (std::uint64_t m = spanning; m != 0; m &= m - 1) {
                const Box &c = covers[std::size_t(std::countr_zero(m))];
                if (c.y0 > reached)
                    break;
                reached = std::max(reached, c.y1);
            }
            if (reached < target.y1)
                return false;
            passed = spanning;
            anyPassed = true;
        }
        return true;
    }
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

// False where sameWindows is false whatever the other layout.
bool canRepeat(const CustomLayout &record)
{
    const auto *windows = record.windows();
    if (!windows || windows->empty())
        return false;
    for (const WindowRatio &w : *windows)
        for (double d : w.v)
            if (std::isnan(d))
                return false;
    return true;
}

// A hash that agrees with sameWindows: equal canvases and rectangles hash alike (0.0 and -0.0
// are one value), so only layouts of one hash need comparing.
std::size_t windowsHash(const CustomLayout &record)
{
    const CanvasSize canvas = checkedCanvas(record);
    std::size_t h = std::hash<long long>()(canvas.width) * 31 + std::hash<long long>()(canvas.height);
    if (const auto *windows = record.windows())
        for (const WindowRatio &w : *windows)
            for (double d : w.v)
                h = h * 1000003u ^ std::hash<double>()(d == 0 ? 0.0 : d);
    return h;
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
    case FindingKind::DuplicateLabel:
        return "duplicate-label";
    case FindingKind::LongLabel:
        return "long-label";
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
    UnionScratch scratch;
    return unionCovers(*target, covers, scratch);
}

namespace {

// Appends the findings of one layout to `out` in their order (errors, warnings, notes). A
// collection is checked in two passes (see checkCollection), so what the first pass learns of a
// layout is kept in `results`, one run of words a layout.
struct LayoutChecker {
    // Where a measured layout's rows sit in `results`. Rows of bits, `words` words a window:
    // above[i] holds the windows over i that hide part of it, below[j] the windows under j that it
    // hides part of; then one row each of the visible windows (not covered), the windows off the
    // source aspect and those with an edge off a whole pixel. Walking set bits instead of testing
    // every pair keeps the random layouts cheap.
    struct Rows {
        std::size_t at = 0;
        std::size_t count = 0;
        std::size_t words = 0;
        std::size_t above(std::size_t i) const { return at + i * words; }
        std::size_t below(std::size_t i) const { return at + (count + i) * words; }
        std::size_t visible() const { return at + 2 * count * words; }
        std::size_t offAspect() const { return visible() + words; }
        std::size_t offPixel() const { return visible() + 2 * words; }
        std::size_t end() const { return visible() + 3 * words; }
    };
    std::vector<std::uint64_t> results;

    // The measured layout.
    const std::vector<WindowRatio> *windows = nullptr;
    CanvasSize canvas;
    std::vector<Box> boxes;
    std::vector<char> real; // the window has an area
    // Each window's edges as places on the grid of the layout's distinct x and y edges, and the
    // cells of that grid that the windows met so far cover: one row of bits per band between two
    // y edges.
    struct EdgeRef {
        long long at;
        std::uint32_t slot; // 2 * window + (0 for the left or top edge, 1 for the right or bottom)
    };
    std::vector<EdgeRef> xEdges, yEdges;
    std::vector<std::uint32_t> xPlace, yPlace;
    std::vector<std::uint64_t> occupied;

    // Working lists of the union tests.
    std::vector<Box> covers;
    UnionScratch scratch;

    static bool bit(const std::uint64_t *bits, std::size_t at) { return (bits[at / 64] >> (at % 64)) & 1; }
    static void set(std::uint64_t *bits, std::size_t at, std::uint64_t on) { bits[at / 64] |= on << (at % 64); }

    // Calls `f(j)` for each set bit of `bits`, ascending.
    template <typename F>
    static void forEachBit(const std::uint64_t *bits, std::size_t words, F f)
    {
        for (std::size_t w = 0; w < words; ++w)
            for (std::uint64_t m = bits[w]; m != 0; m &= m - 1)
                f(w * 64 + std::size_t(std::countr_zero(m)));
    }

    // Measures a layout and appends its rows to `results`; nothing for a layout without windows.
    std::optional<Rows> measure(const CustomLayout &record, SourceAspect aspect)
    {
        windows = record.windows();
        if (!windows || windows->empty())
            return std::nullopt;
        canvas = checkedCanvas(record);
        Rows rows{results.size(), windows->size(), (windows->size() + 63) / 64};
        const std::size_t count = rows.count;
        boxes.clear();
        real.clear();
        for (const WindowRatio &w : *windows) {
            const auto b = boxOf(w, canvas);
            boxes.push_back(b.value_or(Box{}));
            real.push_back(b ? 1 : 0);
        }
        results.resize(rows.end(), 0);
        std::uint64_t *r = results.data();
        for (std::size_t i = 0; i < count; ++i) {
            const Box t = boxes[i];
            const std::uint64_t realI = std::uint64_t(real[i]);
            std::uint64_t *above = r + rows.above(i);
            // A word at a time in a register (the stores would otherwise alias `real`).
            for (std::size_t w = 0; w * 64 < i; ++w) {
                std::uint64_t word = 0;
                for (std::size_t j = w * 64; j < std::min(i, w * 64 + 64); ++j) {
                    const Box &c = boxes[j];
                    // Without branches: on random layouts the answer is a coin toss.
                    word |= (realI & std::uint64_t(real[j]) & (c.x0 < t.x1) & (t.x0 < c.x1) & (c.y0 < t.y1)
                             & (t.y0 < c.y1))
                            << (j % 64);
                }
                above[w] = word;
            }
            // below is above turned over: j's row holds the windows under it that it reaches.
            forEachBit(above, rows.words, [&](std::size_t j) { set(r + rows.below(j), i, 1); });
            set(r + rows.offAspect(), i, offAspect((*windows)[i], canvas, aspect));
            set(r + rows.offPixel(), i, offPixelAt(i));
        }
        findVisible(rows);
        return rows;
    }

    bool offPixelAt(std::size_t i) const
    {
        const WindowRatio &w = (*windows)[i];
        const double W = static_cast<double>(canvas.width);
        const double H = static_cast<double>(canvas.height);
        return offPixel(w.x0() * W) || offPixel(w.x1() * W) || offPixel(w.y0() * H) || offPixel(w.y1() * H);
    }

    // The windows not hidden by the ones above them, exactly.
    void findVisible(const Rows &rows)
    {
        std::uint64_t *visible = &results[rows.visible()];
        if (findVisibleOnEdgeGrid(rows.count, visible))
            return;
        for (std::size_t i = 0; i < rows.count; ++i) {
            covers.clear();
            forEachBit(&results[rows.above(i)], rows.words, [&](std::size_t j) { covers.push_back(boxes[j]); });
            set(visible, i, covers.empty() || !unionCovers(boxes[i], covers, scratch));
        }
    }

    // Sorts `edges` and numbers them by place, equal edges alike: `place[slot]`. Returns how many
    // distinct places there are.
    static std::size_t numberEdges(std::vector<EdgeRef> &edges, std::vector<std::uint32_t> &place)
    {
        std::sort(edges.begin(), edges.end(), [](const EdgeRef &a, const EdgeRef &b) { return a.at < b.at; });
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            n += k > 0 && edges[k].at != edges[k - 1].at;
            place[edges[k].slot] = n;
        }
        return edges.empty() ? 0 : n + 1;
    }

    // Every window edge of the layout cuts it into a grid of at most 64 columns: each window is
    // then a block of whole cells, and going down the layers with the cells covered so far gives
    // each window's answer in a few row masks. False when the layout has more columns than that.
    bool findVisibleOnEdgeGrid(std::size_t count, std::uint64_t *visible)
    {
        xEdges.clear();
        yEdges.clear();
        for (std::size_t i = 0; i < count; ++i)
            if (real[i]) {
                const auto slot = static_cast<std::uint32_t>(2 * i);
                xEdges.insert(xEdges.end(), {{boxes[i].x0, slot}, {boxes[i].x1, slot + 1}});
                yEdges.insert(yEdges.end(), {{boxes[i].y0, slot}, {boxes[i].y1, slot + 1}});
            }
        xPlace.resize(2 * count);
        yPlace.resize(2 * count);
        if (numberEdges(xEdges, xPlace) > 65)
            return false;
        occupied.assign(numberEdges(yEdges, yPlace), 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (!real[i]) {
                set(visible, i, 1); // a window with no area hides nothing and is not hidden
                continue;
            }
            const std::uint32_t left = xPlace[2 * i];
            const std::uint32_t columns = xPlace[2 * i + 1] - left;
            const std::uint64_t cells = (columns >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << columns) - 1) << left;
            bool covered = true;
            for (std::uint32_t row = yPlace[2 * i]; row < yPlace[2 * i + 1]; ++row) {
                covered = covered && (occupied[row] & cells) == cells;
                occupied[row] |= cells;
            }
            set(visible, i, !covered);
        }
        return true;
    }

    // How many findings the layout measured as `rows` makes.
    std::size_t findingCount(const Rows &rows) const
    {
        const std::uint64_t *visible = &results[rows.visible()];
        std::size_t n = 0;
        for (std::size_t w = 0; w < rows.words; ++w) {
            const std::uint64_t all = rows.count - w * 64 >= 64 ? ~std::uint64_t(0)
                                                                 : (std::uint64_t(1) << (rows.count - w * 64)) - 1;
            n += std::size_t(std::popcount(~visible[w] & all) + std::popcount(results[rows.offAspect() + w])
                             + std::popcount(results[rows.offPixel() + w]));
        }
        for (std::size_t i = 0; i < rows.count; ++i)
            for (std::size_t w = 0; w < rows.words; ++w)
                n += std::size_t(std::popcount(results[rows.below(i) + w] & visible[w]));
        return n;
    }

    void labelNotes(long long number, const std::vector<WindowRatio> &windows, std::vector<LayoutFinding> &out) const;

    // The findings of the layout measured as `rows` (`record` its layout): errors, warnings, then
    // `duplicate` where there is one, then notes.
    void emit(long long number, const CustomLayout &record, const Rows &rows, const LayoutFinding *duplicate,
              std::vector<LayoutFinding> &out) const
    {
        const std::uint64_t *r = results.data();
        const std::uint64_t *visible = r + rows.visible();
        for (std::size_t i = 0; i < rows.count; ++i) {
            if (bit(visible, i))
                continue;
            LayoutFinding f{number, {static_cast<int>(i) + 1}, FindingSeverity::Error, FindingKind::Covered, 0, 0, {}};
            forEachBit(r + rows.above(i), rows.words, [&](std::size_t j) { f.related.push_back(static_cast<int>(j) + 1); });
            out.push_back(std::move(f));
        }
        const auto &windowList = *record.windows();
        const CanvasSize canvasOf = checkedCanvas(record);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const int shown = static_cast<int>(i) + 1;
            if (bit(r + rows.offAspect(), i))
                out.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::Aspect,
                               windowAspect(windowList[i], canvasOf).value_or(0.0), 0, {}});
            if (bit(r + rows.offPixel(), i))
                out.push_back({number, {shown}, FindingSeverity::Warning, FindingKind::FractionalPixel, 0, 0, {}});
        }
        if (duplicate)
            out.push_back(*duplicate);
        // Notes: each upper window with the visible windows below it that it hides part of. A
        // covered window has its error instead.
        for (std::size_t a = 0; a < rows.count; ++a) {
            const std::uint64_t *row = r + rows.below(a);
            for (std::size_t w = 0; w < rows.words; ++w)
                for (std::uint64_t m = row[w] & visible[w]; m != 0; m &= m - 1)
                    out.push_back({number, {static_cast<int>(w * 64) + std::countr_zero(m) + 1}, FindingSeverity::Note,
                                   FindingKind::Overlap, 0, 0, {static_cast<int>(a) + 1}});
        }
        labelNotes(number, windowList, out);
    }
};

// The label notes of a layout, by window: a label an earlier window already has, a label longer
// than a multiviewer shows. Layouts without labels (most of them) cost one pass.
std::size_t labelNotes(long long number, const std::vector<WindowRatio> &windows, std::vector<LayoutFinding> *out)
{
    if (!hasLabels(windows))
        return 0;
    std::unordered_map<std::string_view, int> first; // label -> first window number with it
    std::size_t count = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::string &label = windows[i].label;
        if (label.empty())
            continue;
        const int shown = static_cast<int>(i) + 1;
        const auto [at, added] = first.try_emplace(label, shown);
        if (!added) {
            ++count;
            if (out)
                out->push_back({number, {shown}, FindingSeverity::Note, FindingKind::DuplicateLabel, 0, 0, {at->second}});
        }
        if (textLength(label) > kLabelShownLength) {
            ++count;
            if (out)
                out->push_back({number, {shown}, FindingSeverity::Note, FindingKind::LongLabel, 0, 0, {}});
        }
    }
    return count;
}

void LayoutChecker::labelNotes(long long number, const std::vector<WindowRatio> &windows,
                               std::vector<LayoutFinding> &out) const
{
    core::labelNotes(number, windows, &out);
}

LayoutFinding noWindows(long long number)
{
    return {number, {}, FindingSeverity::Error, FindingKind::NoWindows, 0, 0, {}};
}

} // namespace

std::vector<LayoutFinding> checkLayout(long long number, const CustomLayout &record, SourceAspect aspect)
{
    std::vector<LayoutFinding> out;
    LayoutChecker checker;
    const auto rows = checker.measure(record, aspect);
    if (!rows) {
        out.push_back(noWindows(number));
        return out;
    }
    out.reserve(checker.findingCount(*rows) + labelNotes(number, *record.windows(), nullptr));
    checker.emit(number, record, *rows, nullptr, out);
    return out;
}

std::vector<LayoutFinding> checkCollection(const CustomLayoutList &list, SourceAspect aspect)
{
    // Two passes: the first measures every layout and counts the findings, so the list is made at
    // its size once; a busy collection has thousands of findings and growing the list step by
    // step cost more than the checks.
    const auto &entries = list.entries();
    LayoutChecker checker;
    std::vector<std::optional<LayoutChecker::Rows>> measured(entries.size());
    std::vector<std::ptrdiff_t> repeats(entries.size(), -1); // the earlier entry a layout repeats
    // The earlier layouts by the hash of their windows: finding the one a layout repeats looks
    // at those of its hash only, so a large collection is checked in linear time.
    std::unordered_map<std::size_t, std::vector<std::size_t>> earlier;
    std::size_t total = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto &record = entries[k].second;
        if (!record)
            continue;
        std::vector<std::size_t> &alike = earlier[windowsHash(*record)];
        for (std::size_t e : alike)
            if (sameWindows(*entries[e].second, *record)) {
                repeats[k] = std::ptrdiff_t(e);
                ++total;
                break;
            }
        // A repeat is found at its first; a layout that equals none (no windows, a NaN) never
        // will: neither needs keeping.
        if (repeats[k] < 0 && canRepeat(*record))
            alike.push_back(k);
        measured[k] = checker.measure(*record, aspect);
        total += measured[k] ? checker.findingCount(*measured[k]) + labelNotes(0, *record->windows(), nullptr) : 1;
    }

    std::vector<LayoutFinding> out;
    out.reserve(total);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto &[number, record] = entries[k];
        if (!record)
            continue;
        // A duplicate is a warning: it sits after the layout's errors and warnings, before its notes.
        std::optional<LayoutFinding> duplicate;
        if (repeats[k] >= 0)
            duplicate = LayoutFinding{number, {}, FindingSeverity::Warning, FindingKind::Duplicate, 0,
                                      entries[std::size_t(repeats[k])].first, {}};
        if (!measured[k]) {
            out.push_back(noWindows(number));
            if (duplicate)
                out.push_back(*duplicate);
            continue;
        }
        checker.emit(number, *record, *measured[k], duplicate ? &*duplicate : nullptr, out);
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
