// Arranging several windows at once.
#include "core/window_arrange.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv::core {

namespace {

// Bit of value `index` in WindowRatio::wholeMask.
constexpr std::uint8_t bit(std::size_t index) { return static_cast<std::uint8_t>(1u << index); }

// One axis of a window: where its low and high edge sit in WindowRatio::v, and the grid divisions.
struct Axis {
    // The low index also tells the axes apart: 0 is horizontal and 1 is vertical, which frameLo,
    // frameHi and matchFirstSelectedSize rely on.
    std::size_t lo;
    std::size_t hi;
    long long div;
};

Axis horizontal(const GridShape &grid) { return {0, 2, grid.hDiv}; }
Axis vertical(const GridShape &grid) { return {1, 3, grid.vDiv}; }

// The grid line a value lies on, counted in cells from the monitor's left or top.
std::optional<long long> cellsOf(double value, long long div)
{
    // Without a grid no value lies on a line, so callers fall back to their arithmetic on
    // fractions.
    if (div < 1)
        return std::nullopt;
    const auto cells = wholeCells(value, static_cast<double>(div));
    // Lines outside the monitor are refused too, so a result is always between 0 and div.
    if (!cells || *cells < 0 || *cells > div)
        return std::nullopt;
    return cells;
}

// Grid line `cells` as a fraction: one division, so equal lines are equal doubles everywhere.
double lineAt(long long cells, long long div) { return static_cast<double>(cells) / static_cast<double>(div); }

// A window's extent on one axis in whole cells.
struct CellSpan {
    long long lo = 0;
    long long hi = 0;
    long long size() const { return hi - lo; }
};

// Empty when either edge is off the grid or the edges are reversed; a span of zero cells is
// accepted. With 12 divisions, 0.25 to 0.5 gives cells 3 to 6, size 3.
std::optional<CellSpan> cellSpan(const WindowRatio &w, Axis a)
{
    const auto lo = cellsOf(w.v[a.lo], a.div);
    const auto hi = cellsOf(w.v[a.hi], a.div);
    if (!lo || !hi || *hi < *lo)
        return std::nullopt;
    return CellSpan{*lo, *hi};
}

// Rounds toward minus infinity where the built-in division rounds toward zero: -3 / 2 gives -2
// here, not -1. The centring and distributing code needs this for negative amounts. The divisor
// must not be zero.
long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Sets one value, kept inside the monitor; a value that changes was not read from the file.
void setValue(WindowRatio &w, std::size_t k, double value)
{
    // A value that is not a number is not clamped and is stored as it is.
    if (!std::isnan(value))
        value = std::clamp(value, 0.0, 1.0);
    // An unchanged value returns early and so keeps its bit in wholeMask.
    if (w.v[k] == value)
        return;
    w.v[k] = value;
    w.wholeMask = static_cast<std::uint8_t>(w.wholeMask & ~bit(k));
}

// Each edge is clamped on its own, so a span that sticks out is cut, not moved. Callers that must
// keep the size push the span inside first.
void setSpan(WindowRatio &w, Axis a, double lo, double hi)
{
    setValue(w, a.lo, lo);
    setValue(w, a.hi, hi);
}

// A span of `n` cells from grid line `lo`, pushed inside the monitor.
void placeCells(WindowRatio &w, Axis a, long long lo, long long n)
{
    lo = std::clamp(lo, 0LL, std::max(a.div - n, 0LL));
    setSpan(w, a, lineAt(lo, a.div), lineAt(lo + n, a.div));
}

// Off the grid: the window's span moved to start at `lo`, keeping its size, pushed inside. An
// edge pushed against the monitor's edge is exactly 0 or 1. A window already there is left alone,
// so its far edge does not pick up a rounding step.
void moveSpanTo(WindowRatio &w, Axis a, double lo)
{
    if (w.v[a.lo] == lo)
        return;
    const double size = w.v[a.hi] - w.v[a.lo];
    if (lo < 0)
        setSpan(w, a, 0.0, size);
    else if (lo + size > 1)
        setSpan(w, a, 1.0 - size, 1.0);
    else
        setSpan(w, a, lo, lo + size);
}

// The same, given where the span ends.
void moveSpanEndTo(WindowRatio &w, Axis a, double hi)
{
    if (w.v[a.hi] == hi)
        return;
    const double size = w.v[a.hi] - w.v[a.lo];
    if (hi > 1)
        setSpan(w, a, 1.0 - size, 1.0);
    else if (hi - size < 0)
        setSpan(w, a, 0.0, size);
    else
        setSpan(w, a, hi - size, hi);
}

// A translation of a group along one axis. From grid line to grid line it is whole cells, and
// every value on a grid line lands on one again; otherwise the value at `from` goes to `to` and
// the others keep their distance to it.
struct Shift {
    // When set, the shift is in whole cells and from and to are not used.
    std::optional<long long> cells;
    double from = 0.0;
    double to = 0.0;

    static Shift byCells(long long n) { return Shift{n, 0.0, 0.0}; }
    static Shift fromTo(double from, double to) { return Shift{std::nullopt, from, to}; }
    // Lets shiftGroup leave the windows untouched, so a shift by nothing costs no rounding and no
    // wholeMask bits.
    bool none() const { return cells ? *cells == 0 : from == to; }

    double apply(double value, long long div) const
    {
        // The value equal to from lands exactly on to, because the difference added is then zero.
        if (!cells)
            return to + (value - from);
        if (const auto c = cellsOf(value, div))
            return lineAt(*c + *cells, div);
        return value + lineAt(*cells, div);
    }
};

// The indices must be in range and distinct: they are used unchecked, and a repeated one would be
// shifted twice. The shift must already be limited to what the whole group can do, since setSpan
// clamps edges one by one.
void shiftGroup(WindowList &windows, const WindowSelection &selection, Axis a, const Shift &shift)
{
    if (shift.none())
        return;
    for (int i : selection) {
        WindowRatio &w = windows[static_cast<std::size_t>(i)];
        setSpan(w, a, shift.apply(w.v[a.lo], a.div), shift.apply(w.v[a.hi], a.div));
    }
}

double frameLo(const RatioFrame &f, Axis a) { return a.lo == 0 ? f.x0 : f.y0; }
double frameHi(const RatioFrame &f, Axis a) { return a.lo == 0 ? f.x1 : f.y1; }

// `d` cells along one axis for a group spanning [lo, hi], stopped at the monitor's edges.
Shift clampedCellShift(double lo, double hi, long long d, long long div)
{
    // On the grid the step count itself is limited: with 12 divisions, a group on cells 3 to 10
    // asked to go 5 to the right goes 2. Off the grid, a move past an edge becomes one that ends
    // exactly on 0 or 1.
    const auto loCells = cellsOf(lo, div);
    const auto hiCells = cellsOf(hi, div);
    if (loCells && hiCells)
        return Shift::byCells(std::clamp(d, -*loCells, std::max(div - *hiCells, -*loCells)));
    const double delta = lineAt(d, div);
    if (lo + delta < 0)
        return Shift::fromTo(lo, 0.0);
    if (hi + delta > 1)
        return Shift::fromTo(hi, 1.0);
    return Shift::byCells(d);
}

// One axis of a dragged group frame.
std::pair<double, double> snapFrameAxis(double lo, double hi, double delta, long long div)
{
    // An axis without a grid keeps the frame where it was.
    if (div < 1)
        return {lo, hi};
    const auto loCells = cellsOf(lo, div);
    const auto hiCells = cellsOf(hi, div);
    // The nearest grid line to where the pointer would take the left or top edge.
    const double from = loCells ? static_cast<double>(*loCells) : lo * static_cast<double>(div);
    // The limits of one cell beyond either end keep the conversion to a whole number below from
    // overflowing, however far the pointer went.
    const double target = std::clamp(from + delta * static_cast<double>(div), -1.0, static_cast<double>(div) + 1.0);
    const long long line = static_cast<long long>(std::floor(std::isnan(target) ? 0.0 : target + 0.5));
    if (loCells && hiCells && *hiCells >= *loCells) {
        const long long n = *hiCells - *loCells;
        const long long first = std::clamp(line, 0LL, std::max(div - n, 0LL));
        return {lineAt(first, div), lineAt(first + n, div)};
    }
    const double size = hi - lo;
    const double newLo = lineAt(std::clamp(line, 0LL, div), div);
    if (newLo + size > 1)
        return {std::max(1.0 - size, 0.0), 1.0};
    return {newLo, newLo + size};
}

} // namespace

// Distributing needs three windows because the two outer ones stay and only those between them
// move. The commands compare this with the number of valid, distinct indices, not with the raw
// selection.
int minimumSelection(ArrangeCommand command)
{
    switch (command) {
    case ArrangeCommand::MoveGroup:
        return 1;
    case ArrangeCommand::Align:
    case ArrangeCommand::MatchSize:
    case ArrangeCommand::Tile:
        return 2;
    case ArrangeCommand::Distribute:
        return 3;
    }
    return 1;
}

// Drops indices out of range and repeats but keeps the order, since the first entry is the
// reference for matching sizes. With three windows, {2, 2, 9, 0} becomes {2, 0}.
WindowSelection validSelection(const WindowList &windows, const WindowSelection &selection)
{
    WindowSelection valid;
    for (int i : selection) {
        if (i < 0 || static_cast<std::size_t>(i) >= windows.size())
            continue;
        if (std::find(valid.begin(), valid.end(), i) == valid.end())
            valid.push_back(i);
    }
    return valid;
}

// The smallest rectangle around the selected windows. It is empty only when no index is valid, so
// callers that have checked their count dereference the result directly.
std::optional<RatioFrame> selectionFrame(const WindowList &windows, const WindowSelection &selection)
{
    const WindowSelection valid = validSelection(windows, selection);
    if (valid.empty())
        return std::nullopt;
    const WindowRatio &first = windows[static_cast<std::size_t>(valid.front())];
    RatioFrame f{first.x0(), first.y0(), first.x1(), first.y1()};
    for (int i : valid) {
        const WindowRatio &w = windows[static_cast<std::size_t>(i)];
        f.x0 = std::min(f.x0, w.x0());
        f.y0 = std::min(f.y0, w.y0());
        f.x1 = std::max(f.x1, w.x1());
        f.y1 = std::max(f.y1, w.y1());
    }
    return f;
}

std::optional<WindowList> moveGroupByCells(const WindowList &windows, const WindowSelection &selection, long long dx,
                                           long long dy, const GridShape &grid)
{
    const WindowSelection valid = validSelection(windows, selection);
    if (static_cast<int>(valid.size()) < minimumSelection(ArrangeCommand::MoveGroup))
        return std::nullopt;
    // One frame limits the step for the whole group, so the members stop together and keep their
    // distances when the first of them reaches the monitor's edge.
    const RatioFrame frame = *selectionFrame(windows, valid);
    WindowList out = windows;
    for (const auto &[a, d] : {std::pair{horizontal(grid), dx}, std::pair{vertical(grid), dy}}) {
        if (a.div < 1)
            continue;
        shiftGroup(out, valid, a, clampedCellShift(frameLo(frame, a), frameHi(frame, a), d, a.div));
    }
    return out;
}

// The distances dx and dy are fractions of the monitor, counted from where the drag began. Each
// axis snaps on its own.
RatioFrame snapGroupFrame(const RatioFrame &start, double dx, double dy, const GridShape &grid)
{
    const auto [x0, x1] = snapFrameAxis(start.x0, start.x1, dx, grid.hDiv);
    const auto [y0, y1] = snapFrameAxis(start.y0, start.y1, dy, grid.vDiv);
    return {x0, y0, x1, y1};
}

// Works from the windows as they were at the press, with the whole distance since then, so
// repeated calls during a drag do not add up rounding.
std::optional<WindowList> dragGroup(const WindowList &atPress, const WindowSelection &selection, double dx, double dy,
                                    const GridShape &grid)
{
    const WindowSelection valid = validSelection(atPress, selection);
    if (static_cast<int>(valid.size()) < minimumSelection(ArrangeCommand::MoveGroup))
        return std::nullopt;
    const RatioFrame start = *selectionFrame(atPress, valid);
    const RatioFrame target = snapGroupFrame(start, dx, dy, grid);
    WindowList out = atPress;
    for (const Axis a : {horizontal(grid), vertical(grid)}) {
        if (a.div < 1)
            continue;
        const double lo = frameLo(start, a);
        const double hi = frameHi(start, a);
        const auto fromCells = cellsOf(lo, a.div);
        const auto toCells = cellsOf(frameLo(target, a), a.div);
        // The target frame is turned back into one shift for the group. The far-edge case serves
        // frames that snapFrameAxis laid against 1 with a low edge between grid lines: anchoring
        // on the high edge makes it exactly 1 instead of a rounded sum.
        Shift shift;
        if (fromCells && toCells) // whole cells: members on grid lines stay on them
            shift = Shift::byCells(*toCells - *fromCells);
        else if (frameHi(target, a) == 1.0)
            shift = Shift::fromTo(hi, 1.0); // lies against the far edge
        else
            shift = Shift::fromTo(lo, frameLo(target, a));
        shiftGroup(out, valid, a, shift);
    }
    return out;
}

std::optional<WindowList> alignWindows(const WindowList &windows, const WindowSelection &selection, Alignment side,
                                       const GridShape &grid)
{
    const WindowSelection valid = validSelection(windows, selection);
    if (static_cast<int>(valid.size()) < minimumSelection(ArrangeCommand::Align))
        return std::nullopt;
    const bool across = side == Alignment::Left || side == Alignment::Right || side == Alignment::HorizontalCentre;
    const Axis a = across ? horizontal(grid) : vertical(grid);
    const bool low = side == Alignment::Left || side == Alignment::Top;
    const bool high = side == Alignment::Right || side == Alignment::Bottom;
    // Taken from the windows before the change, so moving one member does not shift the line the
    // next one is aligned to.
    const RatioFrame frame = *selectionFrame(windows, valid);
    const double lo = frameLo(frame, a);
    const double hi = frameHi(frame, a);
    const auto loCells = cellsOf(lo, a.div);
    const auto hiCells = cellsOf(hi, a.div);

    WindowList out = windows;
    for (int i : valid) {
        WindowRatio &w = out[static_cast<std::size_t>(i)];
        const auto span = cellSpan(w, a);
        // Whole cells are used only if the window is on the grid and so are the frame edges this
        // side needs: the low one for left or top, the high one for right or bottom, both for
        // centring.
        if (span && (low || hiCells) && (high || loCells)) {
            const long long n = span->size();
            // Centring rounds down, so an odd remainder leans to the left or top: in a frame from
            // 2 to 9, a window of 4 cells starts at floor(3.5) = 3, with 1 cell free before it and
            // 2 after.
            const long long first = low ? *loCells : high ? *hiCells - n : floorDiv(*loCells + *hiCells - n, 2);
            placeCells(w, a, first, n);
        } else if (low) {
            moveSpanTo(w, a, lo);
        } else if (high) {
            moveSpanEndTo(w, a, hi);
        } else if (w.v[a.lo] + w.v[a.hi] != lo + hi) {
            // The condition compares sums of edges, which are twice the centres, so a window
            // already centred is not touched and picks up no rounding.
            moveSpanTo(w, a, (lo + hi) / 2 - (w.v[a.hi] - w.v[a.lo]) / 2);
        }
    }
    return out;
}

std::optional<WindowList> matchFirstSelectedSize(const WindowList &windows, const WindowSelection &selection,
                                                 SizeMatch match, const GridShape &grid)
{
    const WindowSelection valid = validSelection(windows, selection);
    if (static_cast<int>(valid.size()) < minimumSelection(ArrangeCommand::MatchSize))
        return std::nullopt;
    // The first valid index in selection order sets the size; the loop below starts at 1 and
    // leaves that window as it is.
    const WindowRatio reference = windows[static_cast<std::size_t>(valid.front())];
    WindowList out = windows;
    for (const Axis a : {horizontal(grid), vertical(grid)}) {
        // Skips the axis the chosen match does not concern.
        if ((a.lo == 0 && match == SizeMatch::Height) || (a.lo == 1 && match == SizeMatch::Width))
            continue;
        const auto refCells = cellSpan(reference, a);
        const double size = reference.v[a.hi] - reference.v[a.lo];
        for (std::size_t k = 1; k < valid.size(); ++k) {
            WindowRatio &w = out[static_cast<std::size_t>(valid[k])];
            const auto lo = cellsOf(w.v[a.lo], a.div);
            if (refCells && lo) {
                placeCells(w, a, *lo, refCells->size());
            } else if (w.v[a.hi] - w.v[a.lo] != size) {
                if (w.v[a.lo] + size > 1)
                    setSpan(w, a, 1.0 - size, 1.0);
                else
                    setSpan(w, a, w.v[a.lo], w.v[a.lo] + size);
            }
        }
    }
    return out;
}

std::optional<WindowList> distributeWindows(const WindowList &windows, const WindowSelection &selection,
                                            Direction direction, const GridShape &grid)
{
    WindowSelection order = validSelection(windows, selection);
    if (static_cast<int>(order.size()) < minimumSelection(ArrangeCommand::Distribute))
        return std::nullopt;
    const Axis a = direction == Direction::Horizontal ? horizontal(grid) : vertical(grid);
    // Reads the input windows, not the copy being changed, so sizes and sort keys stay those from
    // before the command.
    const auto at = [&](int i) -> const WindowRatio & { return windows[static_cast<std::size_t>(i)]; };
    // Neighbours by centre (ties by the low edge, then by selection order): a wide window that
    // starts first but reaches furthest is not taken for the first of the row.
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) {
        // The sum of both edges orders like the centre and saves the division.
        const double cp = at(p).v[a.lo] + at(p).v[a.hi];
        const double cq = at(q).v[a.lo] + at(q).v[a.hi];
        return cp != cq ? cp < cq : at(p).v[a.lo] < at(q).v[a.lo];
    });
    const WindowRatio &first = at(order.front());
    const WindowRatio &last = at(order.back());
    const long long gaps = static_cast<long long>(order.size()) - 1;
    const std::vector<int> inner(order.begin() + 1, order.end() - 1);

    WindowList out = windows;
    std::vector<CellSpan> spans;
    for (int i : order)
        if (const auto span = cellSpan(at(i), a))
            spans.push_back(*span);
    // One window off the grid sends the whole row to the fractional way below, so the two kinds of
    // spacing are never mixed.
    if (spans.size() == order.size()) {
        // The free cells between the outer windows, less the inner windows' sizes. It is negative
        // when the windows have to overlap.
        long long room = spans.back().lo - spans.front().hi;
        for (std::size_t k = 1; k + 1 < spans.size(); ++k)
            room -= spans[k].size();
        const long long gap = floorDiv(room, gaps);
        // Since floorDiv rounds down, this is between 0 and gaps - 1 even for a negative room.
        // With 5 free cells in 3 gaps, gap is 1 and wider is 2, giving gaps of 2, 2 and 1. With -4
        // they are -1, -1 and -2.
        const long long wider = room - gap * gaps; // this many gaps, the first ones, get one cell more
        long long pos = spans.front().hi;
        // Places the inner windows only; the outer two keep their positions.
        for (std::size_t k = 1; k + 1 < spans.size(); ++k) {
            pos += gap + (static_cast<long long>(k) <= wider ? 1 : 0);
            placeCells(out[static_cast<std::size_t>(order[k])], a, pos, spans[k].size());
            pos += spans[k].size();
        }
        return out;
    }

    double room = last.v[a.lo] - first.v[a.hi];
    for (int i : inner)
        room -= at(i).v[a.hi] - at(i).v[a.lo];
    const double gap = room / static_cast<double>(gaps);
    double before = 0.0; // sizes of the inner windows placed so far
    for (std::size_t k = 0; k < inner.size(); ++k) {
        WindowRatio &w = out[static_cast<std::size_t>(inner[k])];
        // Each position is computed from the first window's end, not from the previous window's
        // stored edge, so clamping one window does not move those after it.
        moveSpanTo(w, a, first.v[a.hi] + before + static_cast<double>(k + 1) * gap);
        before += at(inner[k]).v[a.hi] - at(inner[k]).v[a.lo];
    }
    return out;
}

std::optional<WindowList> tileWindows(const WindowList &windows, const WindowSelection &selection, int rows,
                                      int columns, const GridShape &grid)
{
    WindowSelection members = validSelection(windows, selection);
    // The product is taken in long long so that large row and column counts cannot overflow an
    // int. A table with too few places is refused, while one with places to spare is accepted.
    if (static_cast<int>(members.size()) < minimumSelection(ArrangeCommand::Tile) || rows < 1 || columns < 1
        || static_cast<long long>(rows) * columns < static_cast<long long>(members.size()))
        return std::nullopt;
    // The order of selecting does not matter here: the lowest index gets the first tile.
    std::sort(members.begin(), members.end()); // layer order
    const RatioFrame frame = *selectionFrame(windows, members);

    // Edge k of `parts` tiles between lo and hi; both neighbours of an edge read the same double.
    const auto edge = [](double lo, double hi, long long k, long long parts, long long div) {
        const auto loCells = cellsOf(lo, div);
        const auto hiCells = cellsOf(hi, div);
        // The grid is used only when each tile gets at least one cell; otherwise some tiles would
        // have no size. Ten cells in 3 columns give the edges 0, 3, 6 and 10, so the tiles are 3,
        // 3 and 4 cells wide.
        if (loCells && hiCells && *hiCells - *loCells >= parts)
            return lineAt(*loCells + k * (*hiCells - *loCells) / parts, div);
        // The outer edges are returned as they are, so rounding cannot move the frame itself.
        if (k == 0)
            return lo;
        if (k == parts)
            return hi;
        return lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(parts);
    };
    WindowList out = windows;
    for (std::size_t k = 0; k < members.size(); ++k) {
        // Fills row by row: five windows in 2 rows of 3 leave the last place empty.
        const long long row = static_cast<long long>(k) / columns;
        const long long col = static_cast<long long>(k) % columns;
        WindowRatio &w = out[static_cast<std::size_t>(members[k])];
        setValue(w, 0, edge(frame.x0, frame.x1, col, columns, grid.hDiv));
        setValue(w, 2, edge(frame.x0, frame.x1, col + 1, columns, grid.hDiv));
        setValue(w, 1, edge(frame.y0, frame.y1, row, rows, grid.vDiv));
        setValue(w, 3, edge(frame.y0, frame.y1, row + 1, rows, grid.vDiv));
    }
    return out;
}

// Moves a copied group one cell right and one cell down, so that it does not cover its source. The
// axes are decided separately, and one without a grid or without room is left as it is.
WindowList pastedGroupPlacement(const WindowList &copied, const GridShape &grid)
{
    WindowList out = copied;
    // An empty group has no frame, and the dereference below needs one.
    if (copied.empty())
        return out;
    WindowSelection all(copied.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    const RatioFrame frame = *selectionFrame(copied, all);
    for (const Axis a : {horizontal(grid), vertical(grid)}) {
        if (a.div < 1)
            continue;
        const double hi = frameHi(frame, a);
        const auto hiCells = cellsOf(hi, a.div);
        const bool fits = hiCells ? *hiCells + 1 <= a.div : hi + lineAt(1, a.div) <= 1.0;
        if (fits)
            shiftGroup(out, all, a, Shift::byCells(1));
    }
    return out;
}

} // namespace kiv::core
