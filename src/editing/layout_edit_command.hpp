// One step of a layout's history: its content and selection before and after an edit.
#pragma once

#include "editing/layout_content.hpp"

#include <QUndoCommand>

namespace kiv::editing {

class LayoutDocument;

// Steps of one kind that follow each other without a break (a drag, a held arrow key) merge into
// one; Separate never merges.
enum class MergeKind { Separate = -1, Gesture = 1, KeyMove = 2, KeyResize = 3 };

class LayoutEditCommand : public QUndoCommand {
public:
    // redo() applies `after`; undo() puts `before` back. `run` tells which unbroken run of edits the
    // step belongs to (see LayoutDocument::breakMerge).
    LayoutEditCommand(LayoutDocument &document, const QString &text, LayoutContent before,
                      core::WindowSelection selectionBefore, LayoutContent after,
                      core::WindowSelection selectionAfter, MergeKind kind, quint64 run);

    void undo() override;
    void redo() override;
    int id() const override { return static_cast<int>(m_kind); }
    bool mergeWith(const QUndoCommand *other) override;

private:
    LayoutDocument &m_document;
    LayoutContent m_before;
    core::WindowSelection m_selectionBefore;
    LayoutContent m_after;
    core::WindowSelection m_selectionAfter;
    MergeKind m_kind;
    quint64 m_run;
};

} // namespace kiv::editing
