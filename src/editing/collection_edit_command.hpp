// One step of the card list's history: the collection and its selection before and after a command.
#pragma once

#include "core/custom_layout.hpp"

#include <QUndoCommand>

#include <vector>

namespace kiv::editing {

class CollectionDocument;

struct CollectionSnapshot {
    core::CustomLayoutList layouts; // records are shared, so a snapshot is cheap
    std::vector<long long> selection;
};

class CollectionEditCommand : public QUndoCommand {
public:
    // redo() puts `after` in place, undo() puts `before` back.
    CollectionEditCommand(CollectionDocument &document, const QString &text, CollectionSnapshot before,
                          CollectionSnapshot after);

    void undo() override;
    void redo() override;

private:
    CollectionDocument &m_document;
    CollectionSnapshot m_before;
    CollectionSnapshot m_after;
};

} // namespace kiv::editing
