// The custom layout editor's canvas: drawing and mouse handling over the editor model.
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "core/layer_row_text.hpp"
#include "core/reference_resolution.hpp"
#include "core/rounding.hpp"
#include "core/screen_tables.hpp"
#include "core/window_key_steps.hpp"
#include "core/window_paste.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/editor_edit_command.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv::views {

using core::CanvasRect;
using core::Corner;

namespace {

const QString TAG_OUTFRAME = QStringLiteral("outframe");
const QString TAG_GRIDLINE = QStringLiteral("gridline");
const QString TAG_GUIDELINE = QStringLiteral("guideline");
const QString TAG_SIZE_TEXT = QStringLiteral("mp");
const QString TAG_PREVIEW = QStringLiteral("cw");
const QString TAG_GROUP_FRAME = QStringLiteral("group_frame");
const QString TAG_RUBBER_BAND = QStringLiteral("rubber_band");
// How far the pointer must move from an empty press before a rubber band is drawn.
constexpr double BAND_START_DISTANCE = 3.0;
// The group's common frame lies this far outside its windows.
constexpr double GROUP_FRAME_GAP = 4.0;

// Corner marks are drawn, and searched by the hit test, in this order.
constexpr std::array<Corner, 4> CORNER_ORDER{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

// A window body ("window_3") or corner mark ("window_3_corner_01") tag, parsed.
struct WindowPart {
    int index = 0;
    std::optional<Corner> corner;
};

std::optional<WindowPart> parseWindowTag(const QString &tag)
{
    static const QString prefix = QStringLiteral("window_");
    static const QString cornerInfix = QStringLiteral("_corner_");
    if (!tag.startsWith(prefix))
        return std::nullopt;
    const QString rest = tag.mid(prefix.size());
    const qsizetype infix = rest.indexOf(cornerInfix);
    bool ok = false;
    WindowPart part;
    part.index = (infix < 0 ? rest : rest.left(infix)).toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (infix >= 0) {
        const QString ij = rest.mid(infix + cornerInfix.size());
        if (ij.size() != 2)
            return std::nullopt;
        part.corner = Corner{ij[0].digitValue(), ij[1].digitValue()};
    }
    return part;
}

// A drawing coordinate; numbers that cannot be drawn (a damaged file) are drawn at 0.
double drawable(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

CustomLayoutEditorCanvas::CustomLayoutEditorCanvas(ui::TaggedCanvas *canvas, WindowLayerTree *layerTree,
                                                   QObject *parent)
    : QObject(parent), m_canvas(canvas), m_tree(layerTree),
      m_font(ui::toQFont(core::screen_font::_set_font_(10)))
{
    m_canvas->setBackground(_color_back_);
    connect(m_canvas, &ui::TaggedCanvas::mousePressed, this, &CustomLayoutEditorCanvas::onPressed);
    connect(m_canvas, &ui::TaggedCanvas::mouseMoved, this, &CustomLayoutEditorCanvas::onMoved);
    connect(m_canvas, &ui::TaggedCanvas::mouseReleased, this, &CustomLayoutEditorCanvas::onReleased);
    connect(m_canvas, &ui::TaggedCanvas::mouseDoubleClicked, this, &CustomLayoutEditorCanvas::onDoubleClicked);
}

core::EditorState::OpenResult CustomLayoutEditorCanvas::setLayout(long long number, const core::CustomLayout *layout)
{
    const auto result = m_state.openLayout(number, layout);
    if (result.loaded)
        fullRedraw();
    return result;
}

bool CustomLayoutEditorCanvas::setReferenceRow(int row)
{
    if (row < 0 || row >= core::REFERENCE_RESOLUTION_COUNT)
        return false;
    const auto &r = core::VIDEO_CANVAS_SIZE[static_cast<std::size_t>(row)];
    return m_state.setReferenceSize(r.width, r.height);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CustomLayoutEditorCanvas::fullRedraw()
{
    _set_layout_canvas_();
    _redraw_window_();
    _draw_guide_line_();
}

void CustomLayoutEditorCanvas::_set_layout_canvas_()
{
    // Let pending geometry changes settle so that the size read below is the one shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_canvas->deleteAll();
    const auto &ref = m_state._current_resol_size_;
    const core::OutFrame frame = core::fitMonitorFrame(m_canvas->size().width(), m_canvas->size().height(), ref.width, ref.height);
    ui::RectangleOptions outframe;
    outframe.outline = QStringLiteral("gray");
    outframe.width = 2;
    outframe.tags = {TAG_OUTFRAME};
    m_canvas->createRectangle(static_cast<double>(frame.sx), static_cast<double>(frame.sy),
                              static_cast<double>(frame.ex), static_cast<double>(frame.ey), outframe);
    m_state.canvas_outframe_coords = frame;
    emit outFrameChanged(frame);
}

void CustomLayoutEditorCanvas::_redraw_window_()
{
    m_state.clearInteraction();
    if (m_state.windowCount() == 0)
        return;
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_canvas->deleteItems(TAG_PREVIEW);
    m_state.recomputeCanvasRects();
    m_tree->clearRows();
    for (int k = 0; k < m_state.windowCount(); ++k) {
        drawWindowGroup(k, m_state._window_[static_cast<std::size_t>(k)], false, std::nullopt);
        m_canvas->lower(groupTag(k));
        _update_WindowLayerTree_(k, LayerRowMode::Insert);
    }
}

void CustomLayoutEditorCanvas::_draw_guide_line_()
{
    m_canvas->deleteItems(TAG_GRIDLINE);
    if (m_state._isGridLine_)
        drawLines(TAG_GRIDLINE, m_state._grid_H_div_, m_state._grid_V_div_, QStringLiteral("lightgray"));
    m_canvas->deleteItems(TAG_GUIDELINE);
    if (m_state._isGuideLine_)
        drawLines(TAG_GUIDELINE, m_state._guide_H_div_, m_state._guide_V_div_, QStringLiteral("gray"));
}

void CustomLayoutEditorCanvas::drawLines(const QString &tag, int hDiv, int vDiv, const QString &colour)
{
    const core::OutFrame &f = m_state.canvas_outframe_coords;
    const double w = static_cast<double>(f.w());
    const double h = static_cast<double>(f.h());
    ui::LineOptions line;
    line.fill = colour;
    line.width = 1;
    line.dash = {3, 3};
    line.tags = {tag};
    for (int k = 1; k < hDiv; ++k) {
        const double x = static_cast<double>(f.sx + core::truncate(w / hDiv * k));
        m_canvas->createLine(x, static_cast<double>(f.sy), x, static_cast<double>(f.ey), line);
    }
    for (int k = 1; k < vDiv; ++k) {
        const double y = static_cast<double>(f.sy + core::truncate(h / vDiv * k));
        m_canvas->createLine(static_cast<double>(f.sx), y, static_cast<double>(f.ex), y, line);
    }
}

void CustomLayoutEditorCanvas::drawWindowGroup(int index, const CanvasRect &rect, bool selected,
                                               std::optional<Corner> grabbed)
{
    const QString colour = selected ? _color_current_ : _color_exist_;
    const QString group = groupTag(index);
    const double sx = drawable(rect.sx);
    const double sy = drawable(rect.sy);
    const double ex = drawable(rect.ex);
    const double ey = drawable(rect.ey);

    ui::RectangleOptions body;
    body.fill = selected ? _color_white_ : _color_back_;
    body.outline = colour;
    body.width = 1;
    body.tags = {bodyTag(index), group};
    m_canvas->createRectangle(sx, sy, ex, ey, body);

    ui::TextOptions label;
    label.text = QStringLiteral("[%1]").arg(index + 1);
    label.font = m_font;
    label.fill = colour;
    label.tags = {labelTag(index), group};
    m_canvas->createText(sx + 15, sy + 15, label);

    // The size text of a redrawn selected window lies between its label and its marks.
    if (selected)
        _add_size_text_(m_state._window_ratio_[static_cast<std::size_t>(index)], rect, 2);

    constexpr double m = core::MARK_SIZE;
    for (const Corner c : CORNER_ORDER) {
        const double x = c.i == 0 ? sx : ex;
        const double y = c.j == 0 ? sy : ey;
        ui::RectangleOptions mark;
        mark.fill = selected && grabbed == c ? _color_white_ : colour;
        mark.outline = colour;
        mark.width = 1;
        mark.tags = {cornerTag(index, c), group};
        m_canvas->createRectangle(x - m, y - m, x + m, y + m, mark);
    }
}

void CustomLayoutEditorCanvas::paintSelected(int index, std::optional<Corner> grabbed)
{
    m_canvas->setOutline(bodyTag(index), _color_current_);
    m_canvas->setFill(bodyTag(index), _color_white_);
    m_canvas->setFill(labelTag(index), _color_current_);
    for (const Corner c : CORNER_ORDER) {
        m_canvas->setFill(cornerTag(index, c), grabbed == c ? _color_white_ : _color_current_);
        m_canvas->setOutline(cornerTag(index, c), _color_current_);
    }
}

void CustomLayoutEditorCanvas::paintUnselected(int index)
{
    m_canvas->setOutline(bodyTag(index), _color_exist_);
    m_canvas->setFill(bodyTag(index), _color_back_);
    m_canvas->setFill(labelTag(index), _color_exist_);
    for (const Corner c : CORNER_ORDER) {
        m_canvas->setFill(cornerTag(index, c), _color_exist_);
        m_canvas->setOutline(cornerTag(index, c), _color_exist_);
    }
}

void CustomLayoutEditorCanvas::_add_size_text_(const core::WindowRatio &ratio, const CanvasRect &rect, int line)
{
    const auto text = core::_add_size_text_(ratio, rect, line, m_state._current_resol_size_);
    if (!text)
        return;
    ui::TextOptions options;
    options.text = QString::fromStdString(text->text);
    options.font = m_font;
    options.fill = _color_current_;
    options.tags = {TAG_SIZE_TEXT};
    m_canvas->createText(text->x, text->y, options);
}

void CustomLayoutEditorCanvas::drawSizeTextAtBody(int index)
{
    const QList<int> ids = m_canvas->findWithTag(bodyTag(index));
    if (ids.isEmpty())
        return;
    const QList<double> c = m_canvas->coords(ids.front());
    if (c.size() != 4)
        return;
    _add_size_text_(m_state._window_ratio_[static_cast<std::size_t>(index)], CanvasRect{c[0], c[1], c[2], c[3]}, 2);
}

void CustomLayoutEditorCanvas::_clear_select_window_()
{
    // Each group directly under the group of the layer before it.
    for (int k = 1; k < m_state.windowCount(); ++k)
        m_canvas->lower(groupTag(k), groupTag(k - 1));
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_canvas->deleteItems(TAG_PREVIEW);
    if (m_state.validIndex(m_state._current_w_number))
        paintUnselected(*m_state._current_w_number);
    // A group is not kept unpainted: clearing its painting ends it.
    for (int index : m_state._selected_group_)
        if (m_state.validIndex(index))
            paintUnselected(index);
    m_state._selected_group_.clear();
    m_canvas->deleteItems(TAG_GROUP_FRAME);
    _draw_guide_line_();
}

void CustomLayoutEditorCanvas::_update_WindowLayerTree_(int index, LayerRowMode mode)
{
    if (index < 0 || index >= m_state.windowCount())
        return;
    const core::LayerRowText row = core::layerRowText(index, m_state._window_ratio_[static_cast<std::size_t>(index)],
                                                      m_state._current_resol_size_);
    const QStringList values{QString::fromStdString(row.window), QString::fromStdString(row.size),
                             QString::fromStdString(row.aspect), QString::fromStdString(row.coordinate)};
    if (mode == LayerRowMode::Insert) {
        m_tree->appendRow(groupTag(index), values);
    } else {
        m_tree->setRowValues(groupTag(index), values);
        m_tree->selectRows(groupTag(index));
    }
}

// ---------------------------------------------------------------------------------------------
// Selection

void CustomLayoutEditorCanvas::selectWindow(int index)
{
    if (!m_state.validIndex(index) || m_state._current_w_number == index)
        return;
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    _clear_select_window_();
    m_state._current_w_number = index;
    m_canvas->raise(groupTag(index));
    paintSelected(index, std::nullopt);
    drawSizeTextAtBody(index);
    m_state._isReplaceConer_ = false;
    m_state._replace_point_.reset();
}

std::optional<CustomLayoutEditorCanvas::Hit> CustomLayoutEditorCanvas::_overlap_window_(QPointF p,
                                                                                       std::optional<int> previous) const
{
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    if (!core::insideFrame(frame, p.x(), p.y(), core::MARK_SIZE))
        return std::nullopt;
    const auto snapped = core::_convert_coords_(frame, m_state._current_resol_size_, p.x(), p.y());

    // Bodies and marks under the snapped point, topmost first.
    std::vector<WindowPart> candidates;
    for (const int id : m_canvas->itemsAt(snapped.cx, snapped.cy)) {
        for (const QString &tag : m_canvas->gettags(id)) {
            if (const auto part = parseWindowTag(tag); part && m_state.validIndex(part->index)) {
                candidates.push_back(*part);
                break;
            }
        }
    }
    if (candidates.empty())
        return std::nullopt;

    // The previously selected window wins where it is among them.
    if (previous) {
        bool found = false;
        std::optional<Corner> corner;
        for (const Corner c : CORNER_ORDER) {
            for (const WindowPart &part : candidates) {
                if (part.index != *previous)
                    continue;
                found = true;
                if (!corner && part.corner == c)
                    corner = c;
            }
        }
        if (found)
            return Hit{*previous, corner};
    }
    return Hit{candidates.front().index, candidates.front().corner};
}

void CustomLayoutEditorCanvas::_selected_window_(QPointF p)
{
    m_state._isReplaceConer_ = false;
    m_state._replace_point_.reset();
    _clear_select_window_();
    {
        // The row of the new selection follows below; an empty list in between is not the user's.
        const QSignalBlocker quiet(m_tree);
        m_tree->clearSelection();
    }

    const auto hit = _overlap_window_(p, m_state._current_w_number);
    m_state._current_w_number.reset();
    if (!hit)
        return;
    const int m = hit->index;
    m_state._current_w_number = m;
    m_state._window_coords_ = m_state._window_[static_cast<std::size_t>(m)];
    const auto snapped =
        core::_convert_coords_(m_state.canvas_outframe_coords, m_state._current_resol_size_, p.x(), p.y());
    m_state._start_point_ = core::CanvasPoint{snapped.cx, snapped.cy};
    if (hit->corner) {
        m_state._isReplaceConer_ = true;
        m_state._replace_point_ = hit->corner;
    }
    m_canvas->raise(groupTag(m));
    m_tree->selectRows(groupTag(m));
    paintSelected(m, hit->corner);
    drawSizeTextAtBody(m);
}

// ---------------------------------------------------------------------------------------------
// New window

void CustomLayoutEditorCanvas::_placed_new_window_(QPointF p)
{
    m_state._isReplaceConer_ = false;
    m_state._replace_point_.reset();
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_canvas->deleteItems(TAG_PREVIEW);
    const int n = m_state.windowCount();
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    const auto snapped = core::_convert_coords_(frame, m_state._current_resol_size_, p.x(), p.y());
    const auto placement = core::_coords_grid_window_(frame, snapped.cx, snapped.cy, std::nullopt, m_state.gridShape());
    m_state.appendWindow(placement.ratio, placement.drawn);
    drawWindowGroup(n, placement.drawn, false, std::nullopt);
    m_canvas->lower(groupTag(n));
    _update_WindowLayerTree_(n, LayerRowMode::Insert);
    m_state._isNewWindow_ = false;
}

void CustomLayoutEditorCanvas::endPendingWindow()
{
    if (!m_state._isNewWindow_)
        return;
    m_canvas->deleteItems(TAG_PREVIEW);
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_state._isNewWindow_ = false;
}

// ---------------------------------------------------------------------------------------------
// Mouse handlers

QPointF CustomLayoutEditorCanvas::canvasPoint(const QMouseEvent *event) const
{
    const QPointF pos = event->position();
    return {m_canvas->canvasx(pos.x()), m_canvas->canvasy(pos.y())};
}

void CustomLayoutEditorCanvas::onPressed(QMouseEvent *event)
{
    const QPointF p = canvasPoint(event);
    if (event->button() == Qt::RightButton) {
        CanvasLayout_mouse_right_clicked_(p);
        emit selectionChanged();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_groupDrag.reset();
    m_bandStart.reset();
    if (!m_state._isNewWindow_) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) {
            extendSelectionAt(p, mods & Qt::ControlModifier);
            return;
        }
        // A press on a member of the group drags them all.
        if (hasGroup()) {
            const auto hit = _overlap_window_(p, std::nullopt);
            const auto &group = m_state._selected_group_;
            if (hit && std::find(group.begin(), group.end(), hit->index) != group.end()) {
                commitGesture();
                m_gestureBefore = snapshot();
                m_groupDrag = GroupDrag{m_state._window_ratio_, p, hit->index};
                return;
            }
        }
    }
    const bool hadSelection = !selection().empty();
    const bool placing = m_state._isNewWindow_;
    CanvasLayout_mouse_clicked_(p);
    // A press on no window starts a rubber band.
    if (!placing && !m_state.validIndex(m_state._current_w_number)) {
        m_bandStart = p;
        if (hadSelection)
            emit selectionChanged();
    } else {
        emit selectionChanged();
    }
}

void CustomLayoutEditorCanvas::onMoved(QMouseEvent *event)
{
    const QPointF p = canvasPoint(event);
    if (event->buttons() & Qt::LeftButton) {
        if (m_groupDrag)
            dragGroupTo(p);
        else if (m_bandStart && (std::abs(p.x() - m_bandStart->x()) >= BAND_START_DISTANCE
                                 || std::abs(p.y() - m_bandStart->y()) >= BAND_START_DISTANCE
                                 || !m_canvas->findWithTag(TAG_RUBBER_BAND).isEmpty()))
            drawRubberBand(p);
        else
            CanvasLayout_mouse_drag_(p);
    } else if (event->buttons() == Qt::NoButton) {
        CanvasLayout_mouse_motion_(p);
    }
}

void CustomLayoutEditorCanvas::onReleased(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = canvasPoint(event);
    if (m_groupDrag) {
        const GroupDrag drag = std::move(*m_groupDrag);
        m_groupDrag.reset();
        if (drag.atPress == m_state._window_ratio_) {
            // A click, not a drag: as everywhere else, it selects the one window.
            m_gestureBefore.reset();
            setSelection({drag.pressed});
            return;
        }
        commitGesture();
        return;
    }
    if (m_bandStart)
        endRubberBand(p);
    CanvasLayout_mouse_release_(p);
}

void CustomLayoutEditorCanvas::onDoubleClicked(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        CanvasLayout_mouse_double_clicked_(canvasPoint(event));
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_motion_(QPointF p)
{
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    // Outside the frame the preview stays where it was last drawn.
    if (!m_state._isNewWindow_ || !core::insideFrame(frame, p.x(), p.y()))
        return;
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_canvas->deleteItems(TAG_PREVIEW);
    const auto snapped = core::_convert_coords_(frame, m_state._current_resol_size_, p.x(), p.y());
    const auto placement = core::_coords_grid_window_(frame, snapped.cx, snapped.cy, std::nullopt, m_state.gridShape());
    ui::RectangleOptions preview;
    preview.fill = _color_back_;
    preview.outline = _color_current_;
    preview.width = 1;
    preview.tags = {TAG_PREVIEW};
    m_canvas->createRectangle(placement.drawn.sx, placement.drawn.sy, placement.drawn.ex, placement.drawn.ey, preview);
    _add_size_text_(placement.ratio, placement.drawn, 1);
    m_state._window_coords_ = placement.drawn;
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_clicked_(QPointF p)
{
    commitGesture();
    m_gestureBefore = snapshot();
    if (m_state._isNewWindow_) {
        // Outside the frame nothing is placed; the release ends the pending window.
        if (!core::insideFrame(m_state.canvas_outframe_coords, p.x(), p.y()))
            return;
        _placed_new_window_(p);
        // The same press selects, with the new window as the previous selection.
        m_state._current_w_number = m_state.windowCount() - 1;
    }
    _selected_window_(p);
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_drag_(QPointF p)
{
    if (!m_state.validIndex(m_state._current_w_number))
        return;
    if (m_state._isReplaceConer_ && m_state._replace_point_)
        _drag_move_corner_(p);
    else if (!m_state._isReplaceConer_ && m_state._start_point_ && !m_state._isNewWindow_)
        _drag_move_window_(p);
}

void CustomLayoutEditorCanvas::_drag_move_window_(QPointF p)
{
    const int m = *m_state._current_w_number;
    const auto index = static_cast<std::size_t>(m);
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    const core::CanvasPoint point = core::moveDragPoint(frame, m_state._current_resol_size_, p.x(), p.y());
    const auto placement =
        core::_coords_grid_window_(frame, point.x, point.y, m_state._window_ratio_[index], m_state.gridShape());
    if (m_state._window_coords_ && *m_state._window_coords_ == placement.drawn)
        return;
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    m_canvas->deleteItems(TAG_PREVIEW);
    _add_size_text_(placement.ratio, placement.drawn, 2);
    // The group moves by the offset of the body's top-left corner; its size stays as drawn.
    const QList<int> ids = m_canvas->findWithTag(bodyTag(m));
    if (!ids.isEmpty()) {
        const QList<double> c = m_canvas->coords(ids.front());
        if (c.size() == 4)
            m_canvas->move(groupTag(m), drawable(placement.drawn.sx) - c[0], drawable(placement.drawn.sy) - c[1]);
    }
    m_state._window_[index] = placement.drawn;
    m_state._window_coords_ = placement.drawn;
    m_state._window_ratio_[index] = placement.ratio;
    m_state._start_point_ = point;
    _update_WindowLayerTree_(m, LayerRowMode::Update);
}

void CustomLayoutEditorCanvas::_drag_move_corner_(QPointF p)
{
    const int m = *m_state._current_w_number;
    const auto index = static_cast<std::size_t>(m);
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    const core::CanvasPoint point = core::cornerDragPoint(frame, m_state._current_resol_size_, p.x(), p.y());
    const auto resized = core::_drag_move_corner_(frame, point.x, point.y, m_state._window_ratio_[index],
                                                  *m_state._replace_point_, m_state._grid_H_div_, m_state._grid_V_div_);
    m_state._replace_point_ = resized.corner;
    m_state._window_ratio_[index] = resized.ratio;
    m_state._window_[index] = resized.rect;
    _replace_select_window_(m);
}

void CustomLayoutEditorCanvas::_replace_select_window_(int index)
{
    m_canvas->deleteItems(groupTag(index));
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    drawWindowGroup(index, m_state._window_[static_cast<std::size_t>(index)], true, m_state._replace_point_);
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_release_(QPointF)
{
    if (!m_state._isNewWindow_ && m_state._isReplaceConer_ && m_state._current_w_number)
        _update_WindowLayerTree_(*m_state._current_w_number, LayerRowMode::Update);
    m_state._window_coords_.reset();
    endPendingWindow();
    m_state._start_point_.reset();
    commitGesture();
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_right_clicked_(QPointF)
{
    if (m_state._isNewWindow_)
        endPendingWindow();
    else
        _clear_select_window_();
    m_state._window_coords_.reset();
    m_state._isNewWindow_ = false;
    m_state._isReplaceConer_ = false;
    m_state._start_point_.reset();
}

void CustomLayoutEditorCanvas::CanvasLayout_mouse_double_clicked_(QPointF)
{
    if (!m_state.validIndex(m_state._current_w_number) || !m_state._isGuideLine_)
        return;
    commitGesture();
    const core::EditorSnapshot before = snapshot();
    const int m = *m_state._current_w_number;
    auto &ratio = m_state._window_ratio_[static_cast<std::size_t>(m)];
    ratio = core::guideSnap(ratio, m_state._guide_H_div_, m_state._guide_V_div_);
    _update_WindowLayerTree_(m, LayerRowMode::Update);
    fullRedraw();
    recordEdit(tr("Snap to guides"), before);
}

// ---------------------------------------------------------------------------------------------
// Window commands

bool CustomLayoutEditorCanvas::trashSelectedWindow()
{
    commitGesture();
    const core::EditorSnapshot snapshotBefore = snapshot();
    const int before = m_state.windowCount();
    const auto removed = core::trashSelectedWindow(m_state);
    if (removed) {
        const int n = *removed;
        m_canvas->deleteItems(groupTag(n));
        m_tree->deleteRows(groupTag(n));
        // Ascending, so that each later window finds its new tags already free.
        for (int k = n + 1; k < before; ++k) {
            m_tree->deleteRows(groupTag(k));
            _update_WindowLayerTree_(k - 1, LayerRowMode::Insert);
            retagWindow(m_canvas->findWithTag(groupTag(k)), k, k - 1);
            m_canvas->setText(labelTag(k - 1), QStringLiteral("[%1]").arg(k));
        }
    }
    _clear_select_window_();
    recordEdit(tr("Delete window"), snapshotBefore);
    return removed.has_value();
}

bool CustomLayoutEditorCanvas::replaceWindowLayer(core::LayerMove mode)
{
    commitGesture();
    const core::EditorSnapshot before = snapshot();
    const auto swap = core::replaceWindowLayer(m_state, mode);
    if (!swap)
        return false;
    // Both groups are looked up before either is retagged.
    const QList<int> moved = m_canvas->findWithTag(groupTag(swap->from));
    const QList<int> other = m_canvas->findWithTag(groupTag(swap->to));
    retagWindow(moved, swap->from, swap->to);
    retagWindow(other, swap->to, swap->from);
    m_tree->clearRows();
    for (int k = 0; k < m_state.windowCount(); ++k) {
        _update_WindowLayerTree_(k, LayerRowMode::Insert);
        m_canvas->setText(labelTag(k), QStringLiteral("[%1]").arg(k + 1));
    }
    m_tree->selectRows(groupTag(swap->to));
    recordEdit(mode == core::LayerMove::Up ? tr("Raise window") : tr("Lower window"), before);
    return true;
}

void CustomLayoutEditorCanvas::retagWindow(const QList<int> &ids, int from, int to)
{
    const auto renamed = [&](const QString &tag) {
        if (tag == groupTag(from))
            return groupTag(to);
        if (tag == bodyTag(from))
            return bodyTag(to);
        if (tag == labelTag(from))
            return labelTag(to);
        for (const Corner c : CORNER_ORDER)
            if (tag == cornerTag(from, c))
                return cornerTag(to, c);
        return tag;
    };
    for (const int id : ids) {
        const QStringList tags = m_canvas->gettags(id);
        for (const QString &tag : tags)
            m_canvas->removeTag(id, tag);
        for (const QString &tag : tags)
            m_canvas->addTag(id, renamed(tag));
    }
}

// ---------------------------------------------------------------------------------------------
// Edit history

void CustomLayoutEditorCanvas::restore(const core::EditorSnapshot &snapshot)
{
    m_gestureBefore.reset();
    core::restoreSnapshot(m_state, snapshot);
    const core::WindowSelection selected = selection();
    {
        // The rows are rebuilt one by one; their passing selections are not the user's.
        const QSignalBlocker quiet(m_tree);
        m_tree->clearRows();
        fullRedraw();
    }
    setSelection(selected);
    emit restored();
}

void CustomLayoutEditorCanvas::recordEdit(const QString &text, core::EditorSnapshot before)
{
    core::EditorSnapshot after = snapshot();
    if (!m_undo || before.sameLayout(after))
        return;
    m_undo->push(new EditorEditCommand(*this, text, std::move(before), std::move(after)));
}

void CustomLayoutEditorCanvas::applyWindows(const QString &text, std::vector<core::WindowRatio> windows,
                                            std::optional<int> selected)
{
    applyWindows(text, std::move(windows), selected ? core::WindowSelection{*selected} : core::WindowSelection{});
}

void CustomLayoutEditorCanvas::applyWindows(const QString &text, std::vector<core::WindowRatio> windows,
                                            const core::WindowSelection &selection)
{
    commitGesture();
    const core::EditorSnapshot before = snapshot();
    core::EditorSnapshot after = before;
    after.windows = std::move(windows);
    after.selected.reset();
    after.group.clear();
    if (selection.size() == 1)
        after.selected = selection.front();
    else
        after.group = selection;
    restore(after);
    recordEdit(text, before);
}

bool CustomLayoutEditorCanvas::moveSelectedByCells(int dx, int dy)
{
    if (hasGroup()) {
        const auto moved =
            core::moveGroupByCells(m_state._window_ratio_, m_state._selected_group_, dx, dy, m_state.gridShape());
        if (!moved || *moved == m_state._window_ratio_)
            return false;
        applyWindows(tr("Move windows"), *moved, core::WindowSelection(m_state._selected_group_));
        return true;
    }
    const auto selected = m_state._current_w_number;
    if (!m_state.validIndex(selected))
        return false;
    const core::GridShape grid = m_state.gridShape();
    const auto moved = core::moveWindowByCells(m_state._window_ratio_[std::size_t(*selected)], dx, dy, grid.hDiv, grid.vDiv);
    if (!moved)
        return false;
    std::vector<core::WindowRatio> windows = m_state._window_ratio_;
    windows[std::size_t(*selected)] = *moved;
    applyWindows(tr("Move window"), std::move(windows), selected);
    return true;
}

bool CustomLayoutEditorCanvas::resizeSelectedByCells(int dRight, int dBottom)
{
    const auto selected = m_state._current_w_number;
    if (!m_state.validIndex(selected))
        return false;
    const core::GridShape grid = m_state.gridShape();
    const auto resized =
        core::resizeWindowByCells(m_state._window_ratio_[std::size_t(*selected)], dRight, dBottom, grid.hDiv, grid.vDiv);
    if (!resized)
        return false;
    std::vector<core::WindowRatio> windows = m_state._window_ratio_;
    windows[std::size_t(*selected)] = *resized;
    applyWindows(tr("Resize window"), std::move(windows), selected);
    return true;
}

bool CustomLayoutEditorCanvas::selectNeighbourWindow(int step)
{
    const int count = m_state.windowCount();
    if (count == 0)
        return false;
    const auto selected = m_state._current_w_number;
    const int next = m_state.validIndex(selected) ? ((*selected + step) % count + count) % count
                                                  : (step > 0 ? 0 : count - 1);
    commitGesture();
    if (m_state.validIndex(selected) && next == *selected)
        return false;
    // A window whose painting a right press cleared is still the selected index: paint it anew.
    m_state._current_w_number.reset();
    selectWindow(next);
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->selectRows(groupTag(next));
    }
    emit selectionChanged();
    return true;
}

std::vector<core::WindowRatio> CustomLayoutEditorCanvas::selectedWindows() const
{
    core::WindowSelection indices = selection();
    std::sort(indices.begin(), indices.end());
    std::vector<core::WindowRatio> windows;
    for (int index : indices)
        windows.push_back(m_state._window_ratio_[std::size_t(index)]);
    return windows;
}

bool CustomLayoutEditorCanvas::pasteWindows(const std::vector<core::WindowRatio> &copied)
{
    if (copied.empty() || m_state.windowCount() + int(copied.size()) > core::LIMIT_WINDOW_NUM)
        return false;
    const core::GridShape grid = m_state.gridShape();
    std::vector<core::WindowRatio> windows = m_state._window_ratio_;
    core::WindowSelection pasted;
    for (const core::WindowRatio &w : core::pastedWindows(copied, grid.hDiv, grid.vDiv)) {
        pasted.push_back(int(windows.size()));
        windows.push_back(w);
    }
    applyWindows(copied.size() == 1 ? tr("Paste window") : tr("Paste windows"), std::move(windows), pasted);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Several windows

core::WindowSelection CustomLayoutEditorCanvas::selection() const
{
    if (hasGroup())
        return m_state._selected_group_;
    if (m_state.validIndex(m_state._current_w_number))
        return {*m_state._current_w_number};
    return {};
}

void CustomLayoutEditorCanvas::setSelection(const core::WindowSelection &indices)
{
    const core::WindowSelection chosen = core::validSelection(m_state._window_ratio_, indices);
    m_canvas->deleteItems(TAG_SIZE_TEXT);
    _clear_select_window_();
    m_state._current_w_number.reset();
    m_state._isReplaceConer_ = false;
    m_state._replace_point_.reset();
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->clearSelection();
        if (chosen.size() == 1) {
            selectWindow(chosen.front());
            m_tree->selectRows(groupTag(chosen.front()));
        } else if (chosen.size() >= 2) {
            m_state._selected_group_ = chosen;
            paintGroup();
        }
    }
    emit selectionChanged();
}

void CustomLayoutEditorCanvas::selectAllWindows()
{
    core::WindowSelection all;
    for (int k = 0; k < m_state.windowCount(); ++k)
        all.push_back(k);
    setSelection(all);
}

void CustomLayoutEditorCanvas::paintGroup()
{
    m_canvas->deleteItems(TAG_GROUP_FRAME);
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bool first = true;
    for (int index : m_state._selected_group_) {
        m_canvas->raise(groupTag(index));
        paintSelected(index, std::nullopt);
        m_tree->addRowsToSelection(groupTag(index));
        const CanvasRect &r = m_state._window_[std::size_t(index)];
        sx = first ? r.sx : std::min(sx, r.sx);
        sy = first ? r.sy : std::min(sy, r.sy);
        ex = first ? r.ex : std::max(ex, r.ex);
        ey = first ? r.ey : std::max(ey, r.ey);
        first = false;
    }
    if (first)
        return;
    ui::RectangleOptions frame;
    frame.outline = _color_current_;
    frame.width = 1;
    frame.tags = {TAG_GROUP_FRAME};
    m_canvas->createRectangle(sx - GROUP_FRAME_GAP, sy - GROUP_FRAME_GAP, ex + GROUP_FRAME_GAP, ey + GROUP_FRAME_GAP, frame);
}

bool CustomLayoutEditorCanvas::deleteSelectedWindows()
{
    const core::WindowSelection chosen = selection();
    if (chosen.empty())
        return false;
    std::vector<core::WindowRatio> windows;
    for (int k = 0; k < m_state.windowCount(); ++k)
        if (std::find(chosen.begin(), chosen.end(), k) == chosen.end())
            windows.push_back(m_state._window_ratio_[std::size_t(k)]);
    applyWindows(chosen.size() == 1 ? tr("Delete window") : tr("Delete windows"), std::move(windows),
                 core::WindowSelection{});
    return true;
}

bool CustomLayoutEditorCanvas::arrangeSelection(
    const QString &text,
    const std::function<std::optional<core::WindowList>(const core::WindowList &, const core::WindowSelection &)> &command)
{
    const core::WindowSelection chosen = selection();
    if (chosen.empty())
        return false;
    const auto arranged = command(m_state._window_ratio_, chosen);
    if (!arranged)
        return false;
    applyWindows(text, *arranged, chosen);
    return true;
}

void CustomLayoutEditorCanvas::extendSelectionAt(QPointF p, bool toggle)
{
    commitGesture();
    const auto hit = _overlap_window_(p, std::nullopt);
    if (!hit)
        return;
    core::WindowSelection chosen = selection();
    const auto at = std::find(chosen.begin(), chosen.end(), hit->index);
    if (at == chosen.end())
        chosen.push_back(hit->index);
    else if (toggle)
        chosen.erase(at);
    else
        return;
    setSelection(chosen);
}

void CustomLayoutEditorCanvas::dragGroupTo(QPointF p)
{
    const core::OutFrame &frame = m_state.canvas_outframe_coords;
    const double dx = (p.x() - m_groupDrag->from.x()) / double(std::max<long long>(1, frame.w()));
    const double dy = (p.y() - m_groupDrag->from.y()) / double(std::max<long long>(1, frame.h()));
    const auto moved = core::dragGroup(m_groupDrag->atPress, m_state._selected_group_, dx, dy, m_state.gridShape());
    if (!moved || *moved == m_state._window_ratio_)
        return;
    m_state._window_ratio_ = *moved;
    m_state.recomputeCanvasRects();
    for (int index : m_state._selected_group_) {
        m_canvas->deleteItems(groupTag(index));
        drawWindowGroup(index, m_state._window_[std::size_t(index)], true, std::nullopt);
        const core::LayerRowText row =
            core::layerRowText(index, m_state._window_ratio_[std::size_t(index)], m_state._current_resol_size_);
        m_tree->setRowValues(groupTag(index), {QString::fromStdString(row.window), QString::fromStdString(row.size),
                                               QString::fromStdString(row.aspect), QString::fromStdString(row.coordinate)});
    }
    paintGroup();
}

void CustomLayoutEditorCanvas::drawRubberBand(QPointF p)
{
    m_canvas->deleteItems(TAG_RUBBER_BAND);
    ui::RectangleOptions band;
    band.outline = _color_current_;
    band.width = 1;
    band.tags = {TAG_RUBBER_BAND};
    m_canvas->createRectangle(std::min(p.x(), m_bandStart->x()), std::min(p.y(), m_bandStart->y()),
                              std::max(p.x(), m_bandStart->x()), std::max(p.y(), m_bandStart->y()), band);
}

void CustomLayoutEditorCanvas::endRubberBand(QPointF p)
{
    const QPointF start = *m_bandStart;
    m_bandStart.reset();
    if (m_canvas->findWithTag(TAG_RUBBER_BAND).isEmpty())
        return; // a click, not a band
    m_canvas->deleteItems(TAG_RUBBER_BAND);
    const QRectF band = QRectF(start, p).normalized();
    core::WindowSelection touched;
    for (int k = 0; k < m_state.windowCount(); ++k) {
        const CanvasRect &r = m_state._window_[std::size_t(k)];
        if (r.sx <= band.right() && band.left() <= r.ex && r.sy <= band.bottom() && band.top() <= r.ey)
            touched.push_back(k);
    }
    setSelection(touched);
}

void CustomLayoutEditorCanvas::commitGesture()
{
    if (!m_gestureBefore)
        return;
    core::EditorSnapshot before = std::move(*m_gestureBefore);
    m_gestureBefore.reset();
    const core::EditorSnapshot after = snapshot();
    if (before.sameLayout(after))
        return;
    QString text;
    if (after.windows.size() > before.windows.size()) {
        text = tr("New window");
    } else {
        // Undo shows the window that moved, not whatever was selected before the press.
        before.selected = after.selected;
        text = m_state._isReplaceConer_ ? tr("Resize window") : tr("Move window");
    }
    recordEdit(text, std::move(before));
}

} // namespace kiv::views
