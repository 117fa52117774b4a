// The layout editor's canvas: the document shown on the tagged canvas and in the layer list, the
// mouse handed to the window tool and the canvas' own keys turned into selections and commands.
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace kiv::views {

CustomLayoutEditorCanvas::CustomLayoutEditorCanvas(ui::TaggedCanvas *canvas, WindowLayerTree *layerTree,
                                                   editing::LayoutDocument *document, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_tree(layerTree),
      m_ownDocument(document ? nullptr : std::make_unique<editing::LayoutDocument>()),
      m_document(document ? document : m_ownDocument.get()), m_painter(*canvas, *m_document, m_options),
      m_tool(*m_document, m_painter, m_options, [this] { showSelection(); }),
      m_controller(*m_document, m_tool, m_options)
{
    // The list's model hears of a change before this canvas puts the selection on its rows.
    m_tree->setDocument(*m_document);
    connect(m_canvas, &ui::TaggedCanvas::mousePressed, this, &CustomLayoutEditorCanvas::onPressed);
    connect(m_canvas, &ui::TaggedCanvas::mouseMoved, this, &CustomLayoutEditorCanvas::onMoved);
    connect(m_canvas, &ui::TaggedCanvas::mouseReleased, this, &CustomLayoutEditorCanvas::onReleased);
    connect(m_canvas, &ui::TaggedCanvas::mouseDoubleClicked, this, &CustomLayoutEditorCanvas::onDoubleClicked);
    connect(m_canvas, &ui::TaggedCanvas::keyPressed, this, &CustomLayoutEditorCanvas::onKeyPressed);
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

void CustomLayoutEditorCanvas::setSourceAspect(core::SourceAspect aspect)
{
    m_tool.setSourceAspect(aspect);
    m_controller.setSourceAspect(aspect);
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

// ---------------------------------------------------------------------------------------------
// Keys

void CustomLayoutEditorCanvas::onKeyPressed(QKeyEvent *event)
{
    if (translateKey(event))
        event->accept();
}

bool CustomLayoutEditorCanvas::translateKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Shift+Right / Down grow, Ctrl+Shift+Left / Up shrink, keeping the aspect.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        default: return false;
        }
        if (!hasGroup())
            m_controller.resizeSelectedKeepingAspect(step, key->isAutoRepeat());
        return true;
    }
    const bool shift = mods == Qt::ShiftModifier;
    if (mods != Qt::NoModifier && !shift)
        return false;
    int dx = 0, dy = 0;
    switch (key->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // The keys of the window commands reach here only while their action is off (Up and Down
    // with several windows selected): they stop here rather than scroll the view around.
    case Qt::Key_Delete:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return !shift;
    case Qt::Key_Tab:
        selectNeighbourWindow(shift ? -1 : 1);
        return true;
    case Qt::Key_Backtab:
        selectNeighbourWindow(-1);
        return true;
    case Qt::Key_Escape:
        // First the window waiting to be placed, then the selection.
        if (isPlacingNewWindow())
            cancelPlacing();
        else
            clearSelection();
        return true;
    default:
        return false;
    }
    // A held key repeats into the step of the press that began it.
    if (shift) {
        if (!hasGroup())
            m_controller.resizeSelectedByCells(dx, dy, key->isAutoRepeat());
    } else {
        m_controller.moveSelectedByCells(dx, dy, key->isAutoRepeat());
    }
    return true;
}

} // namespace kiv::views
