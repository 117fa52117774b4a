// Undo and redo of one card-list step.
#include "app/collection_edit_command.hpp"

namespace kiv::app {

CollectionEditCommand::CollectionEditCommand(Restore restore, const QString &text, CollectionSnapshot before,
                                             CollectionSnapshot after)
    : QUndoCommand(text), m_restore(std::move(restore)), m_before(std::move(before)), m_after(std::move(after))
{
}

void CollectionEditCommand::redo()
{
    if (m_applied) {
        m_applied = false;
        return;
    }
    m_restore(m_after);
}

} // namespace kiv::app
