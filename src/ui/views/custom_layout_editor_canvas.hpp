// The custom layout editor's canvas: draws the monitor frame, the grid and guide lines and the
// windows of the layout being edited on a tagged canvas, handles the mouse on them (place, select,
// move, resize, guide snap) and writes the window rows of the layer list.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_snapshot.hpp"
#include "core/editor_state.hpp"
#include "core/editor_window_commands.hpp"
#include "core/window_arrange.hpp"

#include <QFont>
#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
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
    // Colours of the drawing.
    static inline const QString _color_exist_ = QStringLiteral("lightslategray");
    static inline const QString _color_back_ = QStringLiteral("whitesmoke");
    static inline const QString _color_current_ = QStringLiteral("tomato");
    static inline const QString _color_white_ = QStringLiteral("white");

    enum class LayerRowMode { Insert, Update };

    // Draws on `canvas` and writes rows into `layerTree`; both stay owned by the caller and must
    // outlive this object. Connects to the canvas's mouse signals.
    CustomLayoutEditorCanvas(ui::TaggedCanvas *canvas, WindowLayerTree *layerTree, QObject *parent = nullptr);

    ui::TaggedCanvas *canvas() const { return m_canvas; }
    WindowLayerTree *layerTree() const { return m_tree; }
    const core::EditorState &state() const { return m_state; }

    // --- opening, resetting, handing back ---
    // Opens layout `number` from a stored record (null for a new layout): the record is copied,
    // never modified; a complete record is drawn at once (full redraw).
    core::EditorState::OpenResult setLayout(long long number, const core::CustomLayout *layout);
    // Model back to its reset values; draws nothing (callers redraw).
    void _reset_parameter_() { m_state._reset_parameter_(); }
    // Deep copy of the edited layout for the owner.
    core::DecisionRecord decisionRecord() const { return m_state.decisionRecord(); }

    // --- display options (plain setters; callers redraw the lines or the whole canvas) ---
    void setGridLine(bool on) { m_state._isGridLine_ = on; }
    void setGuideLine(bool on) { m_state._isGuideLine_ = on; }
    void setGuideDivisions(int hDiv, int vDiv) { m_state.setGuideDivisions(hDiv, vDiv); }
    // Reference size from a row of the reference table; false for a row outside it.
    bool setReferenceRow(int row);
    // Any positive size; false otherwise.
    bool setReferenceSize(long long width, long long height) { return m_state.setReferenceSize(width, height); }

    // --- drawing ---
    // Frame fit, all windows, lines: every change of the reference size or the canvas size.
    void fullRedraw();
    // Fits the monitor frame into the canvas's present size after deleting every item.
    void _set_layout_canvas_();
    // Redraws all windows from their fractions and rebuilds the layer rows; ends any interaction.
    void _redraw_window_();
    // Deletes and draws again the grid lines and the division guide lines.
    void _draw_guide_line_();
    // Selection painting off: groups restacked by layer, size text and preview deleted, lines on
    // top again. The selected index itself stays.
    void _clear_select_window_();
    // Draws the "[WxH]" text for `ratio` next to `rect` on text line `line` (1 preview, 2 window).
    void _add_size_text_(const core::WindowRatio &ratio, const core::CanvasRect &rect, int line);
    // Writes the row of window `index`: appends it, or replaces the values of its rows and
    // selects them. An index at or beyond the window count does nothing.
    void _update_WindowLayerTree_(int index, LayerRowMode mode);

    // --- hooks for the window commands ---
    // Starts a pending new window (the New command checks the window limit first).
    void setNewWindowPending(bool pending) { m_state._isNewWindow_ = pending; }
    bool canAddWindow() const { return m_state.windowCount() < core::LIMIT_WINDOW_NUM; }
    // Selects window `index` as a press on it would, without grabbing a corner (a layer-row
    // selection uses this); an invalid index does nothing.
    void selectWindow(int index);

    // --- window commands ---
    // Deletes the selected window (also one whose painting a right press cleared): its group and
    // row go, every later window takes the next lower index on the canvas (tags and label) and
    // in the list (rows stay in index order); the selection painting is cleared at the end.
    // Returns whether a window was deleted.
    bool trashSelectedWindow();
    // Exchanges the selected window with its upper or lower neighbour: the two groups swap their
    // tags and stay where they are, the rows are rebuilt in order, every label shows its number
    // again and the moved window's row is selected. Returns whether the windows were exchanged.
    bool replaceWindowLayer(core::LayerMove mode);

    // --- keyboard and clipboard (each edit one undo step; nothing without a selected window) ---
    // Moves the selected window one grid cell; it stops at the monitor's edge.
    bool moveSelectedByCells(int dx, int dy);
    // Moves the selected window's right / bottom edge one grid line out (+1) or in (-1).
    bool resizeSelectedByCells(int dRight, int dBottom);
    // Selects the next (+1) or previous (-1) window in layer order, wrapping round; without a
    // selection the first or the last.
    bool selectNeighbourWindow(int step);
    // Drops a pending new window and its preview.
    void cancelPendingWindow() { endPendingWindow(); }
    // The selected windows in layer order, for copying.
    std::vector<core::WindowRatio> selectedWindows() const;
    // Adds copies of `copied` below the other windows (as New adds one), one cell right and down
    // where they fit, and selects them; false, and nothing added, past the window limit.
    bool pasteWindows(const std::vector<core::WindowRatio> &copied);

    // --- several windows ---
    // The selected windows in selection order: the group, else the one selected window, else none.
    core::WindowSelection selection() const;
    bool hasGroup() const { return m_state._selected_group_.size() >= 2; }
    // Selects exactly `indices` (unknown ones and repeats dropped): two or more as a group with a
    // common frame, one as a click on it would, none clears the selection. Not an edit.
    void setSelection(const core::WindowSelection &indices);
    void selectAllWindows();
    void clearSelection() { setSelection({}); }
    // Deletes every selected window in one step; the later windows take the lower numbers.
    bool deleteSelectedWindows();
    // Runs an arrange command on the selection as one step named `text`; false when it refused.
    bool arrangeSelection(const QString &text,
                          const std::function<std::optional<core::WindowList>(const core::WindowList &,
                                                                              const core::WindowSelection &)> &command);

    // --- edit history ---
    // Every edit becomes one step of `stack` (may be null: edits are then not recorded).
    void setUndoStack(QUndoStack *stack) { m_undo = stack; }
    QUndoStack *undoStack() const { return m_undo; }
    core::EditorSnapshot snapshot() const { return core::takeSnapshot(m_state); }
    // Puts a snapshot back and draws it: canvas, layer rows and selection.
    void restore(const core::EditorSnapshot &snapshot);
    // Records what changed since `before` as one step; nothing when the layout is the same.
    void recordEdit(const QString &text, core::EditorSnapshot before);
    // Replaces the windows (top layer first) and the selection in one step named `text`, drawn at
    // once. Commands that compute a new window list (keys, paste, typed numbers, templates) use it.
    void applyWindows(const QString &text, std::vector<core::WindowRatio> windows, std::optional<int> selected);
    // The same, leaving `selection` selected (a group when it has two or more windows).
    void applyWindows(const QString &text, std::vector<core::WindowRatio> windows, const core::WindowSelection &selection);
    // Ends the step of a press-drag-release gesture (the release does this; so does any command
    // that comes before the release).
    void commitGesture();

    // --- mouse handlers, in canvas coordinates ---
    void CanvasLayout_mouse_motion_(QPointF p);
    void CanvasLayout_mouse_clicked_(QPointF p);
    void CanvasLayout_mouse_drag_(QPointF p);
    void CanvasLayout_mouse_release_(QPointF p);
    void CanvasLayout_mouse_right_clicked_(QPointF p);
    void CanvasLayout_mouse_double_clicked_(QPointF p);

    // Canvas tags of window `index`.
    static QString groupTag(int index) { return QStringLiteral("w%1").arg(index); }
    static QString bodyTag(int index) { return QStringLiteral("window_%1").arg(index); }
    static QString labelTag(int index) { return QStringLiteral("text_%1").arg(index); }
    static QString cornerTag(int index, core::Corner c)
    {
        return QStringLiteral("window_%1_corner_%2%3").arg(index).arg(c.i).arg(c.j);
    }

signals:
    // The monitor frame was fitted again; the owner places the canvas-side buttons from it.
    void outFrameChanged(const kiv::core::OutFrame &frame);
    // A snapshot was put back (undo or redo): the owner updates the controls that show its size.
    void restored();
    // The selected windows changed (one, several or none).
    void selectionChanged();

private:
    struct Hit {
        int index = 0;
        std::optional<core::Corner> corner;
    };

    void onPressed(QMouseEvent *event);
    // Ctrl+click toggles the window under `p` in the selection, Shift+click adds it.
    void extendSelectionAt(QPointF p, bool toggle);
    void paintGroup();
    void dragGroupTo(QPointF p);
    void drawRubberBand(QPointF p);
    void endRubberBand(QPointF p);
    void onMoved(QMouseEvent *event);
    void onReleased(QMouseEvent *event);
    void onDoubleClicked(QMouseEvent *event);
    QPointF canvasPoint(const QMouseEvent *event) const;

    void _placed_new_window_(QPointF p);
    void _selected_window_(QPointF p);
    std::optional<Hit> _overlap_window_(QPointF p, std::optional<int> previous) const;
    void _drag_move_window_(QPointF p);
    void _drag_move_corner_(QPointF p);
    void _replace_select_window_(int index);
    void paintSelected(int index, std::optional<core::Corner> grabbed);
    void paintUnselected(int index);
    void drawWindowGroup(int index, const core::CanvasRect &rect, bool selected, std::optional<core::Corner> grabbed);
    void drawSizeTextAtBody(int index);
    void drawLines(const QString &tag, int hDiv, int vDiv, const QString &colour);
    void endPendingWindow();
    // Gives items `ids` of window `from` the tags of window `to`, keeping each item's tag order.
    void retagWindow(const QList<int> &ids, int from, int to);

    ui::TaggedCanvas *m_canvas;
    WindowLayerTree *m_tree;
    core::EditorState m_state;
    QFont m_font;
    QUndoStack *m_undo = nullptr;
    // The layout when the present press began; the release turns it into one step.
    std::optional<core::EditorSnapshot> m_gestureBefore;
    // A press on a member of the group: the windows then and where the press was.
    struct GroupDrag {
        core::WindowList atPress;
        QPointF from;
        int pressed; // the member under the press: a click without a move selects it alone
    };
    std::optional<GroupDrag> m_groupDrag;
    // A press on an empty part of the canvas: where the rubber band starts.
    std::optional<QPointF> m_bandStart;
};

} // namespace kiv::views
