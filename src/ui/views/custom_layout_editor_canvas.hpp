// The layout editor's canvas: shows a layout document on a tagged canvas and in the layer list,
// hands the mouse to the window tool and turns the canvas' own keys (arrows, Tab, Escape) into
// selections and commands of its controller, which makes every edit of the document.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_view_options.hpp"
#include "core/source_aspect.hpp"
#include "core/window_arrange.hpp"
#include "editing/layout_document.hpp"
#include "ui/views/editor_controller.hpp"
#include "ui/views/layout_canvas_painter.hpp"
#include "ui/views/window_tool.hpp"

#include <QObject>

#include <memory>
#include <optional>

class QKeyEvent;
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
    // The window commands, each one edit of the document.
    EditorController &controller() { return m_controller; }
    const EditorController &controller() const { return m_controller; }
    bool isPlacingNewWindow() const { return m_tool.isPlacing(); }
    core::GridShape gridShape() const { return m_controller.gridShape(); }
    // The source aspect that Shift-drags and the aspect commands keep to (the owner of the user's
    // setting feeds it).
    void setSourceAspect(core::SourceAspect aspect);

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

    // Frame fit, all windows, lines: every change of the canvas size. The selection ends.
    void fullRedraw();

    // --- new windows ---
    // The next press places a new window (the New command checks the window limit first).
    void startPlacing() { m_tool.startPlacing(); }
    // Drops a new window waiting to be placed and its preview.
    void cancelPlacing() { m_tool.cancelPlacing(); }
    bool canAddWindow() const { return m_controller.canAddWindow(); }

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

    // --- history ---
    QUndoStack *undoStack() const { return m_document->undoStack(); }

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
    // Keys that steer the selection rather than name a command: arrows move or resize it (a held
    // key is one step), Tab walks it, Escape drops a pending window or the selection.
    void onKeyPressed(QKeyEvent *event);
    bool translateKey(const QKeyEvent *key);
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
    EditorController m_controller;
    // Opening a layout that is drawn later (a new one) does not draw it now.
    bool m_drawingSuspended = false;
};

} // namespace kiv::views
