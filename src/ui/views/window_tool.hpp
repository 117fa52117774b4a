// The layout editor's mouse tool: a small state machine (idle, placing a new window, moving one,
// resizing one by a corner, moving a group, selecting with a band) that receives the buttons and
// the keyboard modifiers with every event and turns them into selections and document edits.
#pragma once

#include "core/canvas_picking.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_view_options.hpp"
#include "core/snap_guides.hpp"
#include "core/source_aspect.hpp"
#include "core/window_arrange.hpp"

#include <QCoreApplication>
#include <Qt>

#include <functional>
#include <optional>

namespace kiv::editing {
class LayoutDocument;
}

namespace kiv::views {

class LayoutCanvasPainter;

class WindowTool {
    Q_DECLARE_TR_FUNCTIONS(WindowTool)

public:
    enum class State { Idle, Placing, Moving, Resizing, MovingGroup, BandSelecting };
    // Held during a mouse drag, it turns the smart guides off (Shift keeps the aspect, Ctrl adds
    // to the selection at the press).
    static constexpr Qt::KeyboardModifier NO_SNAP_MODIFIER = Qt::AltModifier;

    // `repaint` shows the selection again when the tool changed how it looks without changing it
    // (a corner grabbed, the painting hidden by a right press).
    WindowTool(editing::LayoutDocument &document, LayoutCanvasPainter &painter, const core::EditorViewOptions &options,
               std::function<void()> repaint);

    State state() const { return m_state; }
    // The aspect a corner drag with Shift keeps (free: the window's own shape at the grab).
    void setSourceAspect(core::SourceAspect aspect) { m_sourceAspect = aspect; }
    bool isPlacing() const { return m_state == State::Placing; }
    // The corner mark the last press on a window holds, if any.
    std::optional<core::Corner> grabbedCorner() const { return m_grabbed; }
    // A right press took the selection's painting away; the selection itself stays.
    bool selectionHidden() const { return m_hidden; }
    // Where a drag drew the window it moves, for the redraw that follows its edit.
    std::optional<std::pair<int, core::CanvasRect>> takeDrawnOverride();
    // The next press places a new window (New).
    void startPlacing();
    // Drops a new window waiting to be placed and its preview; false when there was none.
    bool cancelPlacing();
    // A selection made elsewhere (keys, the layer list) holds no corner and shows.
    void selectionMadeElsewhere();
    // Every press, move and release ends what it was doing (a layout opened, the view reset).
    void reset();

    void press(core::CanvasPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void move(core::CanvasPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void release(core::CanvasPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClick(core::CanvasPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

private:
    std::optional<core::WindowPart> windowAt(core::CanvasPoint p, std::optional<int> previous) const;
    void rightPress();
    void placeNewWindow(core::CanvasPoint p);
    void selectAt(core::CanvasPoint p);
    void extendSelectionAt(core::CanvasPoint p, bool toggle);
    void showPreview(core::CanvasPoint p);
    // With `snap` the smart guides pull where they are nearer than the grid.
    void moveWindowTo(core::CanvasPoint p, bool snap);
    // With `keepAspect` (Shift held) the window keeps the source aspect, or its shape at the grab
    // where the source aspect is free; the guides pull only without it.
    void resizeWindowTo(core::CanvasPoint p, bool keepAspect, bool snap);
    void endSnapGuides();
    void endAspectLabel();
    void moveGroupTo(core::CanvasPoint p);
    void endBand(core::CanvasPoint p);
    void select(const core::WindowSelection &selection);

    editing::LayoutDocument &m_document;
    LayoutCanvasPainter &m_painter;
    const core::EditorViewOptions &m_options;
    std::function<void()> m_repaint;
    core::SourceAspect m_sourceAspect = core::SourceAspect::Wide16x9;

    State m_state = State::Idle;
    std::optional<core::Corner> m_grabbed;
    // The grabbed window's width / height when its corner was grabbed (for a free source aspect).
    std::optional<double> m_grabbedAspect;
    bool m_hidden = false;
    // Where the window being dragged was last drawn; a step that lands there again does nothing.
    std::optional<core::CanvasRect> m_dragRect;
    // What the guides of the present drag snap to, gathered at the press.
    std::optional<core::SnapTargets> m_snapTargets;
    std::optional<std::pair<int, core::CanvasRect>> m_drawnOverride;
    // A press on a member of the group: the windows then and where the press was.
    struct GroupDrag {
        core::WindowList atPress;
        core::CanvasPoint from;
        int pressed = 0; // the member under the press: a click without a move selects it alone
    };
    std::optional<GroupDrag> m_groupDrag;
    // A press on an empty part of the canvas: where the band starts.
    std::optional<core::CanvasPoint> m_bandStart;
};

} // namespace kiv::views
