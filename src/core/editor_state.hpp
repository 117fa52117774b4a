// The custom layout editor's model: the layout being edited, the display options and the state of
// the current mouse interaction.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"
#include "core/editor_geometry.hpp"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kiv::core {

// Most windows a user can start with New; a stored layout with more still opens and edits.
constexpr int LIMIT_WINDOW_NUM = 32;
constexpr int GUIDE_DIV_MIN = 1;
constexpr int GUIDE_DIV_MAX = 10;

struct EditorState {
    std::optional<long long> current_layout_number;
    // Reference monitor resolution; the canvas size Decision hands back. Always positive.
    CanvasSize _current_resol_size_{1920, 1080, SeqForm::Tuple};
    // The windows, authoritative; index 0 is the top layer. Entries are replaced, never changed.
    std::vector<WindowRatio> _window_ratio_;
    // The windows as drawn, same length and order as _window_ratio_.
    std::vector<CanvasRect> _window_;
    // Layer -> window index, always the identity.
    std::map<int, int> _window_layer;
    std::optional<int> _current_w_number;
    // Several windows selected together (two or more), in the order they were selected; empty
    // otherwise. While it holds windows, _current_w_number is empty.
    std::vector<int> _selected_group_;
    int _grid_H_div_ = 40;
    int _grid_V_div_ = 40;
    int _guide_H_div_ = 3;
    int _guide_V_div_ = 3;
    bool _isGridLine_ = true;
    bool _isGuideLine_ = false;
    std::pair<int, int> _preset_window_size_{1920, 1080};
    bool _isNewWindow_ = false;
    bool _isReplaceConer_ = false;
    std::optional<Corner> _replace_point_;
    std::optional<CanvasPoint> _start_point_;
    std::optional<CanvasRect> _window_coords_;
    // Set by the frame fit; a reset leaves it alone.
    OutFrame canvas_outframe_coords;

    // Every field above except the frame back to its reset value.
    void _reset_parameter_();

    // What opening a layout did.
    struct OpenResult {
        bool loaded = false;                 // the record had "layout", "canvas_size" and "window"
        std::optional<int> referenceRow;     // the table row of the loaded size, when there is one
        bool sizeRejected = false;           // the stored size was not positive and was not taken
    };
    // The model part of setLayout: takes the number and copies the windows and the size out of
    // `layout` (which may be null for a new layout). The record itself is never modified.
    OpenResult openLayout(long long number, const CustomLayout *layout);

    // Sets the reference size; a size that is not positive is refused (returns false).
    bool setReferenceSize(long long width, long long height);
    // Guide divisions are clamped into 1..10, as the combo boxes offer them.
    void setGuideDivisions(int hDiv, int vDiv);

    // Selection, pending window, grabbed corner, start point and drag rectangle all cleared.
    void clearInteraction();

    int windowCount() const { return static_cast<int>(_window_ratio_.size()); }
    bool validIndex(std::optional<int> index) const { return index && *index >= 0 && *index < windowCount(); }
    GridShape gridShape() const;
    // Appends a window on the top of the stack order's end (the bottom layer); returns its index.
    int appendWindow(const WindowRatio &ratio, const CanvasRect &rect);
    // Recomputes every drawn rectangle from the fractions for the current frame.
    void recomputeCanvasRects();

    // A deep copy of what Decision hands back.
    DecisionRecord decisionRecord() const;
};

} // namespace kiv::core
