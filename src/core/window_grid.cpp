// The grid generator.
#include "core/window_grid.hpp"

#include "core/editor_view_options.hpp"
#include "core/translatable.hpp"

namespace kiv::core {

// The margins come off twice and the gaps once between each pair of cells; what is left is divided
// with remainder. With length 1920, 7 parts, margin 10 and gap 10, 1920 - 20 - 60 leaves 1840, so
// base is 262 and extra is 6: six cells of 263 and a last one of 262.
std::vector<long long> gridCellSizes(long long length, int parts, long long margin, long long gap)
{
    // This must come before the division below, which needs parts to be at least 1.
    if (parts < 1 || margin < 0 || gap < 0)
        return {};
    const long long free = length - 2 * margin - gap * (parts - 1);
    // Also catches a negative remainder, when margins and gaps exceed the length. Past this point
    // base is at least 1.
    if (free < parts)
        return {};
    const long long base = free / parts;
    const long long extra = free % parts;
    std::vector<long long> sizes(std::size_t(parts), base);
    // extra is a remainder, so it is below parts and the index stays in range.
    for (long long k = 0; k < extra; ++k)
        ++sizes[std::size_t(k)];
    return sizes;
}

namespace {

// The pixel edges of the cells: start, end, start, end, ...
std::vector<long long> edges(const std::vector<long long> &sizes, long long margin, long long gap)
{
    // Cell k has its start at index 2k and its end at 2k + 1; makeGrid relies on this layout. The
    // gap added after the last cell is never stored.
    std::vector<long long> at;
    long long position = margin;
    for (long long size : sizes) {
        at.push_back(position);
        position += size;
        at.push_back(position);
        position += gap;
    }
    return at;
}

} // namespace

GridOutcome makeGrid(const GridRequest &request)
{
    GridOutcome outcome;
    // The first refusal that applies wins. Rows and columns are each held to the limit before they
    // are multiplied, so the int product cannot overflow on huge requests.
    if (request.rows < 1 || request.columns < 1)
        outcome.refusal = GridRefusal::NoWindows;
    else if (request.rows > LIMIT_WINDOW_NUM || request.columns > LIMIT_WINDOW_NUM ||
             request.rows * request.columns > LIMIT_WINDOW_NUM)
        outcome.refusal = GridRefusal::TooManyWindows;
    else if (request.margin < 0 || request.gap < 0)
        outcome.refusal = GridRefusal::Negative;
    else if (request.width < 1 || request.height < 1)
        outcome.refusal = GridRefusal::NoSize;
    if (outcome.refusal != GridRefusal::None)
        return outcome;
    const auto widths = gridCellSizes(request.width, request.columns, request.margin, request.gap);
    const auto heights = gridCellSizes(request.height, request.rows, request.margin, request.gap);
    // The arguments were checked above, so an empty result here can only mean lack of room. When
    // both directions fail, the width is reported.
    if (widths.empty()) {
        outcome.refusal = GridRefusal::TooWide;
        return outcome;
    }
    if (heights.empty()) {
        outcome.refusal = GridRefusal::TooTall;
        return outcome;
    }
    const auto xs = edges(widths, request.margin, request.gap);
    const auto ys = edges(heights, request.margin, request.gap);
    // A fraction is the pixel over the size, one division: it gives the pixel back exactly, and
    // two windows that share a pixel edge share the very same double.
    const double w = double(request.width), h = double(request.height);
    // Window (row, col) ends up at index row * columns + col.
    for (int row = 0; row < request.rows; ++row)
        for (int col = 0; col < request.columns; ++col)
            outcome.windows.push_back(WindowRatio::list(
                double(xs[std::size_t(2 * col)]) / w, double(ys[std::size_t(2 * row)]) / h,
                double(xs[std::size_t(2 * col + 1)]) / w, double(ys[std::size_t(2 * row + 1)]) / h));
    return outcome;
}

const char *gridRefusalText(GridRefusal refusal)
{
    switch (refusal) {
    case GridRefusal::None:
        return "";
    case GridRefusal::NoWindows:
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid", "A grid needs at least one row and one column.");
    case GridRefusal::TooManyWindows:
        // The number is spelled out in the text and does not follow LIMIT_WINDOW_NUM; change both
        // together.
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid", "A layout cannot have more than 32 windows.");
    case GridRefusal::Negative:
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid", "The margin and the gap cannot be negative.");
    case GridRefusal::NoSize:
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid", "The monitor has no size.");
    case GridRefusal::TooWide:
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid",
                                  "The margin and the gaps leave no room for the columns on this monitor.");
    case GridRefusal::TooTall:
        return KIV_TRANSLATE_NOOP("kiv::core::WindowGrid",
                                  "The margin and the gaps leave no room for the rows on this monitor.");
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

} // namespace kiv::core
