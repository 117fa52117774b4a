// The layout editor's window commands as document edits.
#include "ui/views/editor_controller.hpp"

#include "core/aspect_resize.hpp"
#include "core/float_text.hpp"
#include "core/reference_resolution.hpp"
#include "core/window_key_steps.hpp"
#include "core/window_paste.hpp"
#include "editing/layout_document.hpp"
#include "ui/views/window_tool.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>

namespace kiv::views {

// Document, tool and options are kept by reference and must outlive the controller; later changes
// to the view options are seen without telling it.
EditorController::EditorController(editing::LayoutDocument &document, WindowTool &tool,
                                   const core::EditorViewOptions &options, QObject *parent)
    : QObject(parent), m_document(document), m_tool(tool), m_options(options)
{
}

core::GridShape EditorController::gridShape() const
{
    // Worked out anew on each call because it depends on the reference size: after
    // setReferenceSize the next key step already uses the new grid.
    return m_options.gridShape(m_document.referenceSize());
}

bool EditorController::canAddWindow() const
{
    return m_document.windowCount() < core::LIMIT_WINDOW_NUM;
}

// ---------------------------------------------------------------------------------------------
// Reference size

bool EditorController::setReferenceRow(int row)
{
    // The row indexes the size table directly, so it is checked against both ends first.
    if (row < 0 || row >= core::REFERENCE_RESOLUTION_COUNT)
        return false;
    const auto &r = core::VIDEO_CANVAS_SIZE[std::size_t(row)];
    return setReferenceSize(r.width, r.height);
}

bool EditorController::setReferenceSize(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return false;
    // The tool is reset before the size changes, so no mouse action begun on the old frame carries
    // on over the new one. An invalid size returns earlier and leaves the tool alone.
    m_tool.reset();
    // Starts from a copy of the whole content and replaces only the reference size; the windows go
    // into the edit as they were.
    editing::LayoutContent after = m_document.content();
    after.referenceSize = core::CanvasSize{width, height, core::SeqForm::Tuple};
    return m_document.edit(tr("Reference resolution"), std::move(after), {});
}

// ---------------------------------------------------------------------------------------------
// Window commands

bool EditorController::deleteSelectedWindows()
{
    // A window waiting to be placed is dropped even when nothing is selected and the command then
    // returns false.
    m_tool.cancelPlacing();
    const core::WindowSelection chosen = m_document.selection();
    const auto kept = core::withoutWindows(m_document.windows(), chosen);
    if (!kept)
        return false;
    m_tool.selectionMadeElsewhere();
    return m_document.editWindows(chosen.size() == 1 ? tr("Delete window") : tr("Delete windows"), *kept, {});
}

// Swaps layers in a copy of the list, so a swap that is not possible leaves the document
// untouched. Layer order is list order, so the window's index changes and the selection has to
// follow: if it goes from index 2 to index 1, {1} is selected.
bool EditorController::moveSelectedLayer(core::LayerMove mode)
{
    const auto selected = m_document.currentWindow();
    if (!selected)
        return false;
    core::WindowList windows = m_document.windows();
    const auto swap = core::swapWindowLayer(windows, *selected, mode);
    if (!swap)
        return false;
    m_tool.selectionMadeElsewhere();
    return m_document.editWindows(mode == core::LayerMove::Up ? tr("Raise window") : tr("Lower window"),
                                  std::move(windows), {swap->to});
}

// `held` tells a repeat of a held key from a new press. A new press ends the running merge first,
// so two taps give two undo steps, while the repeats of one held key join into one through
// MergeKind::KeyMove.
bool EditorController::moveSelectedByCells(int dx, int dy, bool held)
{
    if (!held)
        m_document.breakMerge();
    const core::GridShape grid = gridShape();
    const core::WindowSelection chosen = m_document.selection();
    if (m_document.hasGroup()) {
        // The group moves through one call with one result: without a result no window of it is
        // moved.
        const auto moved = core::moveGroupByCells(m_document.windows(), chosen, dx, dy, grid);
        if (!moved)
            return false;
        return m_document.editWindows(tr("Move windows"), *moved, chosen, editing::MergeKind::KeyMove);
    }
    const auto selected = m_document.currentWindow();
    if (!selected)
        return false;
    const auto moved = core::moveWindowByCells(m_document.windows()[std::size_t(*selected)], dx, dy, grid.hDiv, grid.vDiv);
    if (!moved)
        return false;
    // Only the entry at the same index is replaced, so all indices, and with them the selection,
    // stay valid.
    core::WindowList windows = m_document.windows();
    windows[std::size_t(*selected)] = *moved;
    return m_document.editWindows(tr("Move window"), std::move(windows), chosen, editing::MergeKind::KeyMove);
}

// Works on the current window only and, unlike moving, has no group branch. Held keys merge as in
// moveSelectedByCells, but under their own kind.
bool EditorController::resizeSelectedByCells(int dRight, int dBottom, bool held)
{
    if (!held)
        m_document.breakMerge();
    const auto selected = m_document.currentWindow();
    if (!selected)
        return false;
    const core::GridShape grid = gridShape();
    const auto resized =
        core::resizeWindowByCells(m_document.windows()[std::size_t(*selected)], dRight, dBottom, grid.hDiv, grid.vDiv);
    if (!resized)
        return false;
    core::WindowList windows = m_document.windows();
    windows[std::size_t(*selected)] = *resized;
    return m_document.editWindows(tr("Resize window"), std::move(windows), {*selected}, editing::MergeKind::KeyResize);
}

bool EditorController::resizeSelectedKeepingAspect(int step, bool held)
{
    if (!held)
        m_document.breakMerge();
    const auto selected = m_document.currentWindow();
    if (!selected)
        return false;
    const core::WindowRatio &window = m_document.windows()[std::size_t(*selected)];
    const auto source = core::sourceAspectValue(m_sourceAspect);
    // Without a usable source aspect the window keeps its own shape. That shape needs the
    // reference size, since windows are stored as ratios: half the width and half the height of
    // 1920 x 1080 is 960 x 540, so 16:9.
    const auto aspect = source ? source : core::windowAspect(window, m_document.referenceSize());
    if (!aspect)
        return false;
    const core::GridShape grid = gridShape();
    const auto resized =
        core::stepKeepingAspect(window, step, *aspect, m_document.referenceSize(), grid.hDiv, grid.vDiv);
    if (!resized)
        return false;
    core::WindowList windows = m_document.windows();
    windows[std::size_t(*selected)] = *resized;
    return m_document.editWindows(tr("Resize window"), std::move(windows), {*selected}, editing::MergeKind::KeyResize);
}

bool EditorController::fitWindowsToAspect()
{
    // There is no fallback to the window's own shape here: without a source aspect the command
    // does nothing and returns false.
    const auto aspect = core::sourceAspectValue(m_sourceAspect);
    if (!aspect)
        return false;
    m_document.breakMerge();
    core::WindowSelection chosen = m_document.selection();
    // An empty selection means every window, so `chosen` is filled with all indices.
    if (chosen.empty())
        for (int i = 0; i < m_document.windowCount(); ++i)
            chosen.push_back(i);
    core::WindowList windows = m_document.windows();
    for (int index : chosen)
        if (m_document.validIndex(index))
            windows[std::size_t(index)] =
                core::fitToAspect(windows[std::size_t(index)], m_document.referenceSize(), *aspect);
    // Passes the document's selection, not `chosen`: after fitting all windows because none was
    // selected, still none is selected.
    return m_document.editWindows(tr("Fit to aspect"), std::move(windows), m_document.selection());
}

bool EditorController::arrangeSelection(const QString &text, const ArrangeCommand &command)
{
    const core::WindowSelection chosen = m_document.selection();
    if (chosen.empty())
        return false;
    // The command gets the full list and the selected indices and hands back a full list, or
    // nothing when it cannot arrange them; in that case no edit is made.
    const auto arranged = command(m_document.windows(), chosen);
    if (!arranged)
        return false;
    applyWindows(text, *arranged, chosen);
    return true;
}

// Common end of arranging and pasting. Breaking the merge keeps the edit from joining a key step
// before it, so it can be undone by itself.
bool EditorController::applyWindows(const QString &text, core::WindowList windows, const core::WindowSelection &selection)
{
    m_tool.selectionMadeElsewhere();
    m_document.breakMerge();
    return m_document.editWindows(text, std::move(windows), selection);
}

// ---------------------------------------------------------------------------------------------
// Clipboard

std::vector<core::WindowRatio> EditorController::selectedWindows() const
{
    core::WindowSelection indices = m_document.selection();
    // The selection need not be in list order. Sorting the copy makes {4, 1} yield window 1 and
    // then window 4, so the copied windows keep their layer order when pasted.
    std::sort(indices.begin(), indices.end());
    std::vector<core::WindowRatio> windows;
    for (int index : indices)
        windows.push_back(m_document.windows()[std::size_t(index)]);
    return windows;
}

bool EditorController::copySelectedWindows()
{
    std::vector<core::WindowRatio> selected = selectedWindows();
    if (selected.empty())
        return false;
    // Pasting reads this list, not the clipboard, which only receives a text form. A copy with
    // nothing selected returns earlier and keeps the previous one.
    m_copied = std::move(selected);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(clipboardText(m_copied));
    return true;
}

// The copied windows are kept after pasting, so they can be pasted again. Since an empty copy is
// ruled out first, a failed paste is reported as OverLimit.
EditorController::PasteOutcome EditorController::pasteCopiedWindows()
{
    if (m_copied.empty())
        return PasteOutcome::Nothing;
    m_tool.cancelPlacing();
    return pasteWindows(m_copied) ? PasteOutcome::Pasted : PasteOutcome::OverLimit;
}

bool EditorController::pasteWindows(const std::vector<core::WindowRatio> &copied)
{
    // All or nothing: with room for two more windows, a copy of three adds none.
    if (copied.empty() || m_document.windowCount() + int(copied.size()) > core::LIMIT_WINDOW_NUM)
        return false;
    const core::GridShape grid = gridShape();
    core::WindowList windows = m_document.windows();
    core::WindowSelection pasted;
    std::vector<core::WindowRatio> placed = core::pastedWindows(copied, grid.hDiv, grid.vDiv);
    // Runs before the loop, while `windows` holds just the existing windows; afterwards each
    // pasted window would meet its own label there.
    core::clearTakenLabels(placed, windows);
    for (const core::WindowRatio &w : placed) {
        // The size before the append is the index the new window gets: two windows pasted after
        // three existing ones select {3, 4}.
        pasted.push_back(int(windows.size()));
        windows.push_back(w);
    }
    return applyWindows(copied.size() == 1 ? tr("Paste window") : tr("Paste windows"), std::move(windows), pasted);
}

// Writes one bracketed, comma-separated line per window, with no line break after the last.
// Numbers take Python's float form, so a whole value keeps its decimal point: 1.0, not 1.
QString EditorController::clipboardText(const std::vector<core::WindowRatio> &windows)
{
    QStringList lines;
    for (const core::WindowRatio &w : windows) {
        QStringList values;
        for (double v : w.v)
            values << QString::fromStdString(core::pythonFloatRepr(v));
        lines << QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kiv::views
