// One step of the card list's history: the collection and its selection before and after a command.
#pragma once

#include "core/custom_layout.hpp"

#include <QUndoCommand>

#include <vector>

namespace kiv::app {

class CollectionController;

struct CollectionSnapshot {
    core::CustomLayoutList layouts; // records are shared, so a snapshot is cheap
    std::vector<long long> selection;
};

class CollectionEditCommand : public QUndoCommand {
public:
    // redo() puts `after` in place, undo() puts `before` back.
    CollectionEditCommand(CollectionController &controller, const QString &text, CollectionSnapshot before,
                          CollectionSnapshot after);

    void undo() override;
    void redo() override;

private:
    CollectionController &m_controller;
    CollectionSnapshot m_before;
    CollectionSnapshot m_after;
};

} // namespace kiv::app
