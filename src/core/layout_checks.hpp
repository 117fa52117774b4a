// Checks of a layout and of a collection for what a receiver would show wrong: windows that can
// never be seen, layouts without windows, windows off the source aspect, edges between pixels,
// duplicate layouts and windows that hide part of others. The findings carry numbers, not text:
// the command-line tool and the editor each word them.
#pragma once

#include "core/custom_layout.hpp"
#include "core/finding_windows.hpp"
#include "core/source_aspect.hpp"

#include <string>
#include <vector>

namespace kiv::core {

enum class FindingSeverity { Error, Warning, Note };

enum class FindingKind {
    Covered,         // error: the windows above hide the window completely
    NoWindows,       // error: the layout has no window
    Aspect,          // warning: the window's shape is off the source aspect
    FractionalPixel, // warning: an edge between two pixels of the canvas
    Duplicate,       // warning: the same canvas size and windows as an earlier layout
    Overlap,         // note: a window above hides part of this window
    DuplicateLabel,  // note: an earlier window of the layout has the same label
    LongLabel,       // note: the label is longer than a multiviewer shows (kLabelShownLength)
};

struct LayoutFinding {
    long long layout = 0;       // the layout's number
    FindingWindows windows;     // the window numbers the finding is about, 1 = top
    FindingSeverity severity = FindingSeverity::Note;
    FindingKind kind = FindingKind::Overlap;
    double aspect = 0;          // Aspect: the window's width / height
    long long otherLayout = 0;  // Duplicate: the earlier layout it repeats
    // Windows the finding points to besides its own: for Covered and Overlap the windows above
    // that hide it, for DuplicateLabel the earlier window with the same label.
    FindingWindows related;
    friend bool operator==(const LayoutFinding &, const LayoutFinding &) = default;
};

// "covered", "no-windows", "aspect", "fractional-pixel", "duplicate", "overlap", "duplicate-label",
// "long-label": stable ids.
std::string findingKindId(FindingKind kind);
// "error", "warning", "note".
std::string findingSeverityId(FindingSeverity severity);

// The canvas a record's windows are checked on (1920 x 1080 where the record has none).
CanvasSize checkedCanvas(const CustomLayout &record);

// Findings of one layout, windows in layer order (errors, then warnings, then notes: overlaps by the
// window above, then labels by window). A record without a window list counts as a layout without windows.
std::vector<LayoutFinding> checkLayout(long long number, const CustomLayout &record, SourceAspect aspect);

// Findings of every layout of `list` in its order; a layout that repeats an earlier one (same
// canvas size, same windows in the same order) gets a duplicate warning before its notes.
std::vector<LayoutFinding> checkCollection(const CustomLayoutList &list, SourceAspect aspect);

// True when window `index` is hidden completely by windows 0 .. index - 1 (exact rectangle union).
bool windowCovered(const std::vector<WindowRatio> &windows, std::size_t index, const CanvasSize &canvas);

struct FindingCounts {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
FindingCounts countFindings(const std::vector<LayoutFinding> &findings);

} // namespace kiv::core
