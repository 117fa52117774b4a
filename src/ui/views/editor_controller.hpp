// The layout editor's window commands as edits of the layout document: each one builds the new
// window list, names its undo step and says whether a held key merges into the step before; the
// canvas and the editor's actions call it, and the canvas draws what the document then holds.
#pragma once

#include "core/custom_layout.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_view_options.hpp"
#include "core/editor_window_commands.hpp"
#include "core/source_aspect.hpp"
#include "core/window_arrange.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kiv::editing {
class LayoutDocument;
}

namespace kiv::views {

class WindowTool;

class EditorController : public QObject {
    Q_OBJECT

public:
    using ArrangeCommand = std::function<std::optional<core::WindowList>(const core::WindowList &,
                                                                         const core::WindowSelection &)>;
    enum class PasteOutcome { Nothing, Pasted, OverLimit };

    // Edits `document` on the grid of `options`; `tool` gives up a gesture or a pending new window
    // where a command takes over. All three must outlive the controller.
    EditorController(editing::LayoutDocument &document, WindowTool &tool, const core::EditorViewOptions &options,
                     QObject *parent = nullptr);

    // The source aspect the aspect commands keep to; whoever owns the user's setting feeds it.
    void setSourceAspect(core::SourceAspect aspect) { m_sourceAspect = aspect; }
    core::SourceAspect sourceAspect() const { return m_sourceAspect; }

    core::GridShape gridShape() const;
    bool canAddWindow() const;

    // --- reference size (one edit each; a gesture ends first) ---
    // A row of the reference table; false for a row outside it or the size already shown.
    bool setReferenceRow(int row);
    // Any positive size; false otherwise.
    bool setReferenceSize(long long width, long long height);

    // --- window commands: each one step, nothing without a selection ---
    // Deletes every selected window; the later windows take the lower numbers. A window whose
    // painting a right press took away is still selected.
    bool deleteSelectedWindows();
    // Exchanges the one selected window with its upper or lower neighbour; the selection follows.
    bool moveSelectedLayer(core::LayerMove mode);
    // Moves the selection one grid cell (a group keeps its shape); it stops at the monitor's edge.
    // `held`: an auto-repeated key, which continues the step of the keys before it.
    bool moveSelectedByCells(int dx, int dy, bool held = false);
    // Moves the one selected window's right / bottom edge one grid line out (+1) or in (-1).
    bool resizeSelectedByCells(int dRight, int dBottom, bool held = false);
    // Grows (+1) or shrinks (-1) the one selected window by one step that keeps the source
    // aspect (its own shape where the source aspect is free); the top-left corner stays.
    bool resizeSelectedKeepingAspect(int step, bool held = false);
    // The largest centred rectangle of the source aspect inside each selected window (every
    // window when none is selected), on whole pixels: one step. False when nothing changed.
    bool fitWindowsToAspect();
    // Runs an arrange command on the selection as one step named `text`; false when it refused.
    bool arrangeSelection(const QString &text, const ArrangeCommand &command);
    // Replaces the windows (top layer first) and the selection in one step named `text`. Commands
    // that compute a new window list (typed numbers, templates, the grid, merge) use it.
    bool applyWindows(const QString &text, core::WindowList windows, const core::WindowSelection &selection);

    // --- the window clipboard: the copy lives as long as the editor, across layouts ---
    // The selected windows in layer order.
    std::vector<core::WindowRatio> selectedWindows() const;
    // Keeps the selected windows for pasting and puts their numbers on the system clipboard;
    // false, and the copy kept, without a selection.
    bool copySelectedWindows();
    const std::vector<core::WindowRatio> &copiedWindows() const { return m_copied; }
    // Pastes the copy (a pending new window is dropped first).
    PasteOutcome pasteCopiedWindows();
    // Adds copies of `copied` below the other windows (as New adds one), one cell right and down
    // where they fit, and selects them; false, and nothing added, past the window limit.
    bool pasteWindows(const std::vector<core::WindowRatio> &copied);

    // "[x0, y0, x1, y1]" per window, one per line: what a paste into a text editor shows.
    static QString clipboardText(const std::vector<core::WindowRatio> &windows);

private:
    editing::LayoutDocument &m_document;
    WindowTool &m_tool;
    const core::EditorViewOptions &m_options;
    core::SourceAspect m_sourceAspect = core::SourceAspect::Wide16x9;
    std::vector<core::WindowRatio> m_copied;
};

} // namespace kiv::views
