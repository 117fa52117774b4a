// The layout being edited: its reference size, its windows, the one selection and the history.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"
#include "editing/layout_content.hpp"
#include "editing/layout_edit_command.hpp"

#include <QObject>
#include <QUndoStack>

#include <optional>

namespace kiv::editing {

class LayoutDocument : public QObject {
    Q_OBJECT

public:
    explicit LayoutDocument(QObject *parent = nullptr);

    // --- opening ---
    struct OpenResult {
        bool loaded = false;             // the record had "layout", "canvasSize" and "window"
        std::optional<int> referenceRow; // the table row of the loaded size, when there is one
        bool sizeRejected = false;       // the stored size was not positive and was not taken
    };
    // Opens layout `number` from a stored record (null for a new layout). The record is copied, never
    // modified; more than the usual number of windows are taken whole. History and selection end.
    OpenResult open(long long number, const core::CustomLayout *layout);
    // A new, empty 1920 x 1080 layout without a number; history and selection end.
    void reset();

    std::optional<long long> layoutNumber() const { return m_number; }
    const LayoutContent &content() const { return m_content; }
    const core::CanvasSize &referenceSize() const { return m_content.referenceSize; }
    const core::WindowList &windows() const { return m_content.windows; }
    int windowCount() const { return int(m_content.windows.size()); }
    bool validIndex(std::optional<int> index) const { return index && *index >= 0 && *index < windowCount(); }
    // A deep copy of what Decision hands back.
    core::DecisionRecord decisionRecord() const;

    // --- the selection: an ordered set whose first element is the first-selected window ---
    const core::WindowSelection &selection() const { return m_selection; }
    // The selected window when exactly one is selected.
    std::optional<int> currentWindow() const;
    bool hasGroup() const { return m_selection.size() >= 2; }
    // Selects exactly `indices` (unknown ones and repeats dropped). Not an edit.
    void setSelection(const core::WindowSelection &indices);

    // --- edits: each one step of the history, named here; nothing changed records nothing ---
    bool edit(const QString &text, LayoutContent after, const core::WindowSelection &selectionAfter,
              MergeKind kind = MergeKind::Separate);
    bool editWindows(const QString &text, core::WindowList windows, const core::WindowSelection &selectionAfter,
                     MergeKind kind = MergeKind::Separate);
    // Ends the present run of mergeable edits: the next edit is a step of its own (a new press, a
    // key pressed again rather than held).
    void breakMerge() { ++m_run; }

    QUndoStack *undoStack() { return &m_undoStack; }

signals:
    // The content changed (an edit, undo or redo, opening): what changed is in `change`.
    void changed(const kiv::editing::LayoutChange &change);
    void selectionChanged();

private:
    friend class LayoutEditCommand;
    // Puts content and selection in place and tells the views; used by the commands.
    void applyContent(const LayoutContent &content, const core::WindowSelection &selection);

    std::optional<long long> m_number;
    LayoutContent m_content;
    core::WindowSelection m_selection;
    QUndoStack m_undoStack;
    quint64 m_run = 0;
};

} // namespace kiv::editing

Q_DECLARE_METATYPE(kiv::editing::LayoutChange)
