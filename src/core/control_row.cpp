// Row placement with measured overflow.
#include "core/control_row.hpp"

#include <algorithm>

namespace kiv::core {

// Computes the x of each control in a row, first moving controls right so they do not overlap,
// then narrowing gaps if the row is too long. fitRow starts from the positions of placeRow and
// changes them only when the last control ends past the available width. Both expect the controls
// in order from left to right.
std::vector<int> placeRow(std::span<const RowControl> row)
{
    std::vector<int> xs;
    xs.reserve(row.size());
    int shift = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        int x = row[i].x + shift;
        if (i > 0) {
            const int end = xs.back() + row[i - 1].width;
            if (end > x) {
                // The shift carries on to all later controls: at x 0, 50, 100 with widths 70, 30,
                // 20, the second moves to 70 and the third to 120.
                shift += end - x;
                x = end;
            }
        }
        xs.push_back(x);
    }
    return xs;
}

} // namespace kiv::core

namespace kiv::core {

std::vector<int> fitRow(std::span<const RowControl> row, int available, int minGap)
{
    std::vector<int> xs = placeRow(row);
    if (xs.empty() || xs.back() + row.back().width <= available)
        return xs;
    // The gaps between the controls give way in proportion to their written size, down to minGap.
    long long spare = 0;
    std::vector<int> gaps(row.size(), 0);
    for (std::size_t i = 1; i < row.size(); ++i) {
        gaps[i] = xs[i] - (xs[i - 1] + row[i - 1].width);
        spare += std::max(0, gaps[i] - minGap);
    }
    const long long over = xs.back() + row.back().width - available;
    // Gaps of 20 and 10 with minGap 5 have 20 to spare; being 10 over keeps half, and truncation
    // leaves gaps of 12 and 7. When over exceeds spare, the row still ends past available.
    const double keep = spare > 0 ? std::max(0.0, 1.0 - double(over) / double(spare)) : 0.0;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const int extra = std::max(0, gaps[i] - minGap);
        // The min leaves a gap already below minGap as it is instead of widening it.
        const int gap = std::min(gaps[i], minGap + static_cast<int>(extra * keep));
        xs[i] = xs[i - 1] + row[i - 1].width + gap;
    }
    return xs;
}

} // namespace kiv::core
