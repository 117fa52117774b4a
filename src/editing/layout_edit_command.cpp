// Undo, redo and merging of layout edits.
#include "editing/layout_edit_command.hpp"

#include "editing/layout_document.hpp"

namespace kiv::editing {

// `run` is the document's counter at the time of the edit; a later breakMerge() raises the counter
// but not the number kept here.
LayoutEditCommand::LayoutEditCommand(LayoutDocument &document, const QString &text, LayoutContent before,
                                     core::WindowSelection selectionBefore, LayoutContent after,
                                     core::WindowSelection selectionAfter, MergeKind kind, quint64 run)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_selectionBefore(std::move(selectionBefore)), m_after(std::move(after)),
      m_selectionAfter(std::move(selectionAfter)), m_kind(kind), m_run(run)
{
}

void LayoutEditCommand::undo()
{
    m_document.applyContent(m_before, m_selectionBefore);
}

void LayoutEditCommand::redo()
{
    m_document.applyContent(m_after, m_selectionAfter);
}

// The stack calls this on the older step with the newer one, whose redo() has already run. Only
// the end state is taken over and m_before stays, so a drag recorded as 10 to 12 and 12 to 15
// becomes 10 to 15. Returning false keeps the two as separate steps.
bool LayoutEditCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const LayoutEditCommand *>(other);
    if (!next || next->m_kind != m_kind || m_kind == MergeKind::Separate || next->m_run != m_run)
        return false;
    m_after = next->m_after;
    m_selectionAfter = next->m_selectionAfter;
    // A drag that ends where it began leaves no step behind.
    setObsolete(looksSame(m_before, m_after));
    return true;
}

} // namespace kiv::editing
