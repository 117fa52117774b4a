// Canvas sizes of imported layouts: a package does not record them, so the import guesses each
// from the layout's thumbnail (the usual size of its aspect). The guesses are grouped by aspect
// so that the user (or mvlayout import --size) can give each aspect its real size.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::core {

// An aspect as the reference table names it (16:10 for 1920 x 1200); a size outside the table
// gets its reduced pair.
struct Aspect {
    long long h = 0;
    long long v = 0;
    friend bool operator==(const Aspect &, const Aspect &) = default;
};
Aspect aspectOfSize(long long width, long long height);

// The layouts of one aspect whose size was guessed, the size they got and the reference rows
// that may replace it (VIDEO_CANVAS_SIZE rows of that aspect, in table order; empty for an
// aspect the table does not have).
struct GuessedSizeGroup {
    Aspect aspect;
    CanvasSize guessed;
    std::vector<long long> numbers;
    std::vector<int> rows;
};

// The groups of the layouts `numbers` of `list` (those with a canvas size), in the order their
// aspect first appears.
std::vector<GuessedSizeGroup> guessedSizeGroups(const CustomLayoutList &list, const std::vector<long long> &numbers);

// `list` with the canvas of every layout in `numbers` set to `size` (windows are fractions of the
// canvas, so they keep their places). Records are replaced, never changed in place.
CustomLayoutList withCanvasSize(CustomLayoutList list, const std::vector<long long> &numbers, long long width,
                                long long height);

// "3840x2160": two whole numbers from 1 to 99999 joined by 'x'; none for anything else.
std::optional<std::pair<long long, long long>> parseCanvasSize(std::string_view text);

} // namespace kiv::core
