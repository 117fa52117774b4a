// The layout collection behind the card list: its data, its selection and its undo stack. Every
// change of the layouts is a command whose redo() puts it in place; the views show each step.
#pragma once

#include "core/layout_collection.hpp"
#include "editing/collection_edit_command.hpp"

#include <QObject>
#include <QUndoStack>

#include <functional>

namespace kiv::editing {

class CollectionDocument : public QObject {
    Q_OBJECT

public:
    explicit CollectionDocument(QObject *parent = nullptr);

    const core::LayoutCollection &collection() const { return m_collection; }
    core::LayoutCollection &collection() { return m_collection; }
    QUndoStack *undoStack() { return &m_undoStack; }
    CollectionSnapshot snapshot() const { return {m_collection.layouts(), m_collection.selection()}; }

    // A step that changes no layout (open, new, cancel, the filter): shown, not recorded.
    void run(const std::function<core::CollectionStep(core::LayoutCollection &)> &change);
    // A change of the layouts as one step named `text`. What the step asks beyond the card list
    // (the view to show) is done once, now; undo and redo put the collection back and redraw it.
    // A change that leaves the layouts as they were records nothing.
    void edit(const QString &text, const std::function<core::CollectionStep(core::LayoutCollection &)> &change);
    // The collection and selection of a snapshot, drawn (the commands' undo and redo).
    void restore(const CollectionSnapshot &snapshot);

signals:
    // What a step asks of the views (redraw the cards, open the editor, show a view).
    void stepTaken(const kiv::core::CollectionStep &step);

private:
    core::LayoutCollection m_collection;
    QUndoStack m_undoStack;
};

} // namespace kiv::editing

Q_DECLARE_METATYPE(kiv::core::CollectionStep)
