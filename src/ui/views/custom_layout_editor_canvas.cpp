// The layout editor's canvas: the document shown on the tagged canvas and in the layer list, the
// mouse handed to the window tool, and the window commands as document edits.
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "core/aspect_resize.hpp"
#include "core/source_aspect.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include "core/reference_resolution.hpp"
#include "core/window_key_steps.hpp"
#include "core/window_paste.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QMouseEvent>

#include <algorithm>

namespace kiv::views {

CustomLayoutEditorCanvas::CustomLayoutEditorCanvas(ui::TaggedCanvas *canvas, WindowLayerTree *layerTree,
                                                   editing::LayoutDocument *document, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_tree(layerTree),
      m_ownDocument(document ? nullptr : std::make_unique<editing::LayoutDocument>()),
      m_document(document ? document : m_ownDocument.get()), m_painter(*canvas, *m_document, m_options),
      m_tool(*m_document, m_painter, m_options, [this] { showSelection(); })
{
    // The list's model hears of a change before this canvas puts the selection on its rows.
    m_tree->setDocument(*m_document);
    connect(m_canvas, &ui::TaggedCanvas::mousePressed, this, &CustomLayoutEditorCanvas::onPressed);
    connect(m_canvas, &ui::TaggedCanvas::mouseMoved, this, &CustomLayoutEditorCanvas::onMoved);
    connect(m_canvas, &ui::TaggedCanvas::mouseReleased, this, &CustomLayoutEditorCanvas::onReleased);
    connect(m_canvas, &ui::TaggedCanvas::mouseDoubleClicked, this, &CustomLayoutEditorCanvas::onDoubleClicked);
    connect(m_document, &editing::LayoutDocument::changed, this, &CustomLayoutEditorCanvas::onDocumentChanged);
    connect(m_document, &editing::LayoutDocument::selectionChanged, this, &CustomLayoutEditorCanvas::onSelectionChanged);
}

CustomLayoutEditorCanvas::~CustomLayoutEditorCanvas()
{
    // The document may outlive the canvas: it must not call back into a half-destroyed one.
    disconnect(m_document, nullptr, this, nullptr);
}

editing::LayoutDocument::OpenResult CustomLayoutEditorCanvas::setLayout(long long number, const core::CustomLayout *layout)
{
    m_tool.reset();
    m_drawingSuspended = true;
    const auto result = m_document->open(number, layout);
    m_drawingSuspended = false;
    if (result.loaded)
        fullRedraw();
    return result;
}

void CustomLayoutEditorCanvas::reset()
{
    m_tool.reset();
    m_drawingSuspended = true;
    m_document->reset();
    m_options = core::EditorViewOptions{};
    m_drawingSuspended = false;
}

bool CustomLayoutEditorCanvas::setReferenceRow(int row)
{
    if (row < 0 || row >= core::REFERENCE_RESOLUTION_COUNT)
        return false;
    const auto &r = core::VIDEO_CANVAS_SIZE[std::size_t(row)];
    return setReferenceSize(r.width, r.height);
}

bool CustomLayoutEditorCanvas::setReferenceSize(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return false;
    m_tool.reset();
    editing::LayoutContent after = m_document->content();
    after.referenceSize = core::CanvasSize{width, height, core::SeqForm::Tuple};
    return m_document->edit(tr("Reference resolution"), std::move(after), {});
}

void CustomLayoutEditorCanvas::fullRedraw()
{
    // A picture fitted anew starts without a selection or a gesture.
    m_tool.reset();
    m_drawingSuspended = true;
    m_document->setSelection({});
    m_drawingSuspended = false;
    m_painter.drawAll();
    syncLayerSelection();
    emit outFrameChanged(m_painter.frame());
}

// ---------------------------------------------------------------------------------------------
// Showing the document

void CustomLayoutEditorCanvas::onDocumentChanged(const editing::LayoutChange &change)
{
    const auto drawnAs = m_tool.takeDrawnOverride();
    if (m_drawingSuspended)
        return;
    if (change.referenceSize) {
        m_painter.drawAll();
        emit outFrameChanged(m_painter.frame());
        emit referenceSizeChanged();
    } else if (change.windowCount) {
        m_painter.drawWindows();
    } else if (const auto current = m_document->currentWindow();
               current && change.windows == std::vector<int>{*current} && !m_tool.selectionHidden()) {
        // A drag step or a key on the one selected window.
        m_painter.drawSelectedWindow(*current, drawnAs && drawnAs->first == *current ? std::optional(drawnAs->second)
                                                                                      : std::nullopt,
                                     m_tool.grabbedCorner());
        return;
    } else {
        // Only the windows that changed are drawn again; the rest of the picture stays.
        for (int index : change.windows)
            m_painter.drawWindow(index, drawnAs && drawnAs->first == index ? std::optional(drawnAs->second)
                                                                            : std::nullopt);
        m_painter.repaintSelection(m_tool.grabbedCorner(), m_tool.selectionHidden());
        return;
    }
    showSelection();
}

void CustomLayoutEditorCanvas::onSelectionChanged()
{
    // A selection made by anything but a press holds no corner and shows.
    if (m_tool.state() == WindowTool::State::Idle || m_tool.state() == WindowTool::State::Placing)
        m_tool.selectionMadeElsewhere();
    showSelection();
    emit selectionChanged();
}

void CustomLayoutEditorCanvas::showSelection()
{
    if (m_drawingSuspended)
        return;
    m_painter.paintSelection(m_tool.grabbedCorner(), m_tool.selectionHidden());
    if (!m_tool.selectionHidden())
        syncLayerSelection();
}

void CustomLayoutEditorCanvas::syncLayerSelection()
{
    // The one place where the list's selection follows the document's.
    const core::WindowSelection &chosen = m_document->selection();
    m_tree->showSelection(QList<int>(chosen.begin(), chosen.end()));
}

// ---------------------------------------------------------------------------------------------
// Mouse

core::CanvasPoint CustomLayoutEditorCanvas::canvasPoint(const QMouseEvent *event) const
{
    const QPointF pos = event->position();
    return {m_canvas->canvasx(pos.x()), m_canvas->canvasy(pos.y())};
}

void CustomLayoutEditorCanvas::onPressed(QMouseEvent *event)
{
    m_tool.press(canvasPoint(event), event->button(), event->modifiers());
}

void CustomLayoutEditorCanvas::onMoved(QMouseEvent *event)
{
    m_tool.move(canvasPoint(event), event->buttons(), event->modifiers());
}

void CustomLayoutEditorCanvas::onReleased(QMouseEvent *event)
{
    m_tool.release(canvasPoint(event), event->button(), event->modifiers());
}

void CustomLayoutEditorCanvas::onDoubleClicked(QMouseEvent *event)
{
    m_tool.doubleClick(canvasPoint(event), event->button(), event->modifiers());
}

// ---------------------------------------------------------------------------------------------
// Selection

void CustomLayoutEditorCanvas::selectWindow(int index)
{
    if (!m_document->validIndex(index))
        return;
    if (m_document->currentWindow() == index && !m_tool.selectionHidden())
        return;
    setSelection({index});
}

void CustomLayoutEditorCanvas::setSelection(const core::WindowSelection &indices)
{
    m_tool.selectionMadeElsewhere();
    const core::WindowSelection before = m_document->selection();
    m_document->setSelection(indices);
    if (m_document->selection() == before) {
        // Shown again all the same: a grabbed corner or a hidden painting ends here.
        showSelection();
        emit selectionChanged();
    }
}

void CustomLayoutEditorCanvas::selectAllWindows()
{
    core::WindowSelection all;
    for (int k = 0; k < m_document->windowCount(); ++k)
        all.push_back(k);
    setSelection(all);
}

bool CustomLayoutEditorCanvas::selectNeighbourWindow(int step)
{
    const int count = m_document->windowCount();
    if (count == 0)
        return false;
    const auto selected = m_document->currentWindow();
    const int next = selected ? ((*selected + step) % count + count) % count : (step > 0 ? 0 : count - 1);
    m_document->breakMerge();
    if (selected && next == *selected)
        return false;
    setSelection({next});
    return true;
}

std::vector<core::WindowRatio> CustomLayoutEditorCanvas::selectedWindows() const
{
    core::WindowSelection indices = m_document->selection();
    std::sort(indices.begin(), indices.end());
    std::vector<core::WindowRatio> windows;
    for (int index : indices)
        windows.push_back(m_document->windows()[std::size_t(index)]);
    return windows;
}

// ---------------------------------------------------------------------------------------------
// Window commands

bool CustomLayoutEditorCanvas::deleteSelectedWindows()
{
    m_tool.cancelPlacing();
    const core::WindowSelection chosen = m_document->selection();
    const auto kept = core::withoutWindows(m_document->windows(), chosen);
    if (!kept)
        return false;
    m_tool.selectionMadeElsewhere();
    return m_document->editWindows(chosen.size() == 1 ? tr("Delete window") : tr("Delete windows"), *kept, {});
}

bool CustomLayoutEditorCanvas::moveSelectedLayer(core::LayerMove mode)
{
    const auto selected = m_document->currentWindow();
    if (!selected)
        return false;
    core::WindowList windows = m_document->windows();
    const auto swap = core::swapWindowLayer(windows, *selected, mode);
    if (!swap)
        return false;
    m_tool.selectionMadeElsewhere();
    return m_document->editWindows(mode == core::LayerMove::Up ? tr("Raise window") : tr("Lower window"),
                                   std::move(windows), {swap->to});
}

bool CustomLayoutEditorCanvas::moveSelectedByCells(int dx, int dy, bool held)
{
    if (!held)
        m_document->breakMerge();
    const core::GridShape grid = gridShape();
    const core::WindowSelection chosen = m_document->selection();
    if (m_document->hasGroup()) {
        const auto moved = core::moveGroupByCells(m_document->windows(), chosen, dx, dy, grid);
        if (!moved)
            return false;
        return m_document->editWindows(tr("Move windows"), *moved, chosen, editing::MergeKind::KeyMove);
    }
    const auto selected = m_document->currentWindow();
    if (!selected)
        return false;
    const auto moved = core::moveWindowByCells(m_document->windows()[std::size_t(*selected)], dx, dy, grid.hDiv, grid.vDiv);
    if (!moved)
        return false;
    core::WindowList windows = m_document->windows();
    windows[std::size_t(*selected)] = *moved;
    return m_document->editWindows(tr("Move window"), std::move(windows), chosen, editing::MergeKind::KeyMove);
}

bool CustomLayoutEditorCanvas::resizeSelectedByCells(int dRight, int dBottom, bool held)
{
    if (!held)
        m_document->breakMerge();
    const auto selected = m_document->currentWindow();
    if (!selected)
        return false;
    const core::GridShape grid = gridShape();
    const auto resized =
        core::resizeWindowByCells(m_document->windows()[std::size_t(*selected)], dRight, dBottom, grid.hDiv, grid.vDiv);
    if (!resized)
        return false;
    core::WindowList windows = m_document->windows();
    windows[std::size_t(*selected)] = *resized;
    return m_document->editWindows(tr("Resize window"), std::move(windows), {*selected}, editing::MergeKind::KeyResize);
}

bool CustomLayoutEditorCanvas::resizeSelectedKeepingAspect(int step, bool held)
{
    if (!held)
        m_document->breakMerge();
    const auto selected = m_document->currentWindow();
    if (!selected)
        return false;
    const core::WindowRatio &window = m_document->windows()[std::size_t(*selected)];
    const auto aspect = SourceAspectSetting::shared().value()
        ? SourceAspectSetting::shared().value()
        : core::windowAspect(window, m_document->referenceSize());
    if (!aspect)
        return false;
    const core::GridShape grid = gridShape();
    const auto resized =
        core::stepKeepingAspect(window, step, *aspect, m_document->referenceSize(), grid.hDiv, grid.vDiv);
    if (!resized)
        return false;
    core::WindowList windows = m_document->windows();
    windows[std::size_t(*selected)] = *resized;
    return m_document->editWindows(tr("Resize window"), std::move(windows), {*selected}, editing::MergeKind::KeyResize);
}

bool CustomLayoutEditorCanvas::fitWindowsToAspect()
{
    const auto aspect = SourceAspectSetting::shared().value();
    if (!aspect)
        return false;
    m_document->breakMerge();
    core::WindowSelection chosen = m_document->selection();
    if (chosen.empty())
        for (int i = 0; i < m_document->windowCount(); ++i)
            chosen.push_back(i);
    core::WindowList windows = m_document->windows();
    for (int index : chosen)
        if (m_document->validIndex(index))
            windows[std::size_t(index)] =
                core::fitToAspect(windows[std::size_t(index)], m_document->referenceSize(), *aspect);
    return m_document->editWindows(tr("Fit to aspect"), std::move(windows), m_document->selection());
}

bool CustomLayoutEditorCanvas::pasteWindows(const std::vector<core::WindowRatio> &copied)
{
    if (copied.empty() || m_document->windowCount() + int(copied.size()) > core::LIMIT_WINDOW_NUM)
        return false;
    const core::GridShape grid = gridShape();
    core::WindowList windows = m_document->windows();
    core::WindowSelection pasted;
    std::vector<core::WindowRatio> placed = core::pastedWindows(copied, grid.hDiv, grid.vDiv);
    core::clearTakenLabels(placed, windows);
    for (const core::WindowRatio &w : placed) {
        pasted.push_back(int(windows.size()));
        windows.push_back(w);
    }
    return applyWindows(copied.size() == 1 ? tr("Paste window") : tr("Paste windows"), std::move(windows), pasted);
}

bool CustomLayoutEditorCanvas::arrangeSelection(
    const QString &text,
    const std::function<std::optional<core::WindowList>(const core::WindowList &, const core::WindowSelection &)> &command)
{
    const core::WindowSelection chosen = m_document->selection();
    if (chosen.empty())
        return false;
    const auto arranged = command(m_document->windows(), chosen);
    if (!arranged)
        return false;
    applyWindows(text, *arranged, chosen);
    return true;
}

bool CustomLayoutEditorCanvas::applyWindows(const QString &text, core::WindowList windows,
                                            const core::WindowSelection &selection)
{
    m_tool.selectionMadeElsewhere();
    m_document->breakMerge();
    return m_document->editWindows(text, std::move(windows), selection);
}

} // namespace kiv::views
