// Undo and redo of one card-list step.
#include "app/collection_edit_command.hpp"

#include "app/collection_controller.hpp"

namespace kiv::app {

// Keeps a card-list step as two whole snapshots and replays either one through the controller, so
// undo needs no inverse operation. QUndoStack::push calls redo at once, which is what first
// applies the after state.
CollectionEditCommand::CollectionEditCommand(CollectionController &controller, const QString &text,
                                             CollectionSnapshot before, CollectionSnapshot after)
    : QUndoCommand(text), m_controller(controller), m_before(std::move(before)), m_after(std::move(after))
{
}

void CollectionEditCommand::undo()
{
    m_controller.restore(m_before);
}

void CollectionEditCommand::redo()
{
    m_controller.restore(m_after);
}

} // namespace kiv::app
