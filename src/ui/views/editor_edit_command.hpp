// One step of the custom layout editor's history: the layout before and after an edit.
#pragma once

#include "core/editor_snapshot.hpp"

#include <QUndoCommand>

namespace kiv::views {

class CustomLayoutEditorCanvas;

class EditorEditCommand : public QUndoCommand {
public:
    // The edit is already on the canvas when the command is pushed; the first redo does nothing.
    EditorEditCommand(CustomLayoutEditorCanvas &canvas, const QString &text, core::EditorSnapshot before,
                      core::EditorSnapshot after);

    void undo() override;
    void redo() override;

private:
    CustomLayoutEditorCanvas &m_canvas;
    core::EditorSnapshot m_before;
    core::EditorSnapshot m_after;
    bool m_applied = true;
};

} // namespace kiv::views
