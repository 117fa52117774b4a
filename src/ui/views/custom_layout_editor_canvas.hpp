// The layout editor's canvas: shows a layout document on a tagged canvas and in the layer list,
// hands the mouse to the window tool, and offers the editor's window commands (keys, buttons,
// paste, arrange), each one edit of the document.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_view_options.hpp"
#include "core/editor_window_commands.hpp"
#include "core/window_arrange.hpp"
#include "editing/layout_document.hpp"
#include "ui/views/layout_canvas_painter.hpp"
#include "ui/views/window_tool.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QUndoStack;

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

class WindowLayerTree;

class CustomLayoutEditorCanvas : public QObject {
    Q_OBJECT

public:
    // Draws `document` on `canvas` and lists its windows in `layerTree`; all three stay owned by
    // the caller and must outlive this object. Without a document the canvas keeps one of its own.
    CustomLayoutEditorCanvas(ui::TaggedCanvas *canvas, WindowLayerTree *layerTree,
                             editing::LayoutDocument *document = nullptr, QObject *parent = nullptr);
    ~CustomLayoutEditorCanvas() override;

    ui::TaggedCanvas *canvas() const { return m_canvas; }
    WindowLayerTree *layerTree() const { return m_tree; }
    editing::LayoutDocument &document() const { return *m_document; }
    const core::EditorViewOptions &options() const { return m_options; }
    const core::OutFrame &frame() const { return m_painter.frame(); }
    const std::vector<core::CanvasRect> &drawnWindows() const { return m_painter.drawnWindows(); }
    const WindowTool &tool() const { return m_tool; }
    bool isPlacingNewWindow() const { return m_tool.isPlacing(); }
    core::GridShape gridShape() const { return m_options.gridShape(m_document->referenceSize()); }

    // --- opening, resetting, handing back ---
    // Opens layout `number` from a stored record (null for a new layout): the record is copied,
    // never modified; a complete record is drawn at once.
    editing::LayoutDocument::OpenResult setLayout(long long number, const core::CustomLayout *layout);
    // A new empty layout and the view options at their defaults; draws nothing (callers redraw).
    void reset();
    core::DecisionRecord decisionRecord() const { return m_document->decisionRecord(); }

    // --- view options (callers redraw the lines) ---
    void setGridLine(bool on) { m_options.showGrid = on; }
    void setGuideLine(bool on) { m_options.showGuides = on; }
    void setGuideDivisions(int columns, int rows) { m_options.setGuideDivisions(columns, rows); }
    void drawLines() { m_painter.drawLines(); }
    // The grid dialog's windows over the layout; none erases them.
    void showGridPreview(const std::vector<core::WindowRatio> &windows)
    {
        windows.empty() ? m_painter.eraseGridPreview() : m_painter.drawGridPreview(windows);
    }

    // --- reference size (one edit each; the selection ends, as the picture is drawn anew) ---
    // A row of the reference table; false for a row outside it or the size already shown.
    bool setReferenceRow(int row);
    // Any positive size; false otherwise.
    bool setReferenceSize(long long width, long long height);

    // Frame fit, all windows, lines: every change of the canvas size. The selection ends.
    void fullRedraw();

    // --- new windows ---
    // The next press places a new window (the New command checks the window limit first).
    void startPlacing() { m_tool.startPlacing(); }
    // Drops a new window waiting to be placed and its preview.
    void cancelPlacing() { m_tool.cancelPlacing(); }
    bool canAddWindow() const { return m_document->windowCount() < core::LIMIT_WINDOW_NUM; }

    // --- selection (never an edit) ---
    core::WindowSelection selection() const { return m_document->selection(); }
    bool hasGroup() const { return m_document->hasGroup(); }
    // Selects window `index` as a press on it would, without grabbing a corner; an invalid index
    // does nothing.
    void selectWindow(int index);
    // Selects exactly `indices` (unknown ones and repeats dropped).
    void setSelection(const core::WindowSelection &indices);
    void selectAllWindows();
    void clearSelection() { setSelection({}); }
    // Selects the next (+1) or previous (-1) window in layer order, wrapping round; without a
    // selection the first or the last.
    bool selectNeighbourWindow(int step);
    // The layer list shows the selection again (after a click on its empty part).
    void showSelectionInList() { syncLayerSelection(); }
    // The selected windows in layer order, for copying.
    std::vector<core::WindowRatio> selectedWindows() const;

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
    // Adds copies of `copied` below the other windows (as New adds one), one cell right and down
    // where they fit, and selects them; false, and nothing added, past the window limit.
    bool pasteWindows(const std::vector<core::WindowRatio> &copied);
    // Runs an arrange command on the selection as one step named `text`; false when it refused.
    bool arrangeSelection(const QString &text,
                          const std::function<std::optional<core::WindowList>(const core::WindowList &,
                                                                              const core::WindowSelection &)> &command);
    // Replaces the windows (top layer first) and the selection in one step named `text`. Commands
    // that compute a new window list (typed numbers, templates) use it.
    bool applyWindows(const QString &text, core::WindowList windows, const core::WindowSelection &selection);

    // --- history ---
    QUndoStack *undoStack() const { return m_document->undoStack(); }
    // The next edit is a step of its own.
    void breakMerge() { m_document->breakMerge(); }

signals:
    // The monitor frame was fitted again; the owner places the canvas-side buttons from it.
    void outFrameChanged(const kiv::core::OutFrame &frame);
    // The reference size changed (an edit, undo or redo): the owner updates the controls that show it.
    void referenceSizeChanged();
    // The selected windows changed (one, several or none).
    void selectionChanged();

private:
    void onPressed(QMouseEvent *event);
    void onMoved(QMouseEvent *event);
    void onReleased(QMouseEvent *event);
    void onDoubleClicked(QMouseEvent *event);
    core::CanvasPoint canvasPoint(const QMouseEvent *event) const;

    void onDocumentChanged(const editing::LayoutChange &change);
    void onSelectionChanged();
    // The canvas and the list show the document's selection; the list in one place, here.
    void showSelection();
    void syncLayerSelection();

    ui::TaggedCanvas *m_canvas;
    WindowLayerTree *m_tree;
    std::unique_ptr<editing::LayoutDocument> m_ownDocument;
    editing::LayoutDocument *m_document;
    core::EditorViewOptions m_options;
    LayoutCanvasPainter m_painter;
    WindowTool m_tool;
    // Opening a layout that is drawn later (a new one) does not draw it now.
    bool m_drawingSuspended = false;
};

} // namespace kiv::views
