// Undo and redo of one editor step.
#include "ui/views/editor_edit_command.hpp"

#include "ui/views/custom_layout_editor_canvas.hpp"

namespace kiv::views {

// Keeps the layout's snapshots from before and after one edit and hands the matching one to the
// canvas; QUndoStack calls redo() on push, so m_applied lets that first call pass without a
// restore.
EditorEditCommand::EditorEditCommand(CustomLayoutEditorCanvas &canvas, const QString &text,
                                     core::EditorSnapshot before, core::EditorSnapshot after)
    : QUndoCommand(text), m_canvas(canvas), m_before(std::move(before)), m_after(std::move(after))
{
}

void EditorEditCommand::undo()
{
    m_canvas.restore(m_before);
}

void EditorEditCommand::redo()
{
    if (m_applied) {
        m_applied = false;
        return;
    }
    m_canvas.restore(m_after);
}

} // namespace kiv::views
