// The layout editor's mouse tool.
#include "ui/views/window_tool.hpp"

#include "core/aspect_resize.hpp"
#include "core/source_aspect.hpp"
#include "editing/layout_document.hpp"
#include "ui/views/layout_canvas_painter.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kiv::views {

namespace {

// How far the pointer must move from an empty press before a band is drawn.
constexpr double BAND_START_DISTANCE = 3.0;

} // namespace

// The repaint callback is for changes the document does not report, such as hiding the selection's
// painting or switching the size label back.
WindowTool::WindowTool(editing::LayoutDocument &document, LayoutCanvasPainter &painter,
                       const core::EditorViewOptions &options, std::function<void()> repaint)
    : m_document(document), m_painter(painter), m_options(options), m_repaint(std::move(repaint))
{
}

// Hands the rectangle over once. A moved-from optional still counts as filled, so without the
// reset the same rectangle would be handed out again.
std::optional<std::pair<int, core::CanvasRect>> WindowTool::takeDrawnOverride()
{
    auto taken = std::move(m_drawnOverride);
    m_drawnOverride.reset();
    return taken;
}

void WindowTool::startPlacing()
{
    m_state = State::Placing;
    // The selection stays, unpainted, until the new window is placed.
    m_hidden = true;
    m_repaint();
}

// Tells whether a window was waiting to be placed; rightPress uses that to decide if the click has
// done its work. The selection's painting stays hidden.
bool WindowTool::cancelPlacing()
{
    if (m_state != State::Placing)
        return false;
    m_painter.erasePreview();
    m_painter.eraseSizeTexts();
    m_state = State::Idle;
    return true;
}

// The grabbed corner belongs to the window selected before. With it gone, resizeWindowTo does
// nothing until a new press picks a corner.
void WindowTool::selectionMadeElsewhere()
{
    m_grabbed.reset();
    m_hidden = false;
}

// endAspectLabel has to come before the state is cleared, because it repaints only while the state
// is still Resizing.
void WindowTool::reset()
{
    endAspectLabel();
    endSnapGuides();
    m_state = State::Idle;
    m_grabbed.reset();
    m_hidden = false;
    m_dragRect.reset();
    m_drawnOverride.reset();
    m_groupDrag.reset();
    m_bandStart.reset();
}

// Finds the window and, where one is hit, the corner under the pointer. Single selection passes
// the current window as `previous`; group and extending presses pass nothing, so their pick does
// not depend on it.
std::optional<core::WindowPart> WindowTool::windowAt(core::CanvasPoint p, std::optional<int> previous) const
{
    const core::OutFrame &frame = m_painter.frame();
    if (!core::insideFrame(frame, p.x, p.y, core::MARK_SIZE))
        return std::nullopt;
    // Windows are hit at the monitor pixel under the pointer, as they are drawn.
    const auto snapped = core::snapToMonitorPixel(frame, m_document.referenceSize(), p.x, p.y);
    return core::pickWindowPart(m_painter.partsAt(snapped.cx, snapped.cy), previous);
}

void WindowTool::select(const core::WindowSelection &selection)
{
    // A copy, so that it still holds the old selection after setSelection. m_hidden is cleared
    // before that call, so painting set off by the change already shows the selection.
    const core::WindowSelection before = m_document.selection();
    m_hidden = false;
    m_document.setSelection(selection);
    // The document says nothing when the selection stays; the painting may still differ.
    if (m_document.selection() == before)
        m_repaint();
}

// Decides which gesture the following moves belong to. The order of the tests matters: a Shift
// press on a corner must be recognised before Shift is taken as extending the selection, and a
// group member before selectAt would reduce the group to one window.
void WindowTool::press(core::CanvasPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::RightButton) {
        rightPress();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Clears what an earlier gesture left behind and closes its edit step, so this press starts a
    // step of its own.
    m_groupDrag.reset();
    m_bandStart.reset();
    endSnapGuides();
    m_document.breakMerge();
    const bool placing = m_state == State::Placing;
    if (!placing) {
        // Shift on a corner mark of the selected window grabs it for a resize that keeps the aspect.
        bool shiftOnCorner = false;
        // Shift must be the sole modifier: with Ctrl+Shift the press extends the selection even on
        // a corner.
        if (modifiers == Qt::ShiftModifier && m_document.currentWindow()) {
            const auto hit = windowAt(p, m_document.currentWindow());
            shiftOnCorner = hit && hit->corner && hit->index == *m_document.currentWindow();
        }
        if (!shiftOnCorner && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
            extendSelectionAt(p, modifiers & Qt::ControlModifier);
            return;
        }
        // A press on a member of the group drags them all.
        if (m_document.hasGroup()) {
            const auto hit = windowAt(p, std::nullopt);
            const core::WindowSelection &group = m_document.selection();
            if (hit && std::find(group.begin(), group.end(), hit->index) != group.end()) {
                // Keeps the windows as they are at the press; moveGroupTo works from this copy,
                // and release compares with it to tell a click from a drag.
                m_groupDrag = GroupDrag{m_document.windows(), p, hit->index};
                m_state = State::MovingGroup;
                return;
            }
        }
    } else {
        // Outside the frame nothing is placed; the release ends the waiting window.
        if (!core::insideFrame(m_painter.frame(), p.x, p.y))
            return;
        placeNewWindow(p);
    }
    // After placing, this picks the window just added, so the same press can go on to drag it.
    selectAt(p);
    // A press on no window starts a band.
    if (!placing && !m_document.currentWindow()) {
        m_bandStart = p;
        m_state = State::BandSelecting;
    }
}

// Uses the same snapping and grid call as showPreview, so the window lands where the preview stood
// for that point.
void WindowTool::placeNewWindow(core::CanvasPoint p)
{
    m_painter.eraseSizeTexts();
    m_painter.erasePreview();
    const core::OutFrame &frame = m_painter.frame();
    const core::CanvasSize &reference = m_document.referenceSize();
    const auto snapped = core::snapToMonitorPixel(frame, reference, p.x, p.y);
    const auto placement =
        core::placeOnGrid(frame, snapped.cx, snapped.cy, std::nullopt, m_options.gridShape(reference));
    core::WindowList windows = m_document.windows();
    // Appended last, so its index is the old count: with three windows listed, the new one is 3.
    // State and hiding are settled before the edit, which may lead to painting.
    windows.push_back(placement.ratio);
    const int added = int(windows.size()) - 1;
    m_state = State::Idle;
    m_hidden = false;
    // The drag that may follow in the same press belongs to this step.
    m_document.editWindows(tr("New window"), std::move(windows), {added}, editing::MergeKind::Gesture);
}

void WindowTool::selectAt(core::CanvasPoint p)
{
    m_grabbed.reset();
    m_dragRect.reset();
    const auto hit = windowAt(p, m_document.currentWindow());
    if (!hit) {
        m_state = State::Idle;
        select({});
        return;
    }
    const int index = hit->index;
    // Starting from the rectangle as drawn lets moveWindowTo recognise a first move that changes
    // nothing.
    if (std::size_t(index) < m_painter.drawnWindows().size())
        m_dragRect = m_painter.drawnWindows()[std::size_t(index)];
    m_grabbed = hit->corner;
    // Taken once at the press. Reading the aspect anew at each step would let the rounding of
    // earlier steps pull the shape away.
    m_grabbedAspect = core::windowAspect(m_document.windows()[std::size_t(index)], m_document.referenceSize());
    m_snapTargets = core::snapTargets(m_document.windows(), index, m_document.referenceSize(), m_painter.frame());
    m_state = hit->corner ? State::Resizing : State::Moving;
    select({index});
}

// Ctrl toggles, Shift just adds. With {2} selected, Ctrl on 4 gives {2, 4} and Ctrl on 2 then
// gives {4}, while Shift on 2 changes nothing. A press beside the windows keeps the selection.
void WindowTool::extendSelectionAt(core::CanvasPoint p, bool toggle)
{
    const auto hit = windowAt(p, std::nullopt);
    if (!hit)
        return;
    core::WindowSelection chosen = m_document.selection();
    const auto at = std::find(chosen.begin(), chosen.end(), hit->index);
    if (at == chosen.end())
        chosen.push_back(hit->index);
    else if (toggle)
        chosen.erase(at);
    else
        return;
    m_grabbed.reset();
    select(chosen);
}

// Without a button a move can only feed the preview of a waiting window; with the left button down
// it continues the gesture chosen by press.
void WindowTool::move(core::CanvasPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (buttons == Qt::NoButton) {
        if (m_state == State::Placing)
            showPreview(p);
        return;
    }
    if (!(buttons & Qt::LeftButton))
        return;
    switch (m_state) {
    case State::MovingGroup:
        moveGroupTo(p);
        break;
    case State::BandSelecting:
        // Once shown, the band keeps following the pointer even when it comes back within the
        // starting distance.
        if (m_bandStart && (core::bandStarts(*m_bandStart, p, BAND_START_DISTANCE) || m_painter.bandShown()))
            m_painter.drawBand(core::bandBetween(*m_bandStart, p));
        break;
    case State::Moving:
        moveWindowTo(p, !(modifiers & NO_SNAP_MODIFIER));
        break;
    case State::Resizing:
        resizeWindowTo(p, modifiers & Qt::ShiftModifier, !(modifiers & NO_SNAP_MODIFIER));
        break;
    case State::Idle:
    case State::Placing:
        break;
    }
}

void WindowTool::showPreview(core::CanvasPoint p)
{
    const core::OutFrame &frame = m_painter.frame();
    // Outside the frame the preview stays where it was last drawn.
    if (!core::insideFrame(frame, p.x, p.y))
        return;
    const core::CanvasSize &reference = m_document.referenceSize();
    const auto snapped = core::snapToMonitorPixel(frame, reference, p.x, p.y);
    const auto placement =
        core::placeOnGrid(frame, snapped.cx, snapped.cy, std::nullopt, m_options.gridShape(reference));
    m_painter.drawPreview(placement.ratio, placement.drawn);
}

// Places the window on the grid first, then lets nearby snap targets override that. An edit goes
// out only when the drawn rectangle changes.
void WindowTool::moveWindowTo(core::CanvasPoint p, bool snap)
{
    const auto current = m_document.currentWindow();
    if (!current)
        return;
    const int index = *current;
    const core::OutFrame &frame = m_painter.frame();
    const core::CanvasSize &reference = m_document.referenceSize();
    const core::CanvasPoint point = core::moveDragPoint(frame, reference, p.x, p.y);
    const core::WindowRatio &window = m_document.windows()[std::size_t(index)];
    auto placement = core::placeOnGrid(frame, point.x, point.y, window, m_options.gridShape(reference));
    core::SnapGuides guides;
    const double width = window.x1() - window.x0(), height = window.y1() - window.y0();
    // A window larger than the monitor (a damaged file) has no place to snap to.
    if (snap && m_snapTargets && width <= 1.0 && height <= 1.0) {
        // Where the window would be if it followed the pointer one to one: centred on it, on the monitor.
        const core::CanvasPoint at = core::clampToFrame(frame, p.x, p.y);
        // In a frame 800 wide starting at 10, a pointer at 410 is at 0.5; a window 0.25 wide then
        // starts at 0.375. At 20 the result would be negative and becomes 0. std::clamp needs an
        // upper bound not below the lower one, which the size test above ensures.
        const double x0 = std::clamp((at.x - double(frame.sx)) / double(frame.w()) - width / 2.0, 0.0, 1.0 - width);
        const double y0 = std::clamp((at.y - double(frame.sy)) / double(frame.h()) - height / 2.0, 0.0, 1.0 - height);
        const core::SnappedWindow snapped =
            core::snapMove(placement.ratio, core::WindowRatio::tuple(x0, y0, x0 + width, y0 + height), *m_snapTargets);
        if (!snapped.ratio.sameRect(placement.ratio)) {
            placement.ratio = snapped.ratio;
            placement.drawn = core::ratioToCanvasRect(frame, snapped.ratio);
        }
        guides = snapped.guides;
    }
    // Several pointer positions share one grid place. The guides may still differ between them, so
    // they are redrawn without an edit.
    if (m_dragRect && *m_dragRect == placement.drawn) {
        m_painter.drawSnapGuides(guides);
        return;
    }
    m_dragRect = placement.drawn;
    // The window keeps the size it is drawn at and moves to the new corner.
    const core::CanvasRect was = m_painter.drawnWindows()[std::size_t(index)];
    // A coordinate that is not finite is drawn at 0, so it cannot spread into the far edges
    // computed from it.
    const double sx = std::isfinite(placement.drawn.sx) ? placement.drawn.sx : 0.0;
    const double sy = std::isfinite(placement.drawn.sy) ? placement.drawn.sy : 0.0;
    // Set before the edit, so it is ready for any painting the edit causes. If the edit is turned
    // down it is dropped, or a later painting would pick up a stale rectangle.
    m_drawnOverride = {index, core::CanvasRect{sx, sy, sx + (was.ex - was.sx), sy + (was.ey - was.sy)}};
    core::WindowList windows = m_document.windows();
    windows[std::size_t(index)] = placement.ratio;
    if (!m_document.editWindows(tr("Move window"), std::move(windows), {index}, editing::MergeKind::Gesture))
        m_drawnOverride.reset();
    // Drawn after the window, so the lines lie over it.
    m_painter.drawSnapGuides(guides);
}

void WindowTool::resizeWindowTo(core::CanvasPoint p, bool keepAspect, bool snap)
{
    const auto current = m_document.currentWindow();
    if (!current || !m_grabbed)
        return;
    const int index = *current;
    const core::OutFrame &frame = m_painter.frame();
    const core::CanvasSize &reference = m_document.referenceSize();
    const core::CanvasPoint point = core::cornerDragPoint(frame, reference, p.x, p.y);
    const core::WindowRatio &window = m_document.windows()[std::size_t(index)];
    std::optional<double> aspect;
    if (keepAspect) {
        // The source aspect comes first; without one, the window keeps the shape it had when its
        // corner was pressed.
        const auto source = core::sourceAspectValue(m_sourceAspect);
        aspect = source ? source : m_grabbedAspect;
    }
    // The size label tells the shape while the aspect is kept.
    m_painter.setSizeTextShowsAspect(aspect.has_value());
    auto resized = aspect ? core::dragCornerKeepingAspect(frame, point.x, point.y, window, *m_grabbed, *aspect,
                                                                reference, m_options.gridColumns, m_options.gridRows)
                                : core::dragCorner(frame, point.x, point.y, window, *m_grabbed, m_options.gridColumns,
                                                   m_options.gridRows);
    core::SnapGuides guides;
    // No snapping while the aspect is kept, since pulling a single edge to a target would change
    // the shape.
    if (snap && !aspect && m_snapTargets) {
        const double fx = (point.x - double(frame.sx)) / double(frame.w());
        const double fy = (point.y - double(frame.sy)) / double(frame.h());
        // The last two arguments are the smallest width and height as fractions of the monitor: 2
        // cells of 40 would be 0.05.
        const core::SnappedWindow snapped =
            core::snapResize(resized.ratio, resized.corner, fx, fy, *m_snapTargets,
                             double(core::MIN_GRID_CELLS) / m_options.gridColumns,
                             double(core::MIN_GRID_CELLS) / m_options.gridRows);
        if (!snapped.ratio.sameRect(resized.ratio)) {
            resized.ratio = snapped.ratio;
            // Half-even on each edge, as a corner drag draws.
            const double w = double(frame.w()), h = double(frame.h());
            // An edge at 400.5 is drawn at 400 and one at 401.5 at 402.
            resized.rect = {std::nearbyint(w * resized.ratio.x0() + double(frame.sx)),
                            std::nearbyint(h * resized.ratio.y0() + double(frame.sy)),
                            std::nearbyint(w * resized.ratio.x1() + double(frame.sx)),
                            std::nearbyint(h * resized.ratio.y1() + double(frame.sy))};
        }
        guides = snapped.guides;
    }
    // Compared before m_grabbed is overwritten. The drag can change which corner is held, and the
    // next move must continue from the new one. If the edit is turned down, the tool has to
    // repaint for the switch itself.
    const bool cornerSwitched = resized.corner != *m_grabbed;
    m_grabbed = resized.corner;
    m_drawnOverride = {index, resized.rect};
    core::WindowList windows = m_document.windows();
    windows[std::size_t(index)] = resized.ratio;
    if (!m_document.editWindows(tr("Resize window"), std::move(windows), {index}, editing::MergeKind::Gesture)) {
        m_drawnOverride.reset();
        if (cornerSwitched)
            m_repaint();
    }
    m_painter.drawSnapGuides(guides);
}

// Without targets neither moving nor resizing snaps, until selectAt collects new ones.
void WindowTool::endSnapGuides()
{
    m_snapTargets.reset();
    m_painter.eraseSnapGuides();
}

// Applies the whole distance since the press to the windows as they were then, so grid rounding
// does not add up from step to step. In a frame 800 wide, going from 100 to 140 and on to 180
// gives offsets of 0.05 and then 0.1, not two added steps. m_groupDrag must be set.
void WindowTool::moveGroupTo(core::CanvasPoint p)
{
    const core::FractionOffset offset = core::dragFraction(m_painter.frame(), m_groupDrag->from, p);
    const auto moved = core::dragGroup(m_groupDrag->atPress, m_document.selection(), offset.dx, offset.dy,
                                       m_options.gridShape(m_document.referenceSize()));
    if (!moved)
        return;
    m_document.editWindows(tr("Move windows"), *moved, m_document.selection(), editing::MergeKind::Gesture);
}

void WindowTool::release(core::CanvasPoint p, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button != Qt::LeftButton)
        return;
    if (m_state == State::MovingGroup && m_groupDrag) {
        // Taken out before the member is reset, because the press data is still needed below.
        // Windows equal to those at the press count as a click, which is also the case for a group
        // dragged away and back to its start.
        const GroupDrag drag = std::move(*m_groupDrag);
        m_groupDrag.reset();
        m_state = State::Idle;
        m_document.breakMerge();
        // A click, not a drag: as everywhere else, it selects the one window.
        if (drag.atPress == m_document.windows())
            select({drag.pressed});
        return;
    }
    if (m_bandStart)
        endBand(p);
    // Must run before the state becomes Idle, or the repaint that takes the aspect off the size
    // label would be skipped.
    endAspectLabel();
    endSnapGuides();
    m_dragRect.reset();
    // Matters after a press outside the frame, which leaves the tool in Placing.
    cancelPlacing();
    if (m_state != State::Placing)
        m_state = State::Idle;
    m_document.breakMerge();
}

void WindowTool::endAspectLabel()
{
    if (!m_painter.sizeTextShowsAspect())
        return;
    m_painter.setSizeTextShowsAspect(false);
    if (m_state == State::Resizing)
        m_repaint();
}

// Selects by the rectangles as drawn. A band touching no window leaves the selection empty; for a
// plain click the press has already emptied it.
void WindowTool::endBand(core::CanvasPoint p)
{
    const core::CanvasPoint start = *m_bandStart;
    m_bandStart.reset();
    if (!m_painter.bandShown())
        return; // a click, not a band
    m_painter.eraseBand();
    select(core::windowsTouchingBand(m_painter.drawnWindows(), core::bandBetween(start, p)));
}

// Does one thing per click, in this order: give up a waiting window, else end a group, else hide
// the selection's painting while the document keeps the selection. Going to Idle also stops a left
// drag under way.
void WindowTool::rightPress()
{
    m_dragRect.reset();
    endSnapGuides();
    if (!cancelPlacing()) {
        // A group ends; one window stays selected with its painting taken away.
        if (m_document.hasGroup()) {
            select({});
        } else {
            m_hidden = true;
            m_repaint();
        }
    }
    m_state = State::Idle;
    m_grabbed.reset();
}

// Works on the single current window, and only while the guides are shown.
void WindowTool::doubleClick(core::CanvasPoint, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (button != Qt::LeftButton)
        return;
    const auto current = m_document.currentWindow();
    if (!current || !m_options.showGuides)
        return;
    // Keeps the snap from joining the edit step of the presses that make up the double click.
    m_document.breakMerge();
    core::WindowList windows = m_document.windows();
    auto &window = windows[std::size_t(*current)];
    window = core::guideSnap(window, m_options.guideColumns, m_options.guideRows);
    // Snapping draws the layout anew, without a selection.
    m_grabbed.reset();
    m_document.editWindows(tr("Snap to guides"), std::move(windows), {});
}

} // namespace kiv::views
