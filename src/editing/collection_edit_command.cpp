// Undo and redo of one card-list step.
#include "editing/collection_edit_command.hpp"

#include "editing/collection_document.hpp"

namespace kiv::editing {

// The document is held by reference: the command lives in the undo stack that is a member of that
// same document.
CollectionEditCommand::CollectionEditCommand(CollectionDocument &document, const QString &text,
                                             CollectionSnapshot before, CollectionSnapshot after)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after))
{
}

void CollectionEditCommand::undo()
{
    m_document.restore(m_before);
}

// Also runs once when the command is pushed, which is why the constructor changes nothing.
void CollectionEditCommand::redo()
{
    m_document.restore(m_after);
}

} // namespace kiv::editing
