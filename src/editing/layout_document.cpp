// The layout document: opening, the selection and the edits.
#include "editing/layout_document.hpp"

#include "core/reference_resolution.hpp"

namespace kiv::editing {

LayoutDocument::LayoutDocument(QObject *parent) : QObject(parent) {}

LayoutDocument::OpenResult LayoutDocument::open(long long number, const core::CustomLayout *layout)
{
    const LayoutContent before = m_content;
    // The old steps hold content of the former layout; left in the stack, an undo would put that
    // content into the new one.
    m_undoStack.clear();
    m_number = number;
    m_selection.clear();
    // Back to the default 1920 x 1080 without windows, which is what remains when there is no
    // usable record.
    m_content = LayoutContent{};
    OpenResult result;
    if (layout && layout->layout && layout->layout->canvasSize && layout->layout->window) {
        const core::LayoutData &data = *layout->layout;
        result.loaded = true;
        if (data.canvasSize->width > 0 && data.canvasSize->height > 0) {
            m_content.referenceSize = core::CanvasSize{data.canvasSize->width, data.canvasSize->height,
                                                       core::SeqForm::Tuple};
            result.referenceRow = core::referenceRowForSize(data.canvasSize->width, data.canvasSize->height);
        } else {
            // Only the size is refused: the default size stays, the windows are still taken and
            // `loaded` remains true.
            result.sizeRejected = true;
        }
        m_content.windows = *data.window;
    }
    LayoutChange change = changeBetween(before, m_content);
    // Forced, so that touchesEverything() holds even when the new layout happens to have the same
    // size and number of windows as the old one.
    change.windowCount = true;
    emit changed(change);
    emit selectionChanged();
    return result;
}

void LayoutDocument::reset()
{
    m_undoStack.clear();
    m_number.reset();
    m_content = LayoutContent{};
    m_selection.clear();
    LayoutChange change;
    change.referenceSize = change.windowCount = true;
    emit changed(change);
    emit selectionChanged();
}

core::DecisionRecord LayoutDocument::decisionRecord() const
{
    core::DecisionRecord record;
    record.resolSize = m_content.referenceSize;
    record.windowRatio = m_content.windows;
    // The list index already is the layer, so three windows give the layers 0, 1, 2.
    for (int k = 0; k < windowCount(); ++k)
        record.windowLayer.push_back(k);
    return record;
}

std::optional<int> LayoutDocument::currentWindow() const
{
    if (m_selection.size() == 1)
        return m_selection.front();
    return std::nullopt;
}

void LayoutDocument::setSelection(const core::WindowSelection &indices)
{
    // Cleaned before the comparison, so indices that differ only by unknown or repeated entries
    // send no signal.
    core::WindowSelection chosen = core::validSelection(m_content.windows, indices);
    if (chosen == m_selection)
        return;
    m_selection = std::move(chosen);
    emit selectionChanged();
}

// Returns whether a step was pushed. The content itself is not touched here but by the command's
// redo().
bool LayoutDocument::edit(const QString &text, LayoutContent after, const core::WindowSelection &selectionAfter,
                          MergeKind kind)
{
    // Content that differs only in how its values are written is not taken over either; only the
    // selection is.
    if (looksSame(m_content, after)) {
        setSelection(selectionAfter);
        return false;
    }
    // Must be worked out before the next line moves `after` away.
    const core::WindowSelection validAfter = core::validSelection(after.windows, selectionAfter);
    // push() runs redo() and so applyContent() at once. It may then merge the step into the
    // previous one, if both have the same kind and the same m_run.
    m_undoStack.push(new LayoutEditCommand(*this, text, m_content, m_selection, std::move(after), validAfter, kind, m_run));
    return true;
}

bool LayoutDocument::editWindows(const QString &text, core::WindowList windows,
                                 const core::WindowSelection &selectionAfter, MergeKind kind)
{
    LayoutContent after{m_content.referenceSize, std::move(windows)};
    return edit(text, std::move(after), selectionAfter, kind);
}

void LayoutDocument::applyContent(const LayoutContent &content, const core::WindowSelection &selection)
{
    // Taken before m_content is overwritten. Content and selection are both in place before the
    // first signal, so a slot never sees new windows with the old selection.
    const LayoutChange change = changeBetween(m_content, content);
    m_content = content;
    const bool selectionMoved = selection != m_selection;
    m_selection = selection;
    emit changed(change);
    if (selectionMoved)
        emit selectionChanged();
}

} // namespace kiv::editing
